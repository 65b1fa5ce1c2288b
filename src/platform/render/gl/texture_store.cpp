/*
 * Owns GL textures and maps handle ids to them. Create uploads an image under a fresh id, Destroy
 * frees it, and Lookup falls back to a white pixel made by Init, which therefore has to run before
 * drawing.
 */
#include "platform/render/gl/texture_store.h"

namespace tl::render {

TextureStore::~TextureStore() {
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture);
  if (white_ != 0) glDeleteTextures(1, &white_);
}

void TextureStore::Init() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  // White leaves a colour unchanged when a shader multiplies by it, so untextured shapes can use
  // the same path.
  white_ = Upload(1, 1, white, false);
}

GLuint TextureStore::Upload(int width, int height, const void* rgba, bool mipmaps) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // A mipmap filter needs the smaller levels generated below; without them the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

TextureHandle TextureStore::Create(const Image& image) {
  // An empty image uses up no id and yields a default handle.
  if (image.Empty()) return {};
  const TextureHandle handle{nextId_++};
  textures_.emplace(handle.id, Upload(image.width, image.height, image.rgba.data(), true));
  return handle;
}

void TextureStore::Destroy(TextureHandle texture) {
  const auto found = textures_.find(texture.id);
  // Unknown or already destroyed handles are ignored.
  if (found == textures_.end()) return;
  glDeleteTextures(1, &found->second);
  textures_.erase(found);
}

GLuint TextureStore::Lookup(TextureHandle texture) const {
  const auto found = textures_.find(texture.id);
  return found != textures_.end() ? found->second : white_;
}

}  // namespace tl::render
