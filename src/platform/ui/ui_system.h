#pragma once
// Turns the primary pointer into presses of UI buttons, pointer enter and leave on controls, and button
// sprites that follow their state, and the back key into a press of the topmost back-key button on the screen.
// During a bound operation, pressedControl() is the button pressed.

#include <optional>

#include "platform/engine/component_set.h"
#include "platform/engine/engine.h"

namespace toval {

class Button;
class Label;
class ScreenHold;
class Sprite;

class UiSystem final : public ControlLocator {
public:
    explicit UiSystem(Engine& engine);

    // The control pressed by the current touch: the button whose operation is running, else the one held.
    SceneObject* pressedControl() const { return current_.get(); }

    // Screen pixels (bottom-left origin) to UI units and back.
    Vec2 pixelToUi(Vec2 pixel) const;
    Vec2 uiToPixel(Vec2 ui) const;
    // Where a finger would press a named control (a UI widget, or any other object as the main camera sees
    // it): none when the control's centre lies off the screen or under a button that does not hold it.
    std::optional<Vec2> locate(std::string_view name) const override;
    // The topmost enabled-or-not button under a UI point.
    Button* buttonAt(Vec2 ui) const;

    ComponentSet<Button>& buttons() { return buttons_; }
    ComponentSet<Sprite>& sprites() { return sprites_; }
    ComponentSet<Label>& labels() { return labels_; }
    ComponentSet<ScreenHold>& holds() { return holds_; }

    void beforeEveryFrame() override;
    void sceneUnloading() override;

private:
    Vec2 screenPixels() const;
    void click(Button& button);
    // The back key presses the topmost back-key button on the screen, if there is one, and takes the key.
    void answerBackKey();
    void showState(Button& button, bool hovered, bool pressed) const;

    Engine& engine_;
    ComponentSet<Button> buttons_;
    ComponentSet<Sprite> sprites_;
    ComponentSet<Label> labels_;
    ComponentSet<ScreenHold> holds_;
    ObjectRef held_;                       // the button the current touch went down on
    ObjectRef hovered_;                    // the control under the pointer
    std::vector<ObjectRef> hoveredChain_;  // it and the objects that hold it
    ObjectRef current_;
};

// The UI of the running engine, or null before it has one.
UiSystem* uiOf(Engine& engine);

}  // namespace toval
