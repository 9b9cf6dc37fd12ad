/*
 * Builds a primitive's vertices and indices on the first request for its key, uploads them and
 * remembers the GL objects by that key. Each mesh has its own VAO with two sources: per-vertex
 * attributes from its own buffer, fixed in get(), and per-instance attributes from the shared
 * instance buffer, pointed to by bindInstances(). A draw therefore needs get() first and
 * bindInstances() after it.
 */
#include "platform/render/mesh_cache.h"

#include <cstdint>

#include "platform/render/mesh_data.h"

namespace toval {
namespace {

const void* byteOffset(std::size_t offset) {
    // With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte
    // offset.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

const GpuMesh& MeshCache::get(const MeshKey& key) {
    // References into an unordered_map survive later inserts, so a caller may hold several meshes
    // at once.
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const MeshData data = buildMesh(key);
    GpuMesh mesh;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.indexBuffer);
    // The VAO records this binding, so it has to be made while the VAO is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, uv)));
    // Locations 3 to 6 are the world matrix, 7 to 9 the normal matrix, 10 the colour and 11 the
    // params. Divisor 1 advances them once per instance; their pointers are set in
    // bindInstances().
    for (GLuint location = 3; location <= 11; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return meshes_.emplace(key, mesh).first->second;
}

void MeshCache::bindInstances(const GpuMesh& mesh, std::size_t offset) const {
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this bind must
    // come before the pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix takes one location per column: column 2 of `world` is location 5, 32 bytes into
        // the matrix.
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offset + offsetof(MeshInstance, world) + column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offset + offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3)));
    }
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offset + offsetof(MeshInstance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offset + offsetof(MeshInstance, params)));
}

}  // namespace toval
