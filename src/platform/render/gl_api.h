#pragma once
// The OpenGL functions the game calls, loaded from the context once it is made. One general-purpose
// loader bound thousands of entry points at every start, headless runs too, for the few dozen used here.
// OpenGL ES 3.0's header on every platform: a desktop 3.3 core context has each of these functions under
// the same name, and the compiler refuses a call a phone's driver would lack. Call sites keep GL's names.

#include <string>

#include <GLES3/gl3.h>
// After the core header, whose types it uses: GL_EXT_texture_filter_anisotropic's names.
#include <GLES2/gl2ext.h>

namespace toval::gl {

// Every GL function the game calls, as gl::Name for glName.
// clang-format off
#define TOVAL_GL_FUNCTIONS(X) \
    X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindTexture) X(BindVertexArray) X(BlendFunc) \
    X(BufferData) X(Clear) X(ClearColor) X(CompileShader) X(CreateProgram) X(CreateShader) \
    X(CullFace) X(DeleteBuffers) X(DeleteProgram) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays) \
    X(DepthFunc) X(DepthMask) X(Disable) X(DrawArrays) X(DrawArraysInstanced) X(DrawElementsInstanced) \
    X(Enable) X(EnableVertexAttribArray) X(Finish) X(FrontFace) X(GenBuffers) X(GenTextures) \
    X(GenVertexArrays) X(GenerateMipmap) X(GetError) X(GetFloatv) X(GetIntegerv) X(GetProgramInfoLog) \
    X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetStringi) X(GetUniformLocation) \
    X(LinkProgram) X(PixelStorei) X(ReadBuffer) X(ReadPixels) X(Scissor) X(ShaderSource) \
    X(TexImage2D) X(TexParameterf) X(TexParameteri) X(TexStorage2D) X(TexSubImage2D) X(Uniform1i) \
    X(Uniform2f) X(Uniform3fv) X(UniformMatrix4fv) X(UseProgram) X(VertexAttribDivisor) X(VertexAttribPointer) \
    X(Viewport)
// clang-format on

#define TOVAL_GL_DECLARE(name) extern decltype(&::gl##name) name;
TOVAL_GL_FUNCTIONS(TOVAL_GL_DECLARE)
#undef TOVAL_GL_DECLARE

// Where a context's functions are found (SDL_GL_GetProcAddress; a test's stand-in).
using ProcSource = void* (*)(const char* name);

// Loads every function above for the context current on this thread; false with the first one missing
// named in `error`, the others then not to be called.
bool load(ProcSource source, std::string& error);

struct Version {
    int number = 0;  // major * 10 + minor; 0 when the text names none
    bool desktop = true;
};
// glGetString(GL_VERSION)'s text read: "4.5 (Core Profile) Mesa 23.2.1", "OpenGL ES 3.2 V@415.0".
Version parseVersion(const char* text);

// glGetString(GL_RENDERER)'s text read: whether it names a rasteriser that runs on the CPU ("llvmpipe
// (LLVM 15.0.6, 256 bits)", "SwiftShader Device"), where costs are far from a graphics chip's.
bool namesSoftwareRasteriser(const char* rendererText);

// Of the current context, once load() succeeded.
Version version();
bool hasExtension(const char* name);
bool softwareRasteriser();

}  // namespace toval::gl

#define glActiveTexture ::toval::gl::ActiveTexture
#define glAttachShader ::toval::gl::AttachShader
#define glBindBuffer ::toval::gl::BindBuffer
#define glBindTexture ::toval::gl::BindTexture
#define glBindVertexArray ::toval::gl::BindVertexArray
#define glBlendFunc ::toval::gl::BlendFunc
#define glBufferData ::toval::gl::BufferData
#define glClear ::toval::gl::Clear
#define glClearColor ::toval::gl::ClearColor
#define glCompileShader ::toval::gl::CompileShader
#define glCreateProgram ::toval::gl::CreateProgram
#define glCreateShader ::toval::gl::CreateShader
#define glCullFace ::toval::gl::CullFace
#define glDeleteBuffers ::toval::gl::DeleteBuffers
#define glDeleteProgram ::toval::gl::DeleteProgram
#define glDeleteShader ::toval::gl::DeleteShader
#define glDeleteTextures ::toval::gl::DeleteTextures
#define glDeleteVertexArrays ::toval::gl::DeleteVertexArrays
#define glDepthFunc ::toval::gl::DepthFunc
#define glDepthMask ::toval::gl::DepthMask
#define glDisable ::toval::gl::Disable
#define glDrawArrays ::toval::gl::DrawArrays
#define glDrawArraysInstanced ::toval::gl::DrawArraysInstanced
#define glDrawElementsInstanced ::toval::gl::DrawElementsInstanced
#define glEnable ::toval::gl::Enable
#define glEnableVertexAttribArray ::toval::gl::EnableVertexAttribArray
#define glFinish ::toval::gl::Finish
#define glFrontFace ::toval::gl::FrontFace
#define glGenBuffers ::toval::gl::GenBuffers
#define glGenTextures ::toval::gl::GenTextures
#define glGenVertexArrays ::toval::gl::GenVertexArrays
#define glGenerateMipmap ::toval::gl::GenerateMipmap
#define glGetError ::toval::gl::GetError
#define glGetFloatv ::toval::gl::GetFloatv
#define glGetIntegerv ::toval::gl::GetIntegerv
#define glGetProgramInfoLog ::toval::gl::GetProgramInfoLog
#define glGetProgramiv ::toval::gl::GetProgramiv
#define glGetShaderInfoLog ::toval::gl::GetShaderInfoLog
#define glGetShaderiv ::toval::gl::GetShaderiv
#define glGetString ::toval::gl::GetString
#define glGetStringi ::toval::gl::GetStringi
#define glGetUniformLocation ::toval::gl::GetUniformLocation
#define glLinkProgram ::toval::gl::LinkProgram
#define glPixelStorei ::toval::gl::PixelStorei
#define glReadBuffer ::toval::gl::ReadBuffer
#define glReadPixels ::toval::gl::ReadPixels
#define glScissor ::toval::gl::Scissor
#define glShaderSource ::toval::gl::ShaderSource
#define glTexImage2D ::toval::gl::TexImage2D
#define glTexParameterf ::toval::gl::TexParameterf
#define glTexParameteri ::toval::gl::TexParameteri
#define glTexStorage2D ::toval::gl::TexStorage2D
#define glTexSubImage2D ::toval::gl::TexSubImage2D
#define glUniform1i ::toval::gl::Uniform1i
#define glUniform2f ::toval::gl::Uniform2f
#define glUniform3fv ::toval::gl::Uniform3fv
#define glUniformMatrix4fv ::toval::gl::UniformMatrix4fv
#define glUseProgram ::toval::gl::UseProgram
#define glVertexAttribDivisor ::toval::gl::VertexAttribDivisor
#define glVertexAttribPointer ::toval::gl::VertexAttribPointer
#define glViewport ::toval::gl::Viewport
