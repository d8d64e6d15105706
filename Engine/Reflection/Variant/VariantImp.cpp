// The base of the variant implementations: the defaults every kind starts
// from, and how implementations are made, told apart and deleted.

#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Memory/Memory.h"

CVariantImp *CVariantImp::Negate(void) const { return mdNewVariantImp<CVariantImpVoid>(); }

// Null means a missing operand, a new Void an operation this kind lacks. Once wrapped in a
// CVariant both read as Void, so only callers using the raw pointer can tell them apart.
CVariantImp *CVariantImp::Add(const CVariantImp *pviOther) const {
  return pviOther != nullptr ? mdNewVariantImp<CVariantImpVoid>() : nullptr;
}
CVariantImp *CVariantImp::Subtract(const CVariantImp *pviOther) const {
  return pviOther != nullptr ? mdNewVariantImp<CVariantImpVoid>() : nullptr;
}
CVariantImp *CVariantImp::Multiply(const CVariantImp *pviOther) const {
  return pviOther != nullptr ? mdNewVariantImp<CVariantImpVoid>() : nullptr;
}
CVariantImp *CVariantImp::Divide(const CVariantImp *pviOther) const {
  return pviOther != nullptr ? mdNewVariantImp<CVariantImpVoid>() : nullptr;
}
BOOL CVariantImp::IsEqual(const CVariantImp *) const { return FALSE; }
// False in both directions does not imply equality: two Voids are neither greater nor equal.
BOOL CVariantImp::IsGreater(const CVariantImp *) const { return FALSE; }
BOOL CVariantImp::HasValue(void) const { return TRUE; }
CDataType *CVariantImp::GetValueDataType(void) const { return nullptr; }
BOOL CVariantImp::IsHandleArray(void) const { return FALSE; }
CString CVariantImp::ToString(void) const { return CString(); }

void mdDeleteVariantImp(CVariantImp *pvi) {
  if (pvi == nullptr) return;
  // Must precede the delete, since the type to uncharge comes from a virtual call on the living
  // object.
  memUncount(pvi, pvi->mdGetDataType());
  delete pvi;
}

BOOL mdIsVariantKind(const CVariantImp *pvi, CDataType *pdtKind) {
  // A null kind is refused first, or an undeclared implementation, whose own type is null, would
  // match it and mdAsVariantKind would cast to the wrong class.
  if (pvi == nullptr || pdtKind == nullptr) return FALSE;
  CDataType *pdt = pvi->mdGetDataType();
  return pdt == pdtKind || mdIsDerivedFrom(pdt, pdtKind);
}
