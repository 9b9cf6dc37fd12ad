#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh_key.h"

namespace toval {

struct MeshVertex {
    glm::vec3 position;  // metres, mesh-local
    glm::vec3 normal;    // unit length, pointing out of the surface
    glm::vec2 uv;
};

// Triangles list. Winding rule: for every triangle (a, b, c), cross(b - a, c - a) points along the
// outward normal (the plain cross product formula, whatever the handedness of the world).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Builds the primitive `key` names on the CPU; sizes below 1e-4 m are raised to that.
MeshData buildMesh(const MeshKey& key);

}  // namespace toval
