// What the spawner uses around its template: its description in messages,
// the deep copy of properties, the multi-spawners known by name, and the
// world information's spawn slots.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CString DescribeEntity(CEntity *pen) {
  if (pen == nullptr) return "<Invalid entity>";
  QuatVect qv;
  pen->GetPlacement(qv);
  return CString::PrintF("ID=%1, pos=(%2,%3,%4)", (INDEX)pen->en_ulEntityID, qv.v.x, qv.v.y, qv.v.z);
}

CEntityProperties *obDuplicateProperties(CEntityProperties *pep) {
  if (pep == nullptr) return nullptr;
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  const ULONG ulWas = *pulDuplicating;
  *pulDuplicating = 1;
  // Properties with a live entity count as the editor's and are not
  // copied; a placed template has one, and its copy stands alone anyway.
  CEntity *penLive = pep->ep_penEntity;
  pep->ep_penEntity = nullptr;
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), pep->mdGetDataType(), pep);
  pep->ep_penEntity = penLive;
  *pulDuplicating = ulWas;
  if (!mpCopy.IsValid()) return nullptr;
  CDataType *pdtProperties = mdTypeOf<CEntityProperties>();
  if (mpCopy.mp_pdtDataType != pdtProperties && !mdIsDerivedFrom(mpCopy.mp_pdtDataType, pdtProperties)) {
    mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
    return nullptr;
  }
  CEntityProperties *pepCopy = static_cast<CEntityProperties *>(static_cast<CObject *>(mpCopy.mp_pvObject));
  // The copy stands where the original does but belongs to no hierarchy:
  // the links still name the original's relatives, and deleting the copy
  // would unlink them.
  pepCopy->ep_qvPlacement = pep->GetAbsolutePlacement();
  pepCopy->ep_pepParent = nullptr;
  pepCopy->ep_pepFirstChild = nullptr;
  pepCopy->ep_pepNextSibling = nullptr;
  pepCopy->ep_penEntity = nullptr;
  return pepCopy;
}

namespace {
BOOL IsOfClassNamed(CDataType *pdt, const char *strClass) {
  if (pdt == nullptr) return FALSE;
  CDataType *pdtClass = mdFindDataTypeByName(strClass);
  return pdtClass != nullptr && (pdt == pdtClass || mdIsDerivedFrom(pdt, pdtClass));
}
}  // namespace

BOOL spnIsMultiSpawnerProperties(CEntityProperties *pep) {
  return pep != nullptr && IsOfClassNamed(pep->mdGetDataType(), "CMultiSpawnerProperties");
}

BOOL spnIsMultiSpawnerEntity(CEntity *pen) {
  return pen != nullptr && IsOfClassNamed(pen->mdGetDataType(), "CMultiSpawnerEntity");
}

BOOL spnIsSpawnSlotAvailable(CSpawnerEntity *pen) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie == nullptr || pwie->IsSpawnSlotAvailable(Handle<CSpawnerEntity>(pen));
}

void spnOccupySpawnSlot(CSpawnerEntity *pen) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->OccupySpawnSlot(Handle<CSpawnerEntity>(pen));
}

void spnFreeSpawnSlot(CSpawnerEntity *pen) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->FreeSpawnSlot(Handle<CSpawnerEntity>(pen));
}

void spnNeedSpawnSlot(CSpawnerEntity *pen) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->INeedSpawnSlot(Handle<CSpawnerEntity>(pen));
}

void spnDontNeedSpawnSlot(CSpawnerEntity *pen) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->IDontNeedSpawnSlot(Handle<CSpawnerEntity>(pen));
}
