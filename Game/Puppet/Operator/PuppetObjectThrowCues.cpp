// What shows that a puppet prepares to throw the object it carries.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {
constexpr INDEX THROW_CUE_CHANNEL = 3;
}  // namespace

void CPuppetEntity::OnObjectThrowPrepare(void) {
  static const IDENT idCue("ObjectThrowPrepare");
  PlaySchemeSound(idCue);
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return;
  const IDENT idResolved = mdlResolveAnimName(pmi->GetConfiguration(), idCue);
  if (idResolved.IsEmpty() || CAnimHost::FindAnimation(pmi->mi_aqAnimQueue.GetAnimHost(), idResolved) == nullptr) {
    return;
  }
  pmr->NewClonedAnimState(en_fAnimLerpTime);
  pmr->AddAnimation(idCue, PAF_REMOVEONEND, 1.0f, 1.0f, THROW_CUE_CHANNEL);
}
