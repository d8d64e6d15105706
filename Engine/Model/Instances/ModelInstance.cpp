#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"

Box3f CModelInstance::GetBoundingBox(void) const {
  if (CODEGUARD_CHECK(mi_pmcConfiguration == nullptr)) return Box3f::Empty();
  return mi_pmcConfiguration->GetBoundingBox();
}

CModelAttachmentInstance *CModelInstance::FindAttachmentInstance(const IDENT &idName) const {
  for (INDEX i = 0; i < mi_cmaiAttachments.Count(); i++) {
    if (mi_cmaiAttachments[i]->mai_idName == idName) return mi_cmaiAttachments[i];
  }
  return nullptr;
}

CModelAttachmentInstance *CModelInstance::AddAttachmentInstance(const IDENT &idName) {
  CModelConfigChild *pmcc = CModelConfiguration::FindAttachment(mi_pmcConfiguration.Get(), idName);
  if (pmcc == nullptr) return nullptr;
  CModelAttachmentInstance *pmai = memNewObject<CModelAttachmentInstance>();
  pmai->mai_idName = pmcc->mcc_idName;
  pmai->mai_pmcModel = pmcc->GetConfiguration();
  pmai->mai_qvPlacement = pmcc->mcc_qvTargetOffset;
  pmai->mai_idParent = pmcc->mcc_idTargetBone;
  pmai->mai_ulFlags = pmcc->mcc_ulFlags;
  mi_cmaiAttachments.Add(pmai);
  return pmai;
}

void CModelInstance::RemoveAttachmentInstance(const IDENT &idName) {
  if (CModelAttachmentInstance *pmai = FindAttachmentInstance(idName)) mi_cmaiAttachments.RemoveAndDelete(pmai);
}

BOOL CModelInstance::GetAttachmentPlacement(const IDENT &idName, QuatVect &qvRelative) const {
  const CModelConfigChild *pmcc = CModelConfiguration::FindAttachment(mi_pmcConfiguration.Get(), idName);
  if (pmcc == nullptr) return FALSE;
  qvRelative = pmcc->mcc_qvTargetOffset;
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
