// The kinds that refer to objects: handles, meta pointers, resources, handle
// arrays, and lists of variants. They have no arithmetic (a new Void).

#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Format/FormatArgs.h"
#include <cstdint>

namespace {

// For debugging only: "<type name>: <address>"; never stored or sent.
CString DescribeObject(CDataType *pdt, const void *pvObject) {
  // Goes through uintptr_t, the integer type made to hold a pointer, then widens to 64 bits so
  // that the format argument has one type whatever the pointer size.
  const UQUAD uqAddress = (UQUAD)(uintptr_t)pvObject;
  if (pdt == nullptr) return CString::PrintF("NULL data type: %1", fmtOption(uqAddress, "#08X"));
  return CString::PrintF("%1: %2", pdt->GetName(), fmtOption(uqAddress, "#08X"));
}

}  // namespace

// ---- HANDLE ----

BOOL CVariantImpHANDLE::IsEqual(const CVariantImp *pviOther) const {
  const CVariantImpHANDLE *pvh = mdAsVariantKind<CVariantImpHANDLE>(pviOther);
  // Compares the objects the handles lead to, not their data types; two handles that both lead to
  // no object are equal.
  return pvh != nullptr && vi_mh.GetObject() == pvh->vi_mh.GetObject();
}

BOOL CVariantImpHANDLE::HasValue(void) const {
  // Both halves are needed: a handle with a type but no object, or an object but no type, counts
  // as empty.
  return vi_mh.mh_pdtDataType != nullptr && vi_mh.GetObject() != nullptr;
}

CDataType *CVariantImpHANDLE::GetValueDataType(void) const { return vi_mh.mh_pdtDataType; }

CString CVariantImpHANDLE::ToString(void) const { return DescribeObject(vi_mh.mh_pdtDataType, vi_mh.GetObject()); }

// ---- Meta pointer ----

BOOL CVariantImpMetaPointer::IsEqual(const CVariantImp *pviOther) const {
  const CVariantImpMetaPointer *pvmp = mdAsVariantKind<CVariantImpMetaPointer>(pviOther);
  return pvmp != nullptr && vi_mp == pvmp->vi_mp;
}

BOOL CVariantImpMetaPointer::HasValue(void) const { return vi_mp.IsValid(); }

CDataType *CVariantImpMetaPointer::GetValueDataType(void) const { return vi_mp.mp_pdtDataType; }

CString CVariantImpMetaPointer::ToString(void) const { return DescribeObject(vi_mp.mp_pdtDataType, vi_mp.mp_pvObject); }

// ---- Resource ----

BOOL CVariantImpResourcePointer::IsEqual(const CVariantImp *pviOther) const {
  const CVariantImpResourcePointer *pvr = mdAsVariantKind<CVariantImpResourcePointer>(pviOther);
  return pvr != nullptr && vi_prs.Get() == pvr->vi_prs.Get();
}

BOOL CVariantImpResourcePointer::HasValue(void) const { return vi_prs.Get() != nullptr; }

CDataType *CVariantImpResourcePointer::GetValueDataType(void) const {
  CSmartObject *pso = vi_prs.Get();
  // The type is asked of the object itself, so an empty pointer has no type to report.
  return pso != nullptr ? pso->mdGetDataType() : nullptr;
}

CString CVariantImpResourcePointer::ToString(void) const {
  CSmartObject *pso = vi_prs.Get();
  // Must come before the next line, which calls a method on the object.
  if (pso == nullptr) return "NULL resource.";
  return DescribeObject(pso->mdGetDataType(), pso);
}

// ---- Handle array ----

BOOL CVariantImpMetaHandleArray::IsEqual(const CVariantImp *pviOther) const {
  const CVariantImpMetaHandleArray *pva = mdAsVariantKind<CVariantImpMetaHandleArray>(pviOther);
  // The counts must agree before the loop, because it uses one index for both arrays. Two empty
  // arrays are equal, and the same handles in another order are not.
  if (pva == nullptr || pva->vi_amh.Count() != vi_amh.Count()) return FALSE;
  for (INDEX i = 0; i < vi_amh.Count(); i++) {
    if (vi_amh[i] != pva->vi_amh[i]) return FALSE;
  }
  return TRUE;
}

// Counts entries, not live objects: an array holding nothing but null handles still has a value.
BOOL CVariantImpMetaHandleArray::HasValue(void) const { return vi_amh.Count() > 0; }

// Folds the members' types into their nearest shared base: if B and C both derive from A, the
// members B, C give A. Handles without a type are passed over, and an empty array gives nullptr.
CDataType *CVariantImpMetaHandleArray::GetValueDataType(void) const {
  CDataType *pdtCommon = nullptr;
  for (INDEX i = 0; i < vi_amh.Count(); i++) {
    CDataType *pdt = vi_amh[i].mh_pdtDataType;
    if (pdt == nullptr) continue;
    pdtCommon = pdtCommon == nullptr ? pdt : mdFindCommonBaseClass(pdtCommon, pdt);
    // Must return at once, because nullptr also means "no type seen yet". Going on after two
    // unrelated types would start afresh with the third and report it as common to all.
    if (pdtCommon == nullptr) return nullptr;  // unrelated types
  }
  return pdtCommon;
}

CString CVariantImpMetaHandleArray::ToString(void) const {
  INDEX ctValid = 0;
  for (INDEX i = 0; i < vi_amh.Count(); i++) {
    if (vi_amh[i].GetObject() != nullptr) ctValid++;
  }
  return CString::PrintF("Meta handle array: %1 members, %2 are valid", vi_amh.Count(), ctValid);
}

// ---- Variant list ----

BOOL CVariantImpVariantList::IsEqual(const CVariantImp *pviOther) const {
  const CVariantImpVariantList *pvl = mdAsVariantKind<CVariantImpVariantList>(pviOther);
  // Uses the list comparison defined below, which needs equal counts and then equal variants at
  // each position.
  return pvl != nullptr && vi_vlList == pvl->vi_vlList;
}

CDataType *CVariantImpVariantList::GetValueDataType(void) const { return mdFindDataTypeByName("CVariantList"); }

bool CVariantList::operator==(const CVariantList &vl) const {
  if (vl_avnt.Count() != vl.vl_avnt.Count()) return false;
  for (INDEX i = 0; i < vl_avnt.Count(); i++) {
    if (!(vl_avnt[i] == vl.vl_avnt[i])) return false;
  }
  return true;
}
