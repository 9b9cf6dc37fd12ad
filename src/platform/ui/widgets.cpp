/*
 * Reads the UI widgets' scene data and works out where each widget stands and how large it is on
 * the current screen. uiPlacement is the centre of it: it walks from an object up to its UI root
 * and applies the fits and pins it meets, and the button's centre, area and hit test are built on
 * its result. Screen sizes here are in UI units, taken anew from the engine, so nothing needs
 * resetting when the screen changes shape.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/data/data_error.h"
#include "platform/engine/engine.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_system.h"

namespace toval {

namespace {

// A value that is not a string becomes an empty name and fails like an unknown one. `out` is
// written only on a match, so a failed read leaves it as it was.
std::string readAlign(TextAlign& out, const nlohmann::json& value) {
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    if (name == "left")
        out = TextAlign::Left;
    else if (name == "center")
        out = TextAlign::Center;
    else if (name == "right")
        out = TextAlign::Right;
    else
        return "expected \"left\", \"center\" or \"right\"";
    return {};
}

constexpr std::pair<const char*, ScreenPoint> kScreenPoints[] = {
    {"topLeft", ScreenPoint::TopLeft},         {"top", ScreenPoint::Top},
    {"topRight", ScreenPoint::TopRight},       {"left", ScreenPoint::Left},
    {"centre", ScreenPoint::Centre},           {"right", ScreenPoint::Right},
    {"bottomLeft", ScreenPoint::BottomLeft},   {"bottom", ScreenPoint::Bottom},
    {"bottomRight", ScreenPoint::BottomRight},
};

}  // namespace

// The message names the field "to" itself, so a caller reading a point from another key would
// report the wrong field. On failure `out` keeps its value.
std::string readScreenPoint(ScreenPoint& out, const nlohmann::json& value) {
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    for (const auto& [spelling, point] : kScreenPoints)
        if (name == spelling) {
            out = point;
            return {};
        }
    std::string expected;
    for (const auto& [spelling, point] : kScreenPoints)
        expected += (expected.empty() ? "\"" : ", \"") + std::string(spelling) + "\"";
    return "field \"to\": expected one of " + expected;
}

// Gives -1, 0 or 1 per axis, with y up. It needs the enumerators to run in rows of three, left to
// right from the top row down: index 5 gives (1, 0), the right side, and index 6 gives (-1, -1),
// the bottom left.
Vec2 sideOf(ScreenPoint point) {
    const int index = int(point);
    return {float(index % 3 - 1), float(1 - index / 3)};
}

namespace {

// Where `object` sits under `root` (the UI's own units), or in the world without one, before any pin or fit.
Vec2 unplacedCentre(const SceneObject& object, const SceneObject* root) {
    return root ? Vec2(root->toLocal(object.position())) : Vec2(object.position());
}

}  // namespace

void ScreenPin::describe(ClassBuilder<ScreenPin>& c) {
    c.field("portraitShift", &ScreenPin::portraitShift)
        .extra({"to"}, [](ScreenPin& pin, const nlohmann::json& data, FieldReader&) {
            return data.contains("to") ? readScreenPoint(pin.to, data["to"]) : std::string();
        });
}

// The offset from the screen's centre to the chosen point: for a top right pin on a screen of 1280
// by 720 units it is (640, 360).
Vec2 ScreenPin::point(Vec2 screen) const {
    return sideOf(to) * screen * 0.5f;
}

// Applies only when the screen is taller than wide; a square screen gets no shift.
Vec2 ScreenPin::shift(Vec2 screen) const {
    return screen.y > screen.x ? portraitShift : Vec2(0.0f);
}

void ScreenFit::describe(ClassBuilder<ScreenFit>& c) {
    c.field("width", &ScreenFit::width).field("height", &ScreenFit::height).field("atLeast", &ScreenFit::atLeast);
}

// The tighter of the two limits decides, and a width or height of 0 sets none. With `width` 1280
// on a screen 720 units wide the factor is 0.5625, or 0.7 if `atLeast` is 0.7. Capping `atLeast`
// at 1 keeps a fit from enlarging anything.
float ScreenFit::factor(Vec2 screen) const {
    float k = 1.0f;
    if (width > 0.0f) k = std::min(k, screen.x / width);
    if (height > 0.0f) k = std::min(k, screen.y / height);
    return std::max(k, std::min(atLeast, 1.0f));
}

// The shorter side is 720 units, so a screen of 1080 by 1920 pixels gives 720 by 1280.
Vec2 uiScreenOf(const SceneObject& object) {
    const Engine& engine = object.engine();
    return uiScreenSize(Vec2(float(engine.screenWidth()), float(engine.screenHeight())));
}

// A fit shrinks what lies under it about its own place; a pin's point is added after the fits, so that a
// pinned control inside a shrunk page stays at its corner, its distance from it shrunk with the page.
UiPlacement uiPlacement(const SceneObject& object) {
    const SceneObject* root = nullptr;
    for (const SceneObject* at = &object; at && !root; at = at->parent())
        if (at->get<UiRoot>()) root = at;
    // The lower bound keeps the division below from dividing by zero when the root is scaled to
    // nothing on an axis. Without a root, world units are used as they are.
    const Vec3 rootScale = root ? glm::max(glm::abs(root->worldScale()), Vec3(1e-9f)) : Vec3(1.0f);
    UiPlacement placement{unplacedCentre(object, root), glm::abs(Vec2(object.worldScale() / rootScale))};
    std::optional<Vec2> screen;
    Vec2 pinned(0.0f);
    // Goes from the object outwards and stops before the root, so inner fits act before outer
    // ones.
    for (const SceneObject* at = &object; at && at != root; at = at->parent()) {
        // A fit acts on what its object holds, not on the object itself, whereas a pin on the
        // object does move it.
        const ScreenFit* fit = at != &object ? at->get<ScreenFit>() : nullptr;
        const ScreenPin* pin = at->get<ScreenPin>();
        if (!fit && !pin) continue;
        // Worked out at the first fit or pin met, so an object with neither on its way up skips
        // it.
        if (!screen) screen = uiScreenOf(object);
        if (fit) {
            const float k = fit->factor(*screen);
            const Vec2 about = unplacedCentre(*at, root);
            // With the fit's object at x = 100, the centre at x = 300 and `k` 0.5, the new x is
            // 100 + 200 * 0.5 = 200, and the size halves with it.
            placement.centre = about + (placement.centre - about) * k;
            placement.scale *= k;
        }
        if (pin) {
            // The portrait shift joins the centre at once, so fits further up shrink it too. The
            // pin's point is kept apart until the walk ends, and the points of nested pins add up.
            placement.centre += pin->shift(*screen);
            pinned += pin->point(*screen);
        }
    }
    placement.centre += pinned;
    return placement;
}

void Sprite::describe(ClassBuilder<Sprite>& c) {
    c.field("sprite", &Sprite::spriteName, Named::Sprite)
        .field("color", &Sprite::color)
        .field("size", &Sprite::size)
        .field("depth", &Sprite::depth);
}

void ScreenFill::describe(ClassBuilder<ScreenFill>& c) {
    c.field("acrossOnly", &ScreenFill::acrossOnly);
}

// A fill on the same object replaces the sprite's own size with the screen's; with `acrossOnly`
// the sprite keeps its height and takes just the width.
Vec2 Sprite::shownSize() const {
    const ScreenFill* fill = sceneObject().get<ScreenFill>();
    if (!fill) return size;
    const Vec2 screen = uiScreenOf(sceneObject());
    return {screen.x, fill->acrossOnly ? size.y : screen.y};
}

void Label::describe(ClassBuilder<Label>& c) {
    c.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("color", &Label::color)
        .field("depth", &Label::depth)
        .extra({"align"}, [](Label& label, const nlohmann::json& data, FieldReader&) {
            return data.contains("align") ? readAlign(label.align, data["align"]) : std::string();
        });
}

void Button::describe(ClassBuilder<Button>& c) {
    c.field("normalSprite", &Button::normalSprite, Named::Sprite)
        .field("hoverSprite", &Button::hoverSprite, Named::Sprite)
        .field("pressedSprite", &Button::pressedSprite, Named::Sprite)
        .field("disabledSprite", &Button::disabledSprite, Named::Sprite)
        .field("size", &Button::size)
        .field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("backKey", &Button::backKey)
        .check([](const Button& button) -> std::string {
            // A button without an operation is valid. Otherwise the target is chosen as
            // UiSystem::click chooses it, falling back to the button's own object, so the check
            // looks where a press will look.
            if (button.operation.empty()) return {};
            const SceneObject& target = button.target ? *button.target.get() : button.sceneObject();
            for (const auto& component : target.components())
                if (component->classInfo() && component->classInfo()->operation(button.operation)) return {};
            return "no script on \"" + target.path() + "\" offers the operation " + echo(button.operation);
        });
}

Vec2 Button::centre() const {
    return uiPlacement(sceneObject()).centre;
}

// Both sides of `size` must be positive for it to count: (200, 0) is ignored as a whole and the
// sprite's shown size is used. With no sprite either, the area is zero.
Vec2 Button::unscaledArea() const {
    if (size.x <= 0.0f || size.y <= 0.0f) {
        const Sprite* sprite = sceneObject().get<Sprite>();
        return sprite ? sprite->shownSize() : Vec2(0.0f);
    }
    return size;
}

Vec2 Button::area() const {
    return unscaledArea() * uiPlacement(sceneObject()).scale;
}

// Asked of every button each frame: the placement, a walk up to the UI root, is worked out once.
bool Button::contains(Vec2 ui) const {
    const UiPlacement placement = uiPlacement(sceneObject());
    // Half the size on each side of the centre, edges included: a button of 200 by 80 at scale 0.5
    // reaches 50 units across and 20 up or down. The object's rotation plays no part in this test.
    const Vec2 half = unscaledArea() * placement.scale * 0.5f;
    const Vec2 offset = glm::abs(ui - placement.centre);
    return offset.x <= half.x && offset.y <= half.y;
}

}  // namespace toval
