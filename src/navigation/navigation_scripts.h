#pragma once

namespace toval {

class ClassRegistry;

// The menus, level selection, in-level controls and the result dialog.
void registerNavigationScripts(ClassRegistry& registry);

}  // namespace toval
