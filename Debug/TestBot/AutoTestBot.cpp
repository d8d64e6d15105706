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

namespace {
const Time _tmAtbUnset{-1};
INDEX _ctAtbRunningBots = 0;

BOOL AtbIsSet(const Time &tm) { return tm.value != -1; }
BOOL AtbIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
BOOL AtbIsFinitePlacement(const QuatVect &qv) {
  return AtbIsFinite(qv.v) && std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) &&
         std::isfinite(qv.q.w);
}
Vector3f AtbPositionOf(const CEntity *pen) { return pen->GetPlacement().v; }

// Wraps into (-pi, pi].
FLOAT AtbWrapAngle(FLOAT f) {
  const FLOAT fPi = 3.14159265f;
  FLOAT r = std::fmod(f + fPi, 2.0f * fPi);
  if (r <= 0.0f) r += 2.0f * fPi;
  return r - fPi;
}

BOOL AtbIsLivingTarget(SBaseEntity *pen) {
  if (pen == nullptr) return FALSE;
  CPuppetEntity *ppup = dynamic_cast<CPuppetEntity *>(pen);
  return ppup == nullptr || ppup->TestFlag16();
}
}  // namespace

FLOAT StepAngleTowards(FLOAT fAngle, FLOAT fTarget, FLOAT fStep) {
  const FLOAT fPi = 3.14159265f;
  FLOAT fDiff = AtbWrapAngle(fTarget - fAngle);
  const FLOAT fRatio = std::fabs(fDiff / fPi);
  if (fRatio > 0.7f) {
    fStep *= 3.0f;
  } else if (fRatio < 0.02f) {
    fStep *= 0.3f;
  }
  if (fDiff < -fStep) fDiff = -fStep;
  if (fDiff > fStep) fDiff = fStep;
  return AtbWrapAngle(fAngle + fDiff);
}

BOOL atbHasAuthority(void) { return netHasAuthority(); }

BOOL atbIsAnyBotRunning(void) { return _ctAtbRunningBots > 0; }

Time CAutoTestBotEntity::TimeIn(FLOAT fSeconds) {
  return Time{prjGetCurrentTime().value + (SQUAD)std::llround((DOUBLE)fSeconds * 4294967296.0)};
}

CAutoTestBotEntity::CAutoTestBotEntity() {
  en_cbgiGoalInfoStack.SetAllocationStep(16);
  en_eaUnreachableItems.SetAllocationStep(16);
  en_eaSuspendedTargets.SetAllocationStep(16);
}

CAutoTestBotEntity::~CAutoTestBotEntity() {
  // The goals go with the stop of the delete; a bot never deleted through
  // the world still frees them.
  DeleteAllGoals();
}

void CAutoTestBotEntity::OnDelete(void) {
  Stop();
  SBaseEntity::OnDelete();
}

// ---- Life -----------------------------------------------------------------

void CAutoTestBotEntity::Start(void) {
  if (en_bRunning) {
    conError("Attempted to run auto test bot while it was already running!\n");
    return;
  }
  en_bSavedGodCheat = FALSE;
  en_bSavedInfiniteAmmoCheat = FALSE;
  en_vGoalPoint = atbUndefinedVector();
  DeleteAllGoals();
  StartStepping(-1);
  en_bSavedGodCheat = cht_bGod;
  en_bSavedInfiniteAmmoCheat = cht_bInfiniteAmmo;
  cht_bGod = TRUE;
  cht_bInfiniteAmmo = TRUE;
  en_bRunning = TRUE;
  _ctAtbRunningBots++;
}

void CAutoTestBotEntity::Stop(void) {
  StopStepping();
  // Only a running bot holds saved cheats: a stopped one must not clear
  // what the user set since.
  if (en_bRunning) {
    cht_bGod = en_bSavedGodCheat;
    cht_bInfiniteAmmo = en_bSavedInfiniteAmmoCheat;
    _ctAtbRunningBots--;
  }
  en_bSavedGodCheat = FALSE;
  en_bSavedInfiniteAmmoCheat = FALSE;
  en_vGoalPoint = atbUndefinedVector();
  DeleteAllGoals();
  en_bRunning = FALSE;
}

void CAutoTestBotEntity::SetPlayerBrain(CPlayerBrainEntity *penBrain) { en_henControlledPlayerBrain = penBrain; }

CPlayerBrainEntity *CAutoTestBotEntity::GetBrain(void) const { return en_henControlledPlayerBrain.Get(); }

CPlayerPuppetEntity *CAutoTestBotEntity::GetPuppet(void) const {
  CPlayerBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

void CAutoTestBotEntity::SetInitialPathMarker(const Handle<CEntity> &henFirstPathMarker) {
  StartFromMarker(atbAsMarker(henFirstPathMarker.Get()));
}

void CAutoTestBotEntity::UseKillBossCheat(void) { cht_bKillBoss = TRUE; }

FLOAT CAutoTestBotEntity::DistanceForPuppet(const Vector3f &vFrom, const Vector3f &vTo) const {
  Vector3f vDiff = vTo - vFrom;
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr || !ppup->MovesIn3D()) vDiff.y = 0.0f;
  return Length(vDiff);
}

FLOAT CAutoTestBotEntity::GetPuppetRadius(void) const {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return 0.0f;
  Box3f box;
  ppup->GetBoundingBox(box);
  const FLOAT fRadius = 0.5f * std::max(box.Max().x - box.Min().x, box.Max().z - box.Min().z);
  return std::isfinite(fRadius) && fRadius > 0.0f ? fRadius : 0.0f;
}

// ---- Goals ----------------------------------------------------------------

CBaseGoalInfo *CAutoTestBotEntity::GetTopGoal(void) const {
  const INDEX ct = en_cbgiGoalInfoStack.Count();
  return ct > 0 ? en_cbgiGoalInfoStack[ct - 1] : nullptr;
}

void CAutoTestBotEntity::PushGoal(CBaseGoalInfo *pgi) {
  if (pgi != nullptr) en_cbgiGoalInfoStack.Add(pgi);
}

void CAutoTestBotEntity::DeleteAllGoals(void) {
  while (en_cbgiGoalInfoStack.Count() > 0) obDeleteObject(en_cbgiGoalInfoStack.Pop());
}

void CAutoTestBotEntity::DropTargetAndItemGoals(void) {
  INDEX iFollow = -1;
  for (INDEX i = en_cbgiGoalInfoStack.Count() - 1; i >= 0; i--) {
    if (en_cbgiGoalInfoStack[i]->gi_gkKind == ATBGK_FOLLOW_PATH_MARKERS) {
      iFollow = i;
      break;
    }
  }
  for (INDEX i = en_cbgiGoalInfoStack.Count() - 1; i > iFollow; i--) {
    CBaseGoalInfo *pgi = en_cbgiGoalInfoStack[i];
    if (pgi->gi_gkKind != ATBGK_ELIMINATE_TARGET && pgi->gi_gkKind != ATBGK_COLLECT_ITEM) continue;
    en_cbgiGoalInfoStack.RemoveAtKeepOrder(i);
    obDeleteObject(pgi);
  }
}

namespace {
CBaseGoalInfo *AtbNewGoal(CAutoTestBotEntity *penBot, ATBGoalKind gk, CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  CBaseGoalInfo *pgi = new (mdTypeOf<CBaseGoalInfo>()) CBaseGoalInfo;
  pgi->gi_gkKind = gk;
  pgi->gi_henGoalEntity = penGoal;
  if (penGoal != nullptr) pgi->gi_vGoalPosition = AtbPositionOf(penGoal);
  pgi->gi_henOwner = penOwner;
  pgi->gi_penBot = penBot;
  return pgi;
}
}  // namespace

CBaseGoalInfo *CAutoTestBotEntity::NewFollowPathMarkers(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return AtbNewGoal(this, ATBGK_FOLLOW_PATH_MARKERS, penOwner, penGoal);
}
CBaseGoalInfo *CAutoTestBotEntity::NewWaitGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return AtbNewGoal(this, ATBGK_WAIT, penOwner, penGoal);
}
CBaseGoalInfo *CAutoTestBotEntity::NewUseEntityGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal) {
  return AtbNewGoal(this, ATBGK_USE_ENTITY, penOwner, penGoal);
}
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
  if (penMarker == GetCurrentMarker()) return;
  en_penCurrentMarker = penMarker;
  en_tmForceCurrentMarkerPriorityUntil = _tmAtbUnset;
  en_fForceCurrentMarkerPriorityPeriod = ATB_MARKER_PRIORITY_START;
  RestartBlockedTimer();
}

void CAutoTestBotEntity::RestartBlockedTimer(void) {
  en_tmConsideredBlockedAtCurrentMarker = GetCurrentMarker() != nullptr ? TimeIn(ATB_BLOCKED_MINUTES * 60.0f)
                                                                        : _tmAtbUnset;
}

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

CAutoTestBotMarkerEntity *CAutoTestBotEntity::FindNearestMarker(CAutoTestBotMarkerEntity *penFirst) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return penFirst;
  const Vector3f vPuppet = AtbPositionOf(ppup);
  CStaticStackArray<CAutoTestBotMarkerEntity *> apen;
  CollectChain(penFirst, apen);
  CAutoTestBotMarkerEntity *penBest = penFirst;
  FLOAT fBest = 3e38f;
  for (INDEX i = 0; i < apen.Count(); i++) {
    const FLOAT f = Length(AtbPositionOf(apen[i]) - vPuppet);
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
    CBaseGoalInfo *pgi = NewFollowPathMarkers(GetPuppet(), apen[i]);
    const FLOAT f = pgi->GetRemainingDistance();
    obDeleteObject(pgi);
    if (f < fBest) {
      fBest = f;
      penBest = apen[i];
    }
  }
  return penBest;
}

void CAutoTestBotEntity::StartFromMarker(CAutoTestBotMarkerEntity *penMarker) {
  if (GetCurrentMarker() != nullptr) SetCurrentMarker(nullptr);
  if (penMarker == nullptr) return;
  conInfo("Auto test bot started on world: %1\n", prjGetWorldFileName());
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  const BOOL bNavigation = pwie != nullptr && pwie->en_pfsPathFindingService.IsAvailable();
  CAutoTestBotMarkerEntity *penStart = !bNavigation || (penMarker->en_ulFlags & ATB_START_NEAREST_FLAG)
                                         ? FindNearestMarker(penMarker)
                                         : FindShortestPathMarker(penMarker);
  DeleteAllGoals();
  CDummyGoalInfo *pgiDummy = new (mdTypeOf<CDummyGoalInfo>()) CDummyGoalInfo;
  pgiDummy->gi_henOwner = GetPuppet();
  pgiDummy->gi_penBot = this;
  PushGoal(pgiDummy);
  if (penStart != GetCurrentMarker()) SetCurrentMarker(penStart);
  if (penStart != nullptr) {
    PushGoal(NewFollowPathMarkers(GetPuppet(), penStart));
    en_ulMarkerFlags = penStart->en_ulMarkerFlags;
  } else {
    conError("Unable to determine the starting marker.\n");
  }
}

BOOL CAutoTestBotEntity::IsCurrentMarkerPriority(void) {
  CAutoTestBotMarkerEntity *penMarker = GetCurrentMarker();
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (penMarker == nullptr || ppup == nullptr) return FALSE;
  const Vector3f vPuppet = AtbPositionOf(ppup);
  if (!en_bCurrentMarkerReached && LengthSquared(AtbPositionOf(penMarker) - vPuppet) <= 4.0f) return TRUE;
  if (AtbIsSet(en_tmForceCurrentMarkerPriorityUntil) &&
      prjGetCurrentTime().value < en_tmForceCurrentMarkerPriorityUntil.value) {
    return TRUE;
  }
  if (en_ulMarkerFlags & ATBMF_DONT_COME_CLOSE_TO_NEXT_MARKER) {
    CAutoTestBotMarkerEntity *penNext = penMarker->GetNextBotMarker();
    if (penNext != nullptr && LengthSquared(AtbPositionOf(penNext) - vPuppet) <= 12.25f) {
      en_tmForceCurrentMarkerPriorityUntil = TimeIn(en_fForceCurrentMarkerPriorityPeriod);
      en_fForceCurrentMarkerPriorityPeriod += ATB_MARKER_PRIORITY_STEP;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CAutoTestBotEntity::IgnoresNavigation(void) const { return (en_ulMarkerFlags & ATBMF_IGNORE_NAVIGATION) != 0; }

// ---- Giving up and recovering -------------------------------------------

BOOL CAutoTestBotEntity::IsOutOfGoalsOrBlocked(void) {
  CBaseGoalInfo *pgi = GetTopGoal();
  if (pgi == nullptr) return FALSE;
  const Time tmNow = prjGetCurrentTime();
  CPlayerPuppetEntity *ppup = GetPuppet();
  const CString strWhere = CString::FromWorldLocation(ppup != nullptr ? AtbPositionOf(ppup) : Vector3f(0, 0, 0));
  if (pgi->gi_gkKind == ATBGK_DUMMY) {
    if (!AtbIsSet(en_tmDummyTimeout)) {
      en_tmDummyTimeout = TimeIn(ATB_OUT_OF_GOALS_MINUTES * 60.0f);
      return FALSE;
    }
    if (tmNow.value <= en_tmDummyTimeout.value) return FALSE;
    conError("Auto test bot didn't finish level but it has run out of goals at %1.\n", strWhere);
    return TRUE;
  }
  en_tmDummyTimeout = _tmAtbUnset;
  if (!AtbIsSet(en_tmConsideredBlockedAtCurrentMarker) || tmNow.value <= en_tmConsideredBlockedAtCurrentMarker.value) {
    return FALSE;
  }
  CAutoTestBotMarkerEntity *penMarker = GetCurrentMarker();
  char achMinutes[32];
  std::snprintf(achMinutes, sizeof(achMinutes), "%.1f", (DOUBLE)ATB_BLOCKED_MINUTES);
  conError("Auto test bot (currently at %1) failed to reach the marker (ID = %2 at %3) for %4 minutes so it is "
           "considered blocked!\n",
           strWhere, penMarker != nullptr ? penMarker->en_ulEntityID : 0xFFFFFFFFUL,
           CString::FromWorldLocation(penMarker != nullptr ? AtbPositionOf(penMarker) : Vector3f(0, 0, 0)),
           CString(achMinutes));
  return TRUE;
}

void CAutoTestBotEntity::GiveUp(void) {
  if (cht_iAutoTestBot == 2) {
    CAutoTestBotMarkerEntity *penMarker = GetCurrentMarker();
    if (penMarker == nullptr) {
      conReportOnce(LL_ERROR, "Bot can't continue since it has run out of markers! Pausing game.\n");
      if (atbHasAuthority()) simPause();
      return;
    }
    const QuatVect qvMarker = penMarker->GetPlacement();
    conReportOnce(LL_ERROR, "Teleporting the bot to current marker (ID = %1 at %2) and reseting it!\n",
                  penMarker->en_ulEntityID, CString::FromWorldLocation(qvMarker.v));
    CPlayerPuppetEntity *ppup = GetPuppet();
    if (!AtbIsFinitePlacement(qvMarker)) {
      conError("Auto test bot cannot teleport to marker (ID = %1): its placement is not finite.\n",
               penMarker->en_ulEntityID);
    } else if (ppup != nullptr) {
      ppup->Teleport(qvMarker);
    }
    StartFromMarker(penMarker);
    return;
  }
  conError("Bot will now pause the game!\n");
  if (atbHasAuthority()) simPause();
}

namespace {
// The service of the current world's information when it has navigation.
const CPathFindingService *AtbPathFinding(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr || !pwie->en_pfsPathFindingService.IsAvailable()) return nullptr;
  return &pwie->en_pfsPathFindingService;
}
}  // namespace

BOOL CAutoTestBotEntity::IsOffNavigation(void) {
  const CPathFindingService *ppfs = AtbPathFinding();
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppfs == nullptr || ppup == nullptr) return FALSE;
  Vector3f vFound;
  return !ppfs->FindNearestNavigationPoint(AtbPositionOf(ppup), ATB_NAVIGATION_SEARCH_DISTANCE, GetPuppetRadius(),
                                          vFound);
}

BOOL CAutoTestBotEntity::IsPositionOnNavigationMesh(const Vector3f &vPosition) {
  if (CODEGUARD_CHECK(wldGetCurrentWorld() == nullptr)) return FALSE;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return FALSE;
  Vector3f vFound;
  if (!pwie->en_pfsPathFindingService.FindNearestNavigationPoint(vPosition, ATB_NAVIGATION_SEARCH_DISTANCE,
                                                                 GetPuppetRadius(), vFound)) {
    return FALSE;
  }
  const FLOAT dx = vFound.x - vPosition.x, dz = vFound.z - vPosition.z;
  return dx * dx + dz * dz <= 1e-6f;
}

void CAutoTestBotEntity::CheckNavigation(void) {
  CBaseGoalInfo *pgiTop = GetTopGoal();
  if (pgiTop != nullptr && pgiTop->gi_gkKind == ATBGK_RECOVER_NAVIGATION) return;
  if (IgnoresNavigation()) return;
  const CPathFindingService *ppfs = AtbPathFinding();
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppfs == nullptr || ppup == nullptr) return;
  const Vector3f vPuppet = AtbPositionOf(ppup);
  Vector3f vFound;
  if (!ppfs->FindNearestNavigationPoint(vPuppet, ATB_NAVIGATION_SEARCH_DISTANCE, GetPuppetRadius(), vFound)) {
    if (!atbIsDefined(en_vLastValidPos)) return;
    conInfo("Auto test bot fell outside navigation at location %1! Starting the recovery process!\n",
            CString::FromWorldLocation(vPuppet));
    CBaseGoalInfo *pgi = NewRecoverNavigationGoal(ppup, nullptr);
    pgi->gi_vGoalPosition = en_vLastValidPos;
    PushGoal(pgi);
    return;
  }
  if (IsPositionOnNavigationMesh(vPuppet)) en_vLastValidPos = vPuppet;
}

BOOL CAutoTestBotEntity::IsStuck(void) {
  CBaseGoalInfo *pgi = GetTopGoal();
  if (pgi == nullptr || !pgi->TakesPartInStuckDetection()) return FALSE;
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (!atbIsDefined(en_vGoalPoint) || ppup == nullptr) {
    en_vStuckGoalPoint = atbUndefinedVector();
    en_fStuckDistanceToGoalPoint = -1.0f;
    en_tmStuckDistanceToGoalPointLastUpdate = _tmAtbUnset;
    return FALSE;
  }
  const FLOAT fDist = DistanceForPuppet(AtbPositionOf(ppup), en_vGoalPoint);
  const Time tmNow = prjGetCurrentTime();
  if (!(en_vGoalPoint == en_vStuckGoalPoint)) {
    en_vStuckGoalPoint = en_vGoalPoint;
  } else if (en_fStuckDistanceToGoalPoint != -1.0f &&
             std::fabs(fDist - en_fStuckDistanceToGoalPoint) <= ATB_STUCK_DISTANCE) {
    return AtbIsSet(en_tmStuckDistanceToGoalPointLastUpdate) &&
           timToSeconds(tmNow - en_tmStuckDistanceToGoalPointLastUpdate) > ATB_STUCK_SECONDS;
  }
  en_fStuckDistanceToGoalPoint = fDist;
  en_tmStuckDistanceToGoalPointLastUpdate = tmNow;
  return FALSE;
}

void CAutoTestBotEntity::PushRecoverFromBeingStuck(void) {
  en_fStuckDistanceToGoalPoint = -1.0f;
  en_tmStuckDistanceToGoalPointLastUpdate = _tmAtbUnset;
  CBaseGoalInfo *pgi = NewRecoverFromBeingStuck(GetPuppet());
  pgi->gi_vGoalPosition = en_vGoalPoint;
  PushGoal(pgi);
}

// ---- One step ---------------------------------------------------------------

void CAutoTestBotEntity::StepTopGoal(void) {
  CBaseGoalInfo *pgi = GetTopGoal();
  if (pgi == nullptr) return;
  const ATBGoalKind gk = pgi->gi_gkKind;
  if (gk == ATBGK_ELIMINATE_TARGET || gk == ATBGK_COLLECT_ITEM) RestartBlockedTimer();
  BOOL bRemove = FALSE;
  if (pgi->IsValid()) {
    {
      CProfileScope psGoal(IDENT("Goal update"));
      pgi->Update();
    }
    if (pgi->IsCompleted()) {
      if (gk == ATBGK_ELIMINATE_TARGET) {
        en_fSuspendTargetPeriod = ATB_SUSPEND_PERIOD_START;
        en_bForceBulletFiringWeapon = FALSE;
      }
      // Its update may have pushed goals above it.
      bRemove = GetTopGoal() == pgi;
    }
    en_vGoalPoint = pgi->GetNextGoalPoint();
    en_vLookTarget = pgi->GetLookTarget();
  } else {
    en_vGoalPoint = atbUndefinedVector();
    bRemove = TRUE;
    SBaseEntity *penGoal = pgi->gi_henGoalEntity.Get();
    if (gk == ATBGK_COLLECT_ITEM && penGoal != nullptr && !IsOffNavigation()) {
      en_eaUnreachableItems.Push(Handle<CEntity>(penGoal));
    }
    if (gk == ATBGK_ELIMINATE_TARGET && AtbIsLivingTarget(penGoal)) {
      en_eaSuspendedTargets.Push(Handle<CEntity>(penGoal));
      en_tmUnsuspendTargets = TimeIn(en_fSuspendTargetPeriod);
      en_fSuspendTargetPeriod += ATB_SUSPEND_PERIOD_STEP;
      en_bForceBulletFiringWeapon = TRUE;
    }
  }
  if (!bRemove) return;
  en_cbgiGoalInfoStack.RemoveAtKeepOrder(en_cbgiGoalInfoStack.Count() - 1);
  const BOOL bRecovery = pgi->IsRecovery();
  obDeleteObject(pgi);
  if (!bRecovery && en_cbgiGoalInfoStack.Count() > 1) GetTopGoal()->Resume();
}

void CAutoTestBotEntity::OnStep(void) {
  CProfileScope psBot(IDENT("Auto test bot"));
  if (cht_bEnableCheats < 2 || cht_iAutoTestBot == 0) {
    Stop();
    return;
  }
  // A brain deleted under the bot (a new world, a chapter reset) ends the
  // run until the controller hands over the new one.
  CPlayerBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) {
    Stop();
    return;
  }
  if (en_cbgiGoalInfoStack.Count() == 0) {
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    CAutoTestBotMarkerEntity *penFirst = pwie != nullptr ? atbAsMarker(pwie->en_henFirstAutoTestBotMarker.Get()) : nullptr;
    if (penFirst == nullptr) {
      conReportOnce(LL_ERROR, "Error starting auto test bot: initial auto test bot marker not found. Auto test bot "
                              "will pause the game.\n");
      if (atbHasAuthority()) simPause();
      return;
    }
    StartFromMarker(penFirst);
    if (!en_bRunning) {
      conReportOnce(LL_ERROR, "Error starting auto test bot: initial marker setup is invalid.\n");
      if (atbHasAuthority()) simPause();
      return;
    }
  }
  // Cut-scenes neither move the bot nor count towards being blocked.
  CPlayerPuppetEntity *ppup = pbr->GetPuppet();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CCameraEntity *pcam = ppup != nullptr ? ppup->GetCurrentCamera() : (pwie != nullptr ? pwie->GetCamera() : nullptr);
  if (pcam != nullptr) {
    pbr->ApplyActions(0, pbr->GetLookAngles(), Vector3f(0, 0, 0));
    RestartBlockedTimer();
    en_tmDummyTimeout = _tmAtbUnset;
    return;
  }
  const BOOL bMarkerPriority = IsCurrentMarkerPriority();
  if (bMarkerPriority) DropTargetAndItemGoals();
  if (AtbIsSet(en_tmUnsuspendTargets) && prjGetCurrentTime().value > en_tmUnsuspendTargets.value) {
    en_eaSuspendedTargets.PopAll();
    en_tmUnsuspendTargets = _tmAtbUnset;
  }
  CBaseGoalInfo *pgiTop = GetTopGoal();
  if (!bMarkerPriority && (pgiTop == nullptr || pgiTop->TakesPartInStuckDetection())) {
    if (!(en_ulMarkerFlags & ATBMF_IGNORE_ENEMIES)) LookForTarget();
    pgiTop = GetTopGoal();
    const BOOL bFighting = pgiTop != nullptr && pgiTop->gi_gkKind == ATBGK_ELIMINATE_TARGET &&
                           pgiTop->gi_henGoalEntity.Get() != nullptr;
    if (!(en_ulMarkerFlags & ATBMF_IGNORE_ITEMS) && !bFighting && pgiTop != nullptr &&
        pgiTop->gi_gkKind != ATBGK_COLLECT_ITEM) {
      LookForItems();
    }
  }
  if (en_cbgiGoalInfoStack.Count() > 0) {
    if (IsOutOfGoalsOrBlocked()) {
      GiveUp();
      return;
    }
    CheckNavigation();
    StepTopGoal();
    if (IsStuck()) PushRecoverFromBeingStuck();
  }
  Control();
}

// No target or item is searched for yet, and the control holds the puppet
// still with the brain's own look: the player's own input must not steer
// it while the bot runs.
void CAutoTestBotEntity::LookForTarget(void) {}
void CAutoTestBotEntity::LookForItems(void) {}
void CAutoTestBotEntity::Control(void) {
  CPlayerBrainEntity *pbr = GetBrain();
  if (pbr != nullptr) pbr->ApplyActions(0, pbr->GetLookAngles(), Vector3f(0, 0, 0));
}

// ---- Reflection -----------------------------------------------------------

CDataType *CAutoTestBotProperties::mdGetDataType(void) const { return mdTypeOf<CAutoTestBotProperties>(); }
CDataType *CAutoTestBotEntity::mdGetDataType(void) const { return mdTypeOf<CAutoTestBotEntity>(); }
