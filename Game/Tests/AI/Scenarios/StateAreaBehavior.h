#pragma once
// The character behaviour the scenarios start from: evil, with a
// "FoeAssigned" moment that changes to one state, whose land area of 100 m
// moves the character the given way. The caller adds the area's moment
// handlers and writes the behaviour to its file.

#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Base/Memory/MemoryObjects.h"

struct SStateAreaBehavior {
  CCharacterBehavior *sab_pcb;
  CCustomBehaviorArea *sab_pcba;  // the state's land area
};

inline SStateAreaBehavior tstNewStateAreaBehavior(const char *strState, const char *strArea, SMoveCharacter *pmc) {
  CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  pcb->cb_baAligment = BA_EVIL;
  CBehaviorActionList &bal = pcb->gdc_mhAIMomentHandler.caimh_amhMomentHandlers.Push();
  bal.bal_idMoment = IDENT("FoeAssigned");
  CBAChangeState *pbaState = new (mdTypeOf<CBAChangeState>()) CBAChangeState;
  pbaState->bacs_idNewState = IDENT(strState);
  bal.bal_abaActions.Add(pbaState);
  CCharacterState *pcs = memNewTypedObject<CCharacterState>(mdTypeOf<CCharacterState>());
  pcs->cs_idState = IDENT(strState);
  pcb->cb_acsCharacterStates.Add(pcs);
  CCustomBehaviorArea *pcba = memNewTypedObject<CCustomBehaviorArea>(mdTypeOf<CCustomBehaviorArea>());
  pcba->cba_idArea = IDENT(strArea);
  pcba->cba_fDistance = 100.0f;
  pcba->cba_pmcMoveCharacter = pmc;
  pcs->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcba);
  return SStateAreaBehavior{pcb, pcba};
}
