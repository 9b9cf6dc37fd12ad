#pragma once
// What the running scene shows, as the renderer's draw list: every switched-on camera, the meshes, 3D
// texts, lines and particles, and the UI's sprites and labels in depth order.

#include <string>

namespace toval {

class Engine;
struct DrawList;

void buildDrawList(Engine& engine, DrawList& list);
// Adds the app's `notice` across the top of the screen, over everything the scene draws.
void addNotice(const Engine& engine, const std::string& notice, DrawList& list);

}  // namespace toval
