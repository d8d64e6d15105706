/*
 * Works on the lists of the current world, which each world function here looks up anew on every
 * call. Registration gives properties a place and, on request, an entity ID; lookups walk the
 * hidden lists too, as properties may have been moved there. When an entity or its properties go
 * away, the link or the list entry is dropped separately, and referrers are told only through an
 * explicit call. Creating properties by class name touches no world list.
 */
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldIndexTables.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

INDEX wldAddEntity(CEntity *pen) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pen == nullptr) return -1;
  const INDEX i = pwo->wo_cenEntities.IndexOf(pen);
  if (i >= 0) return i;
  // Add answers the new count, not an index: the first entity of an empty list gives 1, and asking
  // again for it gives 0.
  return pwo->wo_cenEntities.Add(pen);
}

CEntity *wldFindEntityByHandle(ULONG ulHandle) {
  CWorld *pwo = wldGetCurrentWorld();
  void *pvObject = hndObjectFromHandle(ulHandle);
  if (pwo == nullptr || pvObject == nullptr) return nullptr;
  // Compared as an address only: what the value names may be no entity.
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (static_cast<void *>(pen) == pvObject) return pen;
  }
  return nullptr;
}

INDEX wldRegisterEntityProperties(CEntityProperties *pep, BOOL bAssignID) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pep == nullptr) return -1;
  const INDEX i = pwo->wo_cepProperties.IndexOf(pep);
  if (i >= 0) return i;
  // The 1 only says that the properties are known; it is no position in any list.
  if (pwo->wo_cepHidden.Contains(pep) || pwo->wo_cepPermanentlyHidden.Contains(pep)) return 1;
  if (bAssignID) {
    // Raised before use, so a counter at 41 gives ID 42 and ends at 42. Properties already listed
    // returned earlier and keep the ID they have.
    pwo->wo_ulEntityID++;
    pep->ep_ulEntityID = pwo->wo_ulEntityID;
  }
  return pwo->wo_cepProperties.Add(pep) - 1;
}

void wldNotifyPropertiesReferrers(CEntityProperties *pep) {
  // The referrers are gathered before any handler runs, so a handler that changes references does
  // not alter the list being walked.
  CDynamicContainer<CEntityProperties> cepReferrers;
  CEntityProperties::GetReferrers(pep, cepReferrers);
  for (INDEX i = 0; i < cepReferrers.Count(); i++) {
    CEntityProperties *pepReferrer = cepReferrers[i];
    if (pepReferrer->ep_penEntity != nullptr) pepReferrer->ep_penEntity->OnUpdateProperties(pepReferrer);
  }
}

CEntityProperties *wldFindEntityProperties(CEntity *pen) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pen == nullptr) return nullptr;
  for (const CDynamicContainer<CEntityProperties> *pcep : {&pwo->wo_cepProperties, &pwo->wo_cepHidden, &pwo->wo_cepPermanentlyHidden}) {
    for (INDEX i = 0; i < pcep->Count(); i++) {
      if ((*pcep)[i]->ep_penEntity == pen) return (*pcep)[i];
    }
  }
  return nullptr;
}

void wldForgetDeletedEntity(CEntity *pen) {
  // 0xFFFFFFFF is -1 in 32 unsigned bits; such entities skip the search of the three lists.
  if (pen == nullptr || pen->en_ulEntityID == 0xFFFFFFFFUL) return;
  // The properties stay in their list and keep their ID; just the link to the entity is cleared.
  if (CEntityProperties *pep = wldFindEntityProperties(pen)) pep->ep_penEntity = nullptr;
}

void wldRemoveEntityProperties(CEntityProperties *pep) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pep == nullptr) return;
  for (CDynamicContainer<CEntityProperties> *pcep : {&pwo->wo_cepProperties, &pwo->wo_cepHidden, &pwo->wo_cepPermanentlyHidden}) {
    if (pcep->Contains(pep)) {
      pcep->Remove(pep);
      // Stops at the first list that has them, which suffices as long as properties are in one
      // list at a time; registration checks all three to keep it so.
      return;
    }
  }
}

SWorldIndexTables *wldGetPropertiesReferences(void) {
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_pprtReferences : nullptr;
}

CEntityProperties *jorrCreateEntityProperties(const CString &strClass) {
  if (strClass.IsEmpty()) {
    conInfo("jorrCreateEntityProperties(): Invalid class given as argument.\n");
    return nullptr;
  }
  // Only properties classes: the caller uses the object as properties.
  CDataType *pdt = mdFindDataTypeByName(strClass.ConstData());
  // A class of the wrong kind is handled like an unknown name, so both end in the one failure
  // branch below.
  if (pdt != nullptr && !mdIsDerivedFrom(pdt, mdTypeOf<CEntityProperties>())) pdt = nullptr;
  CExceptionContext ec;
  CMetaPointer mp;
  if (pdt != nullptr) mdCreateObject_t(mp, ec, pdt);
  // Creation reports failure through the exception context, so that is checked as well as the
  // resulting pointer.
  if (pdt == nullptr || ec.HasException() || mp.mp_pvObject == nullptr) {
    conInfo("jorrCreateEntityProperties(): Cannot create object of class \"%1\".\n", strClass);
    return nullptr;
  }
  // The pointer is untyped; the derivation check above is what allows this cast.
  return static_cast<CEntityProperties *>(mp.mp_pvObject);
}
