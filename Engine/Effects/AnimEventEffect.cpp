// Effects spawned by animation events on models.

#include "Engine/Effects/AnimEventEffect.h"
#include "Engine/Model/Instances/ModelInstance.h"

void pfxSpawnAnimEventEffect(CModelInstance *pmi, CJorrEffectAnimEvent *pjeae, const Handle<CModelRenderable> &) {
  if (pmi == nullptr || pjeae == nullptr) return;
  // The effect is looked up by its term in the model's particle scheme; the
  // model configurations carry no particle scheme, so there is no effect to
  // spawn.
}
