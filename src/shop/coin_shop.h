#pragma once
// What the gun shop and the vehicle shop do alike: they take presses on their 3D buttons only while no
// insufficient-coins panel is open, show stored counts on 3D texts, slide the panel in when coins are short,
// and show which of the items on their ring are owned and which one is chosen.

#include <functional>
#include <optional>
#include <span>

#include "platform/object/object_ref.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "platform/visual/visuals.h"

namespace toval {

class Engine;
class PrefGroup;
class PrefStore;

namespace shop {

// One of the items on a shop's ring: its stored values and the objects that show it.
struct RingItem {
    int number;             // its stored unlock value and its selection value
    const char* unlockKey;  // none for the one owned from the start
    int price;
    const ObjectRef* costBox;  // shown while it is locked; none for the one owned from the start
    const ObjectRef* buy;      // likewise
    const ObjectRef& select;
    const ObjectRef& selected;
};

bool owned(const PrefStore& prefs, const RingItem& item);
// The ring as the shop opens: every owned item without its cost box, marked when it is `chosen` and offered
// for selection when not. Items not owned keep their scene state.
void showOwned(const PrefStore& prefs, std::span<const RingItem> items, int chosen);
// Item `number` (the items stand in the order of their numbers, from 1), when owned, becomes the chosen one,
// stored under `selectionKey`: its marker shows and every other owned item is offered for selection again.
void choose(PrefStore& prefs, std::span<const RingItem> items, int number, const char* selectionKey);
// One purchase, stored whole or not at all: `price` coins from the balance under `coinKey`, the ring `item`
// unlocked when one is bought, and what `goods` writes beside it.
struct Purchase {
    const char* coinKey;
    int price;
    const RingItem* item = nullptr;
    std::function<void(PrefGroup&)> goods;
};
enum class Bought { Stored, ShortOfCoins, NotStored };
// Buys nothing when the item is owned already or the coins do not reach the price.
Bought buy(PrefStore& prefs, const Purchase& purchase);

// A purchase gone through: the item's cost box goes and its select button shows.
void showUnlocked(const RingItem& item);

// What the press of this frame meets, by a ray from the main camera; nothing without a press, with the panel
// open, or when the ray meets nothing.
std::optional<ColliderHit> shopPress(Engine& engine);

void setShown(const ObjectRef& object, bool shown);
void showCount(const Ref<Text3D>& text, int count);

// The panel slides in and the shops and their ring stop taking presses until it is closed.
void openNoCoinPanel(const Ref<MoveTween>& panel);

// The position tween of the panel object, looked up once.
Ref<MoveTween> panelTween(const ObjectRef& panel);

}  // namespace shop
}  // namespace toval
