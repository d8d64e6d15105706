// The ball's seat: a hybrid body that never turns by itself, kept upright
// and turned towards where the ball rolls after every step, and turned for
// the riders that come, sit down and leave.
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetParams.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Bodies/Body.h"
#include <algorithm>
#include <cmath>

namespace {

// The heading towards which the direction points; 0 straight up or down.
FLOAT BallHeadingOfDirection(const Vector3f &vDirection) {
  const FLOAT fLength = Length(vDirection);
  // Measured against the length, so the test is about steepness and not size. A zero vector is not
  // caught here: the caller has to rule it out, as TurnSeat does.
  if (std::fabs(vDirection.y) > 0.99999f * fLength) return 0.0f;
  return std::atan2(-vDirection.x, -vDirection.z);
}

// Into (-pi, pi]: the shorter way round.
FLOAT BallWrapTurn(FLOAT fAngle) {
  const FLOAT f = mthWrapAngle(fAngle);
  // An exact half turn comes out positive whichever sign it had. From 170 to -170 degrees the
  // difference of -340 wraps to 20, so the seat turns 20 degrees onward and not 340 back.
  return f <= -MTH_PI ? MTH_PI : f;
}

BOOL BallIsFiniteAngles(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CBody *CRollingBallPuppetEntity::GetSeatBody(void) const {
  CBody *pbo = en_hboSeat.Get();
  // The handle may still lead to a body that has left the mechanism; such a body must not be
  // turned as the seat.
  if (pbo == nullptr || en_pmch == nullptr || pbo->bo_pmchMechanism != en_pmch) return nullptr;
  return pbo;
}

// Only the rotation is replaced. Pitch and banking become 0, while the position stays where the
// physics put it.
void CRollingBallPuppetEntity::PlaceSeat(CBody &boSeat, FLOAT fHeading) {
  boSeat.SetAbsolutePlacement(
    QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f)), boSeat.GetAbsolutePlacement().v));
}

void CRollingBallPuppetEntity::OnStep(void) {
  // The core's step runs first, so the seat is set upright after whatever that step did to it.
  CVehiclePuppetEntity::OnStep();
  if (GetSeatBody() == nullptr) return;
  if (const CRollingBallPuppetParams *prbpp = static_cast<const CRollingBallPuppetParams *>(GetVehicleParams())) {
    TurnSeat(*prbpp);
  }
}

void CRollingBallPuppetEntity::TurnSeat(const CRollingBallPuppetParams &rbpp) {
  CBody *pboSeat = GetSeatBody();
  if (pboSeat == nullptr) return;
  const Vector3f vWanted = en_mtMoveType == MT_DRIVE_STEER_LOOK ? GetSteeredDirection() : en_vDesiredTempoAbs;
  const FLOAT fWanted = Length(vWanted);
  // Without a wanted direction the last heading stays, so the seat does not swing back to 0 when
  // the ball is let go.
  if (fWanted > 0.00001f && std::isfinite(fWanted)) en_fDesiredSeatHeadingEul = BallHeadingOfDirection(vWanted);
  if (!std::isfinite(en_fDesiredSeatHeadingEul)) en_fDesiredSeatHeadingEul = 0.0f;

  // Read from the body and not from the wanted heading, so a seat that was turned by something
  // else is brought back at the limited speed.
  const FLOAT fCurrent = mthQuaternionToAngles(pboSeat->GetAbsolutePlacement().q).x;
  // At 360 degrees per second and a step of 0.05 s the limit is about 0.314 radians, or 18
  // degrees. The lower bound of 0 keeps the two limits of the clamp in order.
  const FLOAT fMaxTurn = std::max(rbpp.rbpp_fSeatRotationVelocity * (MTH_PI / 180.0f) * prjGetTimeStep(), 0.0f);
  FLOAT fTurn = BallWrapTurn(en_fDesiredSeatHeadingEul - fCurrent);
  fTurn = std::isfinite(fMaxTurn) ? std::clamp(fTurn, -fMaxTurn, fMaxTurn) : fTurn;
  if (!std::isfinite(fTurn)) fTurn = 0.0f;
  // Done even for a turn of 0, since this is also what keeps the seat upright.
  PlaceSeat(*pboSeat, fCurrent + fTurn);
}

void CRollingBallPuppetEntity::TurnSeatTowards(const QuatVect &qvFrom) {
  CBody *pboSeat = GetSeatBody();
  if (pboSeat == nullptr) return;
  const Vector3f vSeat = pboSeat->GetAbsolutePlacement().v;
  const FLOAT fDX = vSeat.x - qvFrom.v.x, fDZ = vSeat.z - qvFrom.v.z;
  // Points away from the given position: a seat one metre along +x gets minus a quarter turn,
  // whose front is +x. Equal positions have no direction and take heading 0.
  const FLOAT fHeading = (fDX == 0.0f && fDZ == 0.0f) ? 0.0f : std::atan2(-fDX, -fDZ);
  if (!std::isfinite(fHeading)) return;
  // The seat stays so until the ball is asked to roll.
  en_fDesiredSeatHeadingEul = fHeading;
  PlaceSeat(*pboSeat, fHeading);
}

void CRollingBallPuppetEntity::AlignSeatToRider(const IDENT &idSeat) {
  CBody *pboSeat = GetSeatBody();
  CPuppetEntity *penRider = GetRiderOnSeat(idSeat).Get();
  if (pboSeat == nullptr || penRider == nullptr) return;
  const Quaternion qRider = penRider->GetPlacement().q;
  const Vector3f vAngles = mthQuaternionToAngles(qRider);
  if (!BallIsFiniteAngles(vAngles)) return;
  // Takes the rider's whole rotation, tilt included, unlike PlaceSeat. The heading and the look
  // are set with it, so the next step does not turn the seat back to an older heading.
  pboSeat->SetAbsolutePlacement(QuatVect(qRider, pboSeat->GetAbsolutePlacement().v));
  en_fDesiredSeatHeadingEul = vAngles.x;
  en_vDesiredLookDirEul = vAngles;
}

void CRollingBallPuppetEntity::TakeLookFromRider(const IDENT &idSeat) {
  CPuppetEntity *penRider = GetRiderOnSeat(idSeat).Get();
  if (penRider == nullptr) return;
  const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(penRider->en_henOperator.Get());
  // Changes the look alone and leaves the seat as it is. A rider without a player as operator, or
  // a look with a part that is no number, leaves the old look in place.
  if (pbr != nullptr && BallIsFiniteAngles(pbr->en_vOperatorLookDirEul)) en_vDesiredLookDirEul = pbr->en_vOperatorLookDirEul;
}
