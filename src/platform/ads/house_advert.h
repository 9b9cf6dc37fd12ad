#pragma once
// The full-screen advert the simulated networks show: a dark backdrop over the whole screen that takes
// every press, the game's own title, the network's name and a close button. It is made of UI objects at
// run time and stays across scene loads until it is closed.

#include <functional>
#include <string>

#include "platform/object/class_registry.h"
#include "platform/object/component.h"

namespace toval {

class Engine;

class HouseAdvert : public Component {
public:
    static constexpr const char* kClassName = "HouseAdvert";
    // The objects' names, for finding and pressing them.
    static constexpr const char* kObjectName = "HouseAdvert";
    static constexpr const char* kCloseButtonName = "AdCloseBtn";
    static constexpr int kDepth = 1000;  // above every scene's UI

    static void describe(ClassBuilder<HouseAdvert>& c);

    // Puts an advert of `network` on the screen. `onClick` runs for each press on the advert, `onClose`
    // once, when the advert is closed. The engine owns the objects.
    static HouseAdvert& show(Engine& engine, const std::string& network, std::function<void()> onClick,
                             std::function<void()> onClose);

    // Bound to the backdrop.
    void click();
    // Bound to the close button: takes the advert off the screen, then calls onClose.
    void close();

private:
    std::function<void()> onClick_;
    std::function<void()> onClose_;
    bool closed_ = false;
};

}  // namespace toval
