#include <cmath>
#include <sstream>

#include "platform/physics/body_def.h"
#include "platform/physics/collider_def.h"

namespace toval {
namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string text(const glm::vec3& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

template <class... Parts>
std::string say(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

std::string checkPose(const glm::vec3& position, const glm::quat& rotation) {
    if (!finite(position)) return say("position ", text(position), " is not finite");
    if (!finite(rotation) || glm::length(rotation) < 1e-6f) return "rotation is not a rotation";
    return {};
}

std::string checkMesh(const MeshShape& mesh) {
    if (mesh.indices.empty()) return "mesh has no triangles";
    if (mesh.indices.size() % 3 != 0) return say("mesh has ", mesh.indices.size(), " indices, not a multiple of 3");
    for (size_t i = 0; i < mesh.indices.size(); ++i)
        if (mesh.indices[i] >= mesh.vertices.size())
            return say("mesh index ", mesh.indices[i], " at position ", i, " is past the ", mesh.vertices.size(),
                       " vertices");
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        if (!finite(mesh.vertices[i])) return say("mesh vertex ", i, " is not finite");
    return {};
}

std::string checkShape(const ColliderShape& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        if (!finite(box->halfExtents) || glm::any(glm::lessThan(box->halfExtents, glm::vec3(0.f))))
            return say("box half extents ", text(box->halfExtents), " are not all finite and at least 0");
    } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        if (!(sphere->radius >= 0.f) || !std::isfinite(sphere->radius))
            return say("sphere radius ", sphere->radius, " is not finite and at least 0");
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        if (!(capsule->radius >= 0.f) || !std::isfinite(capsule->radius))
            return say("capsule radius ", capsule->radius, " is not finite and at least 0");
        if (!(capsule->height >= 0.f) || !std::isfinite(capsule->height))
            return say("capsule height ", capsule->height, " is not finite and at least 0");
    } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
        return checkMesh(*mesh);
    }
    return {};
}

}  // namespace

std::string checkBodyDef(const BodyDef& def) {
    if (!(def.mass > 0.f) || !std::isfinite(def.mass)) return say("mass ", def.mass, " is not above 0");
    if (!(def.linearDrag >= 0.f) || !std::isfinite(def.linearDrag))
        return say("linear drag ", def.linearDrag, " is not finite and at least 0");
    if (!(def.angularDrag >= 0.f) || !std::isfinite(def.angularDrag))
        return say("angular drag ", def.angularDrag, " is not finite and at least 0");
    if (!finite(def.tip)) return say("tip ", text(def.tip), " is not finite");
    return checkPose(def.position, def.rotation);
}

std::string checkColliderDef(const ColliderDef& def) {
    if (std::string problem = checkShape(def.shape); !problem.empty()) return problem;
    if (!finite(def.scale)) return say("scale ", text(def.scale), " is not finite");
    return checkPose(def.position, def.rotation);
}

}  // namespace toval
