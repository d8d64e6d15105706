#pragma once
// CSoftBody: cloth or rope, a chain or grid of point masses moved by damped
// position (Verlet) steps and distance constraints, blown by the wind hulls
// and pushed out of the primitive hulls around it. It does not push bodies.
//
// Node positions are kept relative to the aspect's absolute position
// (translation only). The physics step calls Step once, before collision
// detection, for every body listed in pd_csbSoftBodies of the world's
// physics domain; Activate lists it and the destructor takes it out.
//
// A kind gives Step, which opens its profiler scope and runs StepFrame; the
// frame cuts the step into sub-steps of at most 0.01 s and calls the kind's
// SubStep for each. While the body has no fix points its aspect follows the
// anchor node, and the nodes stay near the aspect's origin.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/World/Aspects/Aspect.h"

// The longest sub-step of a soft body, in seconds.
#define PHY_SOFTBODY_MAX_SUBSTEP 0.01f
// Constraint passes per sub-step at most: the count comes from worlds and
// saved games.
#define PHY_SOFTBODY_MAX_ITERATIONS 64
// Constraint solutions (constraints x passes x sub-steps) one body may do in
// one physics step: node counts and passes come from content, and their
// product alone could cost minutes a step.
#define PHY_SOFTBODY_STEP_WORK (1 << 18)

// The sub-steps of a physics step of fStepDuration seconds: ceil(dt / 0.01),
// none for a duration of 0 or less.
INDEX phySoftBodySubStepCount(FLOAT fStepDuration);
// The constraint passes of each sub-step: ctIterations (at most
// PHY_SOFTBODY_MAX_ITERATIONS), fewer where ctWorkPerPass constraints in
// every pass of ctSubSteps sub-steps would pass PHY_SOFTBODY_STEP_WORK, and
// never fewer than one.
INDEX phySoftBodyBudgetedPasses(INDEX ctIterations, INDEX ctWorkPerPass, INDEX ctSubSteps);

class CSoftBody : public CAspect {
public:
  CSoftBody() = default;
  // Leaves the current world's physics domain (a body not in it is left
  // alone).
  ~CSoftBody() override;
  CDataType *mdGetDataType(void) const override;
  // Activates the aspect, then joins the current world's physics domain
  // (once).
  void Activate(void) override;
  // With fix points the free nodes keep their world positions while the
  // fixed ones follow the aspect (MoveFreeNodes by minus the move); then the
  // aspect's own placement change and WakeUp.
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;
  // One physics step of fStepDuration seconds; nothing in the base.
  virtual void Step(FLOAT fStepDuration);

protected:
  // Sub-steps of the step running now (1 outside a step), and whether the
  // body has said once that its passes were cut to the work budget.
  INDEX sb_ctStepSubSteps = 1;
  BOOL sb_bWarnedWorkBudget = FALSE;
  // The passes each sub-step of this step makes (phySoftBodyBudgetedPasses);
  // the first cut of a body is told through the log.
  INDEX BudgetedPasses(INDEX ctIterations, INDEX ctWorkPerPass);

  // The frame of a step: for each sub-step the anchor node is remembered,
  // SubStep runs, and without fix points the anchor's move D is taken out
  // of every node (ShiftNodes) and the aspect moves to the identity
  // rotation and its position plus D.
  void StepFrame(FLOAT fStepDuration);

  // The kind's part of one sub-step of fSubStep seconds: collect the
  // candidate hulls, forces, integrator, constraints, collision.
  virtual void SubStep(FLOAT fSubStep);
  // Whether some nodes are fixed to the aspect.
  virtual BOOL HasFixPoints(void) const;
  // The anchor node's position relative to the aspect; FALSE without nodes.
  virtual BOOL GetAnchorNode(Vector3f &vAnchor) const;
  // Adds vDelta to every current and previous node position.
  virtual void ShiftNodes(const Vector3f &vDelta);
  // Adds vDelta to the current and previous positions of every node that
  // is not fixed.
  virtual void MoveFreeNodes(const Vector3f &vDelta);
};
