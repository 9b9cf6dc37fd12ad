/*
 * Tests the parts of the GL layer that need no driver: reading the version and renderer strings,
 * and loading the functions by name. For loading, driverLacking plays the driver: it records each
 * name in asked and refuses the one that lacking points to. Both are shared by the load tests,
 * which set them before calling gl::load.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/gl_api.h"

namespace toval {
namespace {

TEST(GlVersion, ReadsTheNumberAndKindEachDriverWrites) {
    // The number is major times ten plus minor, so 4.5 becomes 45, and a third part such as the .0
    // in 3.3.0 is dropped. Text without a number gives 0, and only the OpenGL ES prefix makes
    // desktop false, so null and empty strings count as desktop.
    struct Case {
        const char* text;
        int number;
        bool desktop;
    };
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 23.2.1-1ubuntu3", 45, true},
        {"3.3.0 NVIDIA 535.183.01", 33, true},
        {"4.6.0 Compatibility Profile Context 23.10.2", 46, true},
        {"OpenGL ES 3.2 Mesa 23.2.1", 32, false},
        {"OpenGL ES 3.0 V@415.0 (GIT@d39f783, I0ee2c77ab3) (Date:08/14/19)", 30, false},
        {"OpenGL ES-CM 1.1", 11, false},
        {"", 0, true},
        {"OpenGL ES", 0, false},
        {"unknown", 0, true},
        {nullptr, 0, true},
    };
    for (const Case& c : cases) {
        const gl::Version version = gl::parseVersion(c.text);
        const std::string text = c.text ? c.text : "(null)";
        EXPECT_EQ(version.number, c.number) << text;
        EXPECT_EQ(version.desktop, c.desktop) << text;
    }
}

TEST(GlRenderer, TellsASoftwareRasteriserFromAGraphicsChip) {
    // The name may stand anywhere in the text, as in Google SwiftShader. The word Mesa alone
    // proves nothing, since drivers for real chips carry it too.
    struct Case {
        const char* text;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},          {"softpipe", true},  {"Google SwiftShader", true},
        {"SwiftShader Device (LLVM 10.0.0)", true},          {"Mali-G78", false}, {"Adreno (TM) 640", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, {"", false},         {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gl::namesSoftwareRasteriser(c.text), c.software) << (c.text ? c.text : "(null)");
}

std::vector<std::string> loadedNames() {
    std::vector<std::string> names;
// Expands once for each function in the TOVAL_GL_FUNCTIONS list, so Clear becomes "glClear". A
// function added to that list is tested without a change here.
#define TOVAL_GL_NAME(name) names.push_back("gl" #name);
    TOVAL_GL_FUNCTIONS(TOVAL_GL_NAME)
#undef TOVAL_GL_NAME
    return names;
}

// A driver that has every function but one; its functions are never called.
const char* lacking = nullptr;
std::vector<std::string> asked;
// Only its address matters: it is a non-null pointer that the tests can recognise.
void standIn() {}
void* driverLacking(const char* name) {
    asked.push_back(name);
    if (lacking != nullptr && std::strcmp(name, lacking) == 0) return nullptr;
    return reinterpret_cast<void*>(&standIn);
}

TEST(GlLoad, AsksForEveryFunctionByItsGlName) {
    lacking = nullptr;
    // The list grows with each request from any test, so it must start empty for the comparison
    // below.
    asked.clear();
    std::string error;
    EXPECT_TRUE(gl::load(driverLacking, error)) << error;
    // Compares order and count too: each function is asked for once, in the order of the list.
    EXPECT_EQ(asked, loadedNames());
    EXPECT_EQ(reinterpret_cast<void*>(glClear), reinterpret_cast<void*>(&standIn));
}

TEST(GlLoad, NamesTheFunctionTheDriverLacks) {
    for (const std::string& name : loadedNames()) {
        // Points into the loop's own string, so it is valid only while loadedNames()'s vector
        // lives.
        lacking = name.c_str();
        std::string error;
        EXPECT_FALSE(gl::load(driverLacking, error)) << name;
        EXPECT_EQ(error, "the OpenGL driver lacks " + name);
    }
    // The vector of names is gone once the loop ends, so the pointer into it must not stay behind.
    lacking = nullptr;
}

}  // namespace
}  // namespace toval
