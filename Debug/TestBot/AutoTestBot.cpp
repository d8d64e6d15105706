// The test bot's life (start, stop, the brain it steers) and its step.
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
#include "Game/Project/GameConstants.h"
#include "Debug/Objects/DebugValues.h"

namespace {
// Runs the bot from Start() to Stop() and does the work of each step. Start() puts the user's
// cheats aside and forces them on, and Stop() gives them back. In between, OnStep() lays a route
// when the goal stack is empty, looks for targets and items, and lets StepTopGoal() update the top
// goal. That leaves a goal point and a look target in the entity, which Control() then turns into
// input for the brain, so the goal step has to come before it. The counter below is shared by all
// bots and goes up and down with en_bRunning.
INDEX _ctAtbRunningBots = 0;

// Tells whether a target the bot failed to eliminate is worth suspending for a later try. A puppet
// counts only while its flag 16 is set, any other entity counts as long as it exists, and null
// does not count.
BOOL AtbIsLivingTarget(CEntity *pen) {
  if (pen == nullptr) return FALSE;
  CPuppetEntity *ppup = dynamic_cast<CPuppetEntity *>(pen);
  return ppup == nullptr || ppup->TestFlag16();
}
}  // namespace

BOOL atbHasAuthority(void) { return netHasAuthority(); }

BOOL atbIsAnyBotRunning(void) { return _ctAtbRunningBots > 0; }

// Time values hold seconds with 32 fractional bits, so one second is 4294967296 units. For
// example, 0.5 s adds 2147483648 to the current time.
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

// Stop() also lowers the running count, so a bot deleted in the middle of a run does not leave
// atbIsAnyBotRunning() answering TRUE.
void CAutoTestBotEntity::OnDelete(void) {
  Stop();
  SBaseEntity::OnDelete();
}

// ---- Life -----------------------------------------------------------------

void CAutoTestBotEntity::Start(void) {
  // A second start would save the forced TRUE values as if they were the user's, and Stop() would
  // then leave both cheats on. It would also count the same bot twice.
  if (en_bRunning) {
    conError("Attempted to run auto test bot while it was already running!\n");
    return;
  }
  en_bSavedGodCheat = FALSE;
  en_bSavedInfiniteAmmoCheat = FALSE;
  en_vGoalPoint = atbUndefinedVector();
  DeleteAllGoals();
  StartStepping(-1);
  // The saving must come before the forcing below, or the user's values are lost.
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

// Null without a brain and also when the brain has no puppet, so callers have to check the result.
CPlayerPuppetEntity *CAutoTestBotEntity::GetPuppet(void) const {
  CPlayerBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

void CAutoTestBotEntity::SetInitialPathMarker(const Handle<CEntity> &henFirstPathMarker) {
  StartFromMarker(atbAsMarker(henFirstPathMarker.Get()));
}

void CAutoTestBotEntity::UseKillBossCheat(void) { cht_bKillBoss = TRUE; }

FLOAT CAutoTestBotEntity::DistanceForPuppet(const Vector3f &vFrom, const Vector3f &vTo) const {
  return atbDistanceForPuppet(GetPuppet(), vFrom, vTo);
}

FLOAT CAutoTestBotEntity::GetPuppetRadius(void) const { return atbRadiusOf(GetPuppet()); }

// ---- One step ---------------------------------------------------------------

void CAutoTestBotEntity::StepTopGoal(void) {
  CBaseGoalInfo *pgi = GetTopGoal();
  if (pgi == nullptr) return;
  const ATBGoalKind gk = pgi->bgi_gkKind;
  // Set anew in each step in which a fight or a pick-up is on top, so the time spent on these does
  // not count towards being blocked at the current marker.
  if (gk == ATBGK_ELIMINATE_TARGET || gk == ATBGK_COLLECT_ITEM) RestartBlockedTimer();
  BOOL bRemove = FALSE;
  if (pgi->IsValid()) {
    {
      CProfileScope psGoal(IDENT("Goal update"));
      pgi->Update();
    }
    if (pgi->IsCompleted()) {
      if (gk == ATBGK_ELIMINATE_TARGET) {
        // A success resets the growing wait, so the next target that fails is suspended for only
        // 0.5 s again.
        en_fSuspendTargetPeriod = ATB_SUSPEND_PERIOD_START;
        en_bForceBulletFiringWeapon = FALSE;
      }
      // Its update may have pushed goals above it.
      bRemove = GetTopGoal() == pgi;
    }
    en_vGoalPoint = pgi->GetNextGoalPoint();
    en_vLookTarget = pgi->GetLookTarget();
  } else {
    // With no goal point Control() does not walk, so the puppet does not keep heading for the
    // abandoned goal during this step.
    en_vGoalPoint = atbUndefinedVector();
    bRemove = TRUE;
    CEntity *penGoal = pgi->bgi_henGoalEntity.Get();
    // An item is blamed only while the puppet is near the navigation. Off it, the failure may come
    // from where the puppet stands, and the item stays open for another try.
    if (gk == ATBGK_COLLECT_ITEM && penGoal != nullptr && !IsOffNavigation()) {
      en_eaUnreachableItems.Push(pgi->bgi_henGoalEntity);
    }
    if (gk == ATBGK_ELIMINATE_TARGET && AtbIsLivingTarget(penGoal)) {
      en_eaSuspendedTargets.Push(pgi->bgi_henGoalEntity);
      // One time serves the whole list, and each failure moves it. If A fails at 10.0 s it is due
      // at 10.5 s; if B fails at 10.3 s with the period now at 1.0 s, both wait until 11.3 s.
      en_tmUnsuspendTargets = TimeIn(en_fSuspendTargetPeriod);
      en_fSuspendTargetPeriod += ATB_SUSPEND_PERIOD_STEP;
      en_bForceBulletFiringWeapon = TRUE;
    }
  }
  if (!bRemove) return;
  en_cbgiGoalInfoStack.RemoveAtKeepOrder(en_cbgiGoalInfoStack.Count() - 1);
  // Asked before the delete, because the goal is gone afterwards. A finished recovery goal does
  // not resume the one below it.
  const BOOL bRecovery = pgi->IsRecovery();
  obDeleteObject(pgi);
  if (!bRecovery && en_cbgiGoalInfoStack.Count() > 1) GetTopGoal()->Resume();
}

void CAutoTestBotEntity::OnStep(void) {
  CProfileScope psBot(IDENT("Auto test bot"));
  // Both settings are read again in each step, so switching either off during a run ends it here
  // and gives the cheats back.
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
  // The stack is empty after Start() and whenever the goals have run out; the route then begins
  // from the world's first marker.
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
    // StartFromMarker() can end the run by itself, so the flag is tested again before anything
    // relies on a route.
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
    // Fire buttons at zero, the present look angles and no movement hold the puppet still.
    // Returning without this call would give the brain no actions for this step.
    pbr->ApplyActions(0, pbr->GetLookAngles(), Vector3f(0, 0, 0));
    RestartBlockedTimer();
    en_tmDummyTimeout = atbUnsetTime();
    return;
  }
  const BOOL bMarkerPriority = IsCurrentMarkerPriority();
  // The searches below are skipped while the marker has priority, so the goals dropped here are
  // not put straight back.
  if (bMarkerPriority) DropTargetAndItemGoals();
  if (atbIsSet(en_tmUnsuspendTargets) && prjGetCurrentTime().value > en_tmUnsuspendTargets.value) {
    en_eaSuspendedTargets.PopAll();
    en_tmUnsuspendTargets = atbUnsetTime();
  }
  CBaseGoalInfo *pgiTop = GetTopGoal();
  if (!bMarkerPriority && (pgiTop == nullptr || pgiTop->UsesStuckDetection())) {
    if (!(en_ulMarkerFlags & ATBMF_IGNORE_ENEMIES)) LookForTarget();
    // LookForTarget() may have pushed a goal, so the top is read again before deciding about
    // items.
    pgiTop = GetTopGoal();
    // A target that has vanished does not count as a fight, so items may be looked for although
    // its goal is still on top.
    const BOOL bFighting = pgiTop != nullptr && pgiTop->bgi_gkKind == ATBGK_ELIMINATE_TARGET &&
                           pgiTop->bgi_henGoalEntity.Get() != nullptr;
    if (!(en_ulMarkerFlags & ATBMF_IGNORE_ITEMS) && !bFighting && pgiTop != nullptr &&
        pgiTop->bgi_gkKind != ATBGK_COLLECT_ITEM) {
      LookForItems();
    }
  }
  if (en_cbgiGoalInfoStack.Count() > 0) {
    // Comes before the goal step: a bot that gives up neither updates its goal nor sends actions
    // in this step.
    if (IsOutOfGoalsOrBlocked()) {
      GiveUp();
      return;
    }
    CheckNavigation();
    StepTopGoal();
    // Comes after the goal step, so a recovery goal pushed here is first taken up by StepTopGoal()
    // in the next step.
    if (IsStuck()) PushRecoverFromBeingStuck();
  }
  Control();
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idAutoTestBotGoal)) DrawDebugInfo();
}


// ---- Reflection -----------------------------------------------------------

CDataType *CAutoTestBotProperties::mdGetDataType(void) const { return mdTypeOf<CAutoTestBotProperties>(); }
CDataType *CAutoTestBotEntity::mdGetDataType(void) const { return mdTypeOf<CAutoTestBotEntity>(); }
