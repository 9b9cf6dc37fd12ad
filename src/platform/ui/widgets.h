#pragma once
// The UI kit's widgets. UI objects sit in virtual units with the origin at the centre of the screen and y up;
// the screen's shorter side is kUiShorterSide units. A widget's place is its object's position under its
// UiRoot (or in the world, without one), counted from the screen point its ScreenPin names, its size is
// scaled by the object's scale and by the ScreenFit groups that hold it, and widgets draw in `depth` order
// (equal depths in scene order).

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

// The point of the screen a control is placed from: a corner, an edge's middle or the centre (row by row
// from the top left, which ScreenPin::point counts on).
enum class ScreenPoint { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// Which way from the centre of the screen a point lies: -1, 0 or 1 across (to the right) and up.
Vec2 sideOf(ScreenPoint point);
// Reads a screen point's name ("topLeft", "bottom" ...) as the `to` field of a component; the problem, or empty.
std::string readScreenPoint(ScreenPoint& out, const nlohmann::json& value);

// Places its object, and everything it holds, from a point of the screen: the object's position is the
// offset from that point in UI units, so that a read-out in a corner stays in that corner on any screen.
// On a screen taller than wide, `portraitShift` is added to the position (shrunk with it by the ScreenFit
// groups above): there a row too wide for the screen rearranges.
class ScreenPin final : public Component {
public:
    static constexpr const char* kClassName = "ScreenPin";

    ScreenPoint to = ScreenPoint::Centre;
    Vec2 portraitShift{0, 0};

    static void describe(ClassBuilder<ScreenPin>& c);
    // The point it places from, and the shift it adds to the position, on a screen `screen` UI units large.
    Vec2 point(Vec2 screen) const;
    Vec2 shift(Vec2 screen) const;
};

// Shrinks what its object holds, about the object's place, when the screen is narrower than `width` or
// lower than `height` UI units (a zero is not checked), so that a grid or a row made for a wide screen fits
// a portrait one; it never grows them, nor shrinks them below `atLeast` (buttons a finger can still hit).
class ScreenFit final : public Component {
public:
    static constexpr const char* kClassName = "ScreenFit";

    float width = 0.0f;
    float height = 0.0f;
    float atLeast = 0.0f;

    static void describe(ClassBuilder<ScreenFit>& c);
    float factor(Vec2 screen) const;
};

// The sprite on its object covers the whole screen (the backdrop of a sheet or an advert), whatever its size;
// with `acrossOnly` it spans the screen's width at its own height (a band behind a title).
class ScreenFill final : public Component {
public:
    static constexpr const char* kClassName = "ScreenFill";

    bool acrossOnly = false;

    static void describe(ClassBuilder<ScreenFill>& c);
};

// The screen of the engine that runs `object`, in UI units.
Vec2 uiScreenOf(const SceneObject& object);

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
    // The size it shows before its placement's scale: its own, or the screen's under ScreenFill.
    Vec2 shownSize() const;
};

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
