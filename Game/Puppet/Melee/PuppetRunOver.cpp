// The start of a run-over attack; its blows are melee blasts.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Log/Log.h"

void CPuppetEntity::StartRunOverFoeAttack(const IDENT &idAttack) {
  // Parameters that were reloaded are taken over by their successor first.
  if (CPuppetParams *pppOld = en_pppPuppetParams.Get()) {
    CSmartObject *pso = pppOld->Resolve();
    if (pso != nullptr && pso != pppOld) en_pppPuppetParams = static_cast<CPuppetParams *>(pso);
  }
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp != nullptr && ppp->pp_paPuppetAttack.FindRunOverFoeAttack(idAttack) != nullptr) {
    SetState(PS_RUN_OVER_FOE);
    en_idCurrentAttackID = idAttack;
    en_idSynced = idAttack;
    en_ulSynced = 0;
    return;
  }
  conInfo("Attack \"%1\" is not found in list of run over foe attacks\n", idAttack);
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
  SetState(PS_DEFAULT);
}
