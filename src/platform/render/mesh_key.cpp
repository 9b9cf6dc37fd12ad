/*
 * Makes the keys that name primitives, hashes them for the mesh cache and translates between shape
 * names and kinds. The factories put each shape's measures into the size components that
 * buildMesh() reads for that kind and fill the rest with fixed values, so equal shapes compare
 * equal. Both name functions read one table, so a message lists exactly the names that are
 * accepted.
 */
#include "platform/render/mesh_key.h"

#include <array>
#include <bit>
#include <utility>

namespace toval {

MeshKey MeshKey::box(glm::vec3 size) {
    // Flat-sided shapes ignore the segment count; a constant keeps it from splitting equal boxes
    // into several cache entries.
    return {MeshKind::Box, size, 1};
}
MeshKey MeshKey::sphere(float radius, int segments) {
    return {MeshKind::Sphere, {radius, 0, 0}, segments};
}
MeshKey MeshKey::cylinder(float radius, float height, int segments) {
    return {MeshKind::Cylinder, {radius, height, 0}, segments};
}
MeshKey MeshKey::cone(float radius, float height, int segments) {
    return {MeshKind::Cone, {radius, height, 0}, segments};
}
MeshKey MeshKey::capsule(float radius, float height, int segments) {
    return {MeshKind::Capsule, {radius, height, 0}, segments};
}
MeshKey MeshKey::torus(float ringRadius, float tubeRadius, int segments) {
    return {MeshKind::Torus, {ringRadius, tubeRadius, 0}, segments};
}
MeshKey MeshKey::disc(float radius, int segments) {
    return {MeshKind::Disc, {radius, 0, 0}, segments};
}
MeshKey MeshKey::plane(float width, float depth) {
    return {MeshKind::Plane, {width, 0, depth}, 1};
}
MeshKey MeshKey::quad(float width, float height) {
    return {MeshKind::Quad, {width, height, 0}, 1};
}

MeshKey MeshKey::dome(float radius, int segments) {
    return {MeshKind::Dome, {radius, 0, 0}, segments};
}
MeshKey MeshKey::wedge(glm::vec3 size) {
    return {MeshKind::Wedge, size, 1};
}

std::size_t MeshKeyHash::operator()(const MeshKey& key) const {
    std::size_t h = static_cast<std::size_t>(key.kind) * 0x9E3779B97F4A7C15ull;
    // Each step mixes in the hash so far, so the order of the values counts: sizes (1, 2) and (2,
    // 1) are mixed differently.
    auto mix = [&h](std::uint32_t v) { h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2); };
    // The exact bits are hashed, with no rounding, so sizes that differ only slightly name
    // separate meshes.
    mix(std::bit_cast<std::uint32_t>(key.size.x));
    mix(std::bit_cast<std::uint32_t>(key.size.y));
    mix(std::bit_cast<std::uint32_t>(key.size.z));
    mix(static_cast<std::uint32_t>(key.segments));
    return h;
}

namespace {

// The count has to match the rows: a larger one would add entries with an empty name that map to
// Box.
constexpr std::array<std::pair<std::string_view, MeshKind>, 11> kMeshNames{{
    {"box", MeshKind::Box},
    {"sphere", MeshKind::Sphere},
    {"cylinder", MeshKind::Cylinder},
    {"cone", MeshKind::Cone},
    {"capsule", MeshKind::Capsule},
    {"torus", MeshKind::Torus},
    {"disc", MeshKind::Disc},
    {"plane", MeshKind::Plane},
    {"quad", MeshKind::Quad},
    {"dome", MeshKind::Dome},
    {"wedge", MeshKind::Wedge},
}};

}  // namespace

std::optional<MeshKind> meshKindFromName(std::string_view name) {
    for (const auto& [n, kind] : kMeshNames) {
        // The match is exact, including case.
        if (n == name) return kind;
    }
    return std::nullopt;
}

std::string meshKindNames() {
    std::string names;
    for (const auto& [n, kind] : kMeshNames) names += (names.empty() ? "" : ", ") + std::string(n);
    return names;
}

}  // namespace toval
