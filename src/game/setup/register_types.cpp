/*
 * Gathers the registration functions of the platform and game modules into one call, platform
 * first. SetUpGameRuntime runs it as its first step, before the project settings are applied. A
 * new module needs both its header included here and its line in the function, since its types are
 * otherwise unknown to scene data and to calls by name.
 */
#include "game/setup/register_types.h"

#include "game/boot/register_boot_types.h"
#include "game/camerawork/register_camera_controller.h"
#include "game/devtools/register_devtools_types.h"
#include "game/feedback/register_feedback_types.h"
#include "game/flow/register_flow_types.h"
#include "game/framing/register_framing_types.h"
#include "game/hazards/register_hazard_types.h"
#include "game/hints/register_hint_types.h"
#include "game/screens/register_screen_types.h"
#include "game/settings/register_settings_types.h"
#include "game/touch/register_touch_types.h"
#include "game/towing/register_towing_types.h"
#include "game/upgrades/register_upgrade_types.h"
#include "platform/audio/register_audio_types.h"
#include "platform/camera/register_camera_types.h"
#include "platform/core/event_binding.h"
#include "platform/geometry/register_geometry_types.h"
#include "platform/input/register_input_types.h"
#include "platform/particles/register_particle_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/register_render_types.h"
#include "platform/rope/rope_types.h"
#include "platform/ui/register_ui_types.h"

namespace tl::game {

void RegisterAllTypes() {
  // Registered directly, as the one type here that does not come through a module's function.
  Registry::Register<EventBinding>("EventBinding");
  render::RegisterRenderTypes();
  RegisterCameraTypes();
  RegisterInputTypes();
  RegisterParticleTypes();
  RegisterAudioTypes();
  RegisterGeometryTypes();
  RegisterPhysicsTypes();
  RegisterRopeTypes();
  ui::RegisterUiTypes();
  // The game's own modules start here; their components use platform ones registered above, as the
  // settings dropdown uses interface buttons.
  RegisterFlowTypes();
  RegisterTouchTypes();
  RegisterCameraControllerTypes();
  RegisterFeedbackTypes();
  RegisterTowingTypes();
  RegisterHazardTypes();
  RegisterFramingTypes();
  RegisterScreenTypes();
  RegisterUpgradeTypes();
  RegisterSettingsTypes();
  RegisterHintTypes();
  RegisterBootTypes();
  RegisterDevtoolsTypes();
}

}  // namespace tl::game
