// A rider's mechanism in a seat and its falling out; whether a ride still
// stands upright enough for its riders, and the uprighting of one that
// tipped over: a balance joint rolls its body back for ten seconds.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Rides/RidingSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/BalanceJoint.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {

constexpr FLOAT RIDE_PI = 3.14159265358979f;
constexpr FLOAT RIDE_CORRECTION_MOTOR_FORCE = 150000.0f;
constexpr FLOAT RIDE_CORRECTION_SECONDS = 10.0f;

// The joint's wanted rotation: the body keeps its forward axis; its new up
// axis is world up made perpendicular to that, reversed when the body's up
// axis already points away from the fixer, else leaning by half the
// fixer's horizontal direction. The joint wants the inverse of that frame.
Quaternion DesiredCorrection(const QuatVect &qvBody, CEntity *penFixer) {
  const Matrix33f mBody = mthQuaternionToMatrix(qvBody.q);
  const Vector3f vForward = -mBody.Column(2);
  const Vector3f vUp(0, 1, 0);
  Vector3f vSide = Cross(vForward, vUp);
  if (Length(vSide) < 1.2e-7f) vSide = Vector3f(1, 0, 0);
  const Vector3f vUpright = Cross(vSide, vForward);
  Vector3f vAway(0, 0, -1);
  if (penFixer != nullptr) {
    QuatVect qvFixer;
    penFixer->GetPlacement(qvFixer);
    Vector3f vDelta = qvBody.v - qvFixer.v;
    vDelta.y = 0.0f;
    if (Length(vDelta) > 0.0f) vAway = vDelta * (1.0f / Length(vDelta));
  }
  Vector3f vNewUp;
  if (Dot(mBody.Column(1), vAway) > 0.5f) {
    vNewUp = -vUpright;
  } else {
    vNewUp = rdeUnitCapped(vUpright - vAway * 0.5f);
  }
  const Matrix33f mDesired = Matrix33f::FromColumns(Cross(vForward, vNewUp), vNewUp, -vForward);
  Matrix33f mInverse = Matrix33f::Identity();
  if (mDesired.Determinant() != 0.0f) mInverse = mthInvertMatrix33(mDesired);
  return mthMatrixToQuaternion(rdeOrthonormal(mInverse));
}

}  // namespace

IDENT CPuppetEntity::GetRiderMechanism(const CPuppetSeatData *psd) {
  if (psd == nullptr) return IDENT();
  if (!psd->psd_idRiderMechanism.IsEmpty()) return psd->psd_idRiderMechanism;
  return GetDefaultRiderMechanism();
}

void CPuppetEntity::FallOutFromTheRide(void) {
  UnregisterFromRide();
  ReSetMechanism();
  if (en_pnfNetFlags & PNF_ALIVE) SetState(PS_DEFAULT);
}

BOOL CPuppetEntity::IsWithinFallOutAngles(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return TRUE;
  const Vector3f vHPB = mthQuaternionToAngles(GetPlacement().q);
  const FLOAT fDegToRad = RIDE_PI / 180.0f;
  return std::fabs(vHPB.y) <= pggp->ggp_fWheeledVehicleFallOutPitch * fDegToRad &&
         std::fabs(vHPB.z) <= pggp->ggp_fWheeledVehicleFallOutBanking * fDegToRad;
}

void CPuppetEntity::StartAutoFixing(CEntity *penFixer) {
  SetState(PS_AUTO_FIXING_RIDE);
  en_henFixer = penFixer;
  CBalanceJoint *pjo = dynamic_cast<CBalanceJoint *>(en_hjoCorrection.Get());
  if (pjo == nullptr) {
    DeleteCorrectionJoint();
    pjo = new (mdTypeOf<CBalanceJoint>()) CBalanceJoint;
    en_hjoCorrection = pjo;
  }
  pjo->jo_fMotorForce = RIDE_CORRECTION_MOTOR_FORCE;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fVelocity = pggp != nullptr ? pggp->ggp_fWheeledVehicleCorrectionVelocity : 0.0f;
  pjo->jo_fMotorVelocity = fVelocity * RIDE_PI / 180.0f;
  // Without a body the joint has nothing to turn; the state still ends.
  if (en_pbo != nullptr) {
    const QuatVect qvBody = en_pbo->GetAbsolutePlacement();
    pjo->Attach(this, en_pbo, nullptr, qvBody);
    pjo->SetDesiredOrientation(QuatVect(DesiredCorrection(qvBody, penFixer), Vector3f(0, 0, 0)));
  }
  ScheduleThink(RIDE_CORRECTION_SECONDS, &mdMethodThunk<&CPuppetEntity::StopAutoFixing>);
}

void CPuppetEntity::StopAutoFixing(void) {
  DeleteCorrectionJoint();
  SetState(PS_DEFAULT);
}

void CPuppetEntity::FinishedRideFixing(void) {
  DeleteCorrectionJoint();
  SetState(PS_DEFAULT);
}
