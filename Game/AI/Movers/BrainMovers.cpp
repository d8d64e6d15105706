// The brain's side of movers: choosing, installing, stepping and ending the
// clone it owns, and the period of its moving steps.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/GenericBehaviors/Tactics/TacticEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Movers/MoverNavigation.h"
#include "Game/AI/Movers/MoverParams.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>
#include <cmath>

// The delay after a mover ended, so the next one starts soon.
#define MOVER_RESTART_DELAY 0.01f

namespace {

// Installs a fresh mover of the kind with default values, cloned like any
// template.
template<class T> void InstallNewMover(CBrainEntity *pbr, MoverReason mr, const SMoveCharacter *pmcLookFrom) {
  T *pmc = new (mdTypeOf<T>()) T;
  // The look flag must be read before SetMover, because pmcLookFrom may be the installed mover,
  // which SetMover deletes.
  if (pmcLookFrom != nullptr) pmc->mc_bLookAtFoe = pmcLookFrom->mc_bLookAtFoe;
  pbr->SetMover(pmc, mr);
  // SetMover installs a clone, so the mover made here still belongs to this function.
  aiDeleteMover(pmc);
}

}  // namespace

CBrainEntity::~CBrainEntity() {
  aiDeleteMover(en_hmcCharacterMover);
  en_hmcCharacterMover = nullptr;
}

// Asks the installed mover first, then the behavior's curve, then the global period. The curve
// counts only while no mover is installed: a mover without an override goes straight to the global
// value. Mover and curve answers are raised to MOVER_MIN_PERIOD, so neither can make the brain
// step without pause. A distance of -1 stands for having no foe.
FLOAT CBrainEntity::GetMovePeriod(void) {
  CFoeManagerEntity *pfm = GetFoeManager();
  FLOAT fDistance = -1.0f;
  if (pfm != nullptr && pfm->en_henFoe.Get() != nullptr) {
    fDistance = aiFiniteOrZero(Length(GetPlacement().v - pfm->en_vFoeLastSeenPos));
  }
  const FLOAT fGlobal = aiGlobalMovePeriod(fDistance);
  if (en_hmcCharacterMover != nullptr) {
    const FLOAT fOverride = en_hmcCharacterMover->GetMovingPeriodOverride(fDistance);
    // An override that is no finite number counts as none.
    if (std::isfinite(fOverride) && fOverride >= 0.0f) return std::max(fOverride, MOVER_MIN_PERIOD);
    return fGlobal;
  }
  CPuppetEntity *pen = GetPuppet();
  const CCharacterBehavior *pcb = pen != nullptr ? pen->en_pcbCharacterBehavior.Get() : nullptr;
  if (pcb != nullptr && pcb->cb_pgrMovePeriodOveride != nullptr) {
    const FLOAT fPeriod = pcb->cb_pgrMovePeriodOveride->Evaluate(fDistance);
    if (std::isfinite(fPeriod)) return std::max(fPeriod, MOVER_MIN_PERIOD);
  }
  return fGlobal;
}

// Puts the brain back to having no mover. MR_NONE is what makes the next MovingStep choose a new
// one, and the multiplier returns to 1 so that the old mover's speed does not outlive it.
void CBrainEntity::StopMover(void) {
  if (CPuppetEntity *pen = GetPuppet()) pen->en_fMoverMultiplier = 1.0f;
  aiDeleteMover(en_hmcCharacterMover);
  en_hmcCharacterMover = nullptr;
  en_mrMoverReason = MR_NONE;
  en_iMoverOrigin = MO_NONE;
  en_fMoverDuration = -1.0f;
}

// Installs a clone and leaves the template with the caller. The old mover is deleted before the
// cloning, so the template must not be the installed mover itself. If the clone is null, the brain
// stays without a mover and the reason stays MR_NONE.
void CBrainEntity::SetMover(const SMoveCharacter *pmcTemplate, MoverReason mr) {
  StopMover();
  SMoveCharacter *pmc = aiCloneMover(pmcTemplate);
  if (pmc != nullptr) {
    en_hmcCharacterMover = pmc;
    pmc->en_henBrain = this;
    en_mrMoverReason = mr;
    en_iMoverOrigin = MO_DEFAULT;
    en_tmMoverStarted = prjGetCurrentTime();
    if (CPuppetEntity *pen = GetPuppet()) pen->en_fMoverMultiplier = pmc->mc_fSpeedMultiplier;
  }
  // MovingStep compares this with the current area to see when an area mover is out of date;
  // movers with another reason carry no area.
  en_idAreaForLastMover = mr == MR_AREA ? en_asd.asd_idCurrentArea : IDENT();
}

// Overrides the auto-off time on the clone, so the template keeps its own. MovingStep does not
// replace a forced mover on a change of area, though a desired tactic still displaces it.
void CBrainEntity::SetForcedMover(const SMoveCharacter *pmcTemplate, FLOAT fAutoOffTime) {
  StopMover();
  SetMover(pmcTemplate, MR_FORCED);
  if (en_hmcCharacterMover != nullptr) en_hmcCharacterMover->mc_fAutoOffTime = fAutoOffTime;
}

void CBrainEntity::SetTemporaryMover(const SMoveCharacter *pmcTemplate, FLOAT fDuration) {
  // A forced mover that remembers it was lent for a while (-1: until stopped).
  SetForcedMover(pmcTemplate, fDuration < 0.0f ? -1.0f : fDuration);
  if (en_hmcCharacterMover == nullptr) return;
  // Origin and duration are set last because SetMover writes MO_DEFAULT and StopMover clears the
  // duration. A duration of -3 gives an auto-off time of -1 but is itself kept as -3.
  en_iMoverOrigin = MO_TEMPORARY;
  en_fMoverDuration = fDuration;
}

void CBrainEntity::NotifyGoalReached(void) {
  if (en_hmcCharacterMover != nullptr) en_hmcCharacterMover->OnGoalReached();
  if (CBehaviorEntity *penBehavior = en_henBehavior.Get()) penBehavior->OnGoalReached();
}

BOOL CBrainEntity::ReportWallHitToMover(void) {
  return en_hmcCharacterMover != nullptr ? en_hmcCharacterMover->OnWallHit() : TRUE;
}

// Runs one step of the brain's movement and returns the delay until the next. It fills the record
// the movers read, chooses a mover if one is due, steps it and turns its result into a restart, a
// pause or a switch to navigation.
FLOAT CBrainEntity::MovingStep(void) {
  CFoeManagerEntity *pfm = GetFoeManager();
  if (pfm == nullptr) return 1.0f;
  if (!en_idDesiredState.IsEmpty() && !(en_idDesiredState == en_idState) &&
      (en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING)) {
    SetAIState(en_idDesiredState);
  }
  FLOAT fPeriod = GetMovePeriod();
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || pen->en_pcbCharacterBehavior.Get() == nullptr) return 1.0f;
  if (en_bsState == BS_PATROLLING_MARKERS) {
    if (!pen->en_bPatrollingMarkers) conError("Brain state doesn't match puppet's, and puppet is patrolling markers.\n");
    return 0.25f;
  }

  // This step's record for the mover.
  en_mcd = CMoveCharacterData();
  en_mcd.mcd_henBrain = this;
  en_mcd.mcd_vBrain = GetPlacement().v;
  en_mcd.mcd_fMovePeriod = fPeriod;
  // The foe manager holds the foe's brain, while the record wants its puppet. With no foe, the
  // fresh record keeps its default values.
  if (CEntity *penFoe = pfm->en_henFoe.Get()) {
    CBrainEntity *pbrFoe = dynamic_cast<CBrainEntity *>(penFoe);
    en_mcd.mcd_henFoe = pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
    en_mcd.mcd_vLastSeenFoe = pfm->en_vFoeLastSeenPos;
    en_mcd.mcd_bFoeSeenOnLastTest = pfm->en_bFoeSeenOnLastTest;
  }

  // The old area has to be read before FillActionSelectionData renews the data. Leaving an area
  // for none does not count as a change.
  const CCustomBehaviorArea *pcbaOld = en_asd.asd_pcbaCurrentArea;
  FillActionSelectionData();
  const CCustomBehaviorArea *pcbaNew = en_asd.asd_pcbaCurrentArea;
  const BOOL bAreaChanged = pcbaNew != nullptr && pcbaNew != pcbaOld;

  CTacticEntity *penTactic = dynamic_cast<CTacticEntity *>(pen->en_henDesiredTacticEntity.Get());
  if (penTactic == nullptr) pen->en_henDesiredTacticEntity = nullptr;
  // Forced, tactic and navigation movers stay until they end; an area mover also goes when the
  // area changes. A desired tactic displaces whatever is installed.
  const BOOL bChoose = en_mrMoverReason == MR_NONE ||
                       (en_mrMoverReason == MR_AREA && !(en_idAreaForLastMover == en_asd.asd_idCurrentArea)) ||
                       penTactic != nullptr;
  if (bChoose) {
    if (penTactic != nullptr) {
      pen->en_henCurrentTacticEntity = penTactic;
      // Clearing the request makes the tactic start once; left in place, it would be installed
      // afresh on each step.
      pen->en_henDesiredTacticEntity = nullptr;
      if (CPathMarkerEntity *penMarker = penTactic->en_henTacticMarker.Get()) pen->SetCurrentPath(penMarker);
      if (SMoveCharacter *pmcTactic = penTactic->en_hmcCharacterMover) {
        // The tactic's limits are written into its own mover first, since SetMover clones that
        // mover and the clone must carry them.
        pmcTactic->mc_fAutoOffDistance = penTactic->en_fAutoOffDistance;
        pmcTactic->mc_fAutoOffTime = penTactic->en_fAutoOffTime;
        pmcTactic->mc_bStopTacticWhenHasFoe = penTactic->en_bStopTacticWhenHasFoe;
        SetMover(pmcTactic, MR_TACTIC);
      } else {
        conError("Tactic entity has invalid (NULL) mover!\n");
      }
    } else if (pcbaNew != nullptr && pcbaNew->cba_pmcMoveCharacter != nullptr) {
      SetMover(pcbaNew->cba_pmcMoveCharacter, MR_AREA);
    } else if (en_asd.asd_pcbaCurrentState != nullptr && en_asd.asd_pcbaCurrentState->cs_pmcMoveCharacter != nullptr) {
      SetMover(en_asd.asd_pcbaCurrentState->cs_pmcMoveCharacter, MR_AREA);
    } else {
      InstallNewMover<CMCTowardsFoe>(this, MR_AREA, nullptr);
    }
    // The delay follows the mover just installed, whose override may differ from the old one's.
    fPeriod = GetMovePeriod();
  }

  // Fetched only now, as choosing may have deleted the mover installed before.
  SMoveCharacter *pmc = en_hmcCharacterMover;
  const BOOL bFoe = pfm->en_henFoe.Get() != nullptr;
  const BOOL bRuns = (en_ulExecutionAbilities & EAF_MOVER_ENABLED) && pmc != nullptr && (bFoe || pmc->CanWorkWithoutFoe());
  // A puppet that has yet to touch the floor keeps its chosen mover, but the mover is not stepped
  // until it lands.
  if (!pen->en_bTouchedFloorOnce && !pen->MovesIn3D()) return 0.1f;

  FLOAT fDelay = fPeriod;
  if (bRuns) {
    pen->en_fMoverMultiplier = pmc->mc_fSpeedMultiplier;
    const CharacterMoverResult cmr = pmc->MoveStep();
    // After a failed navigation, whatever the pause answers, navigation is tried again.
    BOOL bTryNavigation = FALSE;
    if (en_mrMoverReason == MR_NAVIGATION_FAILED) {
      bTryNavigation = TRUE;
    } else if (cmr == CMR_NAVIGATION_FAILED) {
      InstallNewMover<CMCDontMove>(this, MR_NAVIGATION_FAILED, nullptr);
      // Pauses before navigation is tried again; a draw of 0.5 gives 2 seconds. The random part
      // keeps characters that failed together from retrying together.
      fDelay = 1.0f + 2.0f * mthRndF();
    } else if (cmr == CMR_REPLACE_ME) {
      // Has to come before StopMover, which resets the reason to MR_NONE. The following tactic is
      // queued only if no other was requested meanwhile, and the next step picks it up as the
      // desired one.
      if (en_mrMoverReason == MR_TACTIC) {
        if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(pen, IDENT("TacticEnded"));
        CTacticEntity *penCurrent = dynamic_cast<CTacticEntity *>(pen->en_henCurrentTacticEntity.Get());
        if (pen->en_henDesiredTacticEntity.Get() == nullptr && penCurrent != nullptr &&
            penCurrent->en_henNextTactic.Get() != nullptr) {
          pen->en_henDesiredTacticEntity = penCurrent->en_henNextTactic.Get();
        }
        pen->en_henCurrentTacticEntity = nullptr;
      }
      StopMover();
      fDelay = MOVER_RESTART_DELAY;
    } else if (cmr == CMR_NEED_NAVIGATION) {
      bTryNavigation = TRUE;
    } else if (cmr != CMR_OK) {
      StopMover();
      fDelay = MOVER_RESTART_DELAY;
    }
    // If navigation is off, has no mesh or the puppet moves in 3D, the current mover simply stays.
    if (bTryNavigation && gam_bMoversUseNavigation && aiHasNavigationMesh() && !pen->MovesIn3D()) {
      // This deletes the mover pmc points to, so pmc must not be used after it.
      InstallNewMover<CMNavigationMovingType>(this, MR_NAVIGATION, en_hmcCharacterMover);
      fDelay = MOVER_RESTART_DELAY;
    }
  } else {
    pen->StopMoving();
  }

  if (bAreaChanged) OnCurrentAreaChanged();
  if (dbgIsDebuggingAllowed()) DumpMovingStep(pen->en_pcbCharacterBehavior.Get(), pcbaNew, en_mcd);
  return fDelay;
}
