// Motion that bypasses a kind's drive: following a placement entity the
// puppet is tied to, and melting away, over a few steps, the position and
// heading error a client's puppet collected against the server.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <cmath>

namespace {

// 90 degrees a second.
constexpr FLOAT MOV_FOLLOW_TURN_RATE = 1.5707964f;
// The factor by which the melting speeds up per second while an error lasts.
constexpr FLOAT MOV_MELTING_GROWTH = 20.0f;

}  // namespace

void CPuppetEntity::FollowPlacementEntity(void) {
  CMechanism *pmch = GetMechanism();
  CEntity *penTarget = en_henPlacementEntity.Get();
  if (pmch == nullptr || penTarget == nullptr) return;
  const FLOAT fStep = prjGetTimeStep();
  const FLOAT fMaxTurn = fStep * MOV_FOLLOW_TURN_RATE;
  const QuatVect qvCurrent = pmch->GetPlacement();
  const QuatVect qvTarget = penTarget->GetPlacement();
  Vector3f vAngles = mthQuaternionToAngles(qvCurrent.q);
  const Vector3f vWanted = mthQuaternionToAngles(qvTarget.q);
  // The differences are not wrapped: the puppet turns the way the angles count.
  auto Turn = [fMaxTurn](FLOAT &fAngle, FLOAT fWanted) {
    fAngle = mthWrapAngle(fAngle + mthClampF(fWanted - fAngle, -fMaxTurn, fMaxTurn));
  };
  Turn(vAngles.x, vWanted.x);
  Turn(vAngles.y, vWanted.y);
  Turn(vAngles.z, vWanted.z);
  Vector3f vMove = qvTarget.v - qvCurrent.v;
  const FLOAT fMove = Length(vMove);
  // 1 m a second.
  if (fMove > fStep) vMove = vMove * (fStep / fMove);
  pmch->SetPlacement(QuatVect(mthAnglesToQuaternion(vAngles), qvCurrent.v + vMove), 0);
}

void CPuppetEntity::AdjustHeadingCorrection(Vector3f &vAngles) { (void)vAngles; }

void CPuppetEntity::MeltClientPositionError(void) {
  CMechanism *pmch = GetMechanism();
  const BOOL bOnRide = (en_rsRidingState == RS_ENTERING || en_rsRidingState == RS_RIDING ||
                        en_rsRidingState == RS_EXITING) &&
                       en_henRide.Get() != nullptr;
  if (bOnRide || pmch == nullptr || en_idLastSetMechanism != en_idCurrentMechanism) {
    en_vClientPositionError = Vector3f(0, 0, 0);
    return;
  }
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CJorrNetworkParams snpDefault;
  const CJorrNetworkParams &snp = pggp != nullptr ? pggp->ggp_snpNetworkParams : snpDefault;
  const FLOAT fError = Length(en_vClientPositionError);
  const FLOAT fStep = prjGetTimeStep();

  if (fError < snp.snp_fIgnoredPositionError) {
    en_vClientPositionError = Vector3f(0, 0, 0);
    en_fPositionErrorMeltingFactor = mthMaxF(en_fPositionErrorMeltingFactor - MOV_MELTING_GROWTH * fStep, 1.0f);
    return;
  }
  FLOAT fK = 1.0f;
  if (fError < snp.snp_fTeleportedPositionError && !IsLocalPlayer()) {
    const FLOAT fFactor = en_fPositionErrorMeltingFactor;
    fK = 1.0f - std::exp(-fStep * snp.snp_fPostionErrorMeltingFactor * fFactor);
    en_fPositionErrorMeltingFactor = fFactor + MOV_MELTING_GROWTH * fStep;
  } else {
    en_fPositionErrorMeltingFactor = 1.0f;
  }

  const QuatVect qvCurrent = pmch->GetPlacement();
  Vector3f vAngles = mthQuaternionToAngles(qvCurrent.q);
  const FLOAT fCorrection = -en_fClientHeadingError * fK;
  vAngles.x = mthWrapAngle(vAngles.x + fCorrection);
  AdjustHeadingCorrection(vAngles);
  en_fClientHeadingError = mthWrapAngle(en_fClientHeadingError + fCorrection);

  const Vector3f vDelta = en_vClientPositionError * -fK;
  pmch->SetPlacement(QuatVect(mthAnglesToQuaternion(vAngles), qvCurrent.v + vDelta), 0);
  en_vClientPositionError += vDelta;
}
