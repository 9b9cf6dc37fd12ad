#pragma once
// The share sheet of the desktop build: one SharePanel on the screen at a time.

#include "platform/object/object_ref.h"
#include "platform/share/share_sheet.h"

namespace toval {

class Engine;

class DesktopShareSheet final : public ShareSheet {
public:
    // `engine` shows the panel and outlives the sheet.
    explicit DesktopShareSheet(Engine& engine) : engine_(engine) {}

    // A request still on the screen is taken away first, with an unknown outcome.
    void show(ShareRequest request) override;

private:
    Engine& engine_;
    ObjectRef shown_;
};

}  // namespace toval
