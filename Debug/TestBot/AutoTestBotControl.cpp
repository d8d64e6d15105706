// The test bot's hands on the controls: each step it turns its top goal's
// wishes into what a player's input would give the brain: fire buttons,
// look angles turned at a limited speed, and a walk (or a jump onto a
// ledge in reach) in the puppet's heading frame. It also notes which target
// was under the view ray while a weapon fired.
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Debug/TestBot/AutoTestBotGoalsRoute.h"
#include "Debug/TestBot/AutoTestBotInternal.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

namespace {
const FLOAT _fAtbPi = 3.14159265f;
// Beyond this the bot climbs or jumps towards a goal point above it, if the
// goal point is within reach.
const FLOAT _fAtbJumpHeight = 1.5f;
const FLOAT _fAtbJumpReach = 4.2f;
// Farther than this from its goal point (and without a target) the bot
// first faces the goal point to within the tolerance, then walks.
const FLOAT _fAtbTurnBeforeWalkingDistance = 2.0f;
const FLOAT _fAtbTurnBeforeWalkingTolerance = 0.15707964f;
// The sniper zooms in until this share of the way from the largest to the
// smallest zoom.
const FLOAT _fAtbSniperZoomFactor = 0.35f;

const UBYTE _ubAtbPrimaryFire = 1;
const UBYTE _ubAtbSecondaryFire = 2;

// Wraps into (-pi, pi].
FLOAT AtbWrapAngle(FLOAT f) {
  FLOAT r = std::fmod(f + _fAtbPi, 2.0f * _fAtbPi);
  if (r <= 0.0f) r += 2.0f * _fAtbPi;
  return r - _fAtbPi;
}

// The look angles of a direction; false for a direction of no length (or
// not finite), which gives no look.
BOOL AtbControlAnglesOf(const Vector3f &vDirection, Vector3f &vAngles) {
  const FLOAT fLength = Length(vDirection);
  if (!(fLength > 1e-6f) || !std::isfinite(fLength)) return FALSE;
  vAngles = mthDirectionToAngles(vDirection * (1.0f / fLength));
  return TRUE;
}

// The point a target offers to be aimed at: a puppet's shoot-at point, else
// its position.
Vector3f AtbControlAimPointOf(SBaseEntity *pen) {
  if (CPuppetEntity *ppu = dynamic_cast<CPuppetEntity *>(pen)) return ppu->GetTargetPoint(1);
  return atbPositionOf(pen);
}

// The weapon the bot watches the zoom of: the right hand's, else the left's.
CBaseWeaponEntity *AtbControlFirstWeapon(CPlayerPuppetEntity *ppup) {
  CBaseWeaponEntity *penWeapon = ppup->GetHandWeapon(PH_RIGHT_HAND);
  return penWeapon != nullptr ? penWeapon : ppup->GetHandWeapon(PH_LEFT_HAND);
}

// The later fire time of the two held weapons that is set (at least 0).
Time AtbControlLastFireTime(CPlayerPuppetEntity *ppup) {
  Time tm = atbUnsetTime();
  for (PlayerHand ph : {PH_RIGHT_HAND, PH_LEFT_HAND}) {
    CBaseWeaponEntity *penWeapon = ppup->GetHandWeapon(ph);
    if (penWeapon == nullptr || penWeapon->en_tmLastFire.value < 0) continue;
    if (!atbIsSet(tm) || penWeapon->en_tmLastFire.value > tm.value) tm = penWeapon->en_tmLastFire;
  }
  return tm;
}
}  // namespace

FLOAT StepAngleTowards(FLOAT fAngle, FLOAT fTarget, FLOAT fStep) {
  FLOAT fDiff = AtbWrapAngle(fTarget - fAngle);
  const FLOAT fRatio = std::fabs(fDiff / _fAtbPi);
  if (fRatio > 0.7f) {
    fStep *= 3.0f;
  } else if (fRatio < 0.02f) {
    fStep *= 0.3f;
  }
  if (fDiff < -fStep) fDiff = -fStep;
  if (fDiff > fStep) fDiff = fStep;
  return AtbWrapAngle(fAngle + fDiff);
}

Vector3f CAutoTestBotEntity::TurnTowards(const Vector3f &vCurrent, const Vector3f &vWanted) {
  const FLOAT fStep = ATB_TURN_DEGREES_PER_SECOND * (_fAtbPi / 180.0f) * prjGetTimeStep();
  return Vector3f(StepAngleTowards(vCurrent.x, vWanted.x, fStep), StepAngleTowards(vCurrent.y, vWanted.y, fStep),
                  StepAngleTowards(vCurrent.z, vWanted.z, fStep));
}

UBYTE CAutoTestBotEntity::SniperZoomButtonEveryOtherStep(void) const {
  return (en_ubLastFireButtonStates & _ubAtbSecondaryFire) ? 0 : _ubAtbSecondaryFire;
}

void CAutoTestBotEntity::RegisterFire(CPlayerPuppetEntity *ppup, SBaseEntity *penAimed) {
  const Time tmFire = AtbControlLastFireTime(ppup);
  // A shot counts for the target only when it was under the view ray the
  // step before as well: the shot left while the bot aimed at it.
  const BOOL bShot = penAimed != nullptr && en_henLastAimedEntity.Get() == penAimed && atbIsSet(tmFire) &&
                     (!atbIsSet(en_tmLastRegisteredWeaponFireTime) ||
                      tmFire.value > en_tmLastRegisteredWeaponFireTime.value);
  en_henLastShotEntity = bShot ? penAimed : nullptr;
  en_henLastAimedEntity = penAimed;
  en_tmLastRegisteredWeaponFireTime = tmFire;
}

void CAutoTestBotEntity::Control(void) {
  CProfileScope psControl(IDENT("Move/Look/Firing"));
  CPlayerBrainEntity *pbr = GetBrain();
  CPlayerPuppetEntity *ppup = pbr != nullptr ? pbr->GetPuppet() : nullptr;
  if (ppup == nullptr || !ppup->TestFlag16()) return;
  CBaseGoalInfo *pgi = GetTopGoal();
  const Vector3f vLookNow = pbr->GetLookAngles();
  const Vector3f vEye = ppup->GetOriginPlacement(0).v;
  const Vector3f vPuppet = atbPositionOf(ppup);
  const BOOL b3D = ppup->MovesIn3D();
  Vector3f vLookWanted = vLookNow;
  UBYTE ubFire = 0;
  Vector3f vMove(0, 0, 0);

  CSniperWeaponEntity *penSniper = dynamic_cast<CSniperWeaponEntity *>(AtbControlFirstWeapon(ppup));

  // The target and the point to aim at.
  SBaseEntity *penTarget = nullptr;
  Vector3f vAim = atbUndefinedVector();
  if (pgi != nullptr && pgi->bgi_gkKind == ATBGK_ELIMINATE_TARGET) {
    penTarget = dynamic_cast<SBaseEntity *>(pgi->bgi_henGoalEntity.Get());
    if (penTarget != nullptr) {
      vAim = AtbControlAimPointOf(penTarget);
      en_vLookTarget = vAim;
    }
  } else if (en_ulMarkerFlags & ATBMF_SHOOT_USE_ENTITY) {
    // At its marker a use goal in shoot mode shoots the marker's use entity
    // with the colt.
    CUseEntityGoalInfo *pgiUse = dynamic_cast<CUseEntityGoalInfo *>(pgi);
    CAutoTestBotMarkerEntity *penMarker = pgiUse != nullptr ? pgiUse->GetMarker() : nullptr;
    if (penMarker != nullptr && !pgiUse->en_bMoveToMarker) {
      penTarget = penMarker->en_henUse.Get();
      vAim = en_vLookTarget;
      if (penTarget != nullptr && ppup->GetWeaponInRightHand() != WI_COLT) ppup->AutoTestBotSwitchToWeapon(WI_COLT);
    }
  }

  // Aiming and firing.
  BOOL bAimed = FALSE;
  if (penTarget != nullptr) {
    if (atbIsDefined(vAim)) AtbControlAnglesOf(vAim - vEye, vLookWanted);
    bAimed = pbr->en_bEntityHitWithViewRay && pbr->en_henEntityHitWithViewRay.Get() == penTarget;
    if (!bAimed) {
      ubFire = 0;
    } else if (penSniper != nullptr && penSniper->en_bZoomActive) {
      const FLOAT fZoomTo = penSniper->en_fMinFOVMultiplier +
                            (penSniper->en_fMaxFOVMultiplier - penSniper->en_fMinFOVMultiplier) * _fAtbSniperZoomFactor;
      ubFire = fZoomTo > penSniper->en_fZoomRatio ? _ubAtbSecondaryFire : _ubAtbPrimaryFire;
    } else if (penSniper != nullptr) {
      ubFire = SniperZoomButtonEveryOtherStep();
    } else {
      ubFire = _ubAtbPrimaryFire;
    }
  } else if (penSniper != nullptr && penSniper->en_bZoomActive) {
    // Nothing to shoot: out of the zoom again.
    ubFire = SniperZoomButtonEveryOtherStep();
  }

  // Walking, climbing and jumping towards the goal point. A point that is
  // not finite (a marker placed so by level content) leads nowhere.
  BOOL bTurnBeforeWalking = FALSE;
  if (atbIsDefined(en_vGoalPoint) && atbIsFinite(en_vGoalPoint)) {
    const Vector3f vToGoal = en_vGoalPoint - vPuppet;
    const FLOAT fHorizontal = std::sqrt(vToGoal.x * vToGoal.x + vToGoal.z * vToGoal.z);
    FLOAT fUp = vToGoal.y;
    if (!b3D && !(vToGoal.y >= _fAtbJumpHeight && fHorizontal <= _fAtbJumpReach)) fUp = 0.0f;
    if (atbIsDefined(en_vLookTarget)) {
      AtbControlAnglesOf(en_vLookTarget - vEye, vLookWanted);
    } else {
      AtbControlAnglesOf(vToGoal, vLookWanted);
      // Walking with nothing to look at: look level.
      if (!b3D) {
        vLookWanted.y = 0.0f;
        vLookWanted.z = 0.0f;
      }
    }
    const FLOAT fJump = !b3D && fUp > 0.0f ? 1.0f : 0.0f;
    if (fHorizontal < 0.01f) {
      vMove = Vector3f(0.0f, fJump, 0.0f);
    } else {
      vMove = Vector3f(vToGoal.x / fHorizontal, fJump, vToGoal.z / fHorizontal);
    }
    bTurnBeforeWalking = penTarget == nullptr && fHorizontal > _fAtbTurnBeforeWalkingDistance;
  }

  const Vector3f vLookNew = TurnTowards(vLookNow, vLookWanted);
  if (bTurnBeforeWalking && std::fabs(AtbWrapAngle(vLookWanted.x - vLookNew.x)) > _fAtbTurnBeforeWalkingTolerance) {
    vMove = Vector3f(0, 0, 0);
  }

  // Into the frame of the new heading: along its side, up and back axes.
  const Matrix33f mHeading = mthAnglesToMatrix(Vector3f(vLookNew.x, 0.0f, 0.0f));
  Vector3f vRelMove(Dot(vMove, mHeading.Column(0)), Dot(vMove, mHeading.Column(1)), Dot(vMove, mHeading.Column(2)));

  RegisterFire(ppup, bAimed ? penTarget : nullptr);

  const FLOAT fSpeed = pgi != nullptr ? pgi->GetSpeedMultiplier() : 1.0f;
  vRelMove.x *= fSpeed;
  vRelMove.z *= fSpeed;
  if (b3D) vRelMove.y *= fSpeed;

  pbr->ApplyActions(ubFire, vLookNew, vRelMove);
  en_ubLastFireButtonStates = ubFire;
}
