/*
 * Turns each DrawList handed to Present into a finished OpenGL frame. The sample count is settled
 * first, the scene passes then draw under it, the result is resolved, and the interface goes on
 * top. Pixels for captures and screenshots are read between that last draw and the buffer swap.
 * The passes, the frame counter and the sample state live in Impl, which the small methods at the
 * end share with Present.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/core/application.h"
#include "platform/render/gl/edge_pass.h"
#include "platform/render/gl/frame_uniforms.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/interface_pass.h"
#include "platform/render/gl/mesh_pass.h"
#include "platform/render/gl/quad_pass.h"
#include "platform/render/gl/sample_target.h"
#include "platform/render/gl/text_cache.h"
#include "platform/render/gl/texture_store.h"
#include "platform/render/sample_governor.h"

namespace tl::render {
namespace {

// Both are counted in presented frames, not in seconds: at 60 frames a second the eviction runs
// once a second and 240 frames last four seconds.
constexpr std::uint64_t kTextKeptFrames = 240;
constexpr std::uint64_t kTextEvictEvery = 60;
constexpr int kDefaultFrameRate = 60;  // the frame budget when the game sets no target frame rate

// GL hands rows over from the bottom while Image keeps them from the top, so the rows are copied
// in reverse: with a height of 3, row 0 comes from GL row 2.
Image ReadBackbuffer(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::vector<std::uint8_t> bottomUp(image.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) std::memcpy(&image.rgba[y * row], &bottomUp[(height - 1 - y) * row], row);
  return image;
}

// "towline-YYYYmmdd-HHMMSS.png", with a number added when one was taken in the same second.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("towline-") + stamp;
  std::filesystem::path path = folder / (base + ".png");
  // The first name carries no number, so a second picture within the same second ends in "-2" and
  // a third in "-3".
  for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (base + "-" + std::to_string(n) + ".png");
  return path;
}

}  // namespace

struct GlRenderer::Impl {
  explicit Impl(const FontLibrary& fonts) : text(fonts) {}

  /// The samples of the frame about to be drawn: fixed, or as the governor chose from the frames before.
  int NextSamples() {
    if (!governor) return mostSamples;
    const auto now = std::chrono::steady_clock::now();
    // The first governed frame has no earlier one to measure from, so it only records its start.
    // Later ones report the time from one Present to the next, which includes game work and the
    // swap.
    if (lastFrame) {
      const int rate = app::TargetFrameRate() > 0 ? app::TargetFrameRate() : kDefaultFrameRate;
      // The target rate is read anew each frame, so a change counts at once; 60 frames a second
      // gives a budget of about 0.0167 s.
      governor->SetBudget(1.0 / rate);
      governor->Observe(std::chrono::duration<double>(now - *lastFrame).count());
    }
    lastFrame = now;
    return governor->Samples();
  }

  /// The driver refused a multisampled framebuffer: every frame from now on is drawn without samples.
  void DropSamples() {
    // With the ceiling at 0 and no governor, NextSamples returns 0 from here on. A later
    // AdaptSamples would start its governor with that same ceiling.
    mostSamples = samples = 0;
    governor.reset();
  }

  MeshPass meshes;
  QuadPass quads;
  InterfacePass interface;
  TextureStore textures;
  TextCache text;
  std::uint64_t frame = 0;
  bool captureNext = false;
  std::optional<Image> capture;
  std::optional<ScreenshotNotice> notice;
  SampleTarget target;
  EdgePass edges;
  int mostSamples = 0;
  int samples = 0;
  std::optional<SampleGovernor> governor;
  std::optional<std::chrono::steady_clock::time_point> lastFrame;
};

// The base is constructed before the members, so Fonts() can be handed to the text cache while
// Impl is built.
GlRenderer::GlRenderer(Window& window, std::string fontPath)
    : Renderer(std::move(fontPath)), window_(window), impl_(std::make_unique<Impl>(Fonts())) {}

// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, std::string& outError, std::string fontPath) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(window, std::move(fontPath)));
  Impl& impl = *renderer->impl_;
  const bool gles = window.IsGles();
  // The chain stops at the first pass that fails, leaving its message in outError; the half-built
  // renderer is freed on return.
  if (!impl.meshes.Init(gles, outError) || !impl.quads.Init(gles, outError) || !impl.interface.Init(gles, outError) ||
      !impl.edges.Init(gles, outError)) {
    return nullptr;
  }
  impl.textures.Init();
  // The lower limit wins: a window with 8 samples and a target that allows 4 give 4.
  impl.mostSamples = std::min(window.Multisamples(), SampleTarget::MostSamples());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque target stays opaque: 0.5 drawn over 1 gives
  // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glCullFace(GL_BACK);
  // The reverse of GL's default winding. It matters to draws that enable GL_CULL_FACE, which is
  // not switched on here.
  glFrontFace(GL_CW);
  return renderer;
}

ScreenSize GlRenderer::Size() const { return {window_.DrawableWidth(), window_.DrawableHeight()}; }

void GlRenderer::Present(const DrawList& list) {
  Impl& impl = *impl_;
  ++impl.frame;
  const ScreenSize size = Size();
  const FrameUniforms frame = MakeFrameUniforms(list.setup, size.width, size.height);

  impl.samples = impl.NextSamples();
  // A refusal does not skip the frame: drawing goes on without samples.
  if (!impl.target.Begin(impl.samples, size.width, size.height)) impl.DropSamples();
  glViewport(0, 0, size.width, size.height);
  // glClear respects the depth mask, so with depth writes left off the old depth values would
  // survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(list.setup.clearColor.r, list.setup.clearColor.g, list.setup.clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Opaque meshes come first so that their depth is in place before the blended layers, whose look
  // depends on the order they are drawn in.
  impl.meshes.Prepare(list, frame);
  impl.meshes.DrawOpaque(frame);
  impl.quads.DrawShadows(list, frame, impl.textures);
  impl.meshes.DrawTranslucent(frame);
  impl.quads.DrawBillboards(list, frame, impl.textures);
  // The interface smooths its own edges: it is drawn over the resolved picture, once a pixel. The vignette
  // goes under it, painted by the edge pass where that runs.
  const bool vignetteResolved = impl.target.SmoothsEdges();
  if (!impl.target.Resolve(impl.edges, list.setup.vignette)) impl.DropSamples();
  // Passing 0 keeps the vignette from darkening the picture twice when the edge pass has already
  // painted it.
  impl.interface.Draw(list, vignetteResolved ? 0.0f : list.setup.vignette, size.width, size.height, impl.textures, Fonts(), impl.text, impl.frame);

  // Read before SwapBuffers, after which the back buffer's contents are undefined.
  if (impl.captureNext) {
    impl.capture = ReadBackbuffer(size.width, size.height);
    impl.captureNext = false;
  }
  if (window_.TakeScreenshotRequest()) {
    const std::filesystem::path folder = window_.ScreenshotFolder();
    std::error_code ignored;
    // A folder that cannot be made is not reported here; the write into it then fails and fills
    // the notice's error.
    std::filesystem::create_directories(folder, ignored);
    ScreenshotNotice notice{ScreenshotPath(folder).string(), {}};
    WritePng(notice.path, ReadBackbuffer(size.width, size.height), notice.error);
    impl.notice = notice;
  }
  window_.SwapBuffers();
  if (impl.frame % kTextEvictEvery == 0) impl.text.Evict(impl.frame, kTextKeptFrames);
}

MeshHandle GlRenderer::StoreMesh(MeshHandle existing, const MeshData& data) { return impl_->meshes.Store(existing, data); }
bool GlRenderer::OwnsMesh(MeshHandle mesh) const { return impl_->meshes.Owns(mesh); }
void GlRenderer::DestroyMesh(MeshHandle mesh) { impl_->meshes.Destroy(mesh); }
TextureHandle GlRenderer::CreateTexture(const Image& image) { return impl_->textures.Create(image); }
void GlRenderer::DestroyTexture(TextureHandle texture) { impl_->textures.Destroy(texture); }

void GlRenderer::AdaptSamples() {
  // Calling this again keeps the running governor and what it has learned.
  if (!impl_->governor) impl_->governor.emplace(impl_->mostSamples, SampleGovernor::Settings{}, SampleTarget::Granted);
}
int GlRenderer::Samples() const { return impl_->samples; }

void GlRenderer::CaptureNextFrame() { impl_->captureNext = true; }

bool GlRenderer::TakeCapture(Image& outImage) {
  if (!impl_->capture) return false;
  // The pixels are moved out and the slot emptied, so each capture can be taken once.
  outImage = std::move(*impl_->capture);
  impl_->capture.reset();
  return true;
}

std::optional<ScreenshotNotice> GlRenderer::TakeScreenshotNotice() { return std::exchange(impl_->notice, std::nullopt); }
void GlRenderer::Finish() { glFinish(); }

}  // namespace tl::render
