/*
 * Each frame this finds the topmost button under the pointer, tells scripts about enter and leave,
 * turns a press and release on the same button into its operation, and then updates the button
 * sprites. The back key is answered last and goes through the same click path. The state between
 * frames is held in object references: the button held, the one hovered with its ancestors, and
 * the control reported as pressed. Hit tests and on-screen checks work in UI units, so pointer
 * pixels are converted first.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/camera/camera.h"
#include "platform/data/data_error.h"
#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

namespace {

constexpr const char* kBackKey = "back";

// Every button on a live object, switched-off ones too: they still cover what lies under them and show their
// disabled sprite. The visits neither add nor remove buttons.
template <typename Visit>
void forEachShownButton(const ComponentSet<Button>& buttons, Visit visit) {
    for (Button* button : buttons.items())
        if (button && !button->destroyed() && button->sceneObject().isLive()) visit(*button);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem* uiOf(Engine& engine) {
    return engine.system<UiSystem>();
}

Vec2 UiSystem::screenPixels() const {
    return {float(engine_.screenWidth()), float(engine_.screenHeight())};
}

Vec2 UiSystem::pixelToUi(Vec2 pixel) const {
    return pixelsToUi(pixel, screenPixels());
}

Vec2 UiSystem::uiToPixel(Vec2 ui) const {
    return uiToPixels(ui, screenPixels());
}

std::optional<Vec2> UiSystem::locate(std::string_view name) const {
    SceneObject* object = engine_.find(name);
    if (!object) return std::nullopt;
    std::optional<Vec2> at;
    // A widget's place comes from its UI placement, with pins and fits applied. Any other object
    // is projected through the main camera, and without one it has no place.
    if (object->get<Button>() || object->get<Sprite>() || object->get<Label>())
        at = uiToPixel(uiPlacement(*object).centre);
    else if (Camera* camera = Camera::findMain(engine_))
        at = camera->pixelOf(object->position());
    const Vec2 screen = screenPixels();
    if (!at || at->x < 0.0f || at->y < 0.0f || at->x > screen.x || at->y > screen.y) return std::nullopt;
    // Walks up from the object to the covering button. A label inside a button passes because the
    // button is its ancestor; a control under an unrelated button reaches the end of its parents
    // and yields none. Only buttons count as cover, not plain sprites.
    if (const Button* top = buttonAt(pixelToUi(*at))) {
        const SceneObject* covering = &top->sceneObject();
        for (const SceneObject* held = object; held != covering; held = held->parent())
            if (!held) return std::nullopt;
    }
    return at;
}

// The greatest sprite depth wins, and a button without a sprite counts as depth 0. On equal depths
// the later one in the set wins, because the comparison is `>=`.
Button* UiSystem::buttonAt(Vec2 ui) const {
    Button* top = nullptr;
    int topDepth = 0;
    forEachShownButton(buttons_, [&](Button& button) {
        const Sprite* sprite = button.sceneObject().get<Sprite>();
        const int depth = sprite ? sprite->depth : 0;
        // The depth first: it is cheap, and it spares the hit test of every button below one already found.
        if ((!top || depth >= topDepth) && button.contains(ui)) {
            top = &button;
            topDepth = depth;
        }
    });
    return top;
}

// Disabled outranks pressed, and pressed outranks hovered. A state without a sprite of its own
// falls back to the normal one, and if that is empty too the sprite is left alone.
void UiSystem::showState(Button& button, bool hovered, bool pressed) const {
    // Only on a change, so that a sprite a script sets stays until the button's state moves.
    Sprite* sprite = button.sceneObject().get<Sprite>();
    if (!sprite) return;
    const std::string* wanted = &button.normalSprite;
    if (!button.enabled())
        wanted = &button.disabledSprite;
    else if (pressed)
        wanted = &button.pressedSprite;
    else if (hovered)
        wanted = &button.hoverSprite;
    if (wanted->empty()) wanted = &button.normalSprite;
    if (wanted->empty() || *wanted == button.shownSprite_) return;
    // Remembers the name last written here, not what the sprite shows now. That is how a script's
    // own sprite name survives until the wanted one changes.
    button.shownSprite_ = *wanted;
    sprite->spriteName = *wanted;
}

// Calls the operation on the first component of the target that offers it and is not destroyed.
// With no target set, the button's own object is used. A disabled button or an empty operation
// does nothing; a failed call or a missing operation is logged.
void UiSystem::click(Button& button) {
    if (!button.enabled() || button.operation.empty()) return;
    SceneObject* target = button.target ? button.target.get() : &button.sceneObject();
    if (!target) return;
    for (const auto& component : target->components()) {
        const ClassInfo* info = component->classInfo();
        const OperationInfo* operation = info ? info->operation(button.operation) : nullptr;
        if (!operation || component->destroyed()) continue;
        // Lets the operation ask pressedControl() which button started it. The callers set
        // `current_` again after the click.
        current_ = ObjectRef(&button.sceneObject());
        const std::string problem = operation->call(*component, nlohmann::json());
        if (!problem.empty())
            engine_.log().error("button \"" + button.sceneObject().path() + "\": " + echo(button.operation) + ": " +
                                problem);
        // Stopping here means one press runs one operation, and the component list is not walked
        // further after a call that may have changed it.
        return;
    }
    engine_.log().error("button \"" + button.sceneObject().path() + "\": no script on \"" + target->path() +
                        "\" offers " + echo(button.operation));
}

void UiSystem::beforeEveryFrame() {
    const Input& input = engine_.input();
    const Vec2 ui = pixelToUi(input.pointerPosition());
    Button* under = buttonAt(ui);
    SceneObject* underObject = under ? &under->sceneObject() : nullptr;

    if (hovered_.get() != underObject) {
        // The pointer is on a control and on everything that holds it (a strip of buttons is entered when any
        // of its buttons is): tell those it left, innermost first, then those it entered, outermost first.
        std::vector<ObjectRef> chain;
        for (SceneObject* at = underObject; at; at = at->parent()) chain.push_back(ObjectRef(at));
        auto contains = [](const std::vector<ObjectRef>& list, const ObjectRef& ref) {
            return std::find(list.begin(), list.end(), ref) != list.end();
        };
        auto notify = [](SceneObject* object, bool entered) {
            // Collected first, because a callback may add or remove components while the object's
            // list is being walked. A script destroyed by an earlier callback is skipped below.
            std::vector<Script*> scripts;
            for (const auto& component : object->components())
                if (auto* script = downcast<Script>(component.get())) scripts.push_back(script);
            for (Script* script : scripts) {
                if (script->destroyed()) continue;
                if (entered)
                    script->pointerEntered();
                else
                    script->pointerLeft();
            }
        };
        // The new state is stored before any script hears of it, and the loops below use local
        // lists, so a callback that clears `hoveredChain_` does not disturb them. Moving from one
        // button to its neighbour in a strip notifies just the two buttons: the strip is in both
        // chains.
        const std::vector<ObjectRef> previous = std::exchange(hoveredChain_, chain);
        hovered_ = ObjectRef(underObject);
        for (const ObjectRef& left : previous)
            if (left && !contains(chain, left)) notify(left.get(), false);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (*it && !contains(previous, *it)) notify(it->get(), true);
    }

    // Down is handled before up, so a touch that starts and ends within one frame still clicks. A
    // press on empty space stores null and cannot click anything later.
    if (input.pointerDown()) held_ = ObjectRef(underObject);
    current_ = held_;
    if (input.pointerUp()) {
        SceneObject* pressed = held_.get();
        held_ = nullptr;
        // `pressed` is not null here, so equality also means that `under` is not null. Releasing
        // over another button clicks neither.
        if (pressed && pressed == underObject) click(*under);
        current_ = nullptr;
    }
    // Runs after the click, so a button that its operation has just disabled changes sprite in the
    // same frame. A held button keeps its pressed sprite even when the pointer slides off it.
    forEachShownButton(buttons_, [&](Button& button) {
        SceneObject* object = &button.sceneObject();
        showState(button, object == hovered_.get(), object == held_.get());
    });
    if (input.keyDown(kBackKey)) answerBackKey();
}

void UiSystem::answerBackKey() {
    // Dialogs wait off the screen until they slide in, so only a button whose centre is on it counts.
    const Vec2 corner = pixelToUi(Vec2(float(engine_.screenWidth()), float(engine_.screenHeight())));
    Button* top = nullptr;
    int topDepth = 0;
    forEachShownButton(buttons_, [&](Button& button) {
        const Sprite* sprite = button.sceneObject().get<Sprite>();
        const int depth = sprite ? sprite->depth : 0;
        const Vec2 centre = button.centre();
        // UI units start at the screen's centre, so `corner` is half the screen's size. On 1280 by
        // 720 pixels it is (640, 360), and a button waiting at x = 900 is passed over.
        const bool onScreen = std::abs(centre.x) <= corner.x && std::abs(centre.y) <= corner.y;
        if (button.backKey && button.enabled() && onScreen && (!top || depth >= topDepth)) {
            top = &button;
            topDepth = depth;
        }
    });
    if (!top) return;
    // Reached only when a button answers; otherwise the key is not taken.
    engine_.input().takeKey(kBackKey);
    click(*top);
    // The click left `current_` on the back-key button. This returns it to the button a touch may
    // still be holding.
    current_ = held_;
}

// Drops the references to objects of the scene that is going away. No script is told that the
// pointer left.
void UiSystem::sceneUnloading() {
    held_ = nullptr;
    hovered_ = nullptr;
    hoveredChain_.clear();
    current_ = nullptr;
}

}  // namespace toval
