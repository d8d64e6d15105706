// Sending the puppet towards a point: the step-by-period shortening, the
// allowed range around the puppet's home point, the navigation test
// and the flight altitude.
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Movers/MoverNavigation.h"
#include "Game/AI/Movers/MoverParams.h"
#include "Game/AI/Movers/MoverDebug.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include <algorithm>
#include <cmath>

namespace {

// Turns a wished point into a goal for the puppet's locomotion. MoveToPoint may first set the
// point one period's travel away, then applies the allowed range around the home point, then asks
// whether the straight way is free, and finally hands the point over to pass through or stop at.
// The range helpers can move the point or refuse the move, and a refusal stops the puppet.
// AdjustAltitude is a separate step that raises a point for puppets moving in 3D.
Vector3f AllowedRangeCenter(CPuppetEntity *pen) { return pen->GetHomePoint(); }

}  // namespace

BOOL SMoveCharacter::IsNavigationUsable(void) {
  if (!gam_bMoversUseNavigation) return FALSE;
  if (!aiHasNavigationMesh()) return FALSE;
  if (!CanUseNavigation()) return FALSE;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return FALSE;
  if (pen->en_bDisableNavigation) return FALSE;
  // Only "no range at all" may navigate; other negative ranges switch it off.
  if (pen->en_fAllowedMovingRange != -1.0f) return FALSE;
  // A mover already running for navigation must not ask for it again.
  if (pbr->en_mrMoverReason == MR_NAVIGATION) return FALSE;
  // Tested here as well because CanUseNavigation is virtual and a kind may answer differently.
  return !pen->MovesIn3D();
}

CharacterMoverResult SMoveCharacter::MoveToPoint(Vector3f vPoint, BOOL bStepByPeriod, BOOL bPassThrough) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  const CMoveCharacterData &mcd = pbr->en_mcd;
  if (bStepByPeriod) {
    const Vector3f vDiff = vPoint - mcd.mcd_vBrain;
    // The goal is placed period times top speed along the way: 0.5 seconds at speed 4 put it 2
    // units from the brain's position. A point within 0.1 is kept, as so short a difference gives
    // no useful direction.
    if (Length(vDiff) > 0.1f) {
      vPoint = mcd.mcd_vBrain + aiNormalizeCapped(vDiff) * (mcd.mcd_fMovePeriod * pen->GetMaxSpeed());
    }
  }
  const FLOAT fRange = pen->en_fAllowedMovingRange;
  // A range of 0 pins the puppet, a positive one limits it, and a negative one sets no limit here.
  if (fRange == 0.0f) {
    pen->StopMoving();
    return CMR_OK;
  }
  // Kinds that can work without a foe are not held to the range.
  if (fRange > 0.0f && !CanWorkWithoutFoe()) {
    if (aiIsMoverDebugActive()) {
      aiSetMoverDebugSphere(this, "Allowed range", AllowedRangeCenter(pen), fRange, 0x4000FF00UL);
    } else {
      aiRemoveMoverDebugObject(this, "Allowed range");
    }
    const BOOL bAllowed = pen->en_idPuppet == IDENT("VedOzi") ? RestrictVedOziRange(pen)
                                                                : RestrictToAllowedRange(pen, vPoint, bPassThrough);
    if (!bAllowed) {
      pen->StopMoving();
      return CMR_OK;
    }
  }
  // Runs on the final point, after the shortening. IsNavigationUsable needs a range of exactly -1,
  // so a point limited by a range is never tested here.
  if (IsNavigationUsable() &&
      !aiCanMoveFromAToB(mcd.mcd_vBrain, vPoint, pen->GetFallHeight(), pen->GetJumpHeight())) {
    return CMR_NEED_NAVIGATION;
  }
  if (bPassThrough) pen->SetGoalPointPassThrough(vPoint);
  else pen->SetGoalPointAndStop(vPoint);
  return CMR_OK;
}

BOOL SMoveCharacter::RestrictToAllowedRange(CPuppetEntity *penPuppet, Vector3f &vPoint, BOOL &bPassThrough) {
  const Vector3f vC = AllowedRangeCenter(penPuppet);
  const Vector3f vP = penPuppet->GetPlacement().v;
  const FLOAT fR = penPuppet->en_fAllowedMovingRange;
  // A puppet exactly on the rim counts as outside.
  if (fR > Length(vP - vC)) {
    if (Length(vPoint - vC) <= fR) return TRUE;
    // The puppet must stop at the rim; passing through would carry it beyond the range.
    bPassThrough = FALSE;
    // The horizontal line from the puppet through the point meets the circle
    // twice; the meeting nearer to the point is where the puppet stops.
    const FLOAT fDX = vPoint.x - vP.x, fDZ = vPoint.z - vP.z;
    // Solves for the t at which puppet plus t times the direction lies on the circle. With the
    // centre at 0, range 5, the puppet at x 3 and the point at x 10, A is 49, B is 42 and C is
    // -16. The root is 70, so t is 2/7 or -8/7, which gives x 5 or -5, and 5 is nearer to the
    // point.
    const FLOAT fOX = vP.x - vC.x, fOZ = vP.z - vC.z;
    const FLOAT fA = fDX * fDX + fDZ * fDZ;
    // A point straight above or below the puppet has no horizontal direction, and dividing by A
    // would fail.
    if (!(fA > 0.0f)) return TRUE;
    const FLOAT fB = 2.0f * (fDX * fOX + fDZ * fOZ);
    const FLOAT fCc = fOX * fOX + fOZ * fOZ - fR * fR;
    const FLOAT fRoot = std::sqrt(std::max(fB * fB - 4.0f * fA * fCc, 0.0f));
    const FLOAT fT1 = (-fB + fRoot) / (2.0f * fA);
    const FLOAT fT2 = (-fB - fRoot) / (2.0f * fA);
    const Vector3f v1(vP.x + fDX * fT1, vPoint.y, vP.z + fDZ * fT1);
    const Vector3f v2(vP.x + fDX * fT2, vPoint.y, vP.z + fDZ * fT2);
    if (aiIsMoverDebugActive()) {
      aiSetMoverDebugPoint(this, "Allowed range intersection 1", v1, 0xFFFFFF00UL);
      aiSetMoverDebugPoint(this, "Allowed range intersection 2", v2, 0xFFFF8000UL);
    }
    vPoint = Length(v1 - vPoint) < Length(v2 - vPoint) ? v1 : v2;
    return TRUE;
  }
  // Outside: only a move that heads back towards the centre.
  const Vector3f vA = aiNormalizeCapped(vPoint - vP);
  const Vector3f vB = aiNormalizeCapped(vC - vP);
  // Both vectors have unit length, so 0.1 allows up to about 84 degrees away from the centre's
  // direction. A point at the puppet's own place gives 0 and is refused.
  return Dot(vA, vB) >= 0.1f;
}

// Permits or refuses the move without changing the point. Outside the range, the puppet must be
// farther from the foe than the centre is. With the centre at 0, range 10 and the puppet at 12, a
// foe at -5 permits it (17 against 5) and a foe at 20 does not (8 against 20).
BOOL SMoveCharacter::RestrictVedOziRange(CPuppetEntity *penPuppet) {
  if (GetFoePuppet() == nullptr) return FALSE;
  const Vector3f vC = AllowedRangeCenter(penPuppet);
  const Vector3f vP = penPuppet->GetPlacement().v;
  const Vector3f vF = GetFoePosition();
  if (penPuppet->en_fAllowedMovingRange > Length(vP - vC)) return TRUE;
  return Length(vP - vF) > Length(vC - vF);
}

void SMoveCharacter::AdjustAltitude(Vector3f &vPoint) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr || !pen->MovesIn3D()) return;
  const CCharacterBehavior *pcb = pen->en_pcbCharacterBehavior.Get();
  // The lower curve is required: without it the point keeps its height, even if an upper curve
  // exists.
  if (pcb == nullptr || pcb->cb_pgrAltitudeMin == nullptr) return;
  const FLOAT fDistance = Length(GetFoePosition() - pbr->GetPlacement().v);
  FLOAT fHeight = aiFiniteOrZero(pcb->cb_pgrAltitudeMin->Evaluate(fDistance));
  if (pcb->cb_pgrAltitudeMax != nullptr) {
    // With both curves the height is their mean, so 4 and 8 raise the point by 6; a value that is
    // not finite counts as 0.
    fHeight = (fHeight + aiFiniteOrZero(pcb->cb_pgrAltitudeMax->Evaluate(fDistance))) / 2.0f;
  }
  vPoint.y += fHeight;
}
