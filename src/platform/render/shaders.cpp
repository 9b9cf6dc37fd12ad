/*
 * Holds the GLSL bodies of five vertex and fragment pairs and turns a body into compilable source
 * for desktop GL or ES. The bodies carry no version line, so text from builtInShaders() has to
 * pass through shaderSource() before it is compiled. Mesh, line and particle fragments share one
 * fog function and multiply colour by alpha themselves, giving premultiplied output. The varyings
 * of a pair match by name and type, so a change to one stage usually needs the same change in the
 * other.
 */
#include "platform/render/shaders.h"

#include <array>

namespace toval {
namespace {

// Fog toward the horizon colour by distance, shared by everything drawn in the world.
#define TOVAL_FOG_UNIFORMS                                                               \
    "uniform vec3 uCameraPosition;\n"                                                    \
    "uniform vec3 uFogColor;\n"                                                          \
    "uniform vec2 uFog;\n"                                                               \
    "float fogAmount(vec3 world) {\n"                                                    \
    "    return clamp((length(world - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);\n" \
    "}\n"

// The model matrix arrives as four column attributes and the normal matrix as three, so transforms
// can vary per instance without a uniform change. aParams.xy scales the texture coordinates, so 2
// repeats a wrapping texture twice, and aParams.z is the unlit blend.
constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormalMatrix0;
layout(location = 8) in vec3 aNormalMatrix1;
layout(location = 9) in vec3 aNormalMatrix2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aParams;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vUnlit;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
    vUv = aUv * aParams.xy;
    vColor = aColor;
    vUnlit = aParams.z;
    gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view kMeshFragment =
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in float vUnlit;\n"
    "uniform sampler2D uTexture;\n"
    "uniform vec3 uToLight;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n" TOVAL_FOG_UNIFORMS R"(
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float diffuse = max(dot(n, uToLight), 0.0);
    float shine = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), 32.0) * 0.18 * step(0.0, diffuse - 0.001);
    vec3 lit = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * diffuse;
    vec3 base = texel.rgb * vColor.rgb;
    vec3 rgb = mix(base * lit + uLightColor * shine * texel.a, base, vUnlit);
    rgb = mix(rgb, uFogColor * texel.a, fogAmount(vWorld));
    fragColor = vec4(rgb * vColor.a, texel.a * vColor.a);
}
)";

// Needs no vertex attributes: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole view. Its depth equals a buffer cleared to 1, so the depth test must accept
// equal values.
constexpr std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = corner;
    // On the far plane, where the depth test lets it through only what nothing covers.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes and takes the difference as the view direction.
// pow() is undefined for a negative base, hence the separate branch below the horizon, where the
// ground colour is complete at up = -0.125. The last step() hides the sun disc and its glow there.
constexpr std::string_view kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToLight;
uniform vec3 uLightColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.55)) : mix(uHorizon, uGround, clamp(-up * 8.0, 0.0, 1.0));
    float sun = max(dot(dir, uToLight), 0.0);
    sky += uLightColor * (smoothstep(0.9992, 0.9996, sun) * 0.9 + pow(sun, 24.0) * 0.18) * step(0.0, up);
    fragColor = vec4(sky, 1.0);
}
)";

// Positions are already in world space, so vWorld takes them unchanged for the fog distance.
constexpr std::string_view kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog is mixed in before the multiply by alpha, so a faint line fades to the fog colour without
// gaining opacity.
constexpr std::string_view kLineFragment =
    "in vec3 vWorld;\n"
    "in vec4 vColor;\n" TOVAL_FOG_UNIFORMS R"(
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 rgb = mix(vColor.rgb, uFogColor, fogAmount(vWorld));
    fragColor = vec4(rgb * vColor.a, vColor.a);
}
)";

constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner;
    vWorld = world;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opacity is full up to 0.125 from the centre in corner units and zero from 0.5, so corners at
// ±0.5 give a round spot inside the quad. At 0.25 about 74% remains.
constexpr std::string_view kParticleFragment =
    "in vec2 vCorner;\n"
    "in vec3 vWorld;\n"
    "in vec4 vColor;\n" TOVAL_FOG_UNIFORMS R"(
layout(location = 0) out vec4 fragColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.25, 1.0, length(vCorner) * 2.0));
    vec3 rgb = mix(vColor.rgb, uFogColor, fogAmount(vWorld));
    fragColor = vec4(rgb * a, a);
}
)";

// aField.x picks the fragment branch: above 0 it is a glyph and also scales the edge softness,
// otherwise a plain sprite. Neither branch multiplies by vColor.a, so aColor has to be
// premultiplied already.
constexpr std::string_view kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aField;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vField;
void main() {
    vUv = aUv;
    vColor = aColor;
    vField = aField;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Glyphs store a distance field in alpha (0.5 on the outline, vField.y where it is drawn); plain sprites are
// premultiplied colour.
constexpr std::string_view kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vField;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uAtlas, vUv);
    if (vField.x > 0.0) {
        float soft = max(fwidth(texel.a), 0.0001) * 0.7 * vField.x;
        fragColor = vColor * smoothstep(vField.y - soft, vField.y + soft, texel.a);
    } else {
        fragColor = texel * vColor;
    }
}
)";

#undef TOVAL_FOG_UNIFORMS

// Each entry is a name, then the vertex body, then the fragment body. Both bodies have the same
// type, so swapping them would still compile as C++.
constexpr std::array<ShaderProgramSource, 5> kPrograms{{
    {"mesh", kMeshVertex, kMeshFragment},
    {"sky", kSkyVertex, kSkyFragment},
    {"line", kLineVertex, kLineFragment},
    {"particle", kParticleVertex, kParticleFragment},
    {"sprite", kSpriteVertex, kSpriteFragment},
}};

}  // namespace

// Both stages take the same header; the stage stays in the signature so every caller, the shader checks
// included, asks for a stage's source the same way.
std::string shaderSource(std::string_view body, ShaderStage, GlslTarget target) {
    // GLSL wants #version ahead of everything but comments and white space. ES fragment shaders
    // have no default float precision, so the ES header sets one.
    std::string source = target == GlslTarget::Desktop330
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // The header's closing newline matters, since some bodies begin directly with a declaration.
    source += body;
    return source;
}

// The span views static storage, so it stays valid for the whole run and the caller frees nothing.
std::span<const ShaderProgramSource> builtInShaders() {
    return kPrograms;
}

}  // namespace toval
