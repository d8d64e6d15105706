// How a brain decides at an AI moment: its action-selection data, the
// instance's decisions, then the puppet's behaviour and its bases.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerMeasures.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"

// Base behaviours followed by one decision, beyond the puppet's own.
#define BRAIN_MAX_BASE_BEHAVIORS 32

BOOL CBrainEntity::HandleAIMoment(const IDENT &idAIMoment) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || !(en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING)) return FALSE;
  if (pen->en_pcbCharacterBehavior.Get() == nullptr) return FALSE;
  FillActionSelectionData();
  en_asd.asd_idAIMoment = idAIMoment;
  en_strBARejectInfo = "";
  // An action may delete the brain: after it nothing of the brain is touched.
  const Handle<CEntity> henThis(this);
  BOOL bHandled = FALSE;
  const CAIMomentHandler *pmhInstance = pen->en_hmhMomentHandler;
  if (pmhInstance != nullptr && pmhInstance->HandleMoment(en_asd) != 0) {
    if (henThis.Get() == nullptr) return TRUE;
    en_strBAHandledBy = "Instance";
    bHandled = TRUE;
  } else {
    if (henThis.Get() == nullptr) return TRUE;
    CPuppetEntity *penNow = GetPuppet();
    bHandled = penNow != nullptr && SelectAction(penNow->en_pcbCharacterBehavior.Get());
  }
  if (henThis.Get() == nullptr) return TRUE;
  en_bLastMomentHandled = bHandled;
  if (bHandled) {
    MarkActionTime();
    if (CPuppetEntity *penNow = GetPuppet()) penNow->OnActionTaken();
  }
  if (dbgIsDebuggingAllowed()) DumpAIMomentDecision(idAIMoment);
  return bHandled;
}

BOOL CBrainEntity::SelectAction(CCharacterBehavior *pcbBehavior) {
  CPuppetEntity *pen = GetPuppet();
  // The puppet's own pointer moves past a replaced resource to its successor.
  if (pen != nullptr && pcbBehavior != nullptr && pcbBehavior == pen->en_pcbCharacterBehavior.Get()) {
    pcbBehavior = pen->en_pcbCharacterBehavior.Get();
  }
  if (pcbBehavior == nullptr) {
    en_strBARejectInfo = "Unknown starting character behavior is set.\n";
    return FALSE;
  }
  const Handle<CEntity> henThis(this);
  // Bases resolve through the stock, so a loop cannot be refused on loading:
  // the chain is followed at most this far and never twice through one behaviour.
  const CCharacterBehavior *apcbVisited[BRAIN_MAX_BASE_BEHAVIORS + 1];
  INDEX ctVisited = 0;
  for (const CCharacterBehavior *pcb = pcbBehavior; pcb != nullptr; pcb = pcb->cb_pcbBasedOnCharacter.Get()) {
    BOOL bMetBefore = ctVisited > BRAIN_MAX_BASE_BEHAVIORS;
    for (INDEX i = 0; i < ctVisited && !bMetBefore; i++) bMetBefore = apcbVisited[i] == pcb;
    if (CODEGUARD_CHECK(bMetBefore)) return FALSE;
    apcbVisited[ctVisited++] = pcb;
    en_asd.asd_fRnd = mthRndF();
    if (pcb->HandleMoment(en_asd)) {
      if (henThis.Get() == nullptr) return TRUE;
      en_strBAHandledBy = pcb->GetFileName().GetFileBaseName();
      return TRUE;
    }
    if (henThis.Get() == nullptr) return FALSE;
  }
  return FALSE;
}

void CBrainEntity::FillActionSelectionData(void) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  en_asd = CActionSelectionData();
  en_asd.asd_idState = en_idState;
  en_asd.asd_pbenCharacterBrain = this;
  // A puppet without a positive maximal health counts as having none left.
  const SLONG slMax = pen->GetMaxHealth();
  en_asd.asd_fHealthRatio = slMax > 0 ? (FLOAT)((DOUBLE)pen->GetHealth() / (DOUBLE)slMax) : 0.0f;
  en_asd.asd_fRnd = mthRndF();
  en_asd.asd_dcDipContent = (DipContent)pen->GetMedium();
  en_asd.asd_fFoeDistance = -1.0f;
  CFoeManagerEntity *pfm = GetFoeManager();
  CEntity *penFoeBrain = pfm != nullptr ? pfm->en_henFoe.Get() : nullptr;
  if (penFoeBrain != nullptr) {
    // Measured to the foe's puppet: a player's brain does not move with it.
    Vector3f vDiff = fmPositionOf(penFoeBrain) - fmPositionOf(this);
    if (pen->en_maMoveAbilities & MA_FLY) vDiff.y = 0.0f;
    en_asd.asd_fFoeDistance = Length(vDiff);
  }
  // Get moves past a replaced behaviour to its successor.
  if (const CCharacterBehavior *pcb = pen->en_pcbCharacterBehavior.Get()) pcb->SelectArea(en_asd);
  if (en_asd.asd_pcbaCurrentArea != nullptr) {
    pen->en_ava = en_asd.asd_pcbaCurrentArea->cba_avaVelocityAdjuster;
  } else {
    const IDENT idName = pen->en_ava.ava_idName;
    pen->en_ava = CAreaVelocityAdjuster();
    pen->en_ava.ava_idName = idName;
  }
}
