// The generic behaviours that give the puppet one action: wait, play an
// animation, strike, shoot, make a local move. Each decides while it is
// created whether the puppet can do it now, and starts it when it can.
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

// The base class decides first, and its verdict in en_bCanPerformAction is only ever narrowed
// here. The other OnCreate methods below start in the same way.
void CGBAWaitBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBAWaitBehaviorProperties *pepWait = dynamic_cast<CGBAWaitBehaviorProperties *>(pep);
  if (!en_bCanPerformAction || pepWait == nullptr) {
    en_bCanPerformAction = FALSE;
    return;
  }
  // A period that is no number, or none, ends in the next step.
  const FLOAT fPeriod = std::isfinite(pepWait->ep_fPeriod) && pepWait->ep_fPeriod > BRAIN_NEXT_STEP_DELAY
                          ? pepWait->ep_fPeriod : BRAIN_NEXT_STEP_DELAY;
  // Periods of zero or less also end up at BRAIN_NEXT_STEP_DELAY. The thunk needs
  // AfterWaitingPeriod to be declared as a method, which GenericBehaviorKinds.cpp does.
  ScheduleThink(fPeriod, &mdMethodThunk<&CGBAWaitBehaviorEntity::AfterWaitingPeriod>);
}

void CGBAAnimationBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBAAnimationBehaviorProperties *pepAnim = dynamic_cast<CGBAAnimationBehaviorProperties *>(pep);
  CPuppetEntity *penPuppet = GetPuppet();
  if (!en_bCanPerformAction || pepAnim == nullptr || penPuppet == nullptr) {
    en_bCanPerformAction = FALSE;
    return;
  }
  // A missing renderable, instance or configuration leaves pmc null, and all three cases end in
  // the rejection below.
  CModelRenderable *pmr = penPuppet->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  const IDENT idAnimation = mdlResolveAnimName(pmc, pepAnim->ep_idAnimation);
  // The resolved name has to be in the configuration as well, so a name that resolves to something
  // the model lacks is still refused.
  if (pmc != nullptr && !idAnimation.IsEmpty() && CModelConfiguration::HasAnimation(pmc, idAnimation)) {
    penPuppet->DoGenericAnimation(idAnimation);
    return;
  }
  // Kept whatever the debugging setting: a missing animation is a content fault.
  en_bCanPerformAction = FALSE;
  // Gives the name as it was asked for, not the resolved one; the model name stays empty if there
  // is no configuration.
  GetBrain()->en_strBARejectInfo = CString::PrintF("Can't find animation: %1 in model:\n%2", pepAnim->ep_idAnimation,
                                                   pmc != nullptr ? strFromModelConfigurationName(pmc) : CString());
}

void CGBAMeleeBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBAMeleeBehaviorProperties *pepMelee = dynamic_cast<CGBAMeleeBehaviorProperties *>(pep);
  CPuppetEntity *penPuppet = GetPuppet();
  if (!en_bCanPerformAction || pepMelee == nullptr || penPuppet == nullptr) {
    en_bCanPerformAction = FALSE;
    return;
  }
  // The cast serves as a test only; the strike itself is started through CPuppetEntity.
  if (dynamic_cast<CLeggedPuppetEntity *>(penPuppet) == nullptr) {
    conInfo("Melee action can only be requested for legged puppets.\n");
    en_bCanPerformAction = FALSE;
    return;
  }
  // The foe has to be visible by LRP_LOOK here, while shooting asks with LRP_SHOOT.
  if (!penPuppet->SeesFoe(LRP_LOOK)) {
    RejectWithInfo(CString::PrintF("Melee action of type \"%1\" is rejected because foe can't be seen",
                                   pepMelee->ep_idMeleeAttack));
    return;
  }
  // A puppet that is already striking is refused, so a running attack is not started over. This
  // refusal leaves no message, unlike the one for an unseen foe.
  en_bCanPerformAction = penPuppet->en_psState != PS_MELEE;
  if (en_bCanPerformAction) penPuppet->Melee(pepMelee->ep_idMeleeAttack);
}

void CGBAShootBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBAShootBehaviorProperties *pepShoot = dynamic_cast<CGBAShootBehaviorProperties *>(pep);
  CPuppetEntity *penPuppet = GetPuppet();
  // Read ahead of the check below, hence its own test for a missing puppet. Missing parameters are
  // not refused at once: they leave psp null, and the request is then rejected as an undefined
  // shooting.
  const CPuppetParams *ppp = penPuppet != nullptr ? penPuppet->en_pppPuppetParams.Get() : nullptr;
  if (!en_bCanPerformAction || pepShoot == nullptr || penPuppet == nullptr) {
    en_bCanPerformAction = FALSE;
    return;
  }
  const CShootingProcess *psp = ppp != nullptr ? ppp->pp_paPuppetAttack.FindShootingProcess(pepShoot->ep_idShoot) : nullptr;
  if (psp == nullptr) {
    RejectWithInfo(CString::PrintF("Shooting type \"%1\" is rejected because it is not defined in table of shootings.",
                                   pepShoot->ep_idShoot));
    return;
  }
  // A shooting process with sp_bAttackTargetIfCantBeSeen set skips the sight test, so the puppet
  // may fire at a foe it can't see.
  if (!psp->sp_bAttackTargetIfCantBeSeen && !penPuppet->SeesFoe(LRP_SHOOT)) {
    RejectWithInfo(CString::PrintF("Shooting action of type \"%1\" is rejected because foe can't be seen",
                                   pepShoot->ep_idShoot));
    return;
  }
  // Asked last, after the table and the sight test, which both give a reason when they refuse; a
  // refusal here gives none.
  en_bCanPerformAction = penPuppet->CanShoot();
  if (!en_bCanPerformAction) return;
  penPuppet->Shoot(pepShoot->ep_idShoot, pepShoot->ep_ctConsecutiveShootings);
  // The puppet is stopped only after the shot was requested, so a refused request leaves its
  // movement alone.
  if (pepShoot->ep_bStopToShoot) penPuppet->StopMoving();
}

void CGBALocalMoveBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBaseGenericBehaviorEntity::OnCreate(pep);
  CGBALocalMoveBehaviorProperties *pepMove = dynamic_cast<CGBALocalMoveBehaviorProperties *>(pep);
  CPuppetEntity *penPuppet = GetPuppet();
  if (!en_bCanPerformAction || pepMove == nullptr || penPuppet == nullptr || pepMove->ep_pbaLocalMove == nullptr) {
    en_bCanPerformAction = FALSE;
    return;
  }
  // The call both tries and starts the move, and its result is the verdict. A request without a
  // move was already refused above.
  en_bCanPerformAction = penPuppet->StartLocalMove(pepMove->ep_pbaLocalMove);
}
