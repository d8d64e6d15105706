/*
 * Fills in the player's defaults for the inherited health, body and movement values, and turns
 * general puppet parameters into the player's own. The constructor writes over what the base
 * classes set, and plrGetPlayerParams is the checked way from a CPuppetParams pointer to the
 * player's fields.
 */
#include "Game/Player/Puppet/PlayerPuppetParams.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"

CPlayerPuppetParams::CPlayerPuppetParams() {
  pp_phpHealth.php_slMaxHealth = 100;
  pp_phpHealth.php_slMaxArmor = 100;
  CPuppetBodyParams &pbp = pp_pbpBody;
  pbp.pbp_fStretch = 0.9f;
  // Origin and target share one height, 1.95; the sitting origin lies 0.75 lower, at 1.2.
  pbp.pbp_vViewOrigin = Vector3f(0.0f, 1.95f, 0.0f);
  pbp.pbp_vViewTarget = Vector3f(0.0f, 1.95f, 0.0f);
  pbp.pbp_qvShootOrigin = QuatVect(Quaternion::Identity(), Vector3f(0.1f, -0.1f, -0.1f));
  pbp.pbp_vViewOriginSitting = Vector3f(0.0f, 1.2f, 0.0f);
  pbp.pbp_qvShootOriginSitting = QuatVect(Quaternion::Identity(), Vector3f(0.1f, -0.1f, -0.1f));
  pbp.pbp_vShootTarget = Vector3f(0.0f, 1.5f, 0.0f);

  lpp_pepLand.pep_fAcceleration = 200.0f;
  lpp_pepLand.pep_fDecceleration = 100.0f;
  lpp_pepLand.pep_fSpeedMin = 7.5f;
  lpp_pepLand.pep_fSpeedMax = 7.5f;
  lpp_pepLand.pep_fWalkVelocity = 3.0f;
  // Near the FLOAT limit of about 3.4e38, so these rotation values set no practical bound on
  // turning.
  lpp_pepLand.pep_fMovingRotationMin = 3e38f;
  lpp_pepLand.pep_fMovingRotationMax = 3e38f;
  lpp_pepLand.pep_fStandingRotationMin = 3e38f;
  lpp_pepLand.pep_fStandingRotationMax = 3e38f;

  lpp_pepAir.pep_fAcceleration = 1000.0f;
  lpp_pepAir.pep_fDecceleration = 1000.0f;
  lpp_pepAir.pep_fSpeedMin = 7.5f;
  lpp_pepAir.pep_fSpeedMax = 7.5f;
  lpp_pepAir.pep_fMovingRotationMin = 3e38f;
  lpp_pepAir.pep_fMovingRotationMax = 3e38f;

  lpp_lpbBody.lpbp_fMaxLookAroundAngleH = 60.0f;
  lpp_lpbBody.lpbp_fMaxLookAroundAngleP = 40.0f;
  lpp_lpbBody.lpbp_fLookRotationOverride = 1000000.0f;
  lpp_lpbBody.lpbp_fRenderableRotationOverride = 360.0f;
}

CPlayerPuppetParams::~CPlayerPuppetParams() = default;

CPlayerPuppetParams *plrGetPlayerParams(const Ptr<CPuppetParams> &ppp) {
  CPuppetParams *pppCurrent = ppp.Get();
  if (pppCurrent == nullptr) return nullptr;
  // A reloaded resource hands over to its replacement.
  CSmartObject *pso = pppCurrent->Resolve();
  if (pso != nullptr) pppCurrent = static_cast<CPuppetParams *>(pso);
  // Tested after Resolve because the replacement, not the old object, is what gets returned. The
  // static_cast below does no check of its own and relies on this one.
  if (!mdIsDerivedFrom(pppCurrent->mdGetDataType(), mdTypeOf<CPlayerPuppetParams>())) return nullptr;
  return static_cast<CPlayerPuppetParams *>(pppCurrent);
}
