// What shows that a puppet grabs, prepares to throw and throws the object
// it carries: the scheme sound of the cue and, when the model has it, the
// cue's animation.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

constexpr INDEX THROW_CUE_CHANNEL = 3;

void PlayObjectCue(CPuppetEntity *pen, const IDENT &idCue, FLOAT fFadeTime) {
  pen->PlaySchemeSound(idCue);
  CModelRenderable *pmr = pen->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return;
  const IDENT idResolved = mdlResolveAnimName(pmi->GetConfiguration(), idCue);
  if (idResolved.IsEmpty() || CAnimHost::FindAnimation(pmi->mi_aqAnimQueue.GetAnimHost(), idResolved) == nullptr) {
    return;
  }
  pmr->NewClonedAnimState(fFadeTime);
  pmr->AddAnimation(idCue, PAF_REMOVEONEND, 1.0f, 1.0f, THROW_CUE_CHANNEL);
}

}  // namespace

void CPuppetEntity::OnObjectGrab(void) {
  static const IDENT idCue("ObjectGrab");
  PlayObjectCue(this, idCue, en_fAnimLerpTime);
}

void CPuppetEntity::OnObjectThrowPrepare(void) {
  static const IDENT idCue("ObjectThrowPrepare");
  PlayObjectCue(this, idCue, en_fAnimLerpTime);
}

void CPuppetEntity::OnObjectThrow(void) {
  static const IDENT idCue("ObjectThrow");
  // The throw cuts in at once.
  PlayObjectCue(this, idCue, 0.0f);
}
