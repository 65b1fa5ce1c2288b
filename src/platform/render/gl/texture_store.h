#pragma once

// Internal to platform/render: GL textures behind texture handles.

#include <unordered_map>

#include "platform/render/draw_types.h"
#include "platform/render/image.h"
#include "platform/render/gl/gl.h"

namespace tl::render {

class TextureStore {
 public:
  TextureStore() = default;
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  /// Makes the 1 × 1 white texture that untextured draws sample.
  void Init();
  TextureHandle Create(const Image& image);
  void Destroy(TextureHandle texture);
  /// The GL texture of a handle; the white texture for none or an unknown handle.
  GLuint Lookup(TextureHandle texture) const;
  GLuint White() const { return white_; }

  /// Uploads RGBA pixels (rows from the top) into a new linear-filtered, edge-clamped texture.
  static GLuint Upload(int width, int height, const void* rgba, bool mipmaps);

 private:
  GLuint white_ = 0;
  std::uint32_t nextId_ = 1;
  std::unordered_map<std::uint32_t, GLuint> textures_;
};

}  // namespace tl::render
