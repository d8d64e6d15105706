// The desired tempo and look of a puppet: the setters the brains call, and
// the per-step computation that walks it to a goal point, brakes on it and
// turns it to the goal's heading.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Movement/MovementTime.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>

namespace {

// The tempo with its vertical part dropped, for puppets that stay on the ground.
Vector3f TempoFlattened(Vector3f v, BOOL b3D) {
  if (!b3D) v.y = 0.0f;
  return v;
}

// Within this of the goal heading the puppet stops rotating on it (1 degree).
constexpr FLOAT MOV_GOAL_HEADING_TOLERANCE = 0.017453294f;

}  // namespace

// Euler angles here are in radians, with the heading in x and the pitch in y.
Vector3f CPuppetEntity::GetLookDirEul(void) { return mthQuaternionToAngles(GetPlacement().q); }

void CPuppetEntity::SetLookTarget(CEntity *penTarget) { en_henLookTarget = penTarget; }

// A zero limit means no limit on that axis: the 3D scaling of the goal tempo skips it rather than
// divide by it.
Vector3f CPuppetEntity::GetMaxLocalSpeeds(void) { return Vector3f(0, 0, 0); }
// With infinite deceleration both braking distance and braking time come out as 0, so the floor of
// a tenth of a second of travel alone decides where braking starts.
FLOAT CPuppetEntity::GetMaxDeceleration(void) { return MTH_INFINITY; }
FLOAT CPuppetEntity::GetMaxAcceleration(void) { return MTH_INFINITY; }
BOOL CPuppetEntity::MovesIn3D(void) { return FALSE; }
BOOL CPuppetEntity::RotatesOnGoalPoint(void) { return FALSE; }

Vector3f CPuppetEntity::GetFrontDir(void) {
  Vector3f vFront = GetPlacement().q.Rotate(Vector3f(0, 0, -1));
  vFront.y = 0.0f;
  return Normalize(vFront);
}

Vector3f CPuppetEntity::GetDesiredLookDirEul(void) { return en_vDesiredLookDirEul; }
Vector3f CPuppetEntity::GetGunFrontDir(void) { return GetFrontDir(); }

// Leaves goal-point mode, so a walk in progress is dropped without its arrival being reported.
void CPuppetEntity::SetDesiredTempo(const Vector3f &vTempo) {
  en_vDesiredTempoAbs = vTempo;
  en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
}

// Adds the offset to whatever pitch is stored, so it must follow a fresh assignment of the angles;
// a second call on the same angles would add the offset twice.
void CPuppetEntity::WrapDesiredPitch(void) {
  en_vDesiredLookDirEul.y = mthWrapAngle(en_vDesiredLookDirEul.y + en_fPitchAddedToDesiredLookDirEul);
}

void CPuppetEntity::SetDesiredLookDirEul(const Vector3f &vAngles) {
  // Brains repeat the same angles every step; tiny changes would only jitter.
  if (LengthSquared(vAngles - en_vDesiredLookDirEul) > 1e-8f) en_vDesiredLookDirEul = vAngles;
  WrapDesiredPitch();
}

void CPuppetEntity::SetDesiredTempoAndLookDir(const Vector3f &vTempo, const Vector3f &vAngles) {
  SetDesiredTempo(vTempo);
  SetDesiredLookDirEul(vAngles);
  en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
}

// Clears only the move type and the tempo. The goal point, its flags and the desired look stay as
// they were.
void CPuppetEntity::StopMoving(void) {
  en_mtMoveType = MT_NONE;
  en_vDesiredTempoAbs = Vector3f(0, 0, 0);
}

void CPuppetEntity::SetDesiredLookDirFromDirection(const Vector3f &vDirection) {
  en_vDesiredLookDirEul = mthDirectionToAngles(vDirection);
  WrapDesiredPitch();
}

// The look is settled by overwriting, so the order of the blocks is their priority: goal
// direction, then look target, then looking ahead, and forced angles last.
void CPuppetEntity::CalculateDesiredTempoAndLookDir(void) {
  // A look forced by the goal rotation lasts one step and is set again below while the turn goes
  // on; one forced by the user persists.
  if (!en_bUserForcedDesiredLookDir) en_bForceDesiredLookDir = FALSE;

  if (GetMechanism() != nullptr && en_mtMoveType == MT_GOAL_POINT && !en_bGoalPointReached) {
    const BOOL b3D = MovesIn3D();
    const Time tmNow = prjGetCurrentTime();
    Vector3f vVelocity;
    GetLinearVelocity(vVelocity);
    vVelocity = TempoFlattened(vVelocity, b3D);
    const FLOAT fSpeed = Length(vVelocity);
    const Vector3f vPos = GetPlacement().v;
    const FLOAT fDist = Length(TempoFlattened(en_vGoalPoint - vPos, b3D));

    BOOL bHeadForGoal = TRUE;
    if (en_bPatrollingMarkers) {
      if (tmNow >= en_tmNextGoalPointReachCheck) {
        // The next check counts from the scheduled moment, not from now, so the checks keep their
        // rhythm when a step falls late.
        en_tmNextGoalPointReachCheck += Time{MOV_QUARTER_SECOND_TICKS};
        // Arrived when the goal is within half a second of travel.
        if (fDist <= 0.5f * fSpeed) {
          en_bGoalPointReached = TRUE;
          OnGoalPointReached();
          // The flag is raised before the hook because a brain that sets a new goal from it clears
          // the flag again through SetGoalPoint; the puppet then heads for the new goal in this
          // same step.
          bHeadForGoal = !en_bGoalPointReached;
        }
      }
    } else if (en_bPassThroughGoalPoint) {
      const Vector3f vA = TempoFlattened(en_vGoalPoint - en_vPosWhenGPIsSet, b3D);
      const Vector3f vB = TempoFlattened(vPos - en_vPosWhenGPIsSet, b3D);
      const FLOAT fStepDist = fSpeed * prjGetTimeStep();
      const FLOAT fA = Length(vA), fB = Length(vB), fAB = Dot(vA, vB);
      // Measured from where the goal was set: the puppet has passed once its distance from there,
      // plus one step's travel, exceeds the goal's, within 10 degrees of the goal's direction.
      // With a goal 10 m off, 5 m/s and a 0.05 s step, that is beyond 9.75 m. The positive dot
      // product also rules out zero lengths before the division.
      if (fA < fB + fStepDist && fAB > 0.0f && fAB / (fB * fA) > std::cos(10.0f * MTH_PI / 180.0f)) {
        en_bGoalPointReached = TRUE;
        OnGoalPointReached();
        bHeadForGoal = !en_bGoalPointReached;
      }
    } else {
      FLOAT fDecel = GetMaxDeceleration();
      // No deceleration would brake forever; count it as stopping at once.
      if (!(fDecel > 0.0f)) fDecel = MTH_INFINITY;
      // Braking distance v²/2a, but at least a tenth of a second of travel. At 4 m/s with a
      // deceleration of 8 it is 16/16 = 1 m, above the floor of 0.4 m.
      const FLOAT fStopDist = mthMaxF(fSpeed * fSpeed / (2.0f * fDecel), 0.1f * fSpeed);
      if (!en_bBrakingToStopOnGP) {
        if (fStopDist > fDist) {
          StopMoving();
          // StopMoving has just set MT_NONE; without restoring the goal mode this block would be
          // skipped from the next step on and the arrival never reported.
          en_mtMoveType = MT_GOAL_POINT;
          en_tmStartedBraking = tmNow;
          en_bBrakingToStopOnGP = TRUE;
          bHeadForGoal = FALSE;
        }
      } else {
        bHeadForGoal = FALSE;
        // The speed is the current one, so the time to wait shrinks as the puppet slows down.
        if (timToSeconds(tmNow - en_tmStartedBraking) > fSpeed / fDecel) {
          BOOL bFinish = TRUE;
          if (en_bShouldRotateOnGP && RotatesOnGoalPoint()) {
            const FLOAT fOff = mthWrapAngle(GetLookDirEul().x - en_vGoalPointRotationEul.x);
            if (std::fabs(fOff) >= MOV_GOAL_HEADING_TOLERANCE) {
              if (!en_bUserForcedDesiredLookDir) {
                en_vForcedDesiredLookDirEul = en_vGoalPointRotationEul;
                en_bForceDesiredLookDir = TRUE;
              }
              en_bLookAhead = TRUE;
              // Lets CalculateMovingAndRotatingRatios past its early return for braking puppets;
              // without it the puppet would stand still and never reach the heading.
              en_bRotatingOnGP = TRUE;
              bFinish = FALSE;
            } else {
              en_bLookAhead = FALSE;
              en_bRotatingOnGP = FALSE;
            }
          }
          if (bFinish) {
            en_bGoalPointReached = TRUE;
            en_bBrakingToStopOnGP = FALSE;
            en_bRotatingOnGP = FALSE;
            // All state is settled before the hook runs, so a goal the brain sets there is not
            // wiped by StopMoving. The walk to it begins with the next step.
            StopMoving();
            OnGoalPointReached();
          }
        }
      }
    }

    if (bHeadForGoal) {
      Vector3f vTempo = TempoFlattened(en_vGoalPoint - vPos, b3D);
      // A goal straight above a ground puppet gives no direction to look in.
      if (Length(vTempo) > 1.2e-7f) {
        vTempo = Normalize(vTempo);
        SetDesiredLookDirFromDirection(vTempo);
      }
      en_vDesiredTempoAbs = vTempo;

      const Vector3f vLook = GetLookDirEul();
      const Vector3f vFront = mthAnglesToDirection(vLook);
      // A standing puppet counts as moving forward.
      en_bMovingForward = Dot(vVelocity, vFront) >= 0.0f;

      const CPuppetParams *ppp = en_pppPuppetParams.Get();
      if (!(en_maMoveAbilities & MA_CANSTRAFEH) && ppp != nullptr && ppp->pp_maMovingAbilities.ma_bUseSteeringRadius) {
        SteerTowardsGoalPoint();
      }

      if (b3D && Dot(en_vGoalPoint - vPos, vFront) > 0.0f && en_bMovingForward) {
        const Vector3f vLimits = GetMaxLocalSpeeds();
        const Quaternion qLook = mthAnglesToQuaternion(vLook);
        // Into the puppet's own frame, where the speed limits apply per axis. Dividing by them
        // gives the slower axis the larger share, which keeps the course: 0.6 up and 0.8 ahead
        // with limits 2 and 8 become 0.3 and 0.1, and driven at those limits they again climb 0.6
        // for 0.8 ahead.
        Vector3f vT = qLook.Conjugate().Rotate(en_vDesiredTempoAbs);
        if (en_maMoveAbilities & MA_CANSTRAFEH) {
          if (vLimits.x != 0.0f) vT.x /= std::fabs(vLimits.x);
          if (vLimits.y != 0.0f) vT.y /= std::fabs(vLimits.y);
          if (vLimits.z != 0.0f) vT.z /= std::fabs(vLimits.z);
        } else {
          if (vLimits.y != 0.0f) vT.y /= std::fabs(vLimits.y);
          if (vLimits.z != 0.0f) {
            const FLOAT fScale = std::sqrt(vT.x * vT.x + vT.z * vT.z) / std::fabs(vLimits.z);
            vT.x *= fScale;
            vT.z *= fScale;
          }
        }
        en_vDesiredTempoAbs = qLook.Rotate(Normalize(vT));
      }
    }
  }

  if (CEntity *penTarget = en_henLookTarget.Get()) {
    const Vector3f vEyes = GetViewPlacement().v;
    // A puppet is looked at where others look at it, anything else at its placement.
    const BOOL bPuppet = mdIsDerivedFrom(penTarget->mdGetDataType(), mdTypeOf<CPuppetEntity>());
    const Vector3f vTarget = bPuppet ? static_cast<CPuppetEntity *>(penTarget)->GetLOSTargetPoint(LRP_LOOK)
                                     : penTarget->GetPlacement().v;
    SetDesiredLookDirFromDirection(Normalize(vTarget - vEyes));
  }

  if (en_bLookAhead && en_bLookAheadAllowed) {
    // A tempo this small has no usable direction, so the puppet keeps its present look.
    if (Length(en_vDesiredTempoAbs) <= 0.01f) {
      en_vDesiredLookDirEul = GetLookDirEul();
      WrapDesiredPitch();
    } else {
      SetDesiredLookDirFromDirection(Normalize(en_vDesiredTempoAbs));
    }
  }

  // Last, so that forced angles win over the look target and looking ahead.
  if (en_bForceDesiredLookDir) {
    en_vDesiredLookDirEul = en_vForcedDesiredLookDirEul;
    WrapDesiredPitch();
  }
}
