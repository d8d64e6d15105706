// Weapons whose shot waits: charging fire power while fire is held, and
// the barrel that must spin up to full speed before it fires.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/WeaponTiming.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr ULONG WPN_CHARGING_VIBRATION_FLAGS = 4;

}  // namespace

void CBaseWeaponEntity::StartCharging(void) {
  SetState(WS_CHARGING);
  en_tmChargeStartTime = prjGetCurrentTime();
  const CBaseWeaponParams *pbwp = GetParams();
  const FLOAT fUntilAutoFire = pbwp != nullptr ? pbwp->bwp_fChargingTime + pbwp->bwp_fChargingAutoFireTime : 0.0f;
  ScheduleWeaponThink(fUntilAutoFire, &mdMethodThunk<&CBaseWeaponEntity::OnChargingEnd>);
  CVibrationFX *pvfx = pbwp != nullptr ? pbwp->bwp_pvfxChargingVibration.Get() : nullptr;
  if (en_pvsCharging != nullptr && pvfx != nullptr) en_pvsCharging->Play(pvfx, WPN_CHARGING_VIBRATION_FLAGS);
}

void CBaseWeaponEntity::OnChargingEnd(void) {
  // Held to the end: the shot goes at full power by itself. A weapon that
  // left charging meanwhile has nothing to fire.
  if (en_wsState != WS_CHARGING) return;
  BOOL bStop = FALSE;
  FireDueShots(1.0f, &bStop);
}

void CBaseWeaponEntity::UpdateSpinning(void) {
  const CBaseWeaponParams *pbwp = GetParams();
  if (pbwp == nullptr) return;
  constexpr FLOAT fTwoPi = 2.0f * std::numbers::pi_v<FLOAT>;
  const FLOAT fStep = prjGetTimeStep();
  const FLOAT fSpeed = pbwp->bwp_fSpinSpeed;
  // Kept within one turn, so that a long spin keeps its precision.
  en_fSpinningPartAngleRad =
    std::fmod(en_fSpinningPartAngleRad + en_fSpinningVelocityDeg * std::numbers::pi_v<FLOAT> / 180.0f * fStep, fTwoPi);
  if (!std::isfinite(en_fSpinningPartAngleRad)) en_fSpinningPartAngleRad = 0.0f;
  if (IsFireHeld()) {
    if (en_fSpinningVelocityDeg < fSpeed) {
      // A spin-up time of 0 or less reaches full speed at once.
      const FLOAT fUpTime = pbwp->bwp_fSpinUpTime;
      en_fSpinningVelocityDeg = fUpTime > 0.0f ? std::min(en_fSpinningVelocityDeg + fSpeed / fUpTime * fStep, fSpeed) : fSpeed;
    } else {
      // At full speed the barrel blurs: any angle will do.
      en_fSpinningPartAngleRad = mthRndF() * fTwoPi;
    }
  } else if (en_fSpinningVelocityDeg > 0.0f) {
    const FLOAT fDownTime = pbwp->bwp_fSpinDownTime;
    en_fSpinningVelocityDeg =
      fDownTime > 0.0f ? std::max(en_fSpinningVelocityDeg - fSpeed / fDownTime * fStep, 0.0f) : 0.0f;
  }
  if (CSpineAdjuster *psa = dynamic_cast<CSpineAdjuster *>(en_hsaPartMover.Get())) {
    psa->sa_vAdjustAngle = Vector3f(0.0f, 0.0f, en_fSpinningPartAngleRad);
  }
}
