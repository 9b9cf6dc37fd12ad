/*
 * Generates the vertices and triangles of each primitive on the CPU. buildMesh() clamps the key's
 * numbers and picks a generator, which adds vertices and indices to one MeshBuilder through its
 * grid, fan and quad helpers. Generators care only for positions, UVs and outward normals;
 * finish() then orders every triangle to agree with its normals, so it has to come last. Faces
 * that meet at a sharp edge get separate vertices, because a vertex holds a single normal.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace toval {
namespace {

// Keeps every edge and radius above zero, so the normals computed from sizes, as for the cone and
// wedge, can be normalised.
constexpr float kLeastSize = 1e-4f;
constexpr float kTau = glm::two_pi<float>();

class MeshBuilder {
public:
    // Normals may come in at any length but zero, which would normalise to NaN. The returned index
    // stays valid, as vertices are only ever appended.
    std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        mesh_.vertices.push_back({position, glm::normalize(normal), uv});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // The corners must follow the outline, in either direction; a crossed order would fold the two
    // triangles over each other.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A (columns + 1) x (rows + 1) vertex grid made by `at(column, row)`, stitched into quads.
    template <class At>
    void grid(int columns, int rows, At at) {
        // `at` must add exactly one vertex per call, since the indices below are computed from the
        // position in the grid. Counting from `first` lets a grid follow other parts in the same
        // mesh.
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) at(column, row);
        }
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const std::uint32_t i =
                    first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
                // With 24 columns the stride is 25, so the cell at column 2, row 1 joins vertices
                // 27, 28, 53 and 52 after `first`.
                quad(i, i + 1, i + stride + 1, i + stride);
            }
        }
    }

    // Flat round face at height y with the given normal (+y or -y for caps, -z for the disc).
    void roundFace(glm::vec3 centre, glm::vec3 axisU, glm::vec3 axisV, glm::vec3 normal, float radius, int segments) {
        const std::uint32_t middle = vertex(centre, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        // The last rim vertex repeats the first one's place, so the fan needs no wrap-around: 3
        // segments make 4 rim vertices and the triangles (0, 1), (1, 2) and (2, 3) around the
        // middle. The two axes must be perpendicular unit vectors for the face to be round.
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(a);
            const float s = std::sin(a);
            vertex(centre + radius * (c * axisU + s * axisV), normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int i = 0; i < segments; ++i) triangle(middle, first + i, first + i + 1);
    }

    // Generators place triangles without caring for their order; this applies the winding rule once.
    MeshData finish() {
        auto& v = mesh_.vertices;
        for (std::size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
            auto& idx = mesh_.indices;
            const glm::vec3 face =
                glm::cross(v[idx[i + 1]].position - v[idx[i]].position, v[idx[i + 2]].position - v[idx[i]].position);
            // Only the sign of the dot product matters, so the sum need not be normalised.
            const glm::vec3 normal = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
            // Swapping two corners negates the cross product. Triangles with no area, such as
            // those at the cone's tip, give 0 and stay as they are.
            if (glm::dot(face, normal) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
        }
        // A member is not moved implicitly on return; the builder is left without its mesh.
        return std::move(mesh_);
    }

private:
    MeshData mesh_;
};

glm::vec3 ringPoint(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

void buildBox(MeshBuilder& b, glm::vec3 half) {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const glm::vec3 n = sign * axes[axis];
            const glm::vec3 u = axes[(axis + 1) % 3];
            const glm::vec3 w = axes[(axis + 2) % 3];
            const glm::vec3 c = n * half;
            const glm::vec3 du = u * half;
            const glm::vec3 dw = w * half;
            // C++ leaves the order in which arguments are evaluated open, so the four vertices may
            // be stored in any order. The indices they return still name the right corners. Four
            // own vertices per face give each face a flat normal and the full UV square.
            b.quad(b.vertex(c - du - dw, n, {0, 0}), b.vertex(c + du - dw, n, {1, 0}), b.vertex(c + du + dw, n, {1, 1}),
                   b.vertex(c - du + dw, n, {0, 1}));
        }
    }
}

// Sphere or capsule: latitude rows from the south pole up. A capsule repeats the equator row, lifting the
// upper copy, so the straight middle joins the two half spheres.
void buildRound(MeshBuilder& b, float radius, float straight, int segments) {
    // Clearing the low bit makes the count even, so that one row lies exactly on the equator,
    // where a capsule is split: 24 segments give 12 rows, 7 give 2.
    const int rows = std::max(2, segments / 2) & ~1;
    const int half = rows / 2;
    const bool capsule = straight > 0.0f;
    // Length of the outline from pole to pole: two quarter circles and the straight part.
    const float total = straight + glm::pi<float>() * radius;
    b.grid(segments, capsule ? rows + 1 : rows, [&](int column, int row) {
        // With 12 latitude rows, row 6 is the lower equator and row 7 the upper one. Both use
        // latitude row 6 but are lifted by opposite halves of `straight`, and the quads between
        // them form the side.
        const bool upper = capsule && row > half;
        const int latRow = upper ? row - 1 : row;
        const float lat = glm::pi<float>() * (static_cast<float>(latRow) / static_cast<float>(rows) - 0.5f);
        const float lift = !capsule ? 0.0f : (upper ? 0.5f * straight : -0.5f * straight);
        // v follows the length along the outline, so a texture is not stretched over the straight
        // part. With radius 0.5 and straight 1 the two equators get v of about 0.31 and 0.69.
        const float arc = radius * (lat + glm::half_pi<float>()) + (upper ? straight : 0.0f);
        const float u = static_cast<float>(column) / static_cast<float>(segments);
        const glm::vec3 n = std::cos(lat) * ringPoint(kTau * u) + glm::vec3(0, std::sin(lat), 0);
        b.vertex(radius * n + glm::vec3(0, lift, 0), n, {u, arc / total});
    });
}

// The upper half of buildRound's sphere, closed by a flat base at y = 0.
void buildDome(MeshBuilder& b, float radius, int segments) {
    // A quarter of the segments gives the same latitude step as buildRound: 24 segments make 6
    // rows of 15 degrees.
    const int rows = std::max(1, segments / 4);
    b.grid(segments, rows, [&](int column, int row) {
        const float lat = glm::half_pi<float>() * static_cast<float>(row) / static_cast<float>(rows);
        const float u = static_cast<float>(column) / static_cast<float>(segments);
        const glm::vec3 n = std::cos(lat) * ringPoint(kTau * u) + glm::vec3(0, std::sin(lat), 0);
        b.vertex(radius * n, n, {u, static_cast<float>(row) / static_cast<float>(rows)});
    });
    b.roundFace({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, radius, segments);
}

void buildWedge(MeshBuilder& b, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 left{-h.x, -h.y, 0}, right{h.x, -h.y, 0}, apex{0, h.y, 0};
    const glm::vec3 back{0, 0, h.z};
    // The two triangular ends, at -z and +z.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n{0, 0, side};
        b.triangle(b.vertex(left + side * back, n, {0, 0}), b.vertex(right + side * back, n, {1, 0}),
                   b.vertex(apex + side * back, n, {0.5f, 1}));
    }
    const std::pair<glm::vec3, glm::vec3> edges[3] = {{left, right}, {right, apex}, {apex, left}};
    for (const auto& [a, c] : edges) {
        const glm::vec3 middle = 0.5f * (a + c);
        glm::vec3 n = glm::normalize(glm::cross(c - a, glm::vec3(0, 0, 1)));
        // The origin lies inside the prism, so the outward normal of a side is the one on the same
        // side as the edge's middle.
        if (glm::dot(n, middle) < 0.0f) n = -n;
        b.quad(b.vertex(a - back, n, {0, 0}), b.vertex(c - back, n, {1, 0}), b.vertex(c + back, n, {1, 1}),
               b.vertex(a + back, n, {0, 1}));
    }
}

void buildCylinder(MeshBuilder& b, float radius, float height, int segments) {
    const float h = height * 0.5f;
    b.grid(segments, 1, [&](int column, int row) {
        const float t = static_cast<float>(column) / static_cast<float>(segments);
        const glm::vec3 n = ringPoint(kTau * t);
        b.vertex(radius * n + glm::vec3(0, row == 0 ? -h : h, 0), n, {t, static_cast<float>(row)});
    });
    // The caps bring their own rim vertices, which keeps the edge to the side sharp.
    b.roundFace({0, h, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, radius, segments);
    b.roundFace({0, -h, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, radius, segments);
}

void buildCone(MeshBuilder& b, float radius, float height, int segments) {
    const float h = height * 0.5f;
    b.grid(segments, 1, [&](int column, int row) {
        const float t = static_cast<float>(column) / static_cast<float>(segments);
        const glm::vec3 out = ringPoint(kTau * t);
        // Perpendicular to the slope, which goes inwards by `radius` while it rises by `height`.
        // Radius 1 and height 2 give (2, 1) outwards and up, which vertex() scales to about (0.89,
        // 0.45).
        const glm::vec3 n = glm::vec3(out.x * height, radius, out.z * height);
        // The tip is repeated for each column, so every copy can hold the normal of its own
        // direction. One triangle of each quad then has no area.
        const glm::vec3 p = row == 0 ? radius * out + glm::vec3(0, -h, 0) : glm::vec3(0, h, 0);
        b.vertex(p, n, {t, static_cast<float>(row)});
    });
    b.roundFace({0, -h, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, radius, segments);
}

void buildTorus(MeshBuilder& b, float ring, float tube, int segments) {
    // Rows around the tube, at least 8 so that it stays round with few segments: 32 segments give
    // 16 rows, 3 give 8.
    const int around = std::max(8, segments / 2);
    b.grid(segments, around, [&](int column, int row) {
        const float u = static_cast<float>(column) / static_cast<float>(segments);
        const float v = static_cast<float>(row) / static_cast<float>(around);
        const glm::vec3 out = ringPoint(kTau * u);
        const float a = kTau * v;
        const glm::vec3 n = std::cos(a) * out + glm::vec3(0, std::sin(a), 0);
        b.vertex(ring * out + tube * n, n, {u, v});
    });
}

// The axes are half extents: the quad reaches from minus to plus each of them, with UV (0, 0) at
// the corner where both are negative.
void buildFlat(MeshBuilder& b, glm::vec3 axisU, glm::vec3 axisV, glm::vec3 normal) {
    b.quad(b.vertex(-axisU - axisV, normal, {0, 0}), b.vertex(axisU - axisV, normal, {1, 0}),
           b.vertex(axisU + axisV, normal, {1, 1}), b.vertex(-axisU + axisV, normal, {0, 1}));
}

}  // namespace

MeshData buildMesh(const MeshKey& key) {
    // Works per component, so negative sizes and the zeros a key holds for unused components are
    // raised too. The key itself is unchanged: keys with 1 and 3 segments build the same shape but
    // stay separate entries in MeshCache.
    const glm::vec3 size = glm::max(key.size, glm::vec3(kLeastSize));
    const int segments = std::clamp(key.segments, 3, 128);
    MeshBuilder b;
    switch (key.kind) {
        case MeshKind::Box:
            buildBox(b, size * 0.5f);
            break;
        case MeshKind::Sphere:
            buildRound(b, size.x, 0.0f, segments);
            break;
        case MeshKind::Capsule: {
            // The caps cannot be taller than the whole: radius 0.5 with height 0.6 is cut to 0.3,
            // leaves no straight part and is built as a sphere. Radius 0.3 with height 1.8 keeps
            // 1.2 of straight side.
            const float radius = std::min(size.x, size.y * 0.5f);
            buildRound(b, radius, size.y - 2.0f * radius, segments);
            break;
        }
        case MeshKind::Cylinder:
            buildCylinder(b, size.x, size.y, segments);
            break;
        case MeshKind::Cone:
            buildCone(b, size.x, size.y, segments);
            break;
        case MeshKind::Torus:
            buildTorus(b, size.x, size.y, segments);
            break;
        case MeshKind::Disc:
            b.roundFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, size.x, segments);
            break;
        case MeshKind::Plane:
            buildFlat(b, {size.x * 0.5f, 0, 0}, {0, 0, size.z * 0.5f}, {0, 1, 0});
            break;
        case MeshKind::Quad:
            buildFlat(b, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1});
            break;
        case MeshKind::Dome:
            buildDome(b, size.x, segments);
            break;
        case MeshKind::Wedge:
            buildWedge(b, size);
            break;
    }
    return b.finish();
}

}  // namespace toval
