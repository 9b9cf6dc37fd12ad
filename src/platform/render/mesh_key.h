#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace toval {

// Every primitive is centred on its local origin, in the game's left-handed y-up frame:
//   Box       size = (x, y, z) edge lengths
//   Sphere    size.x = radius
//   Cylinder  size.x = radius, size.y = height, axis along y
//   Cone      size.x = base radius, size.y = height, base at -height/2, tip at +height/2
//   Capsule   size.x = radius, size.y = total height (caps included), axis along y
//   Torus     size.x = ring radius, size.y = tube radius, ring in the xz plane around y
//   Disc      size.x = radius, in the xy plane facing -z (seen by a camera looking along +z),
//             UV (0.5, 0.5) at the centre, u grows with +x, v with +y
//   Plane     size.x = width along x, size.z = depth along z, facing +y (ground)
//   Quad      size.x = width, size.y = height, in the xy plane facing -z, UV (0,0) bottom-left
//   Dome      size.x = radius, the upper half of a sphere closed by its flat base, the base's centre at
//             the origin
//   Wedge     size = (x, y, z): a triangular prism; in the xy plane its base edge runs along x at
//             y = -y/2 and its apex is at (0, +y/2); it is z deep
enum class MeshKind : std::uint8_t { Box, Sphere, Cylinder, Cone, Capsule, Torus, Disc, Plane, Quad, Dome, Wedge };

// Names a cached mesh: the same key always gives the same GPU mesh, built the first time it is drawn.
struct MeshKey {
    MeshKind kind = MeshKind::Box;
    glm::vec3 size{1.0f};  // metres, meaning per kind (above)
    int segments = 24;     // around the round edge; clamped to [3, 128] when built

    static MeshKey box(glm::vec3 size);
    static MeshKey sphere(float radius, int segments = 24);
    static MeshKey cylinder(float radius, float height, int segments = 24);
    static MeshKey cone(float radius, float height, int segments = 24);
    static MeshKey capsule(float radius, float height, int segments = 16);
    static MeshKey torus(float ringRadius, float tubeRadius, int segments = 32);
    static MeshKey disc(float radius, int segments = 64);
    static MeshKey plane(float width, float depth);
    static MeshKey quad(float width, float height);
    static MeshKey dome(float radius, int segments = 24);
    static MeshKey wedge(glm::vec3 size);

    bool operator==(const MeshKey&) const = default;
};

struct MeshKeyHash {
    std::size_t operator()(const MeshKey& key) const;
};

// "box", "sphere", ... as scene data spells them; nullopt for an unknown name.
std::optional<MeshKind> meshKindFromName(std::string_view name);
// Every name meshKindFromName knows, "box, sphere, ...", for a message.
std::string meshKindNames();

}  // namespace toval
