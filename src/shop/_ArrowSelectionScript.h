#pragma once
// The arrow models of a level: only the selected bow's arrow shows.

#include <cstdint>
#include <optional>

#include "platform/object/script.h"

namespace toval {

class _ArrowSelectionScript : public Script {
public:
    ObjectRef greenArrow;
    ObjectRef frozenArrow;
    ObjectRef lavaArrow;

    static void describe(ClassBuilder<_ArrowSelectionScript>& c);
    // A shot's arrow is drawn before its first frame, so it takes its look as soon as it is made.
    void loaded() override { everyFrame(); }
    void everyFrame() override;

private:
    // The store's revision the models were last dressed at: the selection is read again only after a change.
    std::optional<std::uint64_t> dressedAt_;
};

}  // namespace toval
