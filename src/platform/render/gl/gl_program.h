#pragma once

// Internal to platform/render: compiling and linking GLSL written for both GLSL 3.30 core and GLSL ES 3.00.

#include <string>

#include "platform/render/gl/gl.h"

namespace tl::render {

/// A linked shader program; empty (id 0) when compiling failed.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  /// Builds from shader bodies that start after the version line; the version line (and, for ES, the
  /// default precision) is put in front, then `defines` (lines of "#define", choosing a variant of the
  /// bodies). False and `outError` on failure.
  bool Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles, std::string& outError,
             const char* defines = "");
  GLuint Id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  void Use() const { glUseProgram(id_); }

 private:
  GLuint id_ = 0;
};

}  // namespace tl::render
