// The goals of fighting a target and of collecting an item, and the bot's
// factories for them.
#include "Debug/TestBot/AutoTestBotGoalsFight.h"
#include "Debug/TestBot/AutoTestBotGoalsRecovery.h"
#include "Debug/TestBot/AutoTestBotInternal.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

// ---- Eliminate target -----------------------------------------------------

CPuppetEntity *CEliminateTarget::GetLivingTarget(void) const {
  // An entity that is gone, one that is not a puppet and one without TestFlag16 all read as no
  // target, which completes the goal.
  CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(bgi_henGoalEntity.Get());
  return pen != nullptr && pen->TestFlag16() ? pen : nullptr;
}

BOOL CEliminateTarget::IsValid(void) {
  CPuppetEntity *penTarget = GetLivingTarget();
  if (penTarget == nullptr) return TRUE;
  const SLONG slHealth = penTarget->GetHealth();
  const Time tmNow = prjGetCurrentTime();
  // The unset time makes the first call start the clock whatever the health is. Any change
  // restarts it, healing included: with a drop from 100 to 80 at second 14, the goal stays valid
  // up to and including second 19 if nothing else changes.
  if (slHealth != bhi_slLastTargetHealth || !atbIsSet(bgi_tmLastTargetHealthChange)) {
    bhi_slLastTargetHealth = slHealth;
    bgi_tmLastTargetHealthChange = tmNow;
    return TRUE;
  }
  if (timToSeconds(tmNow - bgi_tmLastTargetHealthChange) <= ATB_TARGET_UNHURT_SECONDS) return TRUE;
  // The next fight tries the other way round.
  if (bgi_penBot != nullptr) bgi_penBot->en_acsdLastBadCircleStrafeDirection = bgi_acsdCircleStrafeDirection;
  return FALSE;
}

BOOL CEliminateTarget::IsCompleted(void) { return GetLivingTarget() == nullptr; }

BOOL CEliminateTarget::IsSeenByTarget(CPuppetEntity *penTarget, const Vector3f &vFrom, const Vector3f &vPoint) const {
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = penTarget;
  const IDENT idSight("character_sees_character");
  lrq.TestPoints(vFrom, vPoint, idSight, idSight);
  // No hull hit means a free line. A hull that belongs to no entity blocks the view; the owner's
  // own hull does not.
  if (lrq.lrq_phlHitHull.IsNull()) return TRUE;
  CBaseEntity *penHit = lrq.lrq_henHitEntity.Get();
  return penHit != nullptr && penHit == GetOwner();
}

void CEliminateTarget::Update(void) {
  CPuppetEntity *penTarget = GetLivingTarget();
  CPuppetEntity *penOwner = GetOwner();
  // The room to each side is measured on the navigation mesh, so there is no strafing without it.
  // Clearing the direction makes a later update choose afresh.
  if (penTarget == nullptr || penOwner == nullptr || !UsesNavigation()) {
    bgi_vNextGoalPoint = atbUndefinedVector();
    bgi_acsdCircleStrafeDirection = ACSD_NONE;
    return;
  }
  // Takes over what the last failed fight left with the bot: after a bad right this one starts
  // left. The note is cleared once read, so it sways one fight only. With no note the direction
  // stays ACSD_NONE and the room decides further down.
  if (bgi_acsdCircleStrafeDirection == ACSD_NONE && bgi_penBot != nullptr) {
    const ATBCircleStrafeDirection acsdBad = bgi_penBot->en_acsdLastBadCircleStrafeDirection;
    bgi_acsdCircleStrafeDirection = acsdBad == ACSD_RIGHT ? ACSD_LEFT : acsdBad == ACSD_LEFT ? ACSD_RIGHT : ACSD_NONE;
    bgi_penBot->en_acsdLastBadCircleStrafeDirection = ACSD_NONE;
  }
  const Vector3f vOwner = atbPositionOf(penOwner);
  const Vector3f vToTarget = atbPositionOf(penTarget) - vOwner;
  // The chosen direction is kept here, so the circling goes on the same way when the target moves
  // off again.
  if (Length(vToTarget) < ATB_STRAFE_STAND_DISTANCE) {
    bgi_vNextGoalPoint = atbUndefinedVector();
    return;
  }
  // Sideways to the line towards the target; a target straight above or
  // below leaves any side.
  Vector3f vSide = Cross(vToTarget, Vector3f(0, 1, 0));
  vSide = LengthSquared(vSide) <= 1e-6f ? Vector3f(1, 0, 0) : Normalize(vSide);
  FLOAT fRight = atbGoalFreeDistance(vOwner, vSide, penOwner);
  FLOAT fLeft = atbGoalFreeDistance(vOwner, -vSide, penOwner);
  // One side needs at least 1.0 of room to strafe at all. With 0.7 right and 3 left the fight goes
  // on, and the right side stays a candidate too.
  if (fRight < 1.0f && fLeft < 1.0f) {
    bgi_acsdCircleStrafeDirection = ACSD_NONE;
    bgi_vNextGoalPoint = atbUndefinedVector();
    return;
  }
  // A side the target cannot see into is no use for the fight.
  const Vector3f vEye = atbGoalEye(penOwner);
  const Vector3f vAim = penTarget->GetTargetPoint(1);
  // The sides are tested only while the target sees the owner's eye. When it does not, neither
  // side is ruled out, as a step may bring the two into view again.
  if (IsSeenByTarget(penTarget, vAim, vEye)) {
    // The eye is tried at most 1.0 to the side, and no farther than the room allows: 0.7 of room
    // tests at 0.7, 4 of room at 1.0. A side that fails gets zero room and so drops out of the
    // choice below.
    if (fRight > 0.5f && !IsSeenByTarget(penTarget, vAim, vEye + vSide * std::min(fRight, 1.0f))) fRight = 0.0f;
    if (fLeft > 0.5f && !IsSeenByTarget(penTarget, vAim, vEye - vSide * std::min(fLeft, 1.0f))) fLeft = 0.0f;
  }
  // Needed again because the sight tests may have zeroed a side. The lower limit lets a side with
  // 0.7 of room serve when the wider one is hidden.
  if (fRight < 0.5f && fLeft < 0.5f) {
    bgi_acsdCircleStrafeDirection = ACSD_NONE;
    bgi_vNextGoalPoint = atbUndefinedVector();
    return;
  }
  // A direction once chosen holds while its side has 0.5 of room, so the bot does not swing to and
  // fro as the room changes. When it has to turn, the other side is known to have enough, since
  // both being short has already returned. With equal room the first choice is left.
  switch (bgi_acsdCircleStrafeDirection) {
    case ACSD_NONE: bgi_acsdCircleStrafeDirection = fRight > fLeft ? ACSD_RIGHT : ACSD_LEFT; break;
    case ACSD_RIGHT:
      if (fRight < 0.5f) bgi_acsdCircleStrafeDirection = ACSD_LEFT;
      break;
    case ACSD_LEFT:
      if (fLeft < 0.5f) bgi_acsdCircleStrafeDirection = ACSD_RIGHT;
      break;
  }
  // Measured from where the owner stands now, with the side taken anew on each update, so the
  // sideways steps bend into a circle around the target.
  bgi_vNextGoalPoint = bgi_acsdCircleStrafeDirection == ACSD_RIGHT ? vOwner + vSide * ATB_STRAFE_STEP
                                                                   : vOwner - vSide * ATB_STRAFE_STEP;
}

// ---- Collect item ---------------------------------------------------------

Vector3f CCollectItem::GetGoalPosition(void) {
  // Read from the entity on each call, so the walk follows an item that moves. The position stored
  // by InitGoal serves only the timeout message for an item that is gone.
  CEntity *penItem = bgi_henGoalEntity.Get();
  if (penItem == nullptr) return atbUndefinedVector();
  // Level content may put an item nowhere: no point to walk to.
  const Vector3f v = atbPositionOf(penItem);
  return atbIsFinite(v) ? v : atbUndefinedVector();
}

BOOL CCollectItem::IsValid(void) {
  if (!CBaseGoalInfo::IsValid()) return FALSE;
  // With no deadline set yet the goal is valid, and the moment of the deadline itself still counts
  // as in time.
  if (!atbIsSet(bgi_tmBecomesInvalid) || prjGetCurrentTime() <= bgi_tmBecomesInvalid) return TRUE;
  CEntity *penItem = bgi_henGoalEntity.Get();
  conInfo("Auto test bot couldn't pick up item at location %1!\n",
          CString::FromWorldLocation(penItem != nullptr ? atbPositionOf(penItem) : bgi_vGoalPos));
  return FALSE;
}

namespace {
// The item's pick as a touch decides it: shown to the player's slot, and
// wanted by the player (or everything taken in a deathmatch).
BOOL AtbCollectCanPickNow(CBaseItemEntity *penItem, CPlayerPuppetEntity *ppup) {
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  if (pbr == nullptr || !penItem->IsVisibleToPlayer(pbr->en_iPlayer)) return FALSE;
  // In a deathmatch the player's need is not asked unless en_bPickItemsOnlyWhenNeeded is set;
  // otherwise CanBePickedBy decides.
  return (prjIsDeathmatch() && !ppup->en_bPickItemsOnlyWhenNeeded) || penItem->CanBePickedBy(ppup);
}
}  // namespace

BOOL CCollectItem::IsCompleted(void) {
  CBaseItemEntity *penItem = dynamic_cast<CBaseItemEntity *>(bgi_henGoalEntity.Get());
  CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(GetOwner());
  // Anything else than an item the owner's player may pick is done with.
  return penItem == nullptr || ppup == nullptr || !AtbCollectCanPickNow(penItem, ppup);
}

void CCollectItem::Update(void) {
  // Runs first because SetTimeout measures the path that this update may have just found.
  CBaseGoalInfo::Update();
  // Set once only: a longer path found later does not extend the time.
  if (bgi_henGoalEntity.Get() != nullptr && !atbIsSet(bgi_tmBecomesInvalid)) SetTimeout();
}

void CCollectItem::Resume(void) {
  CBaseGoalInfo::Resume();
  // Time spent under other goals is not charged to the item; the next update sets a new deadline.
  bgi_tmBecomesInvalid = atbUnsetTime();
}

void CCollectItem::SetTimeout(void) {
  CEntity *penItem = bgi_henGoalEntity.Get();
  FLOAT fWay = 0.0f;
  // A path of 40 gives 40 * 0.25 + 5 = 15 seconds. No path means that the straight distance has to
  // do.
  if (bgi_ptpfPathFinder != nullptr) fWay = bgi_ptpfPathFinder->GetPathLength();
  else if (penItem != nullptr) fWay = DistanceFromOwner(atbPositionOf(penItem));
  // No owner to measure from: the least time.
  if (!std::isfinite(fWay) || fWay >= 3.0e38f) fWay = 0.0f;
  bgi_tmBecomesInvalid = atbGoalTimeIn(fWay * ATB_COLLECT_SECONDS_PER_METRE + ATB_COLLECT_BASE_SECONDS);
}

CString CCollectItem::GetDescription(void) {
  if (!atbIsSet(bgi_tmBecomesInvalid)) return "Collect item";
  char achSeconds[32];
  // The number is rounded to one decimal here, as the format below only puts finished strings into
  // its numbered places. It turns negative once the deadline has passed.
  std::snprintf(achSeconds, sizeof(achSeconds), "%.1f",
                (DOUBLE)timToSeconds(bgi_tmBecomesInvalid - prjGetCurrentTime()));
  return CString::PrintF("Collect item (%1 s remaining)", CString(achSeconds));
}

// ---- Factories ------------------------------------------------------------

CBaseGoalInfo *CAutoTestBotEntity::NewEliminateTarget(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  // The position copied on creation is not what the fight uses: Update reads the target's place
  // through the handle.
  return atbNewGoal<CEliminateTarget>(this, penOwner, penGoal);
}

CBaseGoalInfo *CAutoTestBotEntity::NewCollectItem(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return atbNewGoal<CCollectItem>(this, penOwner, penGoal);
}

// ---- Reflection -----------------------------------------------------------

CDataType *CEliminateTarget::mdGetDataType(void) const { return mdTypeOf<CEliminateTarget>(); }
CDataType *CCollectItem::mdGetDataType(void) const { return mdTypeOf<CCollectItem>(); }

namespace {
// The field types are written as text, so they must be kept in step with the declarations in the
// header.
constexpr SDeclMember _admAtbEliminateTarget[] = {
  MD_MEMBER(CEliminateTarget, bhi_slLastTargetHealth, "SLONG").Alias("4"),
  MD_MEMBER(CEliminateTarget, bgi_tmLastTargetHealthChange, "Time").Alias("5"),
  MD_MEMBER(CEliminateTarget, bgi_acsdCircleStrafeDirection, "ATBCircleStrafeDirection").Alias("6"),
};
constexpr SDeclMember _admAtbCollectItem[] = {
  MD_MEMBER(CCollectItem, bgi_tmBecomesInvalid, "Time").Alias("1"),
};
constexpr SDeclRecord _adrAtbFightGoals[] = {
  mdStruct<CEliminateTarget>("CEliminateTarget").Base("CBaseGoalInfo").Members(_admAtbEliminateTarget),
  mdStruct<CCollectItem>("CCollectItem").Base("CBaseGoalInfo").Members(_admAtbCollectItem),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Debug/TestBot/AutoTestBotGoalsFight", _adrAtbFightGoals);
