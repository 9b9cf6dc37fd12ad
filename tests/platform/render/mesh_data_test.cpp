/*
 * Builds each primitive mesh from its MeshKey and checks the geometry a renderer depends on. One
 * parameterised test runs over kCases and looks at normals, texture coordinates, bounding box,
 * index range and winding, with outward() supplying the reference direction for each kind. Plain
 * tests then cover the disc's texture mapping, extreme parameters that must still give finite
 * normals, and the equality, hashing and naming of keys.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/render/mesh_data.h"

namespace toval {
namespace {

// The box is expected from centre - extent to centre + extent on each axis. The centre stays at
// the origin unless a case sets it, as the dome does: 0.35 with a half height of 0.35 puts it
// between y = 0 and 0.7.
struct MeshCase {
    const char* name;
    MeshKey key;
    glm::vec3 extent;        // expected half size of the bounding box
    glm::vec3 centre{0.0f};  // of the bounding box
};

const MeshCase kCases[] = {
    {"box", MeshKey::box({1.0f, 2.0f, 3.0f}), {0.5f, 1.0f, 1.5f}},
    {"sphere", MeshKey::sphere(0.7f), {0.7f, 0.7f, 0.7f}},
    {"cylinder", MeshKey::cylinder(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
    {"cone", MeshKey::cone(0.4f, 1.2f), {0.4f, 0.6f, 0.4f}},
    {"capsule", MeshKey::capsule(0.3f, 2.0f), {0.3f, 1.0f, 0.3f}},
    {"torus", MeshKey::torus(1.0f, 0.25f), {1.25f, 0.25f, 1.25f}},
    {"disc", MeshKey::disc(0.9f), {0.9f, 0.9f, 0.0f}},
    {"plane", MeshKey::plane(4.0f, 6.0f), {2.0f, 0.0f, 3.0f}},
    {"quad", MeshKey::quad(2.0f, 1.0f), {1.0f, 0.5f, 0.0f}},
    {"dome", MeshKey::dome(0.7f), {0.7f, 0.35f, 0.7f}, {0.0f, 0.35f, 0.0f}},
    {"wedge", MeshKey::wedge({1.0f, 2.0f, 0.5f}), {0.5f, 1.0f, 0.25f}},
};

// The outward direction at `p` of each primitive, for checking that normals leave the surface.
glm::vec3 outward(MeshKind kind, glm::vec3 p) {
    // Only the sign of a dot product with the result is used, so the directions need not have
    // length 1.
    switch (kind) {
        case MeshKind::Torus:
            // Measured from the nearest point on the ring, not from the origin: at (0.75, 0, 0),
            // on the inner side, the result is (-0.25, 0, 0). Normalising gives a ring of radius
            // 1, so this holds only for a torus case with that radius.
            return p - glm::normalize(glm::vec3(p.x, 0.0f, p.z));
        case MeshKind::Disc:
        case MeshKind::Quad:
            return {0, 0, -1};
        case MeshKind::Plane:
            return {0, 1, 0};
        case MeshKind::Dome:
            // A base vertex has y = 0, so p itself would give a dot product of 0 with a normal
            // that points straight down. Seen from y = 0.1 it gives 0.1.
            return p - glm::vec3(0, 0.1f, 0);  // a point inside, just above the base
        default:
            // Works for a convex shape with the origin inside it. A new kind that is hollow, flat
            // or off centre needs a case of its own.
            return p;
    }
}

class MeshShapes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshShapes, IsWellFormedFacesOutAndHasItsSize) {
    const MeshCase& c = GetParam();
    const MeshData mesh = buildMesh(c.key);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Started far beyond any mesh, with the low corner high and the high corner low, so the first
    // vertex sets both.
    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, outward(c.key.kind, v.position)), 0.0f)
            << "normal points inwards at " << v.position.x << "," << v.position.y << "," << v.position.z;
        EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis], c.centre[axis] + c.extent[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(lo[axis], c.centre[axis] - c.extent[axis], 1e-3f) << "axis " << axis;
    }
    int faces = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // Must come before the vertices are read, and must be an ASSERT, as a bad index would read
        // past the end.
        for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        // The cross product's direction follows the order of the corners and its length is twice
        // the triangle's area. Wound the right way, it points to the same side as the sum of the
        // three normals.
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        if (glm::length(face) < 1e-9f) continue;  // the collapsed triangles at poles and tips
        ++faces;
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3 << " is wound inwards";
    }
    // Without this, a mesh of nothing but collapsed triangles would skip every winding check and
    // pass.
    EXPECT_GT(faces, 0);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllPrimitives, MeshShapes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshData, DiscUvCentreIsTheFaceCentre) {
    const MeshData disc = buildMesh(MeshKey::disc(2.0f));
    for (const MeshVertex& v : disc.vertices) {
        // The radius is 2, so dividing by the diameter of 4 maps x from -2 to 2 onto u from 0 to
        // 1.
        EXPECT_NEAR(v.uv.x, 0.5f + v.position.x / 4.0f, 1e-5f);
        EXPECT_NEAR(v.uv.y, 0.5f + v.position.y / 4.0f, 1e-5f);
    }
}

TEST(MeshData, DegenerateParametersStillGiveFiniteMeshes) {
    // Zero sizes, a capsule of height 0.5 that is shorter than its own diameter of 2, and third
    // arguments of 0, -4 and 1000. None may give an empty mesh, or a normal spoiled by dividing by
    // a zero length.
    for (const MeshKey& key : {MeshKey::sphere(0.0f, 0), MeshKey::capsule(1.0f, 0.5f, -4),
                               MeshKey::box(glm::vec3(0.0f)), MeshKey::torus(0.0f, 0.0f, 1000)}) {
        const MeshData mesh = buildMesh(key);
        EXPECT_FALSE(mesh.indices.empty());
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_TRUE(std::isfinite(v.normal.x) && std::isfinite(v.normal.y) && std::isfinite(v.normal.z));
        }
    }
}

TEST(MeshKey, EqualKeysHashAlikeAndNamesMapToKinds) {
    EXPECT_EQ(MeshKey::sphere(0.5f), MeshKey::sphere(0.5f));
    EXPECT_EQ(MeshKeyHash{}(MeshKey::sphere(0.5f)), MeshKeyHash{}(MeshKey::sphere(0.5f)));
    // The optional argument is part of the key, so two spheres of one size can still be different
    // meshes. The kind counts too, as the disc of equal radius shows.
    EXPECT_FALSE(MeshKey::sphere(0.5f) == MeshKey::sphere(0.5f, 12));
    EXPECT_FALSE(MeshKey::sphere(0.5f) == MeshKey::disc(0.5f));
    EXPECT_EQ(meshKindFromName("torus"), MeshKind::Torus);
    EXPECT_EQ(meshKindFromName("quad"), MeshKind::Quad);
    // Names are matched by case, and one that does not match gives no kind instead of a default.
    EXPECT_EQ(meshKindFromName("Torus"), std::nullopt);
}

}  // namespace
}  // namespace toval
