#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonStaticEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT CANNON_5_DEGREES = 0.08726647f;
constexpr FLOAT CANNON_10_DEGREES = 0.17453294f;
constexpr FLOAT CANNON_MIN_LOB = 0.017453294f;     // 1 degree
constexpr FLOAT CANNON_MAX_LOB = 1.0471976f;       // 60 degrees
constexpr FLOAT CANNON_PITCH_SPEED = 0.7853982f;   // 45 degrees a second
constexpr FLOAT CANNON_MAX_RECIPROCAL = 3e38f;

}  // namespace

CDataType *CVQ1CannonStaticEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1CannonStaticEntity>(); }

void CVQ1CannonStaticEntity::OnStep(void) {
  if (en_bActive && IsAlive()) {
    CEntity *penTarget = en_henLookTarget.Get();
    if (penTarget != nullptr && prjGetCurrentTime().value >= en_tmNextFire.value) AimAtTarget(penTarget);
    StepBarrel();
  }
  CPuppetEntity::OnStep();
}

void CVQ1CannonStaticEntity::StepBarrel(void) {
  if (en_fPitchAngularVelocity != 0.0f) {
    en_fCurrentPitch += en_fPitchAngularVelocity * prjGetTimeStep();
    const BOOL bReached = en_fPitchAngularVelocity > 0.0f ? en_fCurrentPitch >= en_fDesiredPitch
                                                          : en_fCurrentPitch <= en_fDesiredPitch;
    if (bReached) {
      en_fCurrentPitch = en_fDesiredPitch;
      en_fPitchAngularVelocity = 0.0f;
      Fire();
    }
  }
  if (en_psaSpineAdjuster != nullptr) en_psaSpineAdjuster->sa_vAdjustAngle = Vector3f(0.0f, en_fCurrentPitch, 0.0f);
}

void CVQ1CannonStaticEntity::AimAtTarget(CEntity *penTarget) {
  if (penTarget == nullptr) return;
  CPuppetEntity *pupTarget = dynamic_cast<CPuppetEntity *>(penTarget);
  en_vTarget = pupTarget != nullptr ? pupTarget->GetTargetPoint(1) : penTarget->GetPlacement().v;

  const Vector3f vToTarget = en_vTarget - GetPlacement().v;
  const FLOAT fDistance = Length(vToTarget);
  // A target on the cannon itself has no elevation: the reciprocal is capped
  // instead of dividing by zero.
  const FLOAT fOoDistance = fDistance > 0.0f ? std::min(1.0f / fDistance, CANNON_MAX_RECIPROCAL) : CANNON_MAX_RECIPROCAL;
  const FLOAT fSine = std::clamp(vToTarget.y * fOoDistance, -1.0f, 1.0f);
  const FLOAT fAbove = std::asin(fSine);

  FLOAT fElevation;
  if (fAbove < 0.0f) {
    // Below the cannon the shell drops onto it anyway.
    fElevation = CANNON_5_DEGREES;
  } else if (fDistance > en_fFiringRangeClose) {
    // The lift grows past the far range on purpose; the band limits it. A far
    // range at or inside the close one lifts fully right past the close one.
    const FLOAT fSpan = en_fFiringRangeFar - en_fFiringRangeClose;
    const FLOAT fLift = fSpan > 0.0f ? en_fMaxPitch * (fDistance - en_fFiringRangeClose) / fSpan : en_fMaxPitch;
    fElevation = fAbove < en_fMaxPitch ? fAbove + fLift : fAbove + CANNON_10_DEGREES + fLift;
    fElevation = std::clamp(fElevation, CANNON_MIN_LOB, CANNON_MAX_LOB);
  } else {
    fElevation = fAbove + CANNON_5_DEGREES;
  }
  en_fDesiredPitch = fElevation;
  // A zero difference turns upwards, so the barrel arrives in the next step.
  en_fPitchAngularVelocity = std::signbit(fElevation - en_fCurrentPitch) ? -CANNON_PITCH_SPEED : CANNON_PITCH_SPEED;
}

void CVQ1CannonStaticEntity::Fire(void) {
  en_tmNextFire = prjGetCurrentTime() + simSecondsToTime(en_fShootingPeriod);
}

static constexpr SDeclMember _admVQ1CannonStatic[] = {
  MD_MEMBER(CVQ1CannonStaticEntity, en_fFiringRangeClose, "FLOAT").Display("Firing range close"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_fFiringRangeFar, "FLOAT").Display("Firing range far"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_fShootingPeriod, "FLOAT").Display("Shooting period"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_fMaxPitch, "FLOAT").Display("Max pitch"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_fViewAngle, "FLOAT").Display("View angle"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_fCurrentPitch, "FLOAT"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_fPitchAngularVelocity, "FLOAT"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_fDesiredPitch, "FLOAT"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_vTarget, "Vector3f"),
  MD_MEMBER(CVQ1CannonStaticEntity, en_tmNextFire, "Time"),
};
static constexpr SDeclRecord _adrVQ1CannonStatic[] = {
  mdStruct<CVQ1CannonStaticEntity>("CVQ1CannonStaticEntity").Base("CPuppetEntity").Members(_admVQ1CannonStatic),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Kinds/VQ1CannonStatic", _adrVQ1CannonStatic);
