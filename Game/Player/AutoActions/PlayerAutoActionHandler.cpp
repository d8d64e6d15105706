// The player's automatic actions: starting at a marker, the step through a
// chain of markers, the waits, and the actions that need no key item, no
// materialising and no beam.

#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Texts/TextScrollHudElement.h"
#include "Game/States/MenuState.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Files/Resources/Text.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// The animation layers an ended action animation is taken from: the one the
// puppet plays its animations on, and layer 3 of the model.
constexpr INDEX PAH_PLAYED_ANIMATION_CHANNEL = 4;
constexpr INDEX PAH_ACTION_ANIMATION_CHANNEL = 3;
// The speed a marker's speed stands for.
constexpr FLOAT PAH_SPEED_FACTOR = 10.0f;
// Nearer than this the runner does not turn any more.
constexpr FLOAT PAH_TURN_DISTANCE = 0.5f;
// Waits longer than this (about three years) are cut: the time would wrap.
constexpr FLOAT PAH_LONGEST_WAIT = 1e8f;
// Seconds the chain is held after the tools are told to be stored.
constexpr FLOAT PAH_STORE_WEAPON_WAIT = 1.0f;
constexpr FLOAT PAH_LOOK_AROUND_WAIT = 16.1f;
// Seconds the intro text and the credits take to scroll over the screen.
constexpr FLOAT PAH_SCROLL_DURATION = 123.0f;
constexpr FLOAT PAH_COMPUTER_MENU_FADE = 0.5f;

// Means that no wait has been started. It also lies before any project time from zero up, so
// WaitPassed is true for it: an action has to compare the end time with this value before it asks
// WaitPassed, or it would complete without waiting.
const Time _tmUnset{-1};

BOOL OwnerIsAlive(CPlayerPuppetEntity *ppup) { return (ppup->en_pnfNetFlags & PNF_ALIVE) != 0; }

// Without an owner, or with a dead owner in a single-player game, the
// actions do not run.
BOOL OwnerMayAct(CPlayerPuppetEntity *ppup) {
  return ppup != nullptr && (!prjIsSinglePlayer() || OwnerIsAlive(ppup));
}

}  // namespace

CDataType *CVQ1PlayerAutoActionHandler::mdGetDataType(void) const { return mdTypeOf<CVQ1PlayerAutoActionHandler>(); }

CVQ1PlayerAutoActionHandler::CVQ1PlayerAutoActionHandler(CPlayerPuppetEntity *penOwner) : pah_penOwner(penOwner) {}

CVQ1PlayerAutoActionHandler::~CVQ1PlayerAutoActionHandler() {
  if (CRenderable *pre = pah_hreAppearingEffectRenderable.Get()) pre->DeleteSubtree();
  pah_hreAppearingEffectRenderable = nullptr;
  pah_pctItemTool = nullptr;
}

// The reflected members include the raw marker pointer but not its handle. The handle is rebuilt
// here after reading; otherwise GetCurrentMarker would take the marker for deleted and drop it.
void CVQ1PlayerAutoActionHandler::mdPostRead(void) { pah_henCurrentMarker = pah_penCurrentMarker; }

// The raw pointer cannot tell that its marker was deleted, but the handle can. Reading the marker
// through this method clears a stale pointer on the way, so code that may run after a trigger
// should not use the member directly.
CVQ1PlayerActionMarkerEntity *CVQ1PlayerAutoActionHandler::GetCurrentMarker(void) {
  if (pah_penCurrentMarker != nullptr && pah_henCurrentMarker.Get() == nullptr) pah_penCurrentMarker = nullptr;
  return pah_penCurrentMarker;
}

// Pointer and handle have to change together: a pointer set without its handle would be cleared by
// the next GetCurrentMarker.
void CVQ1PlayerAutoActionHandler::SetCurrentMarker(CVQ1PlayerActionMarkerEntity *penMarker) {
  pah_penCurrentMarker = penMarker;
  pah_henCurrentMarker = penMarker;
}

// ---- Waits ----

void CVQ1PlayerAutoActionHandler::StartWait(FLOAT fSeconds) {
  // NaN is caught first because clamp would let it through, and converting it to an integer is
  // undefined. A negative wait becomes 0 and passes at once.
  const FLOAT f = std::isnan(fSeconds) ? 0.0f : std::clamp(fSeconds, 0.0f, PAH_LONGEST_WAIT);
  pah_tmWaitEnd = prjGetCurrentTime() + Time{(SQUAD)std::round((DOUBLE)f * (DOUBLE)TIM_ONESECOND)};
}

BOOL CVQ1PlayerAutoActionHandler::WaitPassed(void) const { return prjGetCurrentTime() >= pah_tmWaitEnd; }

void CVQ1PlayerAutoActionHandler::ClearWait(void) { pah_tmWaitEnd = _tmUnset; }

// Lets a stepped action leave with a single return: the wait and the state are reset, and TRUE
// reports the action as complete.
BOOL CVQ1PlayerAutoActionHandler::EndSteps(void) {
  ClearWait();
  pah_iMiscState = 0;
  return TRUE;
}

// ---- Starting, stepping and finishing ----

void CVQ1PlayerAutoActionHandler::StartAtMarker(CVQ1PlayerActionMarkerEntity *penMarker, CEntity *penCause) {
  if (penMarker == nullptr) return;
  // The player is found from the marker and the cause, and everything below works on that player's
  // handler, ppah.
  CPlayerPuppetEntity *ppup = GetPlayerOrClosestPlayer(penMarker, penCause);
  CVQ1PlayerAutoActionHandler *ppah = ppup != nullptr ? ppup->en_ppahAutoActionHandler : nullptr;
  if (ppah == nullptr) return;
  // Whatever was running is cleaned up before the owner is tested, so a dead single player loses
  // the old action even though the new one does not start.
  ppah->FinishCurrentAction();
  if (!OwnerMayAct(ppah->pah_penOwner)) return;
  ppah->SetCurrentMarker(penMarker);
  // The first step runs within this call, so actions that complete at once are already over when
  // it returns.
  ppah->Step();
}

// Runs the current marker's action and, as long as actions complete, goes on to the next marker in
// the same call. In a chain of run, wait and teleport, the step that arrives also starts the wait
// and stops there; the step that finds the wait over also teleports. An unfinished action is
// called again by the next step, and its progress lives in the wait's end time and pah_iMiscState.
void CVQ1PlayerAutoActionHandler::Step(void) {
  if (!OwnerMayAct(pah_penOwner)) {
    FinishCurrentAction();
    return;
  }
  // Markers may trigger markers, which step at once: the bound counts the
  // markers of the outermost step and of every step nested in it.
  if (pah_iStepDepth == 0) pah_ctMarkersInStep = 0;
  pah_iStepDepth++;
  // A trigger (an action's own or the marker's) may delete the player, and
  // this handler with it, or the marker.
  const Handle<CEntity> henOwner(pah_penOwner);
  while (CVQ1PlayerActionMarkerEntity *penMarker = GetCurrentMarker()) {
    // With a bound of N, N markers may complete and the next one is refused.
    if (pah_ctMarkersInStep >= PAH_MAX_MARKERS_PER_STEP) {
      // Said once, by the step that met the bound; the steps it is nested in
      // stop without a word.
      if (pah_ctMarkersInStep == PAH_MAX_MARKERS_PER_STEP) {
        conWarning("Player action markers are circulary linked! Aborting...\n");
        FinishCurrentAction();
        // Moves the count past the bound, so the equality test above fails in the enclosing steps.
        pah_ctMarkersInStep++;
      }
      break;
    }
    // Copied now because executing the action may delete the marker.
    const PlayerAutoAction paa = penMarker->en_paaAction;
    const Handle<CEntity> henMarker(penMarker);
    const BOOL bCompleted = ExecuteCurrentAction();
    // Returns without lowering pah_iStepDepth: the handler went with its owner, and no member may
    // be touched any more.
    if (henOwner.Get() == nullptr) return;
    // Leaves by break, not by return, so that the depth is lowered below. A missed decrement would
    // keep the next outermost step from resetting the marker count.
    if (!bCompleted) break;
    pah_ctMarkersInStep++;
    FinishCurrentAction();
    // For a pick-item marker no trigger is sent from here.
    if (paa != PAA_PICKITEM && henMarker.Get() != nullptr) {
      SendEntityEvent(penMarker, dynamic_cast<SBaseEntity *>(penMarker->en_henTrigger.Get()), EET_TRIGGER,
                      pah_penOwner);
      if (henOwner.Get() == nullptr) return;
    }
    if (henMarker.Get() == nullptr) {
      // A trigger deleted the marker: its chain ends here.
      if (pah_penCurrentMarker == penMarker) SetCurrentMarker(nullptr);
      continue;
    }
    // A trigger may have started another marker on this same handler. The current marker then
    // differs from penMarker, and the loop follows the new one instead of overwriting it with the
    // old chain's target. A target that is missing or is no action marker gives null, which ends
    // the loop.
    if (GetCurrentMarker() == penMarker) {
      SetCurrentMarker(dynamic_cast<CVQ1PlayerActionMarkerEntity *>(penMarker->en_henTarget.Get()));
    }
  }
  pah_iStepDepth--;
}

// Undoes what an action may have left behind, and is also called when none is running. The current
// marker stays set, because Step still needs it to find the trigger and the next marker.
void CVQ1PlayerAutoActionHandler::FinishCurrentAction(void) {
  pah_fVelocityOverride = 0.0f;
  ClearWait();
  pah_iMiscState = 0;
  if (pah_penOwner != nullptr) {
    // Runs while pah_pctItemTool still refers to the tool; the pointer is dropped below in either
    // case.
    ReleaseItemTool();
    EndPlayedAnimation();
  }
  pah_pctItemTool = nullptr;
  if (CRenderable *pre = pah_hreAppearingEffectRenderable.Get()) pre->DeleteSubtree();
  pah_hreAppearingEffectRenderable = nullptr;
  pah_qvDesiredUsedItemPlacement = QuatVect::Identity();
  pah_qvStartUsedItemPlacement = QuatVect::Identity();
  en_tmUsedItemAppearTime = _tmUnset;
}

void CVQ1PlayerAutoActionHandler::EndPlayedAnimation(void) {
  CPlayerPuppetEntity *ppup = pah_penOwner;
  // A dead or shut down puppet keeps its animations as they are.
  if (ppup == nullptr || (ppup->en_ulBaseFlags & BEF_SHUTEDDOWN) || !OwnerIsAlive(ppup)) return;
  CModelRenderable *pmr = ppup->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return;
  for (INDEX iChannel : {PAH_PLAYED_ANIMATION_CHANNEL, PAH_ACTION_ANIMATION_CHANNEL}) {
    pmr->NewClonedAnimState(ppup->en_fAnimLerpTime);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, iChannel);
  }
}

// ---- The actions ----

BOOL CVQ1PlayerAutoActionHandler::ExecuteCurrentAction(void) {
  CVQ1PlayerActionMarkerEntity *penMarker = GetCurrentMarker();
  CPlayerPuppetEntity *ppup = pah_penOwner;
  // FALSE makes Step stop here; TRUE would count as a completed marker.
  if (penMarker == nullptr || ppup == nullptr) return FALSE;
  switch (penMarker->en_paaAction) {
    case PAA_RUN: return RunToMarker(FALSE);
    case PAA_RUNANDSTOP: return RunToMarker(TRUE);
    case PAA_WAIT:
    case PAA_STOPANDWAIT: {
      // Only the first call finds the end time unset and starts the wait; later calls just poll
      // it. A wait of 2 seconds begun at second 10 returns FALSE until second 12, then TRUE. A
      // wait of 0 completes in the call that starts it.
      if (pah_tmWaitEnd == _tmUnset) StartWait(penMarker->en_fWait);
      if (!WaitPassed()) return FALSE;
      ClearWait();
      return TRUE;
    }
    // Does not complete by itself: the chain stays here until something else changes the current
    // marker, such as StartAtMarker.
    case PAA_WAITFOREVER: return FALSE;
    case PAA_STOREWEAPON: {
      // The unset end time also marks the first call, so the tools are stored once and not again
      // on every step of the wait.
      if (pah_tmWaitEnd == _tmUnset) {
        StartWait(PAH_STORE_WEAPON_WAIT);
        ppup->StoreToolsBeforeRiding();
      }
      if (!WaitPassed()) return FALSE;
      ClearWait();
      return TRUE;
    }
    case PAA_DRAWWEAPON: ppup->RestoreToolsAfterRiding(); return TRUE;
    case PAA_TELEPORT: TeleportToMarker(); return TRUE;
    case PAA_PICKITEM: return StepPickItem();
    case PAA_USEITEM: return StepUseItem();
    case PAA_RECORDSTATS: RecordStats(); return TRUE;
    case PAA_ENDOFGAME: {
      CGameInfoEntity *pgie = wldGetGameInfo();
      // Only the side with authority ends the game; elsewhere the action completes without effect
      // and the chain goes on.
      if (netHasAuthority() && pgie != nullptr) pgie->EndOfGame();
      return TRUE;
    }
    case PAA_APPEARING: return StepAppearing();
    case PAA_RELEASEPLAYER: {
      // The camera sequence that held the player lets it go.
      ppup->en_henCurrentCamera = nullptr;
      // A negative weapon means an empty right hand; a player already holding one keeps it.
      if (ppup->GetWeaponInRightHand() < 0) ppup->RestoreToolsAfterRiding();
      // The beam action sets this ability and the body's no-gravity flag and does not complete by
      // itself, so both are taken back here.
      ppup->en_maMoveAbilities &= ~(ULONG)MA_FLY;
      if (ppup->en_pbo != nullptr) ppup->en_pbo->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
      return TRUE;
    }
    case PAA_TRAVELING_IN_BEAM: return StepTravelingInBeam();
    case PAA_LOOKAROUND: return StepLookAround();
    case PAA_STARTCOMPUTER:
      // Behind the states that wait, as the brain opens the assistant.
      prjOpenMenu(MEN_ASSISTANT_CLASS, TRUE, PAH_COMPUTER_MENU_FADE, nullptr);
      return TRUE;
    // Changes the move ability alone; the body's no-gravity flag is not touched.
    case PAA_NOGRAVITY: ppup->en_maMoveAbilities |= (ULONG)MA_FLY; return TRUE;
    case PAA_TURNONGRAVITY: ppup->en_maMoveAbilities &= ~(ULONG)MA_FLY; return TRUE;
    case PAA_STARTINTROSCROLL: StartIntroScroller(); return TRUE;
    case PAA_STARTCREDITS: StartCreditsScroller(); return TRUE;
    case PAA_STOPSCROLLER: StopScroller(); return TRUE;
    // An action without a case here counts as complete, so it does not hold up the chain.
    default: return TRUE;
  }
}

// Steers the owner for one step and returns TRUE on arrival. It keeps no state of its own:
// direction and distance are worked out afresh on each call, so a marker or a player that moves in
// between is followed.
BOOL CVQ1PlayerAutoActionHandler::RunToMarker(BOOL bStopOnArrival) {
  CVQ1PlayerActionMarkerEntity *penMarker = GetCurrentMarker();
  CPlayerPuppetEntity *ppup = pah_penOwner;
  if (penMarker == nullptr || ppup == nullptr) return TRUE;
  Vector3f vToMarker = penMarker->GetPlacement().v - ppup->GetPlacement().v;
  // Height is ignored, so a marker above or below the player still counts as reached.
  vToMarker.y = 0.0f;
  const FLOAT fDistance = Length(vToMarker);
  // Standing exactly on the marker gives a zero direction instead of a division by zero.
  const Vector3f vDirection = fDistance > 0.0f ? vToMarker / fDistance : Vector3f(0, 0, 0);
  const FLOAT fSpeed = penMarker->en_fSpeed * PAH_SPEED_FACTOR;
  // The marker's unscaled speed doubles as the arrival radius: a speed of 1.5 runs at 15 and
  // arrives within 1.5 of the marker, so faster runs are given a wider goal.
  if (fDistance < penMarker->en_fSpeed) {
    if (bStopOnArrival) {
      ppup->en_vDesiredTempoAbs = Vector3f(0, 0, 0);
      pah_fVelocityOverride = 0.0f;
    } else {
      ppup->SetDesiredTempo(vDirection);
      pah_fVelocityOverride = fSpeed;
    }
    return TRUE;
  }
  if (fDistance > PAH_TURN_DISTANCE) ppup->SetDesiredLookDirFromDirection(vDirection);
  ppup->SetDesiredTempo(vDirection);
  pah_fVelocityOverride = fSpeed;
  return FALSE;
}

// Moves the owner alone in a single-player game and each living player in a cooperative one; in
// other games it does nothing.
void CVQ1PlayerAutoActionHandler::TeleportToMarker(void) {
  CVQ1PlayerActionMarkerEntity *penMarker = GetCurrentMarker();
  if (penMarker == nullptr) return;
  const QuatVect qvMarker = penMarker->GetPlacement();
  if (prjIsSinglePlayer()) {
    if (pah_penOwner != nullptr) pah_penOwner->Teleport(qvMarker, FALSE);
    return;
  }
  if (!prjIsCooperative()) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  for (INDEX iPlayer = 0; iPlayer < GAME_PLAYER_SLOTS; iPlayer++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iPlayer);
    if (pbr == nullptr) continue;
    CPlayerPuppetEntity *ppup = pbr->GetPuppet();
    if (ppup == nullptr || !OwnerIsAlive(ppup)) {
      pbr->en_bRespawnInPlace = FALSE;
      continue;
    }
    // Four abreast, two metres apart, in world axes around the marker.
    const Vector3f vOffset((FLOAT)((iPlayer & 3) * 2 - 3), 0.0f, (FLOAT)((iPlayer / 4) * 2 - 3));
    // Slots 0 to 3 stand at x offsets -3, -1, 1 and 3 with z at -3, and the next four stand in a
    // row at z -1. Slot 5 thus gets (-1, 0, -1). They all take the marker's rotation.
    ppup->Teleport(QuatVect(qvMarker.q, qvMarker.v + vOffset), FALSE);
  }
}

BOOL CVQ1PlayerAutoActionHandler::StepLookAround(void) {
  CPlayerPuppetEntity *ppup = pah_penOwner;
  if (ppup == nullptr) return TRUE;
  if (pah_iMiscState == 0) {
    ppup->PlayAnimation(IDENT("LookAround"), 0.5f, 0.25f, 2);
    StartWait(PAH_LOOK_AROUND_WAIT);
    // State 1 keeps later steps from starting the animation again. It is not reset here; Step does
    // that through FinishCurrentAction once TRUE is returned.
    pah_iMiscState = 1;
  }
  if (!WaitPassed()) return FALSE;
  ClearWait();
  EndPlayedAnimation();
  return TRUE;
}

// ---- The text scroller ----

CTextScrollHudElement *CVQ1PlayerAutoActionHandler::GetScroller(void) {
  CHUD *phud = pah_penOwner != nullptr ? pah_penOwner->en_hhudHeadUpDisplay.Get() : nullptr;
  CHudElement *phe = phud != nullptr ? phud->FindElement(IDENT("CTextScrollHudElement")) : nullptr;
  if (CODEGUARD_CHECK(phe == nullptr)) return nullptr;
  // The static cast relies on the element having been looked up by this very class name.
  return static_cast<CTextScrollHudElement *>(phe);
}

void CVQ1PlayerAutoActionHandler::StartIntroScroller(void) {
  CVQ1PlayerActionMarkerEntity *penMarker = GetCurrentMarker();
  if (penMarker == nullptr) return;
  // Without a scroller nothing is shown, yet the action still completes and the chain goes on.
  if (CTextScrollHudElement *ptshe = GetScroller()) {
    ptshe->Start(penMarker->en_ptrScrollText, PAH_SCROLL_DURATION);
  }
}

// Takes its text and duration just as the intro does, so what differs on screen comes from the
// text set on the marker.
void CVQ1PlayerAutoActionHandler::StartCreditsScroller(void) {
  CVQ1PlayerActionMarkerEntity *penMarker = GetCurrentMarker();
  if (penMarker == nullptr) return;
  if (CTextScrollHudElement *ptshe = GetScroller()) {
    ptshe->Start(penMarker->en_ptrScrollText, PAH_SCROLL_DURATION);
  }
}

void CVQ1PlayerAutoActionHandler::StopScroller(void) {
  if (CTextScrollHudElement *ptshe = GetScroller()) ptshe->Stop();
}

// ---- Cameras ----

BOOL CVQ1PlayerAutoActionHandler::TriggerOnCameraBreak(CPlayerPuppetEntity *ppup, CEntity *penCamera,
                                                       CEntity *penTarget) {
  if (ppup == nullptr || ppup->en_ppahAutoActionHandler == nullptr) return FALSE;
  // FALSE tells the caller that no trigger was sent; only a player whose handler is active gets
  // this far.
  if (!ppup->en_ppahAutoActionHandler->IsActive()) return FALSE;
  SendEntityEvent(dynamic_cast<SBaseEntity *>(penCamera), dynamic_cast<SBaseEntity *>(penTarget), EET_TRIGGER, ppup);
  return TRUE;
}

// ---- Reflection ----

namespace {
// Only the members listed here are known to reflection. The marker's handle and the step counters
// are left out: the handle is rebuilt in mdPostRead, and the marker count is reset by each
// outermost step.
constexpr SDeclMember _admPlayerAutoActionHandler[] = {
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_penOwner, mdByIndex(0)),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_penCurrentMarker, mdByIndex(1)),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_fVelocityOverride, "FLOAT"),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_tmWaitEnd, "Time"),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_iMiscState, "INDEX"),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_pctItemTool, mdByIndex(2)),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_hreAppearingEffectRenderable, mdByIndex(3)),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_qvDesiredUsedItemPlacement, "QuatVect"),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, pah_qvStartUsedItemPlacement, "QuatVect"),
  MD_MEMBER(CVQ1PlayerAutoActionHandler, en_tmUsedItemAppearTime, "Time"),
};
// The first argument of the pointer and handle records is the number that mdByIndex uses in the
// member list, so both have to change together: mdByIndex(2) there is the Ptr<CCharacterTool>
// record here.
constexpr SDeclRecord _adrPlayerAutoActionHandler[] = {
  mdPointerType(0, "CPlayerPuppetEntity*", "CPlayerPuppetEntity"),
  mdPointerType(1, "CVQ1PlayerActionMarkerEntity*", "CVQ1PlayerActionMarkerEntity"),
  mdSmartPointerType(2, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdHandleType(3, "Handle<CRenderable>", "CRenderable"),
  mdStruct<CVQ1PlayerAutoActionHandler>("CVQ1PlayerAutoActionHandler").Base("CObject")
    .Members(_admPlayerAutoActionHandler),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/AutoActions/PlayerAutoActionHandler", _adrPlayerAutoActionHandler);
