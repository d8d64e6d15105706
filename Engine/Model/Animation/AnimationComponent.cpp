/*
 * Looks up the owner's model renderable once, keeps the pointer, and turns requests to play, stop
 * or measure animations into calls on that renderable or on the anim queue of its model instance.
 * Attach has to run before the other calls, and again when the model component gets another
 * renderable, since the pointer is only a copy. Playing and stopping first open a cloned state and
 * then change that one, so the older state keeps what played while the change fades in.
 */
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CAnimationComponent::mdGetDataType(void) const { return mdTypeOf<CAnimationComponent>(); }

void CAnimationComponent::InitializeFromProperties(CBaseProperties *) { Attach(); }

void CAnimationComponent::Attach(void) {
  // Cleared first, so that an early return leaves no renderable of a former owner behind.
  eco_pmrOwnersModelRenderable = nullptr;
  if (eco_penOwner == nullptr) return;
  CEntityComponent *peco = eco_penOwner->FindComponent(mdTypeOf<CModelComponent>());
  if (peco == nullptr) return;
  // The cast holds because FindComponent was asked for exactly this type.
  eco_pmrOwnersModelRenderable = static_cast<CModelComponent *>(peco)->mc_pmrModel;
}

// The queue is a member of the model instance, so the address is good only while that instance
// lives; fetch it for each operation instead of keeping it.
CAnimQueue *CAnimationComponent::GetAnimQueue(void) const {
  CModelInstance *pmi =
    eco_pmrOwnersModelRenderable != nullptr ? eco_pmrOwnersModelRenderable->GetModelInstance() : nullptr;
  return pmi != nullptr ? &pmi->mi_aqAnimQueue : nullptr;
}

void CAnimationComponent::NewClearState(FLOAT fFadeTime) { CAnimQueue::NewClearState(GetAnimQueue(), fFadeTime); }

void CAnimationComponent::NewClonedState(FLOAT fFadeTime) {
  CAnimQueue::NewClonedState(GetAnimQueue(), fFadeTime);
}

PlayedAnimImp *CAnimationComponent::PlayAnim(const IDENT &idAnimation, ULONG ulFlags, FLOAT fSpeed,
                                             FLOAT fStrength, INDEX iGroup) {
  // The clone has to come first: AddAnim then works on the new state, and the fade covers the
  // addition.
  NewClonedState(ANIMCOMPONENT_FADE_TIME);
  return CAnimQueue::AddAnim(GetAnimQueue(), idAnimation, ulFlags, fSpeed, fStrength, iGroup);
}

FLOAT CAnimationComponent::GetAnimLength(const IDENT &idAnimation, BOOL bLooping) {
  CModelRenderable *pmr = eco_pmrOwnersModelRenderable;
  if (CODEGUARD_CHECK(pmr == nullptr)) return 0.0f;
  if (!bLooping) return pmr->GetAnimLength(idAnimation);
  // The renderable knows only the one-pass length; a looping one is looked
  // up the same way, and a missing one left to the renderable to report.
  CModelInstance *pmi = pmr->GetModelInstance();
  // The host is searched by the resolved name, not the requested one; an empty result or a missing
  // instance counts as not found.
  const IDENT idResolved = mdlResolveAnimName(pmi != nullptr ? pmi->GetConfiguration() : nullptr, idAnimation);
  const CAnimation *pan =
    idResolved.IsEmpty() || pmi == nullptr ? nullptr
                                           : CAnimHost::FindAnimation(pmi->mi_aqAnimQueue.GetAnimHost(), idResolved);
  if (pan == nullptr) return pmr->GetAnimLength(idAnimation);
  return pan->GetLength(TRUE);
}

void CAnimationComponent::RemoveAnim(const IDENT &idAnimation) {
  // No state is opened here, unlike in StopAnim, so nothing fades.
  if (CODEGUARD_CHECK(eco_pmrOwnersModelRenderable == nullptr)) return;
  eco_pmrOwnersModelRenderable->RemoveAnim(idAnimation);
}

void CAnimationComponent::StopAnim(const IDENT &idAnimation) {
  NewClonedState(ANIMCOMPONENT_FADE_TIME);
  CAnimQueue::RemoveAnim(GetAnimQueue(), idAnimation);
}

void CAnimationComponent::StopAllAnims(void) {
  NewClonedState(ANIMCOMPONENT_FADE_TIME);
  CAnimQueue::RemoveAnimGroup(GetAnimQueue(), 0);
}

namespace {
// The renderable is found again whenever the component is attached.
constexpr SDeclMember _admAnimationComponent[] = {
  MD_MEMBER(CAnimationComponent, eco_pmrOwnersModelRenderable, mdByIndex(0)).Alias("4")
    .Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrAnimationComponent[] = {
  mdPointerType(0, "CModelRenderable*", "CModelRenderable"),
  mdStruct<CAnimationComponent>("CAnimationComponent").Base("CEntityComponent").Members(_admAnimationComponent),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/AnimationComponent", _adrAnimationComponent);
