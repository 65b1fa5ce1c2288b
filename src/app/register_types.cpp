/*
 * Gathers the registration functions of the platform and of the game into one call. It registers
 * nothing itself: each module lists its own types, so a new type belongs in its module's function
 * and a new module needs a call here.
 */
#include "app/register_types.h"

#include "boot/register_boot_types.h"
#include "core/register_core_types.h"
#include "feedback/register_feedback_types.h"
#include "hazards/register_hazard_types.h"
#include "input/register_input_and_camera_types.h"
#include "platform/camera/register_camera_types.h"
#include "platform/geometry/register_geometry_types.h"
#include "platform/input/register_input_types.h"
#include "platform/particles/register_particle_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/register_render_types.h"
#include "platform/rope/rope_types.h"
#include "platform/ui/register_ui_types.h"
#include "towing/register_towing_types.h"
#include "ui/register_ui_types.h"

namespace tl::app_main {

void RegisterAllTypes() {
  render::RegisterRenderTypes();
  RegisterCameraTypes();
  RegisterInputTypes();
  RegisterParticleTypes();
  RegisterGeometryTypes();
  RegisterPhysicsTypes();
  RegisterRopeTypes();
  // These are the platform's interface types; the game's own are added by RegisterGameUiTypes
  // further down.
  ui::RegisterUiTypes();
  RegisterCoreTypes();
  RegisterInputAndCameraTypes();
  RegisterFeedbackTypes();
  RegisterTowingTypes();
  RegisterHazardTypes();
  RegisterGameUiTypes();
  RegisterBootTypes();
}

}  // namespace tl::app_main
