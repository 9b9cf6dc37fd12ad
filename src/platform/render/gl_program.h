#pragma once

#include <memory>
#include <string>

#include "platform/render/gl_api.h"
#include "platform/render/shaders.h"

namespace toval {

// A linked GL program. Needs the GL context current for its whole life.
class GlProgram {
public:
    // Null with the compiler's or linker's log, naming the program and stage, on failure.
    static std::unique_ptr<GlProgram> create(const ShaderProgramSource& source, GlslTarget target, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }  // -1 when unused

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_;
};

}  // namespace toval
