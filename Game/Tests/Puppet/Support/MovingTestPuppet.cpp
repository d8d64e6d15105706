/*
 * Gives the puppet a body moved by plain kinematics. LerpToDesiredVelocityAndLook turns the base
 * class's ratios into a world velocity and a turn about y, and Advance applies both, so the drive
 * must come first or the body moves by the step before. The renderable holds the only placement.
 */
#include "Game/Tests/Puppet/Support/MovingTestPuppet.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CMovingTestPuppet::CMovingTestPuppet() {
  mtp_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  mtp_pmr->as_ulFlags |= ASF_OWNERLESS;
  mtp_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  mtp_pmch->mch_pre = mtp_pmr;
  en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  // No steering circles until the test asks for them.
  Abilities().ma_fInitialSteerRadius = 0.0f;
  // Follows the steering radius, which ResetMovement copies into en_fMinSteerR.
  ResetMovement();
  Place(Vector3f(0, 0, 0), 0.0f);
}

// The mechanism points to the renderable through mch_pre, so it goes first.
CMovingTestPuppet::~CMovingTestPuppet() {
  mtp_pmch->Clear();
  memDeleteTypedObject(mtp_pmch, mdTypeOf<CMechanism>());
  mtp_pmr->DeleteSubtree();
}

void CMovingTestPuppet::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = mtp_pmr->GetAbsolutePlacement(); }
void CMovingTestPuppet::SetPlacement(const QuatVect &qvPlacement) { mtp_pmr->SetAbsolutePlacement(qvPlacement); }
CMechanism *CMovingTestPuppet::GetMechanism(void) { return mtp_bHasBody ? mtp_pmch : nullptr; }

// The base class finishes with the old goal before the next is set. Clearing the flag first makes
// one setting give one further goal.
void CMovingTestPuppet::OnGoalPointReached(void) {
  mtp_ctGoalPointReached++;
  CPuppetEntity::OnGoalPointReached();
  if (mtp_bChainGoal) {
    mtp_bChainGoal = FALSE;
    SetGoalPoint(mtp_vNextGoal, FALSE);
  }
}

void CMovingTestPuppet::LerpToDesiredVelocityAndLook(void) {
  CalculateMovingAndRotatingRatios(mtp_vLastMoving, mtp_vLastRotating);
  const Quaternion qLook = mthAnglesToQuaternion(GetLookDirEul());
  mtp_vVelocity = qLook.Rotate(mtp_vLastMoving) * GetBaseSpeed();
  mtp_vAngularVelocity = Vector3f(0.0f, mtp_vLastRotating.x * mtp_fTurnRate, 0.0f);
}

void CMovingTestPuppet::ResetMovement(void) {
  en_fSpeedMultiplier = 1.0f;
  en_fMoverMultiplier = 1.0f;
  en_fThrustAddingAngleOverride = -1.0f;
  en_bAllowMovingForward = TRUE;
  en_bLookAheadAllowed = TRUE;
  en_fMinSteerR = Abilities().ma_fInitialSteerRadius;
}

void CMovingTestPuppet::Place(const Vector3f &vPosition, FLOAT fHeading) {
  SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0, 0)), vPosition));
}

// At 4 m/s a step of 0.0625 s moves the body 0.25 m. Only the heading turns, wrapped to stay in
// range; the other angles are kept.
void CMovingTestPuppet::Advance(FLOAT fSeconds) {
  const QuatVect qv = GetPlacement();
  Vector3f vAngles = mthQuaternionToAngles(qv.q);
  vAngles.x = mthWrapAngle(vAngles.x + mtp_vAngularVelocity.y * fSeconds);
  SetPlacement(QuatVect(mthAnglesToQuaternion(vAngles), qv.v + mtp_vVelocity * fSeconds));
}
