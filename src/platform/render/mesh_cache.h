#pragma once

#include <cstddef>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl_api.h"
#include "platform/render/mesh_key.h"

namespace toval {

// What the mesh shader reads per drawn item (attribute locations 3 to 11).
struct MeshInstance {
    glm::mat4 world;
    glm::vec3 normalMatrix[3];  // columns of the inverse transpose of the world matrix's 3x3 part
    glm::vec4 color;
    glm::vec4 params;  // uv scale x, uv scale y, unlit (0 or 1), unused
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

// Uploads each primitive once, the first time it is asked for, and keeps it for the cache's life.
// Needs the GL context current for its whole life.
class MeshCache {
public:
    explicit MeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& get(const MeshKey& key);

    // Binds the VAO of `mesh` with its per-item attributes at `offset` bytes into the instance buffer.
    void bindInstances(const GpuMesh& mesh, std::size_t offset) const;

    std::size_t size() const { return meshes_.size(); }

private:
    GLuint instanceBuffer_;
    std::unordered_map<MeshKey, GpuMesh, MeshKeyHash> meshes_;
};

}  // namespace toval
