/*
 * Reaches the puppet's model instance through its renderable and changes the animations on one
 * channel there. A step usually clones a state first, so that the following add or clear acts on
 * the new state while the old one fades out. Without a renderable or an instance the calls do
 * nothing, or return an empty name or a length of 0, so the steps need no checks of their own.
 */
#include "Game/Puppet/Shooting/ShootingAnimation.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

namespace {
constexpr INDEX SHOOT_CHANNEL = 3;

CModelInstance *ModelInstance(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}
}  // namespace

void shtCloneAnimState(CPuppetEntity *pen, FLOAT fLerp) {
  if (CModelInstance *pmi = ModelInstance(pen)) pmi->NewClonedState(fLerp);
}

void shtPlayAction(CPuppetEntity *pen, const IDENT &idAnim, ULONG ulFlags, FLOAT fSpeed) {
  if (CModelInstance *pmi = ModelInstance(pen)) pmi->AddAnim(idAnim, ulFlags, 1.0f, fSpeed, SHOOT_CHANNEL);
}

void shtClearAction(CPuppetEntity *pen) {
  if (CModelInstance *pmi = ModelInstance(pen)) CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, SHOOT_CHANNEL);
}

IDENT shtResolveAnim(CPuppetEntity *pen, const IDENT &idAnim) {
  CModelInstance *pmi = ModelInstance(pen);
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  if (pmc == nullptr || idAnim.IsEmpty()) return IDENT();
  return mdlResolveAnimName(pmc, idAnim);
}

FLOAT shtAnimLength(CPuppetEntity *pen, const IDENT &idAnim) {
  CModelInstance *pmi = ModelInstance(pen);
  return pmi != nullptr && !idAnim.IsEmpty() ? pmi->GetAnimLength(idAnim) : 0.0f;
}

// Animation lengths can be 0, and some callers subtract from them; a length of 0 less a time step
// is negative and is raised to PUPPET_THINK_ASAP here.
FLOAT shtStepDelay(FLOAT fSeconds) { return pupThinkDelay(std::max(fSeconds, PUPPET_THINK_ASAP)); }
