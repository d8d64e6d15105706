/*
 * Cuts a physics step into short sub-steps, limits constraint passes to a work budget, and keeps a
 * body without fix points centred on its anchor node. StepFrame stores the sub-step count before
 * it calls SubStep, and BudgetedPasses divides the budget by that count, so passes have to be
 * asked for from within SubStep. The virtual functions here are do-nothing defaults for a derived
 * kind to override. Membership in the physics domain's list starts in Activate and ends in the
 * destructor.
 */
#include "Engine/Physics/SoftBodies/SoftBody.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>

INDEX phySoftBodySubStepCount(FLOAT fStepDuration) {
  // NaN and durations of 0 or less make no sub-step; an absurdly long step
  // is bounded rather than looping for ever.
  if (!(fStepDuration > 0.0f)) return 0;
  // A step of 0.025 s gives ceil(2.5) = 3. The bound is tested while the count is still a FLOAT,
  // because casting an infinite or oversized value to INDEX is undefined.
  const FLOAT fCount = std::ceil(fStepDuration / PHY_SOFTBODY_MAX_SUBSTEP);
  return fCount < 1000.0f ? (INDEX)fCount : 1000;
}

INDEX phySoftBodyBudgetedPasses(INDEX ctIterations, INDEX ctWorkPerPass, INDEX ctSubSteps) {
  const INDEX ctWanted = std::clamp(ctIterations, (INDEX)0, (INDEX)PHY_SOFTBODY_MAX_ITERATIONS);
  const SQUAD sqPassWork = (SQUAD)std::max(ctWorkPerPass, (INDEX)1) * std::max(ctSubSteps, (INDEX)1);
  // With 5000 constraints and 2 sub-steps a pass costs 10000, so 262144 / 10000 = 26 passes are
  // affordable and a wish for 64 becomes 26. The product is formed in SQUAD so that large counts
  // do not overflow INDEX.
  const SQUAD sqAffordable = std::max((SQUAD)PHY_SOFTBODY_STEP_WORK / sqPassWork, (SQUAD)1);
  return (INDEX)std::min((SQUAD)ctWanted, sqAffordable);
}

INDEX CSoftBody::BudgetedPasses(INDEX ctIterations, INDEX ctWorkPerPass) {
  const INDEX ctPasses = phySoftBodyBudgetedPasses(ctIterations, ctWorkPerPass, sb_ctStepSubSteps);
  const INDEX ctWanted = std::min(ctIterations, (INDEX)PHY_SOFTBODY_MAX_ITERATIONS);
  if (ctPasses < ctWanted && !sb_bWarnedWorkBudget) {
    sb_bWarnedWorkBudget = TRUE;
    conWarning("Soft body of %1 constraints: %2 passes in each of %3 sub-steps are past the work budget of a step; "
               "%4 are made.\n", ctWorkPerPass, ctWanted, sb_ctStepSubSteps, ctPasses);
  }
  return ctPasses;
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
  // Node positions are relative to the aspect: when it moves from x = 1 to x = 3, free nodes get
  // -2 and stay where they were in the world.
  if (HasFixPoints()) MoveFreeNodes(qvOld.v - qvNew.v);
  CAspect::OnPlacementChanged(qvOld, qvNew);
  WakeUp();
}

void CSoftBody::Step(FLOAT fStepDuration) { (void)fStepDuration; }

void CSoftBody::StepFrame(FLOAT fStepDuration) {
  const INDEX ctSubSteps = phySoftBodySubStepCount(fStepDuration);
  if (ctSubSteps == 0) return;
  const FLOAT fSubStep = fStepDuration / (FLOAT)ctSubSteps;
  sb_ctStepSubSteps = ctSubSteps;
  for (INDEX iSub = 0; iSub < ctSubSteps; iSub++) {
    Vector3f vAnchorBefore(0, 0, 0);
    const BOOL bHadAnchor = GetAnchorNode(vAnchorBefore);
    SubStep(fSubStep);
    if (HasFixPoints() || !bHadAnchor) continue;
    Vector3f vAnchorAfter(0, 0, 0);
    if (!GetAnchorNode(vAnchorAfter)) continue;
    const Vector3f vDelta = vAnchorAfter - vAnchorBefore;
    // The two moves cancel out in the world: nodes lose vDelta relative to the aspect and the
    // aspect gains it. The anchor thus returns to its relative position from before the sub-step.
    ShiftNodes(-vDelta);
    SetAbsolutePlacement(QuatVect(Quaternion::Identity(), as_qvAbsPlacement.v + vDelta));
  }
  sb_ctStepSubSteps = 1;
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
