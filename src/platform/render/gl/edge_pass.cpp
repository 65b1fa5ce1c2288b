/*
 * Paints a texture over the whole bound framebuffer with a single triangle, handing the shader the
 * size of a pixel and the vignette strength. Init must have succeeded before Draw.
 */
#include "platform/render/gl/edge_pass.h"

#include <algorithm>

#include "platform/render/gl/shaders.h"

namespace tl::render {

EdgePass::~EdgePass() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool EdgePass::Init(bool gles, std::string& outError) {
  if (!program_.Build("edge smoothing", shaders::kScreenVertex, shaders::kEdgeFragment, gles, outError)) return false;
  picture_ = program_.Uniform("uPicture");
  texel_ = program_.Uniform("uTexel");
  vignette_ = program_.Uniform("uVignette");
  glGenVertexArrays(1, &vao_);
  return true;
}

void EdgePass::Draw(GLuint picture, int width, int height, float vignette) const {
  program_.Use();
  glUniform1i(picture_, 0);
  // One pixel's step in texture coordinates, so neither size may be 0.
  glUniform2f(texel_, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  // Negative and NaN strengths become 0.
  glUniform1f(vignette_, vignette > 0.0f ? std::min(vignette, 1.0f) : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  glBindVertexArray(vao_);
  // Every pixel is written once, whatever the depth buffer or the picture's alpha say.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // No vertex attributes are set up, so the vertex shader has to place the three corners itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Blending and depth testing are switched on again; culling stays off.
  glEnable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace tl::render
