// Child model records and the children holder.

#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

// Creates, copies, converts and destroys child model records, and keeps them in a holder that owns
// them. Records come from CreateObject and go through DeleteObject, whether the holder or a
// run-time attachment had them. The hidden state is one bit of mcc_ulFlags, which mdPostRead also
// fills from the separate flag of older files, so the other methods need to look at that bit
// alone.
CDataType *CModelConfigChild::mdGetDataType(void) const { return mdTypeOf<CModelConfigChild>(); }
CDataType *CModelConfigChildrenHolder::mdGetDataType(void) const { return mdTypeOf<CModelConfigChildrenHolder>(); }

CModelConfigChild *CModelConfigChild::CreateObject(void) { return new (mdTypeOf<CModelConfigChild>()) CModelConfigChild; }

// The copy is in no container, so the caller has to pass it on or give it to DeleteObject. The
// source can't be const, because GetConfiguration isn't.
CModelConfigChild *CModelConfigChild::CreateAttachedCopy(CModelConfigChild *pmccFrom) {
  if (CODEGUARD_CHECK(pmccFrom == nullptr)) return nullptr;
  CModelConfigChild *pmcc = CreateObject();
  pmcc->mcc_idName = pmccFrom->mcc_idName;
  pmcc->mcc_idTargetBone = pmccFrom->mcc_idTargetBone;
  pmcc->mcc_qvTargetOffset = pmccFrom->mcc_qvTargetOffset;
  pmcc->SetConfiguration(pmccFrom->GetConfiguration());
  pmcc->SetStretch(pmccFrom->mcc_miChild.GetStretch());
  return pmcc;
}

void CModelConfigChild::DeleteObject(CModelConfigChild *pmcc) {
  if (pmcc != nullptr) obDeleteObject(pmcc);
}

BOOL CModelConfigChild::IsHidden(const CModelConfigChild *pmcc) {
  if (CODEGUARD_CHECK(pmcc == nullptr)) return FALSE;
  return (pmcc->mcc_ulFlags & MCF_HIDDEN) != 0;
}

void CModelConfigChild::Show(CModelConfigChild *pmcc) {
  if (CODEGUARD_CHECK(pmcc == nullptr)) return;
  // The other bits stay: flags 3 become 2, so MCF_USEPARENTAQ survives.
  pmcc->mcc_ulFlags &= ~(ULONG)MCF_HIDDEN;
}

void CModelConfigChild::Hide(CModelConfigChild *pmcc) {
  if (CODEGUARD_CHECK(pmcc == nullptr)) return;
  pmcc->mcc_ulFlags |= MCF_HIDDEN;
}

void CModelConfigChild::mdPostRead(void) {
  // A record read from format 2 with mcc_bOLD set gets MCF_HIDDEN; from format 3 on, mcc_bOLD is
  // ignored. Clearing it makes a second call do nothing, so a later Show isn't undone.
  if (mcc_slReadFormat < 3 && mcc_bOLD) {
    mcc_ulFlags |= MCF_HIDDEN;
    mcc_bOLD = FALSE;
  }
}

CString CModelConfigChild::mdGetName(void) {
  if (mcc_ulFlags & MCF_HIDDEN) return CString::PrintF("%1 (hidden)", mcc_idName);
  return CString(mcc_idName.GetName());
}

CModelConfiguration *CModelConfigChild::GetConfiguration(void) { return mcc_miChild.GetConfiguration(); }

void CModelConfigChild::SetConfiguration(CModelConfiguration *pmc) { mcc_miChild.SetConfiguration(pmc); }

CModelConfigChildrenHolder::~CModelConfigChildrenHolder() {
  // The container holds plain pointers, so the records are deleted here before Clear drops the
  // pointers.
  for (INDEX i = 0; i < mcch_cmiChildren.Count(); i++) CModelConfigChild::DeleteObject(mcch_cmiChildren[i]);
  mcch_cmiChildren.Clear();
}

// Names aren't checked for duplicates: adding the same name twice gives two children. The returned
// pointer stays valid until the holder deletes the record.
CModelConfigChild *CModelConfigChildrenHolder::AddChild(const IDENT &idName) {
  CModelConfigChild *pmcc = CModelConfigChild::CreateObject();
  pmcc->mcc_idName = idName;
  mcch_cmiChildren.Add(pmcc);
  return pmcc;
}
