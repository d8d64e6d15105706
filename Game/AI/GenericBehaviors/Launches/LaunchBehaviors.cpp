/*
 * Throws legged puppets through the air, at their foe or onto a hiding spot. Both OnCreate methods
 * read the base's en_bCanPerformAction, clear it, and set it again only when the launch or the
 * turn before it has begun, so each early return is a refusal. The launch at a foe is then
 * corrected in OnStep, which keeps a desired velocity and bends the real one towards it. The
 * launch onto a spot is not steered; it either starts at once or waits for the StartLaunch think.
 */
#include "Game/AI/GenericBehaviors/Launches/LaunchBehaviors.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchSolutions.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

namespace {

// Where the puppet faces: a legged one by its moving front, others by
// their placement.
FLOAT LbHeadingOf(CPuppetEntity *pen) {
  if (CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(pen)) return penLegged->en_vFrontEul.x;
  return mthQuaternionToAngles(pen->GetPlacement().q).x;
}

Vector3f LbVelocityOf(CPuppetEntity *pen) {
  Vector3f v(0, 0, 0);
  pen->GetLinearVelocity(v);
  return v;
}

}  // namespace

// A puppet that is null or not legged gives null through the cast. An end time of -1 means there
// is no pause to wait for, and a launch is allowed from the very moment of the end time.
CLeggedPuppetEntity *aiLaunchablePuppet(CPuppetEntity *pen) {
  CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(pen);
  if (penLegged == nullptr) return nullptr;
  const Time tmEnd = penLegged->en_tmLaunchEndTime;
  if (tmEnd.value == -1 || prjGetCurrentTime() >= tmEnd) return penLegged;
  return nullptr;
}

void CGBALaunchOntoFoeBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBALaunchOntoFoeBehaviorProperties *pepLaunch = dynamic_cast<CGBALaunchOntoFoeBehaviorProperties *>(pep);
  const BOOL bCanStart = en_bCanPerformAction && pepLaunch != nullptr;
  // Accepted only once the puppet is in the air.
  en_bCanPerformAction = FALSE;
  if (!bCanStart) return;
  en_fLaunchVelocity = pepLaunch->ep_fLaunchVelocity;
  CLeggedPuppetEntity *pen = aiLaunchablePuppet(GetPuppet());
  if (pen == nullptr) return;
  CPuppetEntity *penFoe = dynamic_cast<CPuppetEntity *>(pen->GetFoe());
  if (penFoe == nullptr || !pen->SeesFoe(LRP_LOOK)) return;
  const Vector3f vOrigin = pen->GetPlacement().v;
  // A chance of 0.3 accepts a draw of 0.2 and refuses one of 0.5. Drawing before the aiming spares
  // that work, and a refusal here leaves the AI state alone.
  if (mthRndF() > aiLaunchOntoFoeChance(vOrigin, penFoe->GetPlacement().v, LbHeadingOf(penFoe))) return;

  const CHidingSpot *phsHeld = pen->en_phsReservedHidingSpot;
  const BOOL bOnLedge = pen->en_psState == LPS_ON_HIDING_SPOT && phsHeld != nullptr &&
                        phsHeld->hs_hstHidingSpotType == HST_LEDGE;
  ULONG aulRequests[3];
  // The height passed is relative: a foe's target point at y 5 and a puppet at y 2 give 3. The
  // array has room for three requests.
  const INDEX ctRequests =
    aiLaunchOntoFoeRequests(penFoe->GetTargetPoint(1).y - vOrigin.y, bOnLedge, aulRequests);
  const CLaunchTable *plt = aiGetLaunchTable(en_fLaunchVelocity);
  ULONG ulRequest = 0;
  Vector3f vVelocity(0, 0, 0);
  // The aiming hands back the request that worked along with its velocity; OnStep needs that
  // request to aim again. A missing table counts as no solution.
  if (plt == nullptr || !aiAimLaunchAtFoe(*plt, pen, penFoe, aulRequests, ctRequests, ulRequest, vVelocity)) {
    // Standing still without a way to the foe: better get away.
    if (LengthSquared(LbVelocityOf(pen)) <= LAUNCH_STILL_SPEED_SQ) {
      if (CBrainEntity *pbr = GetBrain()) pbr->SetAIState(IDENT(LAUNCH_STATE_RUN_AWAY));
    }
    return;
  }
  pen->DoLaunchOntoFoe(vVelocity);
  en_vDesiredVelocity = vVelocity;
  en_ulSelectedLaunchFlags = ulRequest;
  StartStepping(0);
  en_tmNextVelocityUpdate = prjGetCurrentTime() + simSecondsToTime(LAUNCH_REAIM_PERIOD);
  en_bCanPerformAction = TRUE;
}

void CGBALaunchOntoFoeBehaviorEntity::OnDelete(void) {
  if (IsStepping()) StopStepping();
  CBaseGenericBehaviorEntity::OnDelete();
}

// The order matters: the desired velocity is first aimed anew when due, then pulled down by
// gravity, and only then compared with the real one.
void CGBALaunchOntoFoeBehaviorEntity::OnStep(void) {
  CLeggedPuppetEntity *pen = dynamic_cast<CLeggedPuppetEntity *>(GetPuppet());
  CPuppetEntity *penFoe = pen != nullptr ? dynamic_cast<CPuppetEntity *>(pen->GetFoe()) : nullptr;
  // Without the foe in sight the flight goes on as it is.
  if (penFoe == nullptr || !pen->SeesFoe(LRP_LOOK)) {
    // Only the steering ends here; the behaviour itself goes on until the puppet's flight is over.
    StopStepping();
    return;
  }
  const Time tmNow = prjGetCurrentTime();
  const FLOAT fStep = prjGetTimeStep();
  const Vector3f vCurrent = LbVelocityOf(pen);
  if (tmNow >= en_tmNextVelocityUpdate) {
    en_tmNextVelocityUpdate = tmNow + simSecondsToTime(LAUNCH_REAIM_PERIOD);
    // Coming down, only the low falling arcs still fit.
    const ULONG ulRequest = vCurrent.y > 0.0f ? en_ulSelectedLaunchFlags : (ULONG)(LRF_FALLING | LRF_FALLING_LOW);
    const CLaunchTable *plt = aiGetLaunchTable(en_fLaunchVelocity);
    ULONG ulAimed = 0;
    Vector3f vAimed(0, 0, 0);
    // When the aiming fails, the former desired velocity stays and is still followed.
    if (plt != nullptr && aiAimLaunchAtFoe(*plt, pen, penFoe, &ulRequest, 1, ulAimed, vAimed)) {
      en_vDesiredVelocity = vAimed;
    }
  }
  // Between two aimings the desired velocity must fall as the puppet does, or the steering would
  // work against gravity.
  en_vDesiredVelocity.y -= fStep * aiLaunchGravity();
  // Two velocities within 0.01 of each other need no correction, and one near zero has no
  // direction to normalize.
  if (LengthSquared(en_vDesiredVelocity - vCurrent) <= 0.0001f || LengthSquared(vCurrent) <= 0.0001f) return;
  const Vector3f vU = Normalize(vCurrent), vW = Normalize(en_vDesiredVelocity);
  const FLOAT fCos = Dot(vU, vW);
  // Knocked off its arc: no longer steered.
  if (fCos < 0.9f) {
    // A cosine of 0.9 is an angle of about 26 degrees.
    StopStepping();
    return;
  }
  // A step of 0.05 s allows about 0.0175 radians, which is 1 degree.
  const FLOAT fTurn = fStep * LAUNCH_STEER_RATE;
  // Within this step's turn the desired velocity is taken whole, speed included; beyond it only
  // the direction turns and the present speed is kept.
  if (fCos >= std::cos(fTurn)) {
    pen->SetLinearVelocity(en_vDesiredVelocity.x, en_vDesiredVelocity.y, en_vDesiredVelocity.z);
    return;
  }
  // The axis runs from the wanted direction to the present one, so the negative angle turns
  // towards the wanted one. The two cannot be parallel here, as the case above has taken the small
  // angles.
  const Vector3f vAxis = Normalize(Cross(vW, vU));
  const Vector3f vTurned = mthAxisAngleToQuaternion(vAxis.x, vAxis.y, vAxis.z, -fTurn).Rotate(vCurrent);
  pen->SetLinearVelocity(vTurned.x, vTurned.y, vTurned.z);
}

void CGBALaunchOntoHidingSpotBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBALaunchOntoHidingSpotBehaviorProperties *pepLaunch =
    dynamic_cast<CGBALaunchOntoHidingSpotBehaviorProperties *>(pep);
  const BOOL bCanStart = en_bCanPerformAction && pepLaunch != nullptr;
  en_bCanPerformAction = FALSE;
  if (!bCanStart) return;
  const FLOAT fV = pepLaunch->ep_fLaunchVelocity;
  en_fLaunchVelocity = fV;
  CLeggedPuppetEntity *pen = aiLaunchablePuppet(GetPuppet());
  CBrainEntity *pbr = GetBrain();
  if (pen == nullptr || pbr == nullptr) return;
  CPuppetEntity *penFoe = dynamic_cast<CPuppetEntity *>(pen->GetFoe());
  const QuatVect qvPuppet = pen->GetPlacement();
  const BOOL bOnSpot = pen->en_psState == LPS_ON_HIDING_SPOT;
  if (bOnSpot) {
    const BOOL bWaiting = pbr->en_idState == IDENT(LAUNCH_STATE_WAIT_FOR_ATTACK);
    const CHidingSpot *phsHeld = pen->en_phsReservedHidingSpot;
    if (bWaiting && penFoe != nullptr && phsHeld != nullptr && phsHeld->hs_hstHidingSpotType == HST_COLUMN) {
      // Round a column only once the foe is on the puppet's side of it.
      const Vector3f vOut = qvPuppet.v - phsHeld->hs_qvAbsPlacement.v;
      const Vector3f vToFoe = penFoe->GetPlacement().v - qvPuppet.v;
      // Only x and z count, and the vectors are not normalized, so 0.9 is no cosine. With the
      // puppet 1 out from the column along x, a foe 5 farther out gives 5 and passes; one 5 back
      // gives -5 and refuses.
      if (vOut.x * vToFoe.x + vOut.z * vToFoe.z < 0.9f) return;
    }
    if (!bWaiting && !pen->SeesFoe(LRP_LOOK)) {
      pbr->SetAIState(IDENT(LAUNCH_STATE_WAIT_FOR_ATTACK));
      return;
    }
  }
  // A puppet on its feet jumps off the floor it stands on.
  if (!(pen->en_maMoveAbilities & MA_FLY) && pen->en_tmLastFloorTouch != prjGetCurrentTime()) return;
  CHidingSpot *phs = nullptr;
  Vector3f vVelocity(0, 0, 0);
  // On a spot the facing limit is left out, because the puppet can still turn before it launches.
  const ULONG ulFlags = bOnSpot ? HSSF_DIRECTION_FILTERS | HSSF_NEED_SOLUTION
                                : HSSF_DIRECTION_FILTERS | HSSF_WITHIN_FACING | HSSF_NEED_SOLUTION;
  // The distances grow with the launch speed: the default 30 gives 45 and 0.6.
  if (!FindHidingSpotForLaunch(pen, penFoe, fV, 1.5f * fV, 0.02f * fV, ulFlags, phs, vVelocity)) {
    if (bOnSpot) pbr->SetAIState(IDENT(LAUNCH_STATE_WAIT_FOR_ATTACK));
    return;
  }
  en_hhsDesiredHidingSpot = phs;
  en_vLaunchVelocity = vVelocity;
  pen->en_bLookAhead = FALSE;
  pen->SetLookTarget(nullptr);
  const Vector3f vToSpot = Normalize(phs->hs_qvAbsPlacement.v - qvPuppet.v);
  pen->SetDesiredLookDirEul(mthDirectionToAngles(vToSpot));
  // Off a spot the puppet first turns to the next one.
  if (bOnSpot && Dot(qvPuppet.q.Rotate(Vector3f(0.0f, 0.0f, -1.0f)), vToSpot) <= 0.866025f) {
    ScheduleThink(0.2f, &mdMethodThunk<&CGBALaunchOntoHidingSpotBehaviorEntity::StartLaunch>);
    en_bCanPerformAction = TRUE;
    return;
  }
  // Not yet the brain's behaviour: a launch that cannot start is a refusal.
  en_bCanPerformAction = Launch();
}

// Everything is checked again, since in the 0.2 s of a turn the puppet may die, or the spot may go
// or be reserved. Nothing is changed before the checks have passed.
BOOL CGBALaunchOntoHidingSpotBehaviorEntity::Launch(void) {
  CPuppetEntity *pen = GetPuppet();
  CHidingSpot *phs = en_hhsDesiredHidingSpot.Get();
  if (GetBrain() == nullptr || pen == nullptr || !(pen->en_pnfNetFlags & PNF_ALIVE) || phs == nullptr) return FALSE;
  if (phs->hs_penReservingPuppet.Get() != nullptr) return FALSE;
  pen->ReserveHidingSpot(phs);
  // The flight falls under gravity, whatever the puppet could do before.
  pen->en_maMoveAbilities &= ~(ULONG)MA_FLY;
  pen->DoLaunchOntoHidingSpot(en_vLaunchVelocity);
  return TRUE;
}

// The behaviour was already accepted, so a launch that fails now can't be refused; the brain is
// told that the action is over instead.
void CGBALaunchOntoHidingSpotBehaviorEntity::StartLaunch(void) {
  if (Launch()) return;
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
}
