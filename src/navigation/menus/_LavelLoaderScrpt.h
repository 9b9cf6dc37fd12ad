#pragma once
// A level button that shows its own name and loads the scene of that name.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class _LavelLoaderScrpt : public Script {
public:
    Ref<Label> levelNo;

    static void describe(ClassBuilder<_LavelLoaderScrpt>& c);
    void firstFrame() override;
    void onLevelLoad();
};

}  // namespace toval
