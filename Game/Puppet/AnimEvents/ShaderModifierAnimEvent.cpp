#include "Game/Puppet/ShaderModifierAnimEvent.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/PuppetEntity.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPuppetAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CPuppetAnimEventHandler>(); }

CShaderModifierAnimEvent::~CShaderModifierAnimEvent() { obDeleteObject(smae_psmModifier); }

CDataType *CShaderModifierAnimEvent::mdGetDataType(void) const { return mdTypeOf<CShaderModifierAnimEvent>(); }

BOOL CShaderModifierAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  if (smae_psmModifier == nullptr) return FALSE;
  CPuppetAnimEventHandler *ppaeh = dynamic_cast<CPuppetAnimEventHandler *>(paeh);
  if (ppaeh == nullptr) {
    conInfo("Shader modifier animation event can be started only on puppet entities.\n");
    return FALSE;
  }
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(ppaeh->paeh_henPuppet.Get());
  if (penPuppet == nullptr) return FALSE;
  CModelRenderable *pmr = penPuppet->GetModelRenderable();
  if (pmr == nullptr) return FALSE;
  CModelInstance *pmi = pmr->GetModelInstance();
  if (pmi == nullptr) return FALSE;
  pmi->ObtainModifierList()->Add(smae_psmModifier->Clone());
  return FALSE;
}

namespace {

constexpr SDeclMember _admPuppetAnimEventHandler[] = {
  MD_MEMBER(CPuppetAnimEventHandler, paeh_henPuppet, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admShaderModifierAnimEvent[] = {
  MD_MEMBER(CShaderModifierAnimEvent, smae_psmModifier, mdByIndex(1)).Display("Modifier").Alias("1").Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrPuppetAnimEvents[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdPointerType(1, "CShaderModifier*", "CShaderModifier"),
  mdStruct<CPuppetAnimEventHandler>("CPuppetAnimEventHandler").Base("CAnimEventHandler")
    .Members(_admPuppetAnimEventHandler),
  mdStruct<CShaderModifierAnimEvent>("CShaderModifierAnimEvent").Base("CAnimEvent").Display("Shader modifier")
    .Members(_admShaderModifierAnimEvent),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/AnimEvents", _adrPuppetAnimEvents);
