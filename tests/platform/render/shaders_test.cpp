/*
 * Checks the built-in GLSL programs as text, without a GL context. The first tests look at how
 * shaderSource() joins a target's header to a shared body and at what a body must leave out. The
 * last one writes every program to files for both targets and has an external validator compile
 * and link them; it is skipped where that tool is not installed.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/shaders.h"

namespace toval {
namespace {

constexpr const char* kValidator = "/usr/bin/glslangValidator";

TEST(ShaderSource, PutsTheHeaderOfEachTargetBeforeTheBody) {
    const std::string body = "void main() {}\n";
    const std::string desktop = shaderSource(body, ShaderStage::Fragment, GlslTarget::Desktop330);
    // rfind() with position 0 matches only at the start, where GLSL requires the #version line to
    // be.
    EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u);
    const std::string es = shaderSource(body, ShaderStage::Fragment, GlslTarget::Es300);
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
    for (const std::string& source : {desktop, es}) {
        EXPECT_EQ(source.substr(source.size() - body.size()), body);
    }
}

TEST(ShaderSource, BodiesStayInTheCommonGroundOfBothTargets) {
    for (const ShaderProgramSource& program : builtInShaders()) {
        for (std::string_view body : {program.vertex, program.fragment}) {
            EXPECT_EQ(body.find("#version"), std::string_view::npos) << program.name;
            // Binding qualifiers in a layout need GLSL 4.20 or ES 3.10, newer than either target.
            // The search is for plain text, so the word in a comment or a variable name fails too.
            EXPECT_EQ(body.find("binding"), std::string_view::npos) << program.name;
        }
    }
}

// A file that cannot be opened gives an empty string.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every program, both stages, compiled and linked for desktop GL 3.3 and for GL ES 3.0.
TEST(ShaderSource, EveryShaderCompilesAndLinksForBothTargets) {
    if (!std::filesystem::exists(kValidator)) GTEST_SKIP() << "glslangValidator is not installed (glslang-tools)";
    // The process id keeps test runs at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("toval-shaders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (GlslTarget target : {GlslTarget::Desktop330, GlslTarget::Es300}) {
        const std::string suffix = target == GlslTarget::Desktop330 ? "gl330" : "es300";
        for (const ShaderProgramSource& program : builtInShaders()) {
            const std::string stem = std::string(program.name) + "-" + suffix;
            const auto vertex = dir / (stem + ".vert");
            const auto fragment = dir / (stem + ".frag");
            // Each temporary stream closes at the end of its statement, so the source is on disk
            // before the validator starts. The validator takes the stage from the extension, .vert
            // or .frag.
            std::ofstream(vertex) << shaderSource(program.vertex, ShaderStage::Vertex, target);
            std::ofstream(fragment) << shaderSource(program.fragment, ShaderStage::Fragment, target);
            const auto log = dir / (stem + ".log");
            const std::string command = std::string(kValidator) + " -l " + vertex.string() + " " + fragment.string() +
                                        " > " + log.string() + " 2>&1";
            // The log is read only when the check fails, and it is overwritten by no other pair
            // because its name holds both program and target.
            EXPECT_EQ(std::system(command.c_str()), 0) << stem << ":\n" << readAll(log);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace toval
