#include "platform/ui/widgets.h"

#include <nlohmann/json.hpp>

#include "platform/data/data_error.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_system.h"

namespace toval {

namespace {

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

}  // namespace

UiPlacement uiPlacement(const SceneObject& object) {
    const SceneObject* root = nullptr;
    for (const SceneObject* at = &object; at && !root; at = at->parent())
        if (at->get<UiRoot>()) root = at;
    if (!root) return {Vec2(object.position()), glm::abs(Vec2(object.worldScale()))};
    const Vec3 rootScale = glm::max(glm::abs(root->worldScale()), Vec3(1e-9f));
    return {Vec2(root->toLocal(object.position())), glm::abs(Vec2(object.worldScale() / rootScale))};
}

void Sprite::describe(ClassBuilder<Sprite>& c) {
    c.field("sprite", &Sprite::spriteName, Named::Sprite)
        .field("color", &Sprite::color)
        .field("size", &Sprite::size)
        .field("depth", &Sprite::depth);
}

float fitToScreenWidth(SceneObject& object) {
    Sprite* sprite = object.get<Sprite>();
    if (!sprite) return 0.0f;
    const Engine& engine = object.engine();
    const float width = kUiReferenceHeight * float(engine.screenWidth()) / float(engine.screenHeight());
    const float grown = width - sprite->size.x;
    sprite->size.x = width;
    return grown;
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

Vec2 Button::unscaledArea() const {
    if (size.x <= 0.0f || size.y <= 0.0f) {
        const Sprite* sprite = sceneObject().get<Sprite>();
        return sprite ? sprite->size : Vec2(0.0f);
    }
    return size;
}

Vec2 Button::area() const {
    return unscaledArea() * uiPlacement(sceneObject()).scale;
}

// Asked of every button each frame: the placement, a walk up to the UI root, is worked out once.
bool Button::contains(Vec2 ui) const {
    const UiPlacement placement = uiPlacement(sceneObject());
    const Vec2 half = unscaledArea() * placement.scale * 0.5f;
    const Vec2 offset = glm::abs(ui - placement.centre);
    return offset.x <= half.x && offset.y <= half.y;
}

}  // namespace toval
