#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelMutator.h"

const SModelAttachment *CModelConfiguration::FindAttachment(const IDENT &idName) const {
  for (INDEX i = 0; i < mc_amaAttachments.Count(); i++) {
    if (mc_amaAttachments[i].ma_idName == idName) return &mc_amaAttachments[i];
  }
  return nullptr;
}

Box3f CModelInstance::GetBoundingBox(void) const {
  if (CODEGUARD_CHECK(mi_pmcConfiguration == nullptr)) return Box3f::Empty();
  return mi_pmcConfiguration->mc_boxBounds;
}

CModelAttachmentInstance *CModelInstance::FindAttachmentInstance(const IDENT &idName) const {
  for (INDEX i = 0; i < mi_cmaiAttachments.Count(); i++) {
    if (mi_cmaiAttachments[i]->mai_idName == idName) return mi_cmaiAttachments[i];
  }
  return nullptr;
}

CModelAttachmentInstance *CModelInstance::AddAttachmentInstance(const IDENT &idName) {
  const SModelAttachment *pma = mi_pmcConfiguration != nullptr ? mi_pmcConfiguration->FindAttachment(idName) : nullptr;
  if (pma == nullptr) return nullptr;
  CModelAttachmentInstance *pmai = memNewObject<CModelAttachmentInstance>();
  pmai->mai_idName = pma->ma_idName;
  pmai->mai_pmcModel = pma->ma_pmcModel;
  pmai->mai_qvPlacement = pma->ma_qvPlacement;
  pmai->mai_idParent = pma->ma_idParent;
  pmai->mai_ulFlags = pma->ma_ulFlags;
  mi_cmaiAttachments.Add(pmai);
  return pmai;
}

void CModelInstance::RemoveAttachmentInstance(const IDENT &idName) {
  if (CModelAttachmentInstance *pmai = FindAttachmentInstance(idName)) mi_cmaiAttachments.RemoveAndDelete(pmai);
}

BOOL CModelInstance::GetAttachmentPlacement(const IDENT &idName, QuatVect &qvRelative) const {
  const SModelAttachment *pma = mi_pmcConfiguration != nullptr ? mi_pmcConfiguration->FindAttachment(idName) : nullptr;
  if (pma == nullptr) return FALSE;
  qvRelative = pma->ma_qvPlacement;
  return TRUE;
}

CModelInstance::~CModelInstance() {
  delete mi_psmlModifiers;
  if (mi_pmmMutator != nullptr) obDeleteObject(mi_pmmMutator);
  if (mi_pmdhDecals != nullptr) obDeleteObject(mi_pmdhDecals);
}

CShaderModifierList *CModelInstance::ObtainModifierList(void) {
  if (mi_psmlModifiers == nullptr) mi_psmlModifiers = new CShaderModifierList;
  return mi_psmlModifiers;
}

BOOL CModelInstance::IsAnimQueueIdle(void) const {
  const CAnimQueueImp *paqi = mi_aqAnimQueue.aq_paqi;
  return paqi == nullptr || paqi->aq_aplLists.Count() == 0;
}
