// A puppet breaking into pieces: the debris of the destruction variant that
// fits how it died, flying off with the body's motion.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"

namespace {
// How near the viewer the puppet's debris may still vanish.
constexpr FLOAT DEBRIS_MIN_DISTANCE_TO_DISAPPEAR = 10.0f;
}  // namespace

void CPuppetEntity::OnDestroy(INDEX iReason) {
  (void)iReason;
  en_pnfNetFlags |= PNF_EXPLODED;
  en_plfLocalFlags |= PLF_EXPLODED;
  if (en_pre != nullptr) en_pre->Hide();

  INDEX iVariant = -1;
  Vector3f vVelocity(0, 0, 0);
  if (netIsClient()) {
    // The server chose how the puppet breaks.
    vVelocity = en_vNetMechVelocity;
    SetLinearVelocity(vVelocity.x, vVelocity.y, vVelocity.z);
    iVariant = en_iSynced;
  } else {
    if (en_pbo != nullptr) vVelocity = en_pbo->GetLinearVelocity();
    SetLinearVelocity(vVelocity.x, 0.0f, vVelocity.z);
    iVariant = ChooseDestructionVariant();
    en_iSynced = iVariant;
    en_vNetMechVelocity = vVelocity;
  }

  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  // A client's variant comes from the server: only one the model has counts.
  if (pdh == nullptr || iVariant < 0 || iVariant >= pdh->dh_cdcConfigs.Count()) return;
  CDestructionConfig *pdc = pdh->dh_cdcConfigs[iVariant];
  if (pdc == nullptr) return;
  CJorrDFXParams dep;
  dep.dep_fModelStretch = GetEffectStretch();
  dep.dep_pmrModelRenderable = en_pre;
  dep.dep_penOwner = this;
  dep.dep_vVelocity = vVelocity;
  dep.dep_bFirstLoopInCascade = TRUE;
  dep.dep_fMinDistanceToDisappear = DEBRIS_MIN_DISTANCE_TO_DISAPPEAR;
  pdc->Spawn(&dep);
  DeleteCurrentMechanism(TRUE);
}
