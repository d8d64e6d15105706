#include "Engine/Physics/SoftBodies/SoftBody.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include <cmath>

INDEX phySoftBodySubStepCount(FLOAT fStepDuration) {
  // NaN and durations of 0 or less make no sub-step; an absurdly long step
  // is bounded rather than looping for ever.
  if (!(fStepDuration > 0.0f)) return 0;
  const FLOAT fCount = std::ceil(fStepDuration / PHY_SOFTBODY_MAX_SUBSTEP);
  return fCount < 1000.0f ? (INDEX)fCount : 1000;
}

CSoftBody::~CSoftBody() {
  if (CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain()) ppd->RemoveSoftBody(this);
}

void CSoftBody::Activate(void) {
  CAspect::Activate();
  CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain();
  if (ppd == nullptr) return;
  if (ppd->pd_csbSoftBodies.Contains(this)) return;
  ppd->pd_csbSoftBodies.Add(this);
}

void CSoftBody::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  if (HasFixPoints()) MoveFreeNodes(qvOld.v - qvNew.v);
  CAspect::OnPlacementChanged(qvOld, qvNew);
  WakeUp();
}

void CSoftBody::Step(FLOAT fStepDuration) { (void)fStepDuration; }

void CSoftBody::StepFrame(FLOAT fStepDuration) {
  const INDEX ctSubSteps = phySoftBodySubStepCount(fStepDuration);
  if (ctSubSteps == 0) return;
  const FLOAT fSubStep = fStepDuration / (FLOAT)ctSubSteps;
  for (INDEX iSub = 0; iSub < ctSubSteps; iSub++) {
    Vector3f vAnchorBefore(0, 0, 0);
    const BOOL bHadAnchor = GetAnchorNode(vAnchorBefore);
    SubStep(fSubStep);
    if (HasFixPoints() || !bHadAnchor) continue;
    Vector3f vAnchorAfter(0, 0, 0);
    if (!GetAnchorNode(vAnchorAfter)) continue;
    const Vector3f vDelta = vAnchorAfter - vAnchorBefore;
    ShiftNodes(-vDelta);
    SetAbsolutePlacement(QuatVect(Quaternion::Identity(), as_qvAbsPlacement.v + vDelta));
  }
  // The lists name hulls that may go before the next step.
  phyClearSoftBodyCandidates();
}

void CSoftBody::SubStep(FLOAT fSubStep) { (void)fSubStep; }
BOOL CSoftBody::HasFixPoints(void) const { return TRUE; }
BOOL CSoftBody::GetAnchorNode(Vector3f &vAnchor) const {
  (void)vAnchor;
  return FALSE;
}
void CSoftBody::ShiftNodes(const Vector3f &vDelta) { (void)vDelta; }
void CSoftBody::MoveFreeNodes(const Vector3f &vDelta) { (void)vDelta; }
