#pragma once

namespace toval {

class ClassRegistry;

// The bow and arrow shop, the first-run gift and the shop's ring.
void registerShopScripts(ClassRegistry& registry);

}  // namespace toval
