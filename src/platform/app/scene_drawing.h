#pragma once
// What the running scene shows, as the renderer's draw list: every switched-on camera, the meshes, 3D
// texts, lines and particles, and the UI's sprites and labels in depth order.

namespace toval {

class Engine;
struct DrawList;

void buildDrawList(Engine& engine, DrawList& list);

}  // namespace toval
