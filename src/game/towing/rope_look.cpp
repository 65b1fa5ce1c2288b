/*
 * Connects a simulated rope to the render system. ShowRope wraps the caller's shape function in
 * one that passes the points through ShiverRope while the truck is reeling, and registers it with
 * a colour read from the hook. HideRope removes that registration, using the same adapter as the
 * key.
 */
#include "game/towing/rope_look.h"

#include <algorithm>
#include <cmath>

#include "game/towing/anchor.h"
#include "game/towing/tow.h"
#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"

namespace tl::game {

namespace {

// A warm yellow for a rope that belongs to no truck: it stands out on the grey road and the green verge.
constexpr render::Color kRopeColor = render::Color::Hex(0xFFC83D);
/// Shivers a second, and how far apart in phase neighbouring points shiver.
constexpr double kShiverRate = 18.0;
constexpr float kShiverPhaseStep = 1.3f;
/// A shivering rope is drawn through points at most this far apart, world units.
constexpr float kShiverSpacing = 0.4f;

render::Color ColorOf(const Tow* tow) {
  // Each link from tow to hook to model to mesh may be null, and any gap falls back to the default
  // yellow.
  const Anchor* hook = tow ? tow->Anchor() : nullptr;
  const SceneObject* model = hook ? hook->_hook.Get() : nullptr;
  const auto* mesh = model ? model->GetComponent<render::MeshRenderer>() : nullptr;
  return mesh ? mesh->color : kRopeColor;
}

}  // namespace

std::vector<Vec3> ShiverRope(std::span<const Vec3> points, double time, float strength) {
  std::vector<Vec3> shaken;
  if (points.empty()) return shaken;
  shaken.push_back(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    // A stretch of 1.0 needs ceil(2.5) = 3 pieces. Two coinciding points would give 0, so at least
    // one piece is kept and the later point is not lost.
    const int pieces = std::max(1, static_cast<int>(std::ceil(Distance(points[i - 1], points[i]) / kShiverSpacing)));
    for (int k = 1; k <= pieces; ++k)
      shaken.push_back(points[i - 1] + (points[i] - points[i - 1]) * (static_cast<float>(k) / static_cast<float>(pieces)));
  }
  // Two points are both ends, so there is nothing to shake. The negated test also rejects a NaN
  // strength.
  if (shaken.size() < 3 || !(strength > 0.0f)) return shaken;
  const float amplitude = kShiverAmplitude * std::min(strength, 1.0f);
  // Only the fraction of the second is used, which keeps the angle small however long the game
  // runs. The wave does not jump at each whole second because the rate is a whole number of
  // shivers; a fractional rate would make it jump.
  const double turn = 2.0 * kPi * kShiverRate * std::fmod(time, 1.0);
  const float last = static_cast<float>(shaken.size() - 1);
  for (std::size_t i = 1; i + 1 < shaken.size(); ++i) {
    const float along = static_cast<float>(i) / last;
    const float wave = static_cast<float>(std::sin(turn + kShiverPhaseStep * static_cast<float>(i)));
    // The first sine is 0 at the ends and 1 in the middle, so the rope stays joined to truck and
    // hook.
    shaken[i].y += amplitude * std::sin(kPi * along) * wave;
  }
  return shaken;
}

void ShowRope(const Component& adapter, const Tow* tow, std::function<render::RenderSystem::RopeShape()> shape) {
  const Runtime& runtime = adapter.GetRuntime();
  // The closure owns the shaken points because the shape it returns still refers to them after the
  // call.
  auto shivering = [&runtime, shape = std::move(shape), reel = Ref<const Tow>(tow), shaken = std::vector<Vec3>()]() mutable {
    render::RenderSystem::RopeShape drawn = shape();
    const Tow* pulling = reel.Get();
    // The test of the top speed also guards the division below.
    if (!pulling || !(pulling->PullSpeed() > 0.0f) || !(pulling->_maxPullSpeed > 0.0f)) return drawn;
    shaken = ShiverRope(drawn.points, runtime.Time(), pulling->PullSpeed() / pulling->_maxPullSpeed);
    drawn.points = shaken;
    return drawn;
  };
  // The colour is read once here, so a later change to the hook's mesh does not reach the rope.
  render::RenderSystem::Of(adapter.GetRuntime()).AddRope(adapter, std::move(shivering), ColorOf(tow));
}

void HideRope(const Component& adapter) {
  if (auto* rendering = adapter.GetRuntime().FindSystem<render::RenderSystem>()) rendering->RemoveRope(adapter);
}

}  // namespace tl::game
