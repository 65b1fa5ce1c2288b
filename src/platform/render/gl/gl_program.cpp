/*
 * Compiles and links one shader program and owns its handle. Build makes each stage from a header,
 * the defines and a body, then links the two. The program held before is replaced only once
 * everything has succeeded, so a failed Build leaves it usable and explains itself in `outError`.
 */
#include "platform/render/gl/gl_program.h"

#include <algorithm>
#include <utility>

namespace tl::render {
namespace {

constexpr const char* kCoreHeader = "#version 330 core\n";
// GLSL ES has no default float precision in fragment shaders, so one is declared here.
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";

GLuint Compile(GLenum stage, const char* defines, const char* body, bool gles, std::string& outLog) {
  const GLuint shader = glCreateShader(stage);
  // The version line must come first. The parts are joined as they are, so `defines` has to end
  // with a line break.
  const char* parts[3] = {gles ? kEsHeader : kCoreHeader, defines, body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating zero, and is 0 without a log.
  outLog.assign(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, outLog.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

// The source is left with 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // The old program passes to `other` and is deleted with it; assigning to itself changes nothing.
  std::swap(id_, other.id_);
  return *this;
}

bool GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles, std::string& outError,
                      const char* defines) {
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, defines, vertexBody, gles, log);
  if (vertex == 0) {
    outError = std::string(name) + " vertex shader: " + log;
    return false;
  }
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, defines, fragmentBody, gles, log);
  if (fragment == 0) {
    glDeleteShader(vertex);
    outError = std::string(name) + " fragment shader: " + log;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked here and goes away with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    log.assign(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    outError = std::string(name) + " program: " + log;
    return false;
  }
  // Uniform locations looked up in the old program must be asked for again after this.
  if (id_ != 0) glDeleteProgram(id_);
  id_ = program;
  return true;
}

}  // namespace tl::render
