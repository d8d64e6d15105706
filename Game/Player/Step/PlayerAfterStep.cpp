// After the physics: the eyes and the weapon keep their height in the world
// when the body drops or climbs, and a damped spring brings them back.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Step/ViewSpring.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Bodies/Body.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT PLAYER_JUMP_EYES_PERIOD = 0.5f;  // seconds a jump's rise leaves the eyes alone
// A stored height at or above this means there is no earlier one, so that step counts as no
// movement instead of a huge drop.
constexpr FLOAT PLAYER_NO_BODY_HEIGHT = 1.5e38f;

}  // namespace

// Uses the exact solution of the damped oscillator instead of adding up small changes, so a long
// step cannot make the spring blow up, and a step of 0 gives both values back as they were.
void plrStepViewSpring(FLOAT &fOffset, FLOAT &fSpeed, FLOAT fDampingRatio, FLOAT fFrequency, FLOAT fStep) {
  const FLOAT fUndamped = 1.0f - fDampingRatio * fDampingRatio;
  const FLOAT fDampedFrequency = fUndamped > 0.0f ? fFrequency * std::sqrt(fUndamped) : 0.0f;
  // The step divides by the damped frequency.
  if (!(fDampedFrequency > 0.0f)) return;
  const FLOAT fDecay = std::exp(-fDampingRatio * fFrequency * fStep);
  const FLOAT fCos = std::cos(fDampedFrequency * fStep);
  const FLOAT fSin = std::sin(fDampedFrequency * fStep);
  const FLOAT fX = fOffset;
  const FLOAT fW = (fDampingRatio * fFrequency * fX + fSpeed) / fDampedFrequency;
  fOffset = fDecay * (fSin * fW + fX * fCos);
  fSpeed = fDecay * (fCos * (fDampedFrequency * fW - fFrequency * fDampingRatio * fX) -
                     fSin * (fFrequency * fDampingRatio * fW + fX * fDampedFrequency));
}

void CPlayerPuppetEntity::OnPostPhysicsStep(void) {
  CLeggedPuppetEntity::OnPostPhysicsStep();
  if (en_pbo == nullptr) return;
  const CPlayerPuppetParams *ppp = plrGetPlayerParams(en_pppPuppetParams);
  // Kept below 1 because at 1 the damped frequency is 0 and the spring would return early, leaving
  // the offset where it is.
  const FLOAT fDampingRatio = ppp != nullptr ? std::clamp(ppp->ppp_fViewDampingS, 0.0f, 0.999f) : 0.5f;
  const FLOAT fFrequency = ppp != nullptr ? std::max(0.0f, ppp->ppp_fViewDampingW0) : 10.0f;
  const FLOAT fStep = prjGetTimeStep();

  const FLOAT fY = en_pbo->as_qvAbsPlacement.v.y;
  FLOAT fDY = en_fLastPlayerYAbs < PLAYER_NO_BODY_HEIGHT ? fY - en_fLastPlayerYAbs : 0.0f;
  en_fLastPlayerYAbs = fY;
  // The minimum with 0 discards a rise but keeps a drop, even within the jump's period.
  if (timToSeconds(prjGetCurrentTime() - en_tmLastJump) < PLAYER_JUMP_EYES_PERIOD) fDY = std::min(fDY, 0.0f);
  // A body that climbs 0.2 in this step lowers the offset by 0.2, so the eyes hold their world
  // height until the spring lifts them.
  en_fEyesOffsetY -= fDY;
  if (en_ppPuppetPose == PP_FALL) en_fWeaponOffsetY -= std::min(fDY, 0.0f);

  const BOOL bInWater = en_ppPuppetPose == PP_DIVE || en_ppPuppetPose == PP_SWIM;
  const FLOAT fEyesLimit = bInWater ? 0.1f : 0.7f;
  const FLOAT fWeaponLow = bInWater ? -0.1f : -0.4f;
  const FLOAT fWeaponHigh = 0.1f;
  // Limited before the spring so that it starts in range, and again after it because the stored
  // speed can carry the offset past the limit.
  en_fEyesOffsetY = std::clamp(en_fEyesOffsetY, -fEyesLimit, fEyesLimit);
  en_fWeaponOffsetY = std::clamp(en_fWeaponOffsetY, fWeaponLow, fWeaponHigh);
  plrStepViewSpring(en_fEyesOffsetY, en_fEyesSpeedY, fDampingRatio, fFrequency, fStep);
  en_fEyesOffsetY = std::clamp(en_fEyesOffsetY, -fEyesLimit, fEyesLimit);
  plrStepViewSpring(en_fWeaponOffsetY, en_fWeapondSpeedY, fDampingRatio, fFrequency, fStep);
  en_fWeaponOffsetY = std::clamp(en_fWeaponOffsetY, fWeaponLow, fWeaponHigh);
}
