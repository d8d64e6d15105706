// Default resources: the built-in substitutes of resource classes.

#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Containers/StaticStackArray.h"

namespace {

// A class may have several entries; the one registered last wins, because look-ups run from the
// end.
struct SDefaultFactory {
  IDENT df_idClass;
  FCreateDefaultResource df_pfCreate;
};

// Guards the list only; the factories themselves run after it is released.
constinit CSyncMutex _smDefaults;

CStaticStackArray<SDefaultFactory> &Factories(void) {
  static CStaticStackArray<SDefaultFactory> *pa = new CStaticStackArray<SDefaultFactory>;
  return *pa;
}

// A new object of the type as a default resource; anything but a resource
// trips the code guard and is deleted.
CResource *CreateDefaultObject(CDataType *pdt, BOOL &bCreated) {
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  bCreated = FALSE;
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return nullptr;
  }
  if (!mp.IsValid()) return nullptr;
  // Set before the type check: it tells that an object was made, even if it is then rejected and
  // null is returned.
  bCreated = TRUE;
  // The check must precede the cast, since a static_cast from void* would accept an object of any
  // type.
  if (CODEGUARD_CHECK(!resIsResourceType(mp.mp_pdtDataType))) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  CResource *pres = static_cast<CResource *>(mp.mp_pvObject);
  pres->rs_ulResourceFlags |= RSRF_DEFAULTRESOURCE;
  return pres;
}

}  // namespace

void resRegisterDefaultResource(IDENT idClass, FCreateDefaultResource pfCreate) {
  CSyncLock sl(_smDefaults);
  Factories().Push(SDefaultFactory{idClass, pfCreate});
}

void resUnregisterDefaultResource(IDENT idClass, FCreateDefaultResource pfCreate) {
  CSyncLock sl(_smDefaults);
  CStaticStackArray<SDefaultFactory> &adf = Factories();
  // Searching from the end removes the newest of equal pairs, and an older registration of the
  // class takes effect again. The later entries move down one by one, because their order decides
  // which factory wins.
  for (INDEX i = adf.Count() - 1; i >= 0; i--) {
    if (adf[i].df_idClass != idClass || adf[i].df_pfCreate != pfCreate) continue;
    for (INDEX j = i; j + 1 < adf.Count(); j++) adf[j] = adf[j + 1];
    adf.Pop();
    return;
  }
}

CResource *resCreateDefaultResource(IDENT idClass) {
  FCreateDefaultResource pfCreate = nullptr;
  {
    CSyncLock sl(_smDefaults);
    CStaticStackArray<SDefaultFactory> &adf = Factories();
    for (INDEX i = adf.Count() - 1; i >= 0; i--) {
      if (adf[i].df_idClass == idClass) {
        pfCreate = adf[i].df_pfCreate;
        break;
      }
    }
  }
  if (pfCreate == nullptr) return nullptr;
  // Called without the lock, so a slow factory does not hold up other threads that register or
  // look up.
  CResource *pres = pfCreate();
  if (CODEGUARD_CHECK(pres == nullptr)) return nullptr;
  pres->rs_ulResourceFlags |= RSRF_DEFAULTRESOURCE;
  return pres;
}

void mdCollectConcreteDerivedTypes(CDynamicContainer<CDataType> &cOut, CDataType *pdt) {
  CSyncLock sl(mdGetMetadataLock());
  cOut.Clear();
  CStaticStackArray<CDataType *> &apdt = mdGetDataTypeList();
  for (INDEX i = 0; i < apdt.Count(); i++) {
    if (!(apdt[i]->dt_ulFlags & DTF_ABSTRACT) && mdIsDerivedFrom(apdt[i], pdt)) cOut.Add(apdt[i]);
  }
}

// Tries in turn the type's own factory, the type itself when it is concrete, the factories of
// derived types, and last the concrete derived types.
CResource *resGetDefaultResourceForType(IDENT idType) {
  CDataType *pdt = mdFindDataType(idType);
  if (CODEGUARD_CHECK(pdt == nullptr)) return nullptr;
  CResource *pres = resCreateDefaultResource(idType);
  if (pres != nullptr) return pres;
  BOOL bCreated = FALSE;
  // A concrete type ends the search here, even when its creation fails and gives null.
  if (!(pdt->dt_ulFlags & DTF_ABSTRACT)) return CreateDefaultObject(pdt, bCreated);

  CDynamicContainer<CDataType> cpdtDerived;
  {
    CSyncLock sl(mdGetMetadataLock());
    CStaticStackArray<CDataType *> &apdt = mdGetDataTypeList();
    for (INDEX i = 0; i < apdt.Count(); i++) {
      // Abstract types are collected too, since a factory may be registered for one. The list is
      // copied so that the factories run without the metadata lock.
      if (mdIsDerivedFrom(apdt[i], pdt)) cpdtDerived.Add(apdt[i]);
    }
  }
  for (INDEX i = 0; i < cpdtDerived.Count(); i++) {
    pres = resCreateDefaultResource(cpdtDerived[i]->GetName());
    if (pres != nullptr) return pres;
  }
  CDynamicContainer<CDataType> cpdtConcrete;
  mdCollectConcreteDerivedTypes(cpdtConcrete, pdt);
  for (INDEX i = 0; i < cpdtConcrete.Count(); i++) {
    pres = CreateDefaultObject(cpdtConcrete[i], bCreated);
    // A type whose creation fails is logged and the next one is tried. The first object made ends
    // the search, even if it was rejected and pres is null.
    if (bCreated) return pres;
  }
  return nullptr;
}
