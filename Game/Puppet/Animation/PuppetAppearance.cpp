// Showing and hiding a whole puppet, with its "Appear" and "Disappear"
// animations when the model has them, and the script functions that end,
// delete or switch the puppet.

#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/Thinks.h"

namespace {

// Both appearance animations are added on this one channel.
constexpr INDEX PUPPET_APPEARANCE_CHANNEL = 3;

// Whether the model has the animation the name maps to.
BOOL ModelHasAnimation(CModelRenderable *pmr, const IDENT &idName) {
  // A puppet without a renderable or model instance simply lacks the animation, so Appear and
  // Disappear go on to their immediate route.
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return FALSE;
  // The configuration may map the general name to another animation of the model, so the lookup
  // uses the resolved name; an empty one means there is nothing to look for.
  const IDENT idResolved = mdlResolveAnimName(pmi->GetConfiguration(), idName);
  return !idResolved.IsEmpty() && CAnimHost::FindAnimation(pmi->mi_aqAnimQueue.GetAnimHost(), idResolved) != nullptr;
}

// Plays the appearance animation over a new cloned state; false when the
// model does not have it.
BOOL PlayAppearanceAnimation(CPuppetEntity *pen, const char *strAnimation) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  // This test also covers a null renderable, which is why the lines below use pmr unchecked. On
  // failure the animation state is still untouched.
  if (!ModelHasAnimation(pmr, IDENT(strAnimation))) return FALSE;
  // The new state comes first so that the animation is added to it and blends in over the puppet's
  // own lerp time.
  pmr->NewClonedAnimState(pen->en_fAnimLerpTime);
  pmr->AddAnimation(IDENT(strAnimation), PAF_REMOVEONEND, 1.0f, 1.0f, PUPPET_APPEARANCE_CHANNEL);
  return TRUE;
}

// No renderable counts as hidden: Disappear relies on this to call Hide unchecked, while Appear
// has to test the pointer before Show.
BOOL IsHidden(const CModelRenderable *pmr) { return pmr == nullptr || (pmr->as_ulFlags & ASF_INVISIBLE) != 0; }

}  // namespace

// Either starts the "Appear" animation and leaves the puppet in PS_APPEARING, or makes it present
// at once. The animated route returns before registration, PNF_ALIVE, the mechanism and the
// brain's notice, which belong to the immediate route alone.
void CPuppetEntity::Appear(BOOL bDisableEffect) {
  if (IsBeingDeleted()) return;
  if (en_henSpawner.Get() != nullptr) {
    conInfo("SPuppet::Appear() called on a spawner.\n");
    return;
  }
  if (en_bMultiSpawnerTemplate) {
    conInfo("SPuppet::Appear() called on a multi spawner template.\n");
    return;
  }
  if (!bDisableEffect && ModelHasAnimation(GetModelRenderable(), IDENT("Appear"))) {
    StartSteppingUnlessTemplate();
    PlayAppearanceAnimation(this, "Appear");
    SetState(PS_APPEARING);
    return;
  }
  CModelRenderable *pmr = GetModelRenderable();
  if (!IsHidden(pmr)) {
    conInfo("SPuppet::Appear() called on a puppet that is already visible.\n");
    return;
  }
  // Disappear deletes the mechanism, so one that still exists here shows that the puppet was not
  // put away by it.
  if (GetMechanism() != nullptr) {
    conInfo("SPuppet::Appear() called on a puppet that has mechanism what means that last called action wasn't disapear.\n");
    return;
  }
  if (en_pnfNetFlags & PNF_ALIVE) {
    conInfo("SPuppet::Appear() called on a puppet that is marked as alive.\n");
    return;
  }
  // The brain is told only after the puppet is registered, shown, marked alive and given its
  // mechanism, so its answer can count on all of these.
  RegisterWithWorldInfo();
  if (pmr != nullptr) pmr->Show();
  en_pnfNetFlags |= PNF_ALIVE;
  ReSetMechanismUpright();
  if (CBrainEntity *penBrain = GetBrain()) penBrain->OnPuppetAppeared();
  StartSteppingUnlessTemplate();
  StartAliveEffects();
}

// Mirrors Appear: with an animation it only enters PS_DISAPPEARING, otherwise it undoes at once
// what Appear set up.
void CPuppetEntity::Disappear(BOOL bDisableEffect) {
  if (!bDisableEffect && PlayAppearanceAnimation(this, "Disappear")) {
    SetState(PS_DISAPPEARING);
    return;
  }
  // Children, state and thinks are dealt with ahead of the checks, so a call refused below has
  // still done these three.
  DestroyChildren(0);
  SetState(PS_DEFAULT);
  CancelThinks();
  if (IsBeingDeleted()) return;
  if (en_henSpawner.Get() != nullptr) {
    conInfo("SPuppet::Disappear() called on a spawner.\n");
    return;
  }
  if (en_bMultiSpawnerTemplate) {
    conInfo("SPuppet::Disappear() called on a multi spawner template.\n");
    return;
  }
  CModelRenderable *pmr = GetModelRenderable();
  if (IsHidden(pmr)) {
    conInfo("SPuppet::Disappear() called on a puppet that is already hidden.\n");
    return;
  }
  UnregisterFromWorldInfo();
  pmr->Hide();
  // Removing the mechanism and clearing PNF_ALIVE is what lets a later Appear pass its own checks.
  DeleteCurrentMechanism(FALSE);
  if (CBrainEntity *penBrain = GetBrain()) penBrain->OnPuppetDisappeared();
  en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  ClearLookTarget();
  if (CEffectRenderable *per = en_hfxAlive) per->StopEffect();
  pupStopSoundSource(en_pssAlive);
  pupStopSoundSource(en_pssMoving);
  ReleaseCarriedObject();
  StopStepping();
}

void CPuppetEntity::SelfDelete(void) {
  // Deletion is queued in the current scripting domain instead of being done here, so the calling
  // script does not lose the puppet in mid-call. Without a current domain nothing is queued.
  CScriptingDomain *psd = wldGetCurrentScriptingDomain();
  if (psd != nullptr) psd->sd_ahenEntitiesScheduledForDelete.Push() = Handle<CEntity>(this);
}

void CPuppetEntity::OnLocalShutDown(void) {
  // The flag is set first so that OnShutDown can already see that this is the final shut-down.
  en_plfLocalFlags |= PLF_FINAL_SHUT_DOWN;
  OnShutDown();
}

void CPuppetEntity::ChangeState(const IDENT &idNewState) {
  // A puppet without a brain has nothing to switch.
  if (CBrainEntity *penBrain = GetBrain()) penBrain->ChangeStateByName(idNewState);
}
