// The plain drive of a legged body: the horizontal velocity follows the
// moving ratios at the medium's acceleration, and the heading follows the
// rotating ratio without overshooting.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Base/Math/Constants.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Math/QuaternionAngles.h"
#include "Engine/Base/Math/ScalarFunctions.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>

namespace {

// A min/max pair resolved with the puppet's random number.
FLOAT Resolve(FLOAT fMin, FLOAT fMax, FLOAT fRnd) { return fMin + (fMax - fMin) * fRnd; }

}  // namespace

const CLPEnvironmentParams *CLeggedPuppetEntity::GetEnvironmentParams(void) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return nullptr;
  CSmartObject *pso = ppp->Resolve();
  CPuppetParams *pppResolved = pso != nullptr ? static_cast<CPuppetParams *>(pso) : ppp;
  if (!mdIsDerivedFrom(pppResolved->mdGetDataType(), mdTypeOf<CLeggedPuppetParams>())) return nullptr;
  const CLeggedPuppetParams *plpp = static_cast<const CLeggedPuppetParams *>(pppResolved);
  // A body that stands on nothing is in the air.
  return en_hboFloor.Get() != nullptr ? &plpp->lpp_pepLand : &plpp->lpp_pepAir;
}

FLOAT CLeggedPuppetEntity::GetBaseSpeed(void) {
  const CLPEnvironmentParams *pep = GetEnvironmentParams();
  return pep != nullptr ? pep->pep_fSpeedMax : 1.0f;
}

void CLeggedPuppetEntity::SetBodyHeading(FLOAT fHeading) {
  CMechanism *pmch = GetMechanism();
  if (pmch == nullptr) return;
  const QuatVect qv = pmch->GetPlacement();
  Vector3f vAngles = mthQuaternionToAngles(qv.q);
  vAngles.x = fHeading;
  pmch->SetPlacement(QuatVect(mthAnglesToQuaternion(vAngles), qv.v), 0);
}

void CLeggedPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  const CLPEnvironmentParams *pep = GetEnvironmentParams();
  if (pep == nullptr) return;
  const FLOAT fStep = prjGetTimeStep();
  if (!(fStep > 0.0f)) return;
  Vector3f vMoving, vRotating;
  CalculateMovingAndRotatingRatios(vMoving, vRotating);

  // Heading: by the rotating ratio at the rotation speed, never past the
  // wanted heading.
  const Vector3f vLook = GetLookDirEul();
  FLOAT fHeading = vLook.x;
  if (vRotating.x != 0.0f) {
    const BOOL bMoving = vMoving.x != 0.0f || vMoving.z != 0.0f;
    const FLOAT fDegPerSec = bMoving ? Resolve(pep->pep_fMovingRotationMin, pep->pep_fMovingRotationMax, en_fRnd)
                                     : Resolve(pep->pep_fStandingRotationMin, pep->pep_fStandingRotationMax, en_fRnd);
    FLOAT fWanted = en_vDesiredLookDirEul.x;
    const Vector3f vFlat(en_vDesiredTempoAbs.x, 0.0f, en_vDesiredTempoAbs.z);
    if (!(en_maMoveAbilities & MA_CANSTRAFEH) && Length(vFlat) > 0.01f) {
      fWanted = mthDirectionToAngles(Normalize(vFlat)).x;
    }
    const FLOAT fLeft = std::fabs(mthWrapAngle(fWanted - vLook.x));
    // A huge rotation speed times the step stays finite: the angle left caps it.
    const FLOAT fTurn = mthMinF(std::fabs(vRotating.x) * mthMinF(fDegPerSec, 1e6f) * (MTH_PI / 180.0f) * fStep, fLeft);
    fHeading = mthWrapAngle(vLook.x + (vRotating.x > 0.0f ? fTurn : -fTurn));
    SetBodyHeading(fHeading);
  }

  // Velocity: towards the ratios times the maximal speed, in the new frame.
  const Quaternion qHeading = mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f));
  const Vector3f vWanted = qHeading.Rotate(Vector3f(vMoving.x, 0.0f, vMoving.z)) * GetMaxSpeed();
  Vector3f vVelocity(0, 0, 0);
  GetLinearVelocity(vVelocity);
  const Vector3f vFlat(vVelocity.x, 0.0f, vVelocity.z);
  const Vector3f vDelta = vWanted - vFlat;
  const FLOAT fDelta = Length(vDelta);
  const FLOAT fRate = Length(vWanted) >= Length(vFlat) ? pep->pep_fAcceleration : pep->pep_fDecceleration;
  const FLOAT fMaxChange = mthMaxF(fRate, 0.0f) * fStep;
  Vector3f vNew = vWanted;
  if (fDelta > fMaxChange) vNew = vFlat + vDelta * (fMaxChange / fDelta);
  SetLinearVelocity(vNew.x, vVelocity.y, vNew.z);
}

void CLeggedPuppetEntity::AutoJump(const Vector3f &vTempo) { (void)vTempo; }
