/*
 * Builds a resource file holding one character behaviour with one state and one moment handler.
 * The handler's action and the state are tied together only by the name "Hunt", and the file's
 * default resource is the behaviour itself. The caller receives the file, and nothing here saves
 * or deletes it.
 */
#include "tools/SampleLevel/SampleHunter.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"

// A land area of the state, after those already there (the areas go in
// ascending order of distance).
static void AddLandArea(CCharacterState *pcs, const char *strArea, FLOAT fDistance, SMoveCharacter *pmc) {
  CCustomBehaviorArea *pcba = memNewTypedObject<CCustomBehaviorArea>(mdTypeOf<CCustomBehaviorArea>());
  pcba->cba_idArea = IDENT(strArea);
  pcba->cba_fDistance = fDistance;
  pcba->cba_pmcMoveCharacter = pmc;
  pcs->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcba);
}

CResourceFile *smpNewHunterBehaviorFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_HUNTER_BEHAVIOR_FILE);
  CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  pcb->cb_baAligment = BA_EVIL;
  CBehaviorActionList &bal = pcb->gdc_mhAIMomentHandler.caimh_amhMomentHandlers.Push();
  bal.bal_idMoment = IDENT("FoeAssigned");
  CBAChangeState *pacs = new (mdTypeOf<CBAChangeState>()) CBAChangeState;
  pacs->bacs_idNewState = IDENT("Hunt");
  bal.bal_abaActions.Add(pacs);
  CCharacterState *pcs = memNewTypedObject<CCharacterState>(mdTypeOf<CCharacterState>());
  pcs->cs_idState = IDENT("Hunt");
  pcb->cb_acsCharacterStates.Add(pcs);
  // AddLandArea appends without sorting, so the nearer area has to be added first: 3 m, then 60 m.
  // At 10 m from the foe, "Close" no longer reaches and "Far" applies.
  AddLandArea(pcs, "Close", 3.0f, new (mdTypeOf<CMCCircleAroundFoe>()) CMCCircleAroundFoe);
  AddLandArea(pcs, "Far", 60.0f, new (mdTypeOf<CMCTowardsFoe>()) CMCTowardsFoe);
  prf->AssignResourceID(pcb, -1);
  prf->SetDefaultResource(pcb);
  return prf;
}
