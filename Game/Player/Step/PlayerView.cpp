// What the player sees: the eyes with their sway under water, the tilt of
// walking and side steps, the smoothed height, and the field of view.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Bodies/Body.h"
#include <cmath>

namespace {

constexpr FLOAT PLAYER_SWAY_ANGLE = 0.025f;
// Periods (seconds) of the heading, pitch and banking sway; unrelated so
// that the sway never repeats visibly.
constexpr FLOAT PLAYER_SWAY_PERIODS[3] = {6.9813f, 3.6959f, 2.5132f};

FLOAT SwayAngle(FLOAT fStrength, DOUBLE dSeconds, FLOAT fPeriod) {
  const DOUBLE dPhase = std::fmod(dSeconds, (DOUBLE)fPeriod) / fPeriod;
  return fStrength * PLAYER_SWAY_ANGLE * (FLOAT)std::sin(2.0 * MTH_PI * dPhase);
}

}  // namespace

// Kind 1 asks where shots leave: a live player's right-hand weapon gives
// its fire placement. Otherwise the eyes, which the right-hand weapon may
// adjust. A weapon that asks back from inside these calls gets the eyes
// (from the fire placement) or the bare eyes (from the adjustment), so
// neither recurses.
QuatVect CPlayerPuppetEntity::GetOriginPlacement(INDEX iKind) {
  const BOOL bAlive = CPuppetEntity::IsAlive();
  QuatVect qv = bAlive ? GetLivingViewPlacement() : GetDeathViewPlacement();
  CBaseWeaponEntity *penRight = GetHandWeapon(PH_RIGHT_HAND);
  if (penRight == nullptr || en_bAdjustingView) return qv;
  if (iKind == 1 && bAlive && !en_bAskingFirePlacement) {
    en_bAskingFirePlacement = TRUE;
    penRight->GetFirePlacement(qv);
    en_bAskingFirePlacement = FALSE;
    return qv;
  }
  en_bAdjustingView = TRUE;
  penRight->AdjustOwnerViewPlacement(qv);
  en_bAdjustingView = FALSE;
  return qv;
}

QuatVect CPlayerPuppetEntity::GetLivingViewPlacement(void) {
  QuatVect qv = CLeggedPuppetEntity::GetOriginPlacement(0);
  // The eyes look where the player looks: a standing body only turns once
  // the look leaves the head's range and never pitches, and the head's own
  // pitch stops at its range, which the mouse does not.
  qv.q = mthAnglesToQuaternion(Vector3f(en_vDesiredLookDirEul.x, en_vDesiredLookDirEul.y, 0.0f));
  if (en_fViewSwayStrength > 0.0f) {
    const DOUBLE dNow = timToSeconds(prjGetCurrentTime());
    const Vector3f vSway(SwayAngle(en_fViewSwayStrength, dNow, PLAYER_SWAY_PERIODS[0]),
                         SwayAngle(en_fViewSwayStrength, dNow, PLAYER_SWAY_PERIODS[1]),
                         SwayAngle(en_fViewSwayStrength, dNow, PLAYER_SWAY_PERIODS[2]));
    qv.q = qv.q * mthAnglesToQuaternion(vSway);
  }
  if (en_bViewBobbing) {
    const CPlayerPuppetParams *ppp = plrGetPlayerParams(en_pppPuppetParams);
    const FLOAT fMaxMove = ppp != nullptr ? ppp->ppp_fMaxMoveBanking : 0.25f;
    const FLOAT fMaxSideStep = ppp != nullptr ? ppp->ppp_fMaxSideStepBanking : 1.0f;
    const FLOAT fSign = en_fMoveBanking < 0.0f ? -1.0f : (en_fMoveBanking > 0.0f ? 1.0f : 0.0f);
    const FLOAT fBankDeg = en_fMoveBanking * en_fMoveBanking * fSign * fMaxMove + en_fSideStepBanking * fMaxSideStep;
    qv.q = qv.q * mthAnglesToQuaternion(Vector3f(0.0f, 0.0f, mthDegToRad(fBankDeg)));
  }
  qv.v.y += en_fEyesOffsetY;
  qv.v.y += en_fViewSmoothingOffset;
  return qv;
}

QuatVect CPlayerPuppetEntity::GetViewBodyPlacement(void) {
  if (en_pbo != nullptr) return en_pbo->as_qvAbsPlacement;
  return GetPlacement();
}

FLOAT CPlayerPuppetEntity::GetFOV(void) {
  if (en_fBrovikDamageEffectStrength == 0.0f) return CLeggedPuppetEntity::GetFOV();
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fNormal = pggp != nullptr ? pggp->ggp_gppPlayerParams.gpp_fFOV : CLeggedPuppetEntity::GetFOV();
  const FLOAT fDamage = pggp != nullptr ? pggp->ggp_pupPowerUpParams.pup_fBrovikDamageFOV : fNormal;
  return fNormal + (fDamage - fNormal) * en_fBrovikDamageEffectStrength;
}
