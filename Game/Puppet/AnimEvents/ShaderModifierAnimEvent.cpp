/*
 * Gives the puppet's model a lasting shader modifier by adding a copy of the event's own one to
 * the model instance. The event keeps its modifier for later starts and deletes it in its
 * destructor.
 */
#include "Game/Puppet/AnimEvents/ShaderModifierAnimEvent.h"
#include "Game/Puppet/AnimEvents/PuppetEventTarget.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CShaderModifierAnimEvent::~CShaderModifierAnimEvent() { obDeleteObject(smae_psmModifier); }

BOOL CShaderModifierAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  if (smae_psmModifier == nullptr) return FALSE;
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Shader modifier animation event can be started only on puppet entities.\n");
  if (penPuppet == nullptr) return FALSE;
  CModelRenderable *pmr = penPuppet->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return FALSE;
  // The list must get a clone, since the original dies with the event. Nothing looks for an
  // earlier clone: three starts leave three on the instance.
  pmi->ObtainModifierList()->Add(smae_psmModifier->Clone());
  return FALSE;
}
