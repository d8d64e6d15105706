// Child model records and the children holder.

#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CModelConfigChild::mdGetDataType(void) const { return mdTypeOf<CModelConfigChild>(); }
CDataType *CModelConfigChildrenHolder::mdGetDataType(void) const { return mdTypeOf<CModelConfigChildrenHolder>(); }

CModelConfigChild *CModelConfigChild::CreateObject(void) { return new (mdTypeOf<CModelConfigChild>()) CModelConfigChild; }

void CModelConfigChild::mdPostRead(void) {
  if (mcc_slReadFormat < 3 && mcc_bOLD) {
    mcc_ulFlags |= MCF_HIDDEN;
    mcc_bOLD = FALSE;
  }
}

CString CModelConfigChild::mdGetName(void) {
  if (mcc_ulFlags & MCF_HIDDEN) return CString::PrintF("%1 (hidden)", mcc_idName);
  return CString(mcc_idName.GetName());
}

CModelConfiguration *CModelConfigChild::GetConfiguration(void) { return mcc_miChild.mi_pmcConfiguration.Get(); }

void CModelConfigChild::SetConfiguration(CModelConfiguration *pmc) { mcc_miChild.mi_pmcConfiguration = pmc; }

CModelConfigChildrenHolder::~CModelConfigChildrenHolder() {
  for (INDEX i = 0; i < mcch_cmiChildren.Count(); i++) obDeleteObject(mcch_cmiChildren[i]);
  mcch_cmiChildren.Clear();
}

CModelConfigChild *CModelConfigChildrenHolder::AddChild(const IDENT &idName) {
  CModelConfigChild *pmcc = CModelConfigChild::CreateObject();
  pmcc->mcc_idName = idName;
  mcch_cmiChildren.Add(pmcc);
  return pmcc;
}
