// The rolling ball's life, the answers of its queries, its knocks and its
// rolling sound, and the reflection of the rolling ball classes.
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetParams.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// Keeps the ball's state through reads and resets, answers the vehicle core's questions about
// placement, tuning and sound, and decides which knocks the ball gives in to. PreprocessDamage and
// the control law meet in en_tmLastForceImpulse: a strong enough knock stamps it, and the torque
// limit stays zero until the parameters' period has passed. Times are kept as moments and compared
// through SecondsSince. The reflection tables at the end describe the entity, its level variant
// and their property classes.
CDataType *CRollingBallPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CRollingBallPuppetEntity>(); }
CDataType *CRollingBallCharacterEntity::mdGetDataType(void) const { return mdTypeOf<CRollingBallCharacterEntity>(); }
CDataType *CRollingBallPuppetProperties::mdGetDataType(void) const {
  return mdTypeOf<CRollingBallPuppetProperties>();
}
CDataType *CRollingBallCharacterProperties::mdGetDataType(void) const {
  return mdTypeOf<CRollingBallCharacterProperties>();
}

namespace {

// The rolling sound fades out over this long in the air.
constexpr FLOAT ROLLING_SOUND_FADE_SECONDS = 0.2f;

}  // namespace

// The ball's own floats are repaired before the core's checks run. The radius falls back to 1, the
// same value GetBallRadius gives without a sphere.
void CRollingBallPuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CRollingBallPuppetEntity::mdPostRead()";
  rvcFixFloat(en_fRadius, 1.0f, strOwner, "en_fRadius");
  rvcFixFloat(en_fDesiredSeatHeadingEul, 0.0f, strOwner, "en_fDesiredSeatHeadingEul");
  rvcFixFloat(en_fDesiredVelocity, 0.0f, strOwner, "en_fDesiredVelocity");
  CVehiclePuppetEntity::mdPostRead();
}

FLOAT CRollingBallPuppetEntity::SecondsSince(const Time &tm) { return timToSeconds(prjGetCurrentTime() - tm); }

void CRollingBallPuppetEntity::ResetState(void) {
  CVehiclePuppetEntity::ResetState();
  // A hundred seconds before time zero, so that even at the very start the jump period counts as
  // over and, by the next line, no free rolling is under way with the default period of one
  // second.
  en_tmLastJump = Time{-100 * TIM_ONESECOND};
  en_tmLastForceImpulse = Time{-100 * TIM_ONESECOND};
  en_fDesiredSeatHeadingEul = 0.0f;
  en_fDesiredVelocity = 0.0f;
}

// The body is the truth once it exists; before that the core's placement answers.
void CRollingBallPuppetEntity::GetPlacement(QuatVect &qvPlacement) const {
  if (en_pbo != nullptr) {
    qvPlacement = en_pbo->GetAbsolutePlacement();
  } else {
    CVehiclePuppetEntity::GetPlacement(qvPlacement);
  }
}

void CRollingBallPuppetEntity::MeltClientPositionError(void) {
  // The ball turns as it rolls: its heading has no error to melt.
  en_fClientHeadingError = 0.0f;
  CVehiclePuppetEntity::MeltClientPositionError();
}

SVehicleTuning CRollingBallPuppetEntity::ReadTuning(const CPuppetParams &ppp) {
  const CRollingBallPuppetParams &rbpp = static_cast<const CRollingBallPuppetParams &>(ppp);
  SVehicleTuning vt;
  vt.vt_fMaxSpeed = rbpp.rbpp_fMaxLinearVelocity;
  vt.vt_fAcceleration = rbpp.rbpp_fLinearAccel;
  // The ball has one acceleration for both, so speeding up and braking for a goal point start from
  // the same figure.
  vt.vt_fDeceleration = rbpp.rbpp_fLinearAccel;
  return vt;
}

FLOAT CRollingBallPuppetEntity::GetMovingSoundRatio(void) {
  const FLOAT fInAir = SecondsSince(en_tmLastFloorTouch);
  if (fInAir > ROLLING_SOUND_FADE_SECONDS) return 0.0f;
  // In the air time alone decides: 0.05 s after the last touch gives 1 - 0.05 / 0.2 = 0.75.
  if (fInAir > 0.0f) return 1.0f - fInAir / ROLLING_SOUND_FADE_SECONDS;
  const FLOAT fHalfMax = GetCurrentMaxSpeed() * 0.5f;
  if (en_pbo == nullptr || !(fHalfMax > 0.0f)) return 0.0f;
  // On the floor the ratio follows speed up to half the maximum. With a maximum of 30, 7.5 m/s
  // gives 0.5, and 15 m/s or more gives 1.
  const FLOAT fRatio = Length(en_pbo->GetLinearVelocity()) / fHalfMax;
  return std::isfinite(fRatio) ? std::clamp(fRatio, 0.0f, 1.0f) : 0.0f;
}

void CRollingBallPuppetEntity::PreprocessDamage(CDamage &dmg) {
  if (OperatorWatchesCamera()) return;
  const CRollingBallPuppetParams *prbpp = static_cast<const CRollingBallPuppetParams *>(GetVehicleParams());
  if (prbpp == nullptr) return;
  // The core adds a hit to the gathered damage after pre-processing it, so
  // the hit itself is counted here.
  const SLONG slGathered = dmgSaturatedAdd(en_slAccuDamage, std::max(dmg.dmg_slAmount, (SLONG)0));
  // Returning here also skips the core's pre-processing. With a threshold of 50 and 30 gathered, a
  // hit of 15 ends here while a hit of 20 reaches 50 and goes on.
  if (slGathered < prbpp->rbpp_slAccumulatedImpulseNonBraking) return;
  // The ball is stopped only by the first knock of a series. One that lands within the free
  // rolling of an earlier knock keeps the speed already gained.
  if (SecondsSince(en_tmLastForceImpulse) > prbpp->rbpp_fNonBrakingPeriodAfterImpulse &&
      prbpp->rbpp_bDiscardVelocityUponImpulse && en_pbo != nullptr) {
    en_pbo->SetLinearVelocity(Vector3f(0, 0, 0));
    en_pbo->SetAngularVelocity(Vector3f(0, 0, 0));
  }
  // Stamped after the test above, which needs the time of the previous knock. Each strong knock
  // starts the free rolling anew.
  en_tmLastForceImpulse = prjGetCurrentTime();
  // Comes after the stop, so that any push given by the core is not wiped out.
  CVehiclePuppetEntity::PreprocessDamage(dmg);
}

namespace {

// The type names are plain text and have to follow the declared types, as "Handle<CBody>" does for
// en_hboSeat.
constexpr SDeclMember _admRollingBallPuppet[] = {
  MD_MEMBER(CRollingBallPuppetEntity, en_fRadius, "FLOAT"),
  MD_MEMBER(CRollingBallPuppetEntity, en_tmLastJump, "Time"),
  MD_MEMBER(CRollingBallPuppetEntity, en_hboSeat, "Handle<CBody>"),
  MD_MEMBER(CRollingBallPuppetEntity, en_fDesiredSeatHeadingEul, "FLOAT"),
  MD_MEMBER(CRollingBallPuppetEntity, en_tmLastForceImpulse, "Time"),
  MD_MEMBER(CRollingBallPuppetEntity, en_fDesiredVelocity, "FLOAT"),
};
// The three records without members belong to classes that add no data of their own; each names
// its direct base so that inherited members can be found.
constexpr SDeclRecord _adrRollingBallPuppet[] = {
  mdStruct<CRollingBallPuppetEntity>("CRollingBallPuppetEntity").Base("CVehiclePuppetEntity")
    .Display("Rolling ball puppet").Members(_admRollingBallPuppet),
  mdStruct<CRollingBallCharacterEntity>("CRollingBallCharacterEntity").Base("CRollingBallPuppetEntity")
    .Display("Rolling ball character"),
  mdStruct<CRollingBallPuppetProperties>("CRollingBallPuppetProperties").Base("CPuppetProperties")
    .Display("Rolling ball puppet"),
  mdStruct<CRollingBallCharacterProperties>("CRollingBallCharacterProperties").Base("CRollingBallPuppetProperties")
    .Display("Rolling ball character"),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/RollingBallPuppet", _adrRollingBallPuppet);
