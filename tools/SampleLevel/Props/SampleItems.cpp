#include "tools/SampleLevel/Props/SampleItems.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Items/Kinds/GenericItem.h"
#include "Game/Items/Kinds/KeyItems.h"
#include "Game/Items/Kinds/TreasureItems.h"
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"

// The template floats behind and left of the player's start, out of the
// player's first view and the walker's way; the spawnees appear there.
static const Vector3f smp_vItemTemplate(-3.0f, 2.5f, 3.0f);
// Ahead of the start, either side of the player's first view, off its way.
static const Vector3f smp_vTreasure(-1.0f, 0.6f, -3.0f);
static const Vector3f smp_vKey(1.0f, 0.6f, -3.0f);

CResourceFile *smpNewItemParamsFile(INDEX iClass) {
  CDataType *const apdtClasses[SMP_ITEM_CLASS_COUNT] = {
    mdTypeOf<CBaseItemEntity>(), mdTypeOf<CTreasureItemSEntity>(), mdTypeOf<CVQ1KeyItemEntity>(),
    mdTypeOf<CGenericItemEntity>()};
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(CString(SMP_ITEM_PARAMS_FOLDER) + itmGetClassParamsName(apdtClasses[iClass]) + ".ep");
  CBaseItemParams *pbip = new (mdTypeOf<CBaseItemParams>()) CBaseItemParams;
  prf->AssignResourceID(pbip, -1);
  prf->SetDefaultResource(pbip);
  return prf;
}

CResourceFile *smpNewItemModelFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(SMP_ITEM_MODEL_FILE);
  CModelConfiguration *pmc = smpNewPrimitiveModel(prf, "Item", CPrimitiveDesc(PRT_BOX, 0.3f, 0.3f, 0.3f), 0.0f, SMT_RED_PAINT);
  prf->SetDefaultResource(pmc);
  return prf;
}

CSpawnerEntity *smpAddItemSpawner(CWorld *pwo, ULONG ulFirstEntityID) {
  // Three items, one group, half a second apart, from the first start.
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  psp->ep_estEnemySpawnerType = EST_SIMPLE;
  psp->ep_ctTotal = 3;
  psp->ep_ctGroup = 3;
  psp->ep_fDelaySingle = 0.5f;
  psp->ep_bSpawnEffect = FALSE;
  // The spawnees are made from these properties, which name their model.
  CGenericItemProperties *pbip = new (mdTypeOf<CGenericItemProperties>()) CGenericItemProperties;
  pbip->ep_strBodyPath = "VEDO" SMP_ITEM_MODEL_FILE;
  pbip->ep_strName = "SampleItem";
  pbip->ep_hspSpawner = psp;
  // The first pick takes an item away for good.
  pbip->ep_bOnlyFirstPlayerPicks = TRUE;
  pbip->SetPlacement(QuatVect(Quaternion::Identity(), smp_vItemTemplate));
  CGenericItemEntity *penItem = new (mdTypeOf<CGenericItemEntity>()) CGenericItemEntity;
  penItem->en_ulEntityID = ulFirstEntityID;
  penItem->en_strName = "SampleItem";
  pwo->wo_ulEntityID = ulFirstEntityID;
  wldAddEntity(penItem);
  penItem->OnCreate(pbip);
  penItem->OnUpdateProperties(pbip);
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(penItem->en_henSpawner.Get());
  if (pspn != nullptr) {
    pspn->en_ulEntityID = ulFirstEntityID + 1;
    pspn->en_strName = "SampleItemSpawner";
  }

  // Starts by itself a second into the level and starts the spawner.
  CVQ1TriggerProperties *ptp = new (mdTypeOf<CVQ1TriggerProperties>()) CVQ1TriggerProperties;
  ptp->ep_strName = "SampleItemTrigger";
  ptp->ep_bAutoStart = TRUE;
  ptp->ep_fWaitTime = 1.0f;
  ptp->ep_eetEvent1 = EET_START;
  ptp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.0f, 1.0f)));
  CVQ1TriggerEntity *penTrigger = new (mdTypeOf<CVQ1TriggerEntity>()) CVQ1TriggerEntity;
  penTrigger->en_ulEntityID = ulFirstEntityID + 2;
  penTrigger->en_strName = "SampleItemTrigger";
  pwo->wo_ulEntityID = ulFirstEntityID + 2;
  wldAddEntity(penTrigger);
  penTrigger->OnCreate(ptp);
  penTrigger->en_henTarget1 = pspn;
  obDeleteObject(ptp);
  obDeleteObject(pbip);
  return pspn;
}

CMesh *smpNewTreasureMesh(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  // A gold chest with a rounded lid, bound with two dark bands and a lock.
  mbl.AddBlock(Vector3f(0, -0.05f, 0), Vector3f(0.26f, 0.16f, 0.18f), 1.0f);
  mbl.AddCylinder(QuatVect(mthAnglesToQuaternion(Vector3f(0, 0, 1.5707964f)), Vector3f(0, 0.03f, 0)), 0.09f, 0.26f, 16,
                  1.0f);
  mbl.UseSurface(1);
  for (FLOAT fX : {-0.08f, 0.08f}) mbl.AddBlock(Vector3f(fX, -0.03f, 0), Vector3f(0.025f, 0.2f, 0.19f), 1.0f);
  mbl.AddBlock(Vector3f(0, 0.02f, 0.095f), Vector3f(0.05f, 0.06f, 0.02f), 1.0f);
  return smpNewMesh(prf, mbl, {SMT_GOLD, SMT_DARK_METAL});
}

CMesh *smpNewRaKeyMesh(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  // Upright and flat, facing along z: a square bow, a shaft and two teeth.
  const FLOAT fBow = 0.14f, fBar = 0.035f, fDepth = 0.04f, fBowY = 0.07f;
  for (FLOAT fSide : {-1.0f, 1.0f}) {
    mbl.AddBlock(Vector3f(0, fBowY + fSide * (fBow - fBar) * 0.5f, 0), Vector3f(fBow, fBar, fDepth), 1.0f);
    mbl.AddBlock(Vector3f(fSide * (fBow - fBar) * 0.5f, fBowY, 0), Vector3f(fBar, fBow - 2 * fBar, fDepth), 1.0f);
  }
  mbl.AddBlock(Vector3f(0, -0.06f, 0), Vector3f(fBar, 0.12f, fDepth), 1.0f);
  for (FLOAT fY : {-0.1f, -0.05f}) mbl.AddBlock(Vector3f(0.04f, fY, 0), Vector3f(0.05f, 0.025f, fDepth), 1.0f);
  return smpNewMesh(prf, mbl, {SMT_RA_KEY});
}

// The treasure's and relics' models are not in the sample content: the
// items show models of the level's own, and are made as a saved world holds
// them (placed properties would name the missing models).
template<class E>
static E *NewPlacedItem(CWorld *pwo, ULONG ulID, const char *strName, const Vector3f &vAt, CModelConfiguration *pmc) {
  E *pen = new (mdTypeOf<E>()) E;
  pen->en_ulEntityID = ulID;
  pen->en_strName = strName;
  pen->en_strBodyPath = "VEDO" SMP_ITEM_MODEL_FILE;
  pen->en_bOnlyFirstPlayerPicks = TRUE;
  pen->en_ulNetFlags |= ITF_NO_GRAVITY;
  pen->en_qvOriginalPlacement = QuatVect(Quaternion::Identity(), vAt);
  pwo->wo_ulEntityID = ulID;
  wldAddEntity(pen);
  pen->OnCreate(nullptr);
  pen->en_pmcBody = pmc;
  if (CModelRenderable *pmr = pen->GetModelRenderable()) pmr->SetModelConfiguration(pmc);
  // A saved world holds no item's mechanism: the item makes its own when it
  // boots. One written with the level would stay behind, its hull naming
  // the item, when the item is picked and goes.
  pen->DeleteMechanism();
  return pen;
}

CVQ1KeyItemEntity *smpAddTreasureAndKey(CWorld *pwo, ULONG ulFirstEntityID, CModelConfiguration *pmcTreasure,
                                        CModelConfiguration *pmcKey) {
  NewPlacedItem<CTreasureItemSEntity>(pwo, ulFirstEntityID, "SampleTreasure", smp_vTreasure, pmcTreasure);
  CVQ1KeyItemEntity *penKey =
    NewPlacedItem<CVQ1KeyItemEntity>(pwo, ulFirstEntityID + 1, "SampleRaKey", smp_vKey, pmcKey);
  penKey->en_kitType = KIT_RAKEY;
  penKey->ApplySize();
  return penKey;
}
