// Item properties as spawners and the editor use them, item parameters and
// the lookup of a class's parameters file.
#include "Game/Items/BaseItemEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/GameData/EntityParamPathTable.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/DataType.h"

// Carries an item's settings from its properties to spawning, and finds the parameters of an item
// class. The properties own the spawner object nested in them, which goes when they are destroyed
// or turned into a spawn template; the pointer is cleared each time so it is not deleted twice.
// The parameters lookup runs from the entity's data type to a short class name and from there to a
// path in the table, while loading a file is a separate step.
CBaseItemProperties::~CBaseItemProperties() {
  if (ep_hspSpawner != nullptr) obDeleteObject(ep_hspSpawner);
  ep_hspSpawner = nullptr;
}

// The fallback of 0 means no timed return, since CBaseItemEntity::OnPicked respawns only for a
// time above 0.
void CBaseItemProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_fCustomRespawnTime = gmSafeFloat(ep_fCustomRespawnTime, 0.0f, "CBaseItemProperties", "ep_fCustomRespawnTime");
}

CEntity *CBaseItemProperties::GetTargetEntity(void) {
  CBaseItemEntity *pen = dynamic_cast<CBaseItemEntity *>(GetEntity());
  if (pen == nullptr) return nullptr;
  // A multi-spawner template stands for itself; another item hands over to its spawner when it has
  // one.
  if (pen->en_bMultiSpawnerTemplate) return pen;
  if (CSpawnerEntity *pspn = pen->en_henSpawner.Get()) return pspn;
  return pen;
}

CModelRenderable *CBaseItemProperties::GetEntityModelRenderable(void) {
  CBaseItemEntity *pen = dynamic_cast<CBaseItemEntity *>(GetEntity());
  return pen != nullptr ? pen->GetModelRenderable() : nullptr;
}

void CBaseItemProperties::PrepareAsSpawnTemplate(void) {
  if (ep_hspSpawner != nullptr) obDeleteObject(ep_hspSpawner);
  ep_hspSpawner = nullptr;
  SBaseProperties::PrepareAsSpawnTemplate();
}

void CBaseItemProperties::ClearMultiSpawnerTemplateFlag(void) { ep_bMultiSpawnerTemplate = FALSE; }
BOOL CBaseItemProperties::IsMultiSpawnerTemplate(void) { return ep_bMultiSpawnerTemplate; }

void CBaseItemProperties::MarkAsSpawned(BOOL bSpawnEffect) {
  ep_bIsSpawned = TRUE;
  ep_bSpawnEffect = bSpawnEffect;
}

INDEX CBaseItemProperties::GetSpawneeCountLimitType(void) { return SCLT_MISC; }

void CBaseItemProperties::SetSpawnerWhoSpawnedMe(CEntity *penSpawner) {
  // An entity that is not a spawner is stored as an empty handle.
  ep_henSpawnerWhoSpawnedMe = Handle<CSpawnerEntity>(dynamic_cast<CSpawnerEntity *>(penSpawner));
}

void CBaseItemParams::mdScriptPostRead(void) {
  CEntityParams::mdScriptPostRead();
  bip_fRespawnTime = gmSafeFloat(bip_fRespawnTime, 60.0f, "CBaseItemParams", "bip_fRespawnTime");
}

Ptr<CBaseItemParams> resObtainItemParams(const CString &strFile) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CBaseItemParams>(), 0, TRUE, TRUE, 3, strFile.ConstData(), "");
  // A missing resource or one of another class both end as a null pointer, so callers must test
  // the result.
  CBaseItemParams *pbip = dynamic_cast<CBaseItemParams *>(pres.Get());
  return Ptr<CBaseItemParams>(pbip);
}

CString itmGetClassParamsName(const CDataType *pdt) {
  if (pdt == nullptr) return CString();
  CString strName(pdt->GetNameText());
  // CShellsItemEntity becomes ShellsItem, the key that GetClassParamsFile looks up.
  strName.RemovePrefix("C");
  strName.RemoveSuffix("Entity");
  return strName;
}

CString GetClassParamsFile(CEntity *pen) {
  if (pen == nullptr) return CString();
  const CString strName = itmGetClassParamsName(pen->mdGetDataType());
  if (strName.IsEmpty()) return CString();
  return gdGetEntityParamPathTable().FindPath(IDENT::FromString(strName));
}
