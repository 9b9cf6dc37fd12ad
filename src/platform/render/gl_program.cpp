/*
 * Compiles a vertex and a fragment shader, links them and hands the program id to a GlProgram,
 * whose destructor deletes it. create() stops at the first step that fails, deletes the GL objects
 * made so far, puts the GL log in `error` and returns null. On success `error` is left as it was,
 * so callers test the pointer.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace toval {
namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an object without a log (length 0) still yields a terminated,
    // empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum type, const std::string& source, const std::string& where, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = where + " does not compile: " + infoLog(shader, false);
    glDeleteShader(shader);
    // GL never gives 0 to a real shader, so create() can take it as the failure mark.
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::create(const ShaderProgramSource& source, GlslTarget target, std::string& error) {
    const std::string name(source.name);
    const GLuint vertex = compile(GL_VERTEX_SHADER, shaderSource(source.vertex, ShaderStage::Vertex, target),
                                  name + " vertex shader", error);
    if (vertex == 0) return nullptr;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, shaderSource(source.fragment, ShaderStage::Fragment, target),
                                    name + " fragment shader", error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only flagged for deletion here. It goes away with the program, so on
    // both paths below the program is the one object left to delete.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = name + " program does not link: " + infoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

}  // namespace toval
