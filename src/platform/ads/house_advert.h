#pragma once
// The full-screen advert the simulated networks show, built from the template "house_advert": a backdrop
// over the whole screen that takes every press (nothing under it takes input), our own house advert and a
// close button. Which network showed it goes to the log, never on the screen. It stays across scene loads
// until it is closed.

#include <functional>
#include <string>

#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/object/object_ref.h"

namespace toval {

class Engine;

class HouseAdvert : public Component {
public:
    static constexpr const char* kClassName = "HouseAdvert";
    static constexpr const char* kTemplateName = "house_advert";

    // Set in the template: the close button, which keeps its distance from the right edge of the screen.
    ObjectRef closeButton;

    static void describe(ClassBuilder<HouseAdvert>& c);

    // Puts an advert of `network` on the screen. `onClick` runs for each press on the advert, `onClose`
    // once, when the advert is closed. The engine owns the objects. Null, with the problem logged and
    // `onClose` called at once, when the template cannot be built.
    static HouseAdvert* show(Engine& engine, const std::string& network, std::function<void()> onClick,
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
