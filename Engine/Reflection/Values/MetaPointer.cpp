/*
 * Turns weak handles back into typed pointers, finds an object's real type and tells whether two
 * types are related. A handle is looked up anew at each request, so an object that is gone gives
 * null instead of an old address.
 */
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/HandleTable.h"

CMetaHandle::CMetaHandle(void *pvObject, CDataType *pdt)
  : mh_ulHandle(hndHandleFromObject(pvObject)), mh_pdtDataType(pdt) {}

void *CMetaHandle::GetObject(void) const { return hndObjectFromHandle(mh_ulHandle); }

CMetaPointer CMetaHandle::GetMetaPointer(void) const {
  void *pvObject = GetObject();
  if (pvObject == nullptr) return CMetaPointer();
  return CMetaPointer(mh_pdtDataType, pvObject);
}

IDENT obGetClassNameOfHandle(ULONG ulHandle) {
  // The cast from void * cannot adjust the address, so the handle must lead to the CObject part
  // itself.
  CObject *pob = static_cast<CObject *>(hndObjectFromHandle(ulHandle));
  if (pob == nullptr) return IDENT();
  CDataType *pdt = pob->mdGetDataType();
  return pdt != nullptr ? pdt->GetName() : IDENT();
}

CMetaPointer mdResolveMetaPointer(CDataType *pdt, void *pvObject) {
  if (pdt == nullptr || pvObject == nullptr) return CMetaPointer(pdt, pvObject);
  typedef void (*FDynamicType)(CMetaPointer &, CDataType *, void *);
  FDynamicType pfDynamic = reinterpret_cast<FDynamicType>(pdt->FindOperation(DTO_DYNAMICTYPE));
  if (pfDynamic == nullptr) return CMetaPointer(pdt, pvObject);
  CMetaPointer mp;
  pfDynamic(mp, pdt, pvObject);
  return mp;
}

CMetaPointer mdResolveMetaPointer(const CMetaPointer &mp) {
  return mdResolveMetaPointer(mp.mp_pdtDataType, mp.mp_pvObject);
}

BOOL mdAreTypesRelated(CDataType *pdtA, CDataType *pdtB) {
  if (pdtA == nullptr || pdtB == nullptr) return FALSE;
  // Derivation is tried both ways, since either type may be the base. Two different types that are
  // not classes are unrelated.
  return pdtA == pdtB || mdIsDerivedFrom(pdtA, pdtB) || mdIsDerivedFrom(pdtB, pdtA);
}
