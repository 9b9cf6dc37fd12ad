#pragma once

#include <span>
#include <string>
#include <string_view>

namespace toval {

enum class ShaderStage { Vertex, Fragment };
enum class GlslTarget { Desktop330, Es300 };

// Shader bodies are written once, without a #version line, in the common ground of GLSL 3.30 and
// GLSL ES 3.00 (no layout(binding), float literals written 1.0). This puts the right header in front.
std::string shaderSource(std::string_view body, ShaderStage stage, GlslTarget target);

// One program the renderer links: its two stage bodies.
struct ShaderProgramSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

// Every program the renderer uses, in the order of ShaderProgram.
std::span<const ShaderProgramSource> builtInShaders();

enum class ShaderProgram { Mesh, Sky, Line, Particle, Sprite };

}  // namespace toval
