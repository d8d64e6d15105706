// What the brain reads before it decides: its action-selection data.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Base/Math/Random.h"

BOOL CBrainEntity::HandleAIMoment(const IDENT &) { return FALSE; }
BOOL CBrainEntity::SelectAction(void) { return FALSE; }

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
    QuatVect qvFoe, qvOwn;
    penFoeBrain->GetPlacement(qvFoe);
    GetPlacement(qvOwn);
    Vector3f vDiff = qvFoe.v - qvOwn.v;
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
