// The test bot's goal stack and its route of markers: the start on the
// chain's nearest or shortest-way marker and the current marker's priority.
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <cstdio>
#include "Debug/TestBot/AutoTestBotInternal.h"
#include "Engine/Reflection/Declare/Declare.h"

// ---- Goals ----------------------------------------------------------------

CBaseGoalInfo *CAutoTestBotEntity::GetTopGoal(void) const {
  const INDEX ct = en_cbgiGoalInfoStack.Count();
  return ct > 0 ? en_cbgiGoalInfoStack[ct - 1] : nullptr;
}

void CAutoTestBotEntity::PushGoal(CBaseGoalInfo *pgi) {
  // A null goal is dropped, so the stack holds no null entry from here and DropTargetAndItemGoals
  // can read each goal's kind without a test.
  if (pgi != nullptr) en_cbgiGoalInfoStack.Add(pgi);
}

// The stack owns its goals, so a pointer got earlier from GetTopGoal must not be used after this
// call.
void CAutoTestBotEntity::DeleteAllGoals(void) {
  while (en_cbgiGoalInfoStack.Count() > 0) obDeleteObject(en_cbgiGoalInfoStack.Pop());
}

// Only goals above the topmost follow-path goal are looked at, and other kinds among them stay. A
// stack of dummy, follow, eliminate, recover, collect ends as dummy, follow, recover. Without a
// follow-path goal iFollow stays -1 and the whole stack is searched.
void CAutoTestBotEntity::DropTargetAndItemGoals(void) {
  INDEX iFollow = -1;
  for (INDEX i = en_cbgiGoalInfoStack.Count() - 1; i >= 0; i--) {
    if (en_cbgiGoalInfoStack[i]->bgi_gkKind == ATBGK_FOLLOW_PATH_MARKERS) {
      iFollow = i;
      break;
    }
  }
  // Going down from the top, a removal shifts only entries already visited, so the indices still
  // to come stay right.
  for (INDEX i = en_cbgiGoalInfoStack.Count() - 1; i > iFollow; i--) {
    CBaseGoalInfo *pgi = en_cbgiGoalInfoStack[i];
    if (pgi->bgi_gkKind != ATBGK_ELIMINATE_TARGET && pgi->bgi_gkKind != ATBGK_COLLECT_ITEM) continue;
    // The order must be kept, because the last entry is the top goal.
    en_cbgiGoalInfoStack.RemoveAtKeepOrder(i);
    obDeleteObject(pgi);
  }
}

namespace {
// A goal about an entity that ends with the entity and walks to it by the
// base (a recovery straight, off the mesh); the kinds without a class of
// their own take it.
class CAtbEntityGoalInfo : public CBaseGoalInfo {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CAtbEntityGoalInfo>(); }
  BOOL IsValid(void) override {
    // A handle value of 0 means the goal was made without an entity, as NewRecoverFromBeingStuck
    // does, and such a goal does not end here. A set handle that no longer yields an entity ends
    // the goal.
    return CBaseGoalInfo::IsValid() && (bgi_henGoalEntity.GetValue() == 0 || bgi_henGoalEntity.Get() != nullptr);
  }
  void Update(void) override {
    if (IsRecovery()) bgi_vNextGoalPoint = GetGoalPosition();
    else CBaseGoalInfo::Update();
  }
};

// The new goal is on no stack yet: the caller has to push it or delete it. The kind is set after
// construction because several kinds share this one class and are told apart by bgi_gkKind alone.
CBaseGoalInfo *AtbNewGoal(CAutoTestBotEntity *penBot, ATBGoalKind gk, CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  CBaseGoalInfo *pgi = atbNewGoal<CAtbEntityGoalInfo>(penBot, penOwner, penGoal);
  pgi->bgi_gkKind = gk;
  return pgi;
}

constexpr SDeclRecord _adrAtbEntityGoal[] = {
  mdStruct<CAtbEntityGoalInfo>("CAtbEntityGoalInfo").Base("CBaseGoalInfo"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Debug/TestBot/AutoTestBotRoute", _adrAtbEntityGoal);

CBaseGoalInfo *CAutoTestBotEntity::NewEliminateTarget(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return AtbNewGoal(this, ATBGK_ELIMINATE_TARGET, penOwner, penGoal);
}
CBaseGoalInfo *CAutoTestBotEntity::NewCollectItem(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return AtbNewGoal(this, ATBGK_COLLECT_ITEM, penOwner, penGoal);
}
CBaseGoalInfo *CAutoTestBotEntity::NewRecoverNavigationGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return AtbNewGoal(this, ATBGK_RECOVER_NAVIGATION, penOwner, penGoal);
}
CBaseGoalInfo *CAutoTestBotEntity::NewRecoverFromBeingStuck(CPuppetEntity *penOwner) {
  return AtbNewGoal(this, ATBGK_RECOVER_FROM_BEING_STUCK, penOwner, nullptr);
}

// ---- Route ----------------------------------------------------------------

CAutoTestBotMarkerEntity *CAutoTestBotEntity::GetCurrentMarker(void) const { return en_penCurrentMarker.Get(); }

void CAutoTestBotEntity::SetCurrentMarker(CAutoTestBotMarkerEntity *penMarker) {
  // Setting the same marker again changes nothing, so it neither prolongs the blocked timer nor
  // ends a forced priority.
  if (penMarker == GetCurrentMarker()) return;
  en_penCurrentMarker = penMarker;
  en_tmForceCurrentMarkerPriorityUntil = atbUnsetTime();
  // IsCurrentMarkerPriority lengthens this period as it uses it, so each new marker starts again
  // from the shortest one.
  en_fForceCurrentMarkerPriorityPeriod = ATB_MARKER_PRIORITY_START;
  // This has to follow the assignment above, since the timer is set or unset by the marker that is
  // current now.
  RestartBlockedTimer();
}

void CAutoTestBotEntity::RestartBlockedTimer(void) {
  en_tmConsideredBlockedAtCurrentMarker = GetCurrentMarker() != nullptr ? TimeIn(ATB_BLOCKED_MINUTES * 60.0f)
                                                                        : atbUnsetTime();
}

// The walk ends at the first marker already listed, so a chain that loops back still ends: A, B, C
// and B again gives A, B, C. A null first marker leaves the list empty.
void CAutoTestBotEntity::CollectChain(CAutoTestBotMarkerEntity *penFirst,
                                      CStaticStackArray<CAutoTestBotMarkerEntity *> &apen) {
  apen.PopAll();
  for (CAutoTestBotMarkerEntity *pen = penFirst; pen != nullptr; pen = pen->GetNextBotMarker()) {
    for (INDEX i = 0; i < apen.Count(); i++) {
      if (apen[i] == pen) return;
    }
    apen.Push(pen);
  }
}

// Distances are straight lines that ignore walls. Of equally near markers the earlier in the chain
// wins, and without a puppet the first marker is returned.
CAutoTestBotMarkerEntity *CAutoTestBotEntity::FindNearestMarker(CAutoTestBotMarkerEntity *penFirst) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return penFirst;
  const Vector3f vPuppet = atbPositionOf(ppup);
  CStaticStackArray<CAutoTestBotMarkerEntity *> apen;
  CollectChain(penFirst, apen);
  CAutoTestBotMarkerEntity *penBest = penFirst;
  FLOAT fBest = 3e38f;
  for (INDEX i = 0; i < apen.Count(); i++) {
    const FLOAT f = Length(atbPositionOf(apen[i]) - vPuppet);
    if (f < fBest) {
      fBest = f;
      penBest = apen[i];
    }
  }
  return penBest;
}

CAutoTestBotMarkerEntity *CAutoTestBotEntity::FindShortestPathMarker(CAutoTestBotMarkerEntity *penFirst) {
  CStaticStackArray<CAutoTestBotMarkerEntity *> apen;
  CollectChain(penFirst, apen);
  CAutoTestBotMarkerEntity *penBest = penFirst;
  FLOAT fBest = 3e38f;
  for (INDEX i = 0; i < apen.Count(); i++) {
    // A follow-path goal is made for each marker just to ask how far the way is. It never reaches
    // the stack, so it is deleted here.
    CBaseGoalInfo *pgi = NewFollowPathMarkers(GetPuppet(), apen[i]);
    const FLOAT f = pgi->GetRemainingDistance();
    obDeleteObject(pgi);
    // If no marker gives a distance below the starting value, the chain's first marker stays the
    // choice.
    if (f < fBest) {
      fBest = f;
      penBest = apen[i];
    }
  }
  return penBest;
}

void CAutoTestBotEntity::StartFromMarker(CAutoTestBotMarkerEntity *penMarker) {
  // Clearing the marker first makes the later SetCurrentMarker a real change even when the route
  // restarts at the same marker, so its timer and priority period start anew. With a null
  // penMarker this is all that happens, and the goals stay.
  if (GetCurrentMarker() != nullptr) SetCurrentMarker(nullptr);
  if (penMarker == nullptr) return;
  conInfo("Auto test bot started on world: %1\n", prjGetWorldFileName());
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // Ways can be compared by length only while path finding is available; otherwise, or when the
  // marker's flag asks for it, the straight distance decides.
  const BOOL bNavigation = pwie != nullptr && pwie->en_pfsPathFindingService.IsAvailable();
  CAutoTestBotMarkerEntity *penStart = !bNavigation || (penMarker->en_ulFlags & ATB_START_NEAREST_FLAG)
                                         ? FindNearestMarker(penMarker)
                                         : FindShortestPathMarker(penMarker);
  DeleteAllGoals();
  // The dummy goal goes in first and so lies under the follow-path goal; it is the only goal left
  // when no start marker is found.
  PushGoal(atbNewGoal<CDummyGoalInfo>(this, GetPuppet(), nullptr));
  if (penStart != GetCurrentMarker()) SetCurrentMarker(penStart);
  if (penStart != nullptr) {
    PushGoal(NewFollowPathMarkers(GetPuppet(), penStart));
    // IsCurrentMarkerPriority and IgnoresNavigation read this copy, not the marker, and
    // SetCurrentMarker does not refresh it.
    en_ulMarkerFlags = penStart->en_ulMarkerFlags;
  } else {
    conError("Unable to determine the starting marker.\n");
  }
}

// Not a pure query: the last test can start a forced period and lengthen the next one.
BOOL CAutoTestBotEntity::IsCurrentMarkerPriority(void) {
  CAutoTestBotMarkerEntity *penMarker = GetCurrentMarker();
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (penMarker == nullptr || ppup == nullptr) return FALSE;
  const Vector3f vPuppet = atbPositionOf(ppup);
  // The limit is squared, so a marker not yet reached takes priority within 2 m.
  if (!en_bCurrentMarkerReached && LengthSquared(atbPositionOf(penMarker) - vPuppet) <= 4.0f) return TRUE;
  if (atbIsSet(en_tmForceCurrentMarkerPriorityUntil) &&
      prjGetCurrentTime().value < en_tmForceCurrentMarkerPriorityUntil.value) {
    return TRUE;
  }
  if (en_ulMarkerFlags & ATBMF_DONT_COME_CLOSE_TO_NEXT_MARKER) {
    CAutoTestBotMarkerEntity *penNext = penMarker->GetNextBotMarker();
    // 12.25 is 3.5 squared: a puppet 3 m from the next marker gives 9 and turns back to the
    // current one.
    if (penNext != nullptr && LengthSquared(atbPositionOf(penNext) - vPuppet) <= 12.25f) {
      en_tmForceCurrentMarkerPriorityUntil = TimeIn(en_fForceCurrentMarkerPriorityPeriod);
      // While a forced period runs, the test above returns first, so the period grows once per
      // expiry and not on every call.
      en_fForceCurrentMarkerPriorityPeriod += ATB_MARKER_PRIORITY_STEP;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CAutoTestBotEntity::IgnoresNavigation(void) const { return (en_ulMarkerFlags & ATBMF_IGNORE_NAVIGATION) != 0; }

