#pragma once
// The arrow models of a level: only the selected bow's arrow shows.

#include "platform/object/script.h"

namespace toval {

class _ArrowSelectionScript : public Script {
public:
    ObjectRef greenArrow;
    ObjectRef frozenArrow;
    ObjectRef lavaArrow;

    static void describe(ClassBuilder<_ArrowSelectionScript>& c);
    void everyFrame() override;
};

}  // namespace toval
