/*
 * Turns an arrow's contact with a ring target into points. contactBegan measures how far the
 * contact lies from the target's position, scoreCalculation adds the ring's points to the static
 * scoreValue, and only then are the judges on "scoreManager" told, so they evaluate a total that
 * includes this hit.
 */
#include "scoring/_RapidTargetScript.h"

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/text/number_format.h"
#include "platform/visual/visuals.h"
#include "scoring/level_judge.h"

namespace toval {

namespace {

struct Ring {
    float outerBound;  // a ring holds distances above the previous ring's bound, up to and with this one
    int points;
    const char* text;
};

constexpr std::array<Ring, 5> kRings{{
    {0.2f, 50, "+50"},
    {0.38f, 40, "+40"},
    {0.55f, 30, "+30"},
    {0.75f, 20, "+20"},
    {1.0f, 10, "+10"},
}};

}  // namespace

void _RapidTargetScript::describe(ClassBuilder<_RapidTargetScript>& c) {
    c.field("dustPart", &_RapidTargetScript::dustPart)
        .field("pointTxtObj", &_RapidTargetScript::pointTxtObj)
        .classField(&_RapidTargetScript::scoreValue);
}

TOVAL_SCRIPT(_RapidTargetScript);

void _RapidTargetScript::firstFrame() {
    scoreValue = 0;
    // The first five children have to be the ring highlights, innermost first, because
    // blinkSprites[i] is paired with kRings[i].
    for (size_t i = 0; i < blinkSprites.size(); ++i) blinkSprites[i] = ObjectRef(sceneObject().child(i));
    scrManager = find("scoreManager");
}

void _RapidTargetScript::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    // An arrow that already carries "ArrowTag" has been scored, so further contacts of the same
    // arrow add nothing.
    if (!arrow || arrow->name() != "Arrow" || arrow->hasTag("ArrowTag")) return;
    if (dustPart) spawn(*dustPart, sceneObject().position(), Quat(1, 0, 0, 0));
    arrow->setTag("ArrowTag");
    // Without contact points the arrow's own position stands in for the place of the hit.
    const Vec3 point = collision.contacts.empty() ? arrow->position() : collision.contacts.front().point;
    const float d = distBtwArrowAndTarget(point);
    log(plainNumber(d));
    scoreCalculation(d, point);
    log("Score Value:   ", scoreValue);
    forEachJudge(scrManager.get(), [](LevelJudge* judge) { judge->ringScored(); });
}

float _RapidTargetScript::distBtwArrowAndTarget(const Vec3& hitPos) const {
    return glm::distance(sceneObject().position(), hitPos);
}

void _RapidTargetScript::scoreCalculation(float dist, const Vec3& hitPoint) {
    float inner = 0.0f;
    for (size_t i = 0; i < kRings.size(); ++i) {
        const Ring& ring = kRings[i];
        // A distance of 0.3 lies above 0.2 and within 0.38, so it takes the second ring and 40
        // points; beyond 1.0 no ring matches and the score stays as it is.
        const bool inRing = dist > inner && dist <= ring.outerBound;
        // Moved on before the continue, so the next ring starts where this one ends.
        inner = ring.outerBound;
        if (!inRing) continue;
        scoreValue += ring.points;
        ObjectRef highlight = blinkSprites[i];
        if (highlight) highlight->setActive(true);
        if (pointTxtObj) {
            SceneObject* text = spawn(*pointTxtObj, hitPoint, Quat(1, 0, 0, 0)).get();
            if (Text3D* label = text ? text->findInChildren<Text3D>() : nullptr) label->text = ring.text;
        }
        if (highlight) startSequence("blinkDeactivator", blinkDeactivator(highlight));
    }
}

Sequence _RapidTargetScript::blinkDeactivator(ObjectRef highlight) {
    co_await waitSeconds(kHighlightSeconds);
    // Tested again because the object may have gone during the wait.
    if (highlight) highlight->setActive(false);
}

}  // namespace toval
