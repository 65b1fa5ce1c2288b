#pragma once

// Internal to platform/render: the framebuffer a frame's world is drawn into when it is antialiased,
// resolved into the window's own framebuffer before the interface is drawn and the frame read or shown:
// multisampled, or with one sample into a texture whose edges the edge pass smooths on the way.

#include "platform/render/gl/edge_pass.h"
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
  /// samples or an empty size; a texture for 1, kEdgeSmoothing); false, with the window's own bound, when
  /// the driver refuses that many.
  bool Begin(int samples, int width, int height);
  /// The picture being drawn goes through the edge pass on Resolve.
  bool SmoothsEdges() const { return drawing_ && picture_ != 0; }
  /// Copies the antialiased picture into the window's framebuffer, which is left bound, through `edges`
  /// (with `vignette`) when it was drawn with one sample; false when the driver refused the copy (checked
  /// on a new framebuffer's first frame only: the check waits for the GPU).
  bool Resolve(const EdgePass& edges, float vignette);

 private:
  void Release();
  void Allocate(int samples, int width, int height);

  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  GLuint picture_ = 0;  ///< the colour of a picture of one sample, in place of color_
  int samples_ = 0, width_ = 0, height_ = 0;
  bool drawing_ = false;
  bool resolved_ = false;  ///< the framebuffer has been resolved once without an error
};

}  // namespace tl::render
