#pragma once

// Internal to platform/render: the multisampled framebuffer a frame is drawn into when it is antialiased,
// resolved into the window's own framebuffer before the frame is read or shown.

#include "platform/render/gl/gl.h"

namespace tl::render {

class SampleTarget {
 public:
  SampleTarget() = default;
  ~SampleTarget();
  SampleTarget(const SampleTarget&) = delete;
  SampleTarget& operator=(const SampleTarget&) = delete;

  /// The most samples the context's framebuffers take.
  static int MostSamples();
  /// The samples a framebuffer asked for `samples` gets (drivers round up to counts they have); 0 if refused.
  static int Granted(int samples);

  /// Binds a framebuffer of `samples` samples and the given size to draw into (the window's own for 0
  /// samples or an empty size); false, with the window's own bound, when the driver refuses that many.
  bool Begin(int samples, int width, int height);
  /// Copies the antialiased picture into the window's framebuffer, which is left bound; false when the
  /// driver refused the copy (checked on a new framebuffer's first frame only: the check waits for the GPU).
  bool Resolve();

 private:
  void Release();

  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int samples_ = 0, width_ = 0, height_ = 0;
  bool drawing_ = false;
  bool resolved_ = false;  ///< the framebuffer has been resolved once without an error
};

}  // namespace tl::render
