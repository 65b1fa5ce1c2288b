/*
 * Keeps an offscreen framebuffer that a frame is drawn into and then copied to the window. Begin
 * binds it, rebuilding it when the sample count or size changes, and Resolve ends the frame with
 * either a multisample blit or the edge pass. The two share a flag saying whether a frame is under
 * way, so Resolve does nothing after a Begin that chose the window itself or failed.
 */
#include "platform/render/gl/sample_target.h"

#include "platform/render/sample_governor.h"

namespace tl::render {

SampleTarget::~SampleTarget() { Release(); }

int SampleTarget::MostSamples() {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  return most;
}

// Allocates a 1 by 1 probe and reads back the count it received, which may differ from the one
// asked for. The probe is deleted again and no renderbuffer stays bound.
int SampleTarget::Granted(int samples) {
  GLuint probe = 0;
  glGenRenderbuffers(1, &probe);
  glBindRenderbuffer(GL_RENDERBUFFER, probe);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGB8, 1, 1);
  GLint granted = 0;
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &granted);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glDeleteRenderbuffers(1, &probe);
  return granted;
}

bool SampleTarget::Begin(int samples, int width, int height) {
  drawing_ = false;
  // A minimised window may have no pixels at all: nothing to antialias, and no reason to give up on it.
  if (samples <= 0 || width <= 0 || height <= 0) {
    // The existing buffers are kept, so a window restored to its former size can use them again at
    // once.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
  }
  if (framebuffer_ == 0 || samples != samples_ || width != width_ || height != height_) {
    Release();
    Allocate(samples, width, height);
    // Allocate leaves the new framebuffer bound, which is the one this checks.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Also clears the stored size, so the next Begin tries a fresh allocation.
      Release();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  drawing_ = true;
  return true;
}

// Expects the old objects to be released already, as it overwrites their names.
void SampleTarget::Allocate(int samples, int width, int height) {
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The edge pass reads its input as a texture, so the colour goes into one here; the depth buffer
  // is then single-sampled too, since attachments must agree in sample count.
  if (samples == kEdgeSmoothing) {
    glGenTextures(1, &picture_);
    glBindTexture(GL_TEXTURE_2D, picture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The filter samples between pixels, and never beyond the picture's border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  } else {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // RGB like the window's framebuffer: OpenGL ES resolves only between equal formats.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  samples_ = samples;
  width_ = width;
  height_ = height;
}

bool SampleTarget::Resolve(const EdgePass& edges, float vignette) {
  if (!drawing_) return true;
  drawing_ = false;
  // Errors of earlier calls are not the copy's (a lost context keeps reporting, so a few at most).
  for (int earlier = 0; !resolved_ && earlier < 8 && glGetError() != GL_NO_ERROR; ++earlier) {
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (picture_ != 0) {
    edges.Draw(picture_, width_, height_, vignette);
  } else {
    // Only the read side changes: the window stays the draw target. Both rectangles are the same
    // size, as a multisample resolve may not scale in OpenGL ES.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // After one success the error query is skipped until Release; after a failure the next frame
  // checks again.
  if (!resolved_) resolved_ = glGetError() == GL_NO_ERROR;
  return resolved_;
}

// Zeroed names make a second call harmless, and clearing `resolved_` has the next framebuffer's
// first copy checked.
void SampleTarget::Release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (picture_ != 0) glDeleteTextures(1, &picture_);
  framebuffer_ = color_ = depth_ = picture_ = 0;
  samples_ = width_ = height_ = 0;
  resolved_ = false;
}

}  // namespace tl::render
