// The route's goals: following the marker chain, waiting on a marker,
// using or shooting the entity a marker names, and teleporting; with the
// bot's factories of the first three.
#include "Debug/TestBot/AutoTestBotGoalsRoute.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Debug/TestBot/AutoTestBotInternal.h"
#include <algorithm>
#include <cstdio>

namespace {
// The squared distance from the owner as the reached tests take it: the
// height left out unless the owner moves in three dimensions.
FLOAT AtbgrReachDistance2(CPuppetEntity *penOwner, const Vector3f &v) {
  // A marker 5 m above a walking owner and 0.6 m and 0.7 m off along x and z gives 0.36 + 0.49 =
  // 0.85, which the 1 m tests take as reached. An owner that moves in three dimensions keeps the 5
  // m and gets 25.85. The result is squared, so a caller has to compare it with a squared limit;
  // 1.0 is its own square.
  Vector3f vDiff = v - atbPositionOf(penOwner);
  if (!penOwner->MovesIn3D()) vDiff.y = 0.0f;
  return LengthSquared(vDiff);
}

FLOAT AtbgrSecondsSince(const Time &tm) { return timToSeconds(prjGetCurrentTime() - tm); }
}  // namespace

// ---- Follow path markers --------------------------------------------------

CAutoTestBotMarkerEntity *CFollowPathMarkers::GetMarker(void) const { return atbAsMarker(bgi_henGoalEntity.Get()); }

// The position is read from the marker at each call, so a marker that moves is followed. Without a
// marker the result is the undefined vector, not the origin.
Vector3f CFollowPathMarkers::GetGoalPosition(void) {
  CAutoTestBotMarkerEntity *penMarker = GetMarker();
  return penMarker != nullptr ? atbPositionOf(penMarker) : atbUndefinedVector();
}

// Done once the handle no longer gives a test bot marker: at the end of the chain, at a plain path
// marker, or when the marker entity is gone.
BOOL CFollowPathMarkers::IsCompleted(void) { return GetMarker() == nullptr; }

BOOL CFollowPathMarkers::IsMarkerReached(CAutoTestBotMarkerEntity *penMarker) {
  // The one second counts from en_tmStarted, which Update sets only after this test has failed
  // once. A marker therefore cannot be abandoned in its first update, and the unset time is never
  // taken for a real one.
  if ((penMarker->en_ulMarkerFlags & ATBMF_ABANDON_AFTER_1_SECOND) && atbIsSet(en_tmStarted) &&
      AtbgrSecondsSince(en_tmStarted) > 1.0f) {
    return TRUE;
  }
  CPuppetEntity *penOwner = GetOwner();
  return penOwner != nullptr && AtbgrReachDistance2(penOwner, atbPositionOf(penMarker)) <= 1.0f;
}

// Handles at most one marker an update: it publishes the marker and its flags to the bot, tests
// for arrival, then either walks on or pushes the marker's goals and moves its own handle to the
// next marker.
void CFollowPathMarkers::Update(void) {
  // The end of the chain leaves no marker to walk to: the goal is done.
  if (bgi_henGoalEntity.GetValue() == 0) return;
  CAutoTestBotMarkerEntity *penMarker = GetMarker();
  // A handle that holds a value but gives no marker is not the regular end of the chain, so it
  // goes through the check, while the empty handle above returns quietly.
  if (CODEGUARD_CHECK(penMarker == nullptr || bgi_penBot == nullptr)) return;
  CAutoTestBotEntity *penBot = bgi_penBot;
  // The bot keeps its own copy of the flags, so it has to be renewed whenever the current marker
  // changes; otherwise the bot would go on ignoring enemies or items as the previous marker asked.
  penBot->en_ulMarkerFlags = penMarker->en_ulMarkerFlags;
  penBot->SetCurrentMarker(penMarker);
  BOOL bReached;
  if (penMarker->en_ulMarkerFlags & ATBMF_TELEPORT_TO_MARKER) {
    // A refused teleport still counts: the route must go on.
    atbTeleportTo(GetOwner(), penMarker);
    bReached = TRUE;
  } else {
    bReached = IsMarkerReached(penMarker);
  }
  penBot->en_bCurrentMarkerReached = bReached;
  if (!bReached) {
    // The clock starts with the first update that walks to this marker and is left alone after
    // that, or the one second would never run out.
    if (!atbIsSet(en_tmStarted)) en_tmStarted = prjGetCurrentTime();
    CBaseGoalInfo::Update();
    return;
  }
  // Pushed in this order the wait is on top: the bot waits, then uses.
  CPuppetEntity *penOwner = GetOwner();
  // The count before pushing is compared with the count afterwards to learn whether this marker
  // gave the bot anything to do.
  const INDEX ctGoals = penBot->en_cbgiGoalInfoStack.Count();
  // Both goals get the marker as their goal entity, not the entity to use: they read the wait
  // time, the use entity and the flags from it.
  if (penMarker->en_henUse.Get() != nullptr) penBot->PushGoal(penBot->NewUseEntityGoal(penOwner, penMarker));
  if (penMarker->GetWaitTime() > 0.0f) penBot->PushGoal(penBot->NewWaitGoal(penOwner, penMarker));
  CAutoTestBotMarkerEntity *penNext = penMarker->GetNextBotMarker();
  // The own handle moves on even when goals were pushed. They lie above this goal and hold the old
  // marker themselves, so this goal is already set for the next one when it is on top again.
  bgi_henGoalEntity = penNext;
  bgi_vGoalPos = penNext != nullptr ? atbPositionOf(penNext) : atbUndefinedVector();
  if (penBot->en_cbgiGoalInfoStack.Count() == ctGoals) {
    // Nothing to do here: on to the next marker at once. With goals pushed
    // the next update of this goal does it, after them.
    penBot->SetCurrentMarker(penNext);
    penBot->en_bCurrentMarkerReached = FALSE;
    if (penNext != nullptr) penBot->en_ulMarkerFlags = penNext->en_ulMarkerFlags;
  }
  // Cleared so that the next marker gets a full second of its own; the old start time would let an
  // abandoning marker count as reached at once.
  en_tmStarted = atbUnsetTime();
  Reset();
}

// ---- Wait -------------------------------------------------------------------

CAutoTestBotMarkerEntity *CWaitGoalInfo::GetMarker(void) const { return atbAsMarker(bgi_henGoalEntity.Get()); }

Vector3f CWaitGoalInfo::GetGoalPosition(void) {
  CAutoTestBotMarkerEntity *penMarker = GetMarker();
  return penMarker != nullptr ? atbPositionOf(penMarker) : atbUndefinedVector();
}

BOOL CWaitGoalInfo::IsAtMarker(void) const {
  CAutoTestBotMarkerEntity *penMarker = GetMarker();
  CPuppetEntity *penOwner = GetOwner();
  return penMarker != nullptr && penOwner != nullptr &&
         AtbgrReachDistance2(penOwner, atbPositionOf(penMarker)) <= 1.0f;
}

// The wait has to be unbroken: an owner pushed more than 1 m off the marker loses the time waited
// so far and starts again on its return. While it stays, the arrival time is set once and kept.
void CWaitGoalInfo::Update(void) {
  CBaseGoalInfo::Update();
  if (!IsAtMarker()) {
    bgi_tmTimeGoalReached = atbUnsetTime();
  } else if (!atbIsSet(bgi_tmTimeGoalReached)) {
    bgi_tmTimeGoalReached = prjGetCurrentTime();
  }
}

BOOL CWaitGoalInfo::IsCompleted(void) {
  CAutoTestBotMarkerEntity *penMarker = GetMarker();
  // A marker that has gone or has no wait ends the goal at once, so the bot cannot be held by a
  // marker that no longer exists.
  if (penMarker == nullptr || penMarker->GetWaitTime() <= 0.0f) return TRUE;
  return atbIsSet(bgi_tmTimeGoalReached) && AtbgrSecondsSince(bgi_tmTimeGoalReached) > penMarker->GetWaitTime();
}

void CWaitGoalInfo::Resume(void) {
  Reset();
  // An interrupted wait starts over: the time spent under another goal does not count, even if the
  // owner never left the marker.
  bgi_tmTimeGoalReached = atbUnsetTime();
}

Vector3f CWaitGoalInfo::GetNextGoalPoint(void) {
  // Standing still while the time runs.
  if (IsAtMarker()) return atbUndefinedVector();
  return CBaseGoalInfo::GetNextGoalPoint();
}

// With a wait of 3 s and an arrival 1.2 s ago this gives "1.8"; before the arrival it shows the
// whole 3.0. The lower limit of 0 keeps a wait that has just run over from showing a negative
// time.
CString CWaitGoalInfo::GetDescription(void) {
  CAutoTestBotMarkerEntity *penMarker = GetMarker();
  const FLOAT fWait = penMarker != nullptr ? penMarker->GetWaitTime() : 0.0f;
  const FLOAT fLeft =
    atbIsSet(bgi_tmTimeGoalReached) ? std::max(fWait - AtbgrSecondsSince(bgi_tmTimeGoalReached), 0.0f) : fWait;
  char achLeft[32];
  std::snprintf(achLeft, sizeof(achLeft), "%.1f", (DOUBLE)fLeft);
  return CString::PrintF("Waiting (%1 s remaining)", CString(achLeft));
}

// ---- Use entity -------------------------------------------------------------

CAutoTestBotMarkerEntity *CUseEntityGoalInfo::GetMarker(void) const { return atbAsMarker(bgi_henGoalEntity.Get()); }

// Ten failed tries end the goal as well, so an entity that refuses to be used cannot hold up the
// route.
BOOL CUseEntityGoalInfo::IsCompleted(void) { return en_bDone || en_ctUseTries >= 10; }

void CUseEntityGoalInfo::Resume(void) {
  Reset();
  // The owner may have been led away by the goal above, so it walks to the marker again before
  // using. The failed tries are kept and still count towards the ten.
  en_bMoveToMarker = TRUE;
}

// Works in two stages: first the walk to the marker, then the use by hand or by shot at each
// update until one of them sets en_bDone. Reaching the marker falls through to the second stage in
// the same update.
void CUseEntityGoalInfo::Update(void) {
  CAutoTestBotMarkerEntity *penMarker = GetMarker();
  if (penMarker != nullptr && bgi_penBot != nullptr) bgi_penBot->en_ulMarkerFlags = penMarker->en_ulMarkerFlags;
  CPuppetEntity *penOwner = GetOwner();
  if (en_bMoveToMarker && penMarker != nullptr && penOwner != nullptr) {
    Vector3f vDiff = atbPositionOf(penMarker) - atbPositionOf(penOwner);
    // The height is left out here for every owner, also for one that moves in three dimensions,
    // unlike in the reached tests of the follow and wait goals.
    vDiff.y = 0.0f;
    if (Length(vDiff) < 1.0f) {
      en_bMoveToMarker = FALSE;
    } else {
      CBaseGoalInfo::Update();
      // While walking there is no look target; one left from a use before an interruption would
      // otherwise keep the owner facing the entity.
      en_vLookTarget = atbUndefinedVector();
      return;
    }
  }
  CEntity *penUse = penMarker != nullptr ? penMarker->en_henUse.Get() : nullptr;
  // Covers a missing marker too, as penUse is null then; past this point penMarker can be used
  // without a test. The goal counts as done so that the route goes on.
  if (penUse == nullptr) {
    // A line of its own: without the end of line the next message would
    // run on in it.
    conReportOnce(LL_ERROR,
                  "Auto test bot abandoning use entity goal because entity which should be used is invalid!\n");
    en_bDone = TRUE;
    return;
  }
  if (penMarker->en_ulMarkerFlags & ATBMF_SHOOT_USE_ENTITY) {
    UseByShooting(penUse);
  } else {
    UseByHand(penMarker, penUse);
  }
}

// Presses use only when the brain's view ray hits this very entity nearer than 1.8 m. Until then
// each update only renews the look target and the point to walk to, which bring the ray onto the
// entity.
void CUseEntityGoalInfo::UseByHand(CAutoTestBotMarkerEntity *penMarker, CEntity *penUse) {
  CPuppetEntity *penOwner = GetOwner();
  CPlayerBrainEntity *pbr =
    penOwner != nullptr ? dynamic_cast<CPlayerBrainEntity *>(penOwner->en_henBrain.Get()) : nullptr;
  if (pbr != nullptr && pbr->en_bEntityHitWithViewRay && pbr->en_fHitDistanceFromView < 1.8f &&
      pbr->en_henEntityHitWithViewRay.Get() == penUse) {
    const CString strWhere = CString::FromWorldLocation(atbPositionOf(penUse));
    // Being hit by the ray is not enough: the brain must also hold the entity as its usable one.
    // If not, more tries are not made and the goal ends here.
    if (pbr->en_henUsableEntity.Get() != penUse) {
      conInfo("Auto test bot could not use entity at %1, because it is not usable! This goal is now considered "
              "complete.\n",
              strWhere);
      en_bDone = TRUE;
    } else {
      pbr->OnUse();
      if (pbr->en_bUsedSuccess) {
        en_bDone = TRUE;
      } else if (++en_ctUseTries >= 10) {
        conInfo("Auto test bot tried to use an entity at %1, but use has not succeeded event after  %2 retries!\n",
                strWhere, en_ctUseTries);
        en_bDone = TRUE;
      }
    }
  }
  if (en_bDone) return;
  CEntity *penAt = penMarker->en_henUsePositionTarget.Get();
  Vector3f vLook;
  if (penAt != nullptr) {
    vLook = atbPositionOf(penAt);
  } else {
    Box3f box;
    penUse->GetBoundingBox(box);
    // The box is in the entity's own space, so its middle is taken through the placement: corners
    // (0, 0, 0) and (2, 4, 2) give (1, 2, 1) before the transform. A named position target takes
    // precedence over this.
    vLook = penUse->GetPlacement().TransformPoint((box.Min() + box.Max()) * 0.5f);
  }
  // The owner walks to beneath the point it looks at.
  en_vLookTarget = vLook;
  // Looking at (5, 3, 1) gives the walking point (5, 1, 1).
  bgi_vNextGoalPoint = vLook - Vector3f(0.0f, 2.0f, 0.0f);
}

void CUseEntityGoalInfo::UseByShooting(CEntity *penUse) {
  // No point to walk to: the owner stays where it is and only turns to the entity. The goal ends
  // when the bot's last shot entity is this one, so a hit recorded before the goal began counts as
  // well.
  bgi_vNextGoalPoint = atbUndefinedVector();
  en_vLookTarget = atbPositionOf(penUse);
  if (bgi_penBot != nullptr && bgi_penBot->en_henLastShotEntity.Get() == penUse) en_bDone = TRUE;
}

// ---- Teleport ---------------------------------------------------------------

BOOL CTeleportGoalInfo::IsValid(void) { return bgi_henGoalEntity.Get() != nullptr; }

// Keeps no record of the outcome: IsCompleted is TRUE whatever came of the teleport.
void CTeleportGoalInfo::Update(void) { atbTeleportTo(GetOwner(), bgi_henGoalEntity.Get()); }

BOOL CTeleportGoalInfo::AdvanceWaypoint(void) {
  bgi_vNextGoalPoint = atbUndefinedVector();
  return TRUE;
}

// ---- Factories --------------------------------------------------------------

CBaseGoalInfo *CAutoTestBotEntity::NewFollowPathMarkers(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return atbNewGoal<CFollowPathMarkers>(this, penOwner, penGoal);
}
CBaseGoalInfo *CAutoTestBotEntity::NewWaitGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return atbNewGoal<CWaitGoalInfo>(this, penOwner, penGoal);
}
// The goal entity is the marker, as for the wait goal; the entity to use is looked up through the
// marker's en_henUse at each update.
CBaseGoalInfo *CAutoTestBotEntity::NewUseEntityGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return atbNewGoal<CUseEntityGoalInfo>(this, penOwner, penGoal);
}

// ---- Reflection -------------------------------------------------------------

CDataType *CFollowPathMarkers::mdGetDataType(void) const { return mdTypeOf<CFollowPathMarkers>(); }
CDataType *CWaitGoalInfo::mdGetDataType(void) const { return mdTypeOf<CWaitGoalInfo>(); }
CDataType *CUseEntityGoalInfo::mdGetDataType(void) const { return mdTypeOf<CUseEntityGoalInfo>(); }
CDataType *CTeleportGoalInfo::mdGetDataType(void) const { return mdTypeOf<CTeleportGoalInfo>(); }

namespace {
constexpr SDeclMember _admAtbFollowPathMarkers[] = {
  MD_MEMBER(CFollowPathMarkers, en_tmStarted, "Time").Alias("1"),
};
constexpr SDeclMember _admAtbWaitGoal[] = {
  MD_MEMBER(CWaitGoalInfo, bgi_tmTimeGoalReached, "Time").Alias("2"),
};
constexpr SDeclMember _admAtbUseEntityGoal[] = {
  MD_MEMBER(CUseEntityGoalInfo, en_bMoveToMarker, "BOOL").Alias("1"),
  MD_MEMBER(CUseEntityGoalInfo, en_bDone, "BOOL").Alias("2"),
  MD_MEMBER(CUseEntityGoalInfo, en_vLookTarget, "Vector3f").Alias("3"),
  MD_MEMBER(CUseEntityGoalInfo, en_ctUseTries, "INDEX").Alias("4"),
};
constexpr SDeclRecord _adrAtbRouteGoals[] = {
  mdStruct<CFollowPathMarkers>("CFollowPathMarkers").Base("CBaseGoalInfo").Members(_admAtbFollowPathMarkers),
  mdStruct<CWaitGoalInfo>("CWaitGoalInfo").Base("CBaseGoalInfo").Members(_admAtbWaitGoal),
  mdStruct<CUseEntityGoalInfo>("CUseEntityGoalInfo").Base("CBaseGoalInfo").Members(_admAtbUseEntityGoal),
  mdStruct<CTeleportGoalInfo>("CTeleportGoalInfo").Base("CBaseGoalInfo"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Debug/TestBot/AutoTestBotGoalsRoute", _adrAtbRouteGoals);
