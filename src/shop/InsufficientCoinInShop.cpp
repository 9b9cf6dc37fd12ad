/*
 * Keeps the shared _noCoinOn flag, which the shop presses and the ring read before taking input.
 * The shop lowers it when coins run short; the methods here raise it again.
 */
#include "shop/InsufficientCoinInShop.h"

#include "navigation/keys/keys.h"
#include "platform/audio/sound_source.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

namespace {
constexpr const char* kSoundOn = "on";
}  // namespace

void InsufficientCoinInShop::describe(ClassBuilder<InsufficientCoinInShop>& c) {
    c.field("_insufficientCoin", &InsufficientCoinInShop::_insufficientCoin)
        .op("Cancel", &InsufficientCoinInShop::Cancel)
        .op("Play", &InsufficientCoinInShop::Play)
        .classField(&InsufficientCoinInShop::_noCoinOn);
}

TOVAL_SCRIPT(InsufficientCoinInShop);

void InsufficientCoinInShop::firstFrame() {
    if (prefs().getString(keys::kSoundText) == kSoundOn)
        if (auto* sound = sceneObject().get<SoundSource>()) sound->play();
    // The flag is static and outlives a scene, so each panel starts by clearing a lock left from
    // before.
    _noCoinOn = true;
    if (_insufficientCoin) _tp = Ref<MoveTween>(_insufficientCoin->get<MoveTween>());
}

void InsufficientCoinInShop::Cancel() {
    _noCoinOn = true;
    if (_tp) _tp->playBackward();
}

void InsufficientCoinInShop::Play() {
    // Raised before leaving, so the next scene does not inherit the lock.
    _noCoinOn = true;
    loadScene(scenes::kSelectionPage);
}

}  // namespace toval
