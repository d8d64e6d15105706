#include "tools/SampleLevel/Characters/SampleHunter.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/Actions/BAScriptTools.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Behaviors/Terms/FoeTerms.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Curves/GraphKinds.h"

// A land area of the state, after those already there (the areas go in
// ascending order of distance), where the hunter decides every
// SMP_HUNTER_ACTION_PERIOD seconds and a random third more.
static void AddLandArea(CCharacterState *pcs, const char *strArea, FLOAT fDistance, SMoveCharacter *pmc) {
  CCustomBehaviorArea *pcba = memNewTypedObject<CCustomBehaviorArea>(mdTypeOf<CCustomBehaviorArea>());
  pcba->cba_idArea = IDENT(strArea);
  pcba->cba_fDistance = fDistance;
  pcba->cba_pmcMoveCharacter = pmc;
  grDeleteGraph(pcba->cba_pgrActionFrequencyOverAreaRatio);
  pcba->cba_pgrActionFrequencyOverAreaRatio = grNewGraph<CValueGraph>(SMP_HUNTER_ACTION_PERIOD);
  pcs->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcba);
}

// The state's answer to the periodic decision: the close-up action list,
// valid only with the foe nearer than SMP_HUNTER_LIST_DISTANCE: the wait,
// the macro event, the step back.
static void AddCloseUpList(CCharacterState *pcs) {
  SBAList *pbal = new (mdTypeOf<SBAList>()) SBAList;
  pbal->bal_strName = "Close up";
  CBAVTFoeDistance *pvt = new (mdTypeOf<CBAVTFoeDistance>()) CBAVTFoeDistance;
  pvt->fd_fCloserThan = SMP_HUNTER_LIST_DISTANCE;
  pbal->ba_pcValidityTerm = pvt;
  CBAWait *pbaw = new (mdTypeOf<CBAWait>()) CBAWait;
  pbaw->baw_fMinPeriod = SMP_HUNTER_LIST_WAIT;
  pbaw->baw_fMaxPeriod = SMP_HUNTER_LIST_WAIT;
  pbal->bal_abaActions.Add(pbaw);
  CBAThrowMacroEvent *pame = new (mdTypeOf<CBAThrowMacroEvent>()) CBAThrowMacroEvent;
  pame->tme_idMAcroEvent = IDENT(SMP_HUNTER_LIST_EVENT);
  pbal->bal_abaActions.Add(pame);
  // The step back: away from the player it looks at, ready.
  CBALocalMove *pbalm = new (mdTypeOf<CBALocalMove>()) CBALocalMove;
  pbalm->balm_fHeading = 180.0f;
  pbalm->balm_fFwdVelocityRatio = 1.0f;
  pbalm->balm_bForceReadiness = TRUE;
  pbalm->balm_marReadiness = MAR_READY;
  pbalm->balm_fAutoOffTime = SMP_HUNTER_STEP_BACK_TIME;
  pbal->bal_abaActions.Add(pbalm);
  CBehaviorActionList &bal = pcs->cs_mhAIMomentHandler.caimh_amhMomentHandlers.Push();
  bal.bal_idMoment = IDENT("Action");
  bal.bal_abaActions.Add(pbal);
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
  AddLandArea(pcs, "Close", 3.0f, new (mdTypeOf<CMCCircleAroundFoe>()) CMCCircleAroundFoe);
  AddLandArea(pcs, "Far", 60.0f, new (mdTypeOf<CMCTowardsFoe>()) CMCTowardsFoe);
  AddCloseUpList(pcs);
  prf->AssignResourceID(pcb, -1);
  prf->SetDefaultResource(pcb);
  return prf;
}
