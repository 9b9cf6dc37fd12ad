/*
 * Decides which labels get a halo: at the default limit, pure green text (0.7152) does and pure
 * red (0.2126) does not.
 */
#include "platform/render/text_halo.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace toval {

bool TextHalo::rings(glm::vec4 textColor) const {
    constexpr glm::vec3 kLuminanceWeights{0.2126f, 0.7152f, 0.0722f};
    return width > 0.0f && color.a > 0.0f && glm::dot(glm::vec3(textColor), kLuminanceWeights) > lightAbove;
}

}  // namespace toval
