// Melee attacks: starting the attack's animation in PS_MELEE and leaving
// the state when the animation is over or something else takes over.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

namespace {
// Channels of the puppet's model the attack takes over: the two below are
// cleared, the animation plays on the action channel.
constexpr INDEX MELEE_CLEARED_CHANNEL_FIRST = 1;
constexpr INDEX MELEE_CLEARED_CHANNEL_LAST = 2;
constexpr INDEX MELEE_CHANNEL_ACTION = 3;
}  // namespace

void CPuppetEntity::Melee(const IDENT &idAttack) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  const CMeleeAttack *pma = ppp != nullptr ? ppp->pp_paPuppetAttack.FindMeleeAttack(idAttack) : nullptr;
  if (pma == nullptr) {
    conInfo("Melee attack with ID \"%1\" doesn't exist in character \"%2\"\n", idAttack, en_idPuppet);
    if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
    SetState(PS_DEFAULT);
    return;
  }
  SetState(PS_MELEE);
  en_idSynced = idAttack;
  en_ulSynced = 0;
  StartMeleeAttack();
}

void CPuppetEntity::StartMeleeAttack(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  const CMeleeAttack *pma = ppp != nullptr ? ppp->pp_paPuppetAttack.FindMeleeAttack(en_idSynced) : nullptr;
  if (CODEGUARD_CHECK(pma == nullptr)) return;
  en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_APPLY_OPERATOR_MOVE;
  en_idCurrentAttackID = en_idSynced;
  en_bMeleeHitFoe = FALSE;
  StopMoving();
  OnActionAnimationBegin();
  en_bAttackDamageApplied = FALSE;
  // The record may go with the parameters while the puppet stops: only the
  // animation's name is read from here on.
  const IDENT idAnimation = pma->ma_idAnimation;
  FLOAT fLength = 0.0f;
  CModelRenderable *pmr = GetModelRenderable();
  if (CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr) {
    pmi->NewClonedState(en_fAnimLerpTime);
    for (INDEX iChannel = MELEE_CLEARED_CHANNEL_FIRST; iChannel <= MELEE_CLEARED_CHANNEL_LAST; iChannel++) {
      CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, iChannel);
    }
    const IDENT idMapped = mdlResolveAnimName(pmi->GetConfiguration(), idAnimation);
    pmi->AddAnim(idMapped, PAF_REMOVEONEND, 1.0f, 1.0f, MELEE_CHANNEL_ACTION);
    fLength = pmi->GetAnimLength(idMapped);
  }
  // The state ends as the animation starts fading out.
  ScheduleThink(pupThinkDelay(std::max(fLength - en_fAnimLerpTime, PUPPET_THINK_ASAP)),
                &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

void CPuppetEntity::EndMeleeState(void) {
  OnActionAnimationEnd();
  en_ulPuppetExecutionAbilities |= PEAF_APPLY_OPERATOR_MOVE;
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
  en_idCurrentAttackID = IDENT();
}
