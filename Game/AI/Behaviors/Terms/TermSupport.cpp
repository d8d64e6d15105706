/*
 * Walks from the selection data to the brain, and from there to its puppet, foe manager, foe and
 * foe's puppet. Each function starts from the selection data again and passes a null on, so a term
 * needs to test just the final result.
 */
#include "Game/AI/Behaviors/Terms/TermSupport.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

CBrainEntity *aiTermBrain(const CActionSelectionData &asd) {
  // dynamic_cast gives null both for a null pointer and for an object of another class.
  return dynamic_cast<CBrainEntity *>(asd.asd_pbenCharacterBrain);
}

CPuppetEntity *aiTermPuppet(const CActionSelectionData &asd) {
  CBrainEntity *pbr = aiTermBrain(asd);
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

CFoeManagerEntity *aiTermFoeManager(const CActionSelectionData &asd) {
  CBrainEntity *pbr = aiTermBrain(asd);
  return pbr != nullptr ? pbr->GetFoeManager() : nullptr;
}

CEntity *aiTermFoe(const CActionSelectionData &asd) {
  CFoeManagerEntity *pfm = aiTermFoeManager(asd);
  return pfm != nullptr ? pfm->en_henFoe.Get() : nullptr;
}

CPuppetEntity *aiTermFoePuppet(const CActionSelectionData &asd) {
  // The foe is held as a plain entity: one that is not a brain is still returned by aiTermFoe but
  // yields no puppet here.
  CBrainEntity *pbrFoe = dynamic_cast<CBrainEntity *>(aiTermFoe(asd));
  return pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
}
