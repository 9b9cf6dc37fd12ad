#pragma once
// The UI kit's widgets. UI objects sit in virtual units with the origin at the centre of the screen and y up;
// the screen is kUiReferenceHeight units high and as wide as its aspect makes it. A widget's place is its
// object's position under its UiRoot (or in the world, without one), its size is scaled by the object's
// scale, and widgets draw in `depth` order (equal depths in scene order).

#include <string>

#include "platform/math/euler.h"
#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_units.h"

namespace toval {

// Marks the top of a UI tree whose own transform maps UI units into the world, as a scaled canvas does:
// with scale 1/360 a card at world x 2.5 sits 900 units right of the centre. Widgets with no UiRoot above
// them take their world position as UI units.
class UiRoot final : public Component {
public:
    static constexpr const char* kClassName = "UiRoot";
};

// Where a widget's object sits in UI units, and how much its sizes are scaled there.
struct UiPlacement {
    Vec2 centre;
    Vec2 scale;
};
UiPlacement uiPlacement(const SceneObject& object);

class Sprite final : public KeptInSet<Sprite, &UiSystem::sprites> {
public:
    static constexpr const char* kClassName = "Sprite";

    std::string spriteName;
    Vec4 color{1, 1, 1, 1};
    Vec2 size{100, 100};  // UI units
    int depth = 0;

    static void describe(ClassBuilder<Sprite>& c);
    float alpha() const { return color.a; }
    void setAlpha(float alpha) { color.a = alpha; }
};

// Stretches the sprite on `object`, a backdrop laid out for some other screen, to the width of this one;
// returns by how many UI units it grew (less than 0 on a narrower screen).
float fitToScreenWidth(SceneObject& object);

class Label final : public KeptInSet<Label, &UiSystem::labels> {
public:
    static constexpr const char* kClassName = "Label";

    std::string text;
    float fontSize = 32.0f;  // UI units
    Vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    int depth = 0;

    static void describe(ClassBuilder<Label>& c);
    float alpha() const { return color.a; }
    void setAlpha(float alpha) { color.a = alpha; }
};

// A press on an enabled button calls `operation` on the first script of `target` that offers it (the
// button's own object when no target is set). A switched-off button still covers what lies under it, takes
// the presses and ignores them. The sprite on the button's object shows its state. A `backKey` button is what
// the back key presses while it is on the screen: the topmost one (by its sprite's depth, then scene order)
// takes the press, so a dialog's close button answers before the page's own way back.
class Button final : public KeptInSet<Button, &UiSystem::buttons> {
public:
    static constexpr const char* kClassName = "Button";

    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    Vec2 size{0, 0};  // UI units; zero takes the size of the object's sprite
    ObjectRef target;
    std::string operation;
    bool backKey = false;

    static void describe(ClassBuilder<Button>& c);

    // The button's area in UI units (centre, full size).
    Vec2 centre() const;
    Vec2 area() const;
    bool contains(Vec2 ui) const;

private:
    friend class UiSystem;
    // The area before the UI's scale: the button's own size, else its sprite's.
    Vec2 unscaledArea() const;

    // The state sprite last put on the object's sprite; a script may set the sprite itself in between.
    std::string shownSprite_;
};

}  // namespace toval
