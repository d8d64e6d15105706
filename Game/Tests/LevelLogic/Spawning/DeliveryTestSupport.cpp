/*
 * Builds and dismantles the world the delivery and launcher tests run in, and implements the
 * entity they spawn. SetUp declares the reflection block below and then registers by name the
 * classes the tests need. NewSpawner records its spawner by handle and the spawner's template
 * through Keep. TearDown relies on both lists: it unhooks the spawners first, then deletes the
 * entities, and frees the properties last.
 */
#include "Game/Tests/LevelLogic/Spawning/DeliveryTestSupport.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

CDataType *CDlvSpawneeProperties::mdGetDataType(void) const { return mdTypeOf<CDlvSpawneeProperties>(); }
CDataType *CDlvSpawneeEntity::mdGetDataType(void) const { return mdTypeOf<CDlvSpawneeEntity>(); }

void CDlvSpawneeEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  ds_qvPlacement = pep->GetAbsolutePlacement();
}
void CDlvSpawneeEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  ds_vLinear = Vector3f(fX, fY, fZ);
  // Launches are counted here and not in SetAngularVelocity, so a launch that sets both velocities
  // counts once.
  ds_ctLaunches++;
}
void CDlvSpawneeEntity::SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) { ds_vAngular = Vector3f(fX, fY, fZ); }

namespace {
constexpr SDeclRecord _adrDeliveryTest[] = {
  mdStruct<CDlvSpawneeProperties>("CDlvSpawneeProperties").Base("SBaseProperties"),
  mdStruct<CDlvSpawneeEntity>("CDlvSpawneeEntity").Base("CBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("DeliveryTest", "DeliveryTest", _adrDeliveryTest);

void DeliveryFixture::SetUp(void) {
  EntityCommandsFixture::SetUp();
  // If an earlier test has already declared the module, its blocks are declared again without
  // declaring the module a second time.
  if (modFindModule("DeliveryTest") == nullptr) mdDeclareModule("DeliveryTest");
  else mdDeclareModuleBlocks("DeliveryTest");
  RegisterClass("CDlvSpawneeEntity", "CDlvSpawneeProperties", 0x7D001);
  RegisterClass("CSpawnDelayerEntity", "CSpawnDelayerProperties", 0x18016);
  RegisterClass("CGenericProjectileEntity", "CGenericProjectileProperties", 0x16017);
  df_rsSaved = mth_rsRandom;
  // The flag remembers who filled the table, so TearDown leaves alone one that was there before.
  if (!mthIsRandomVectorTableFilled()) {
    mthInitRandomVectorTable();
    df_bFilledTable = TRUE;
  }
}

void DeliveryFixture::TearDown(void) {
  // What the test handed its spawners is the test's to free.
  for (Handle<CSpawnerEntity> &hen : df_ahenSpawners) {
    CSpawnerEntity *pspn = hen.Get();
    if (pspn == nullptr) continue;
    if (pspn->en_hlcLauncher != nullptr) obDeleteObject(pspn->en_hlcLauncher);
    if (pspn->en_hfFormation != nullptr) obDeleteObject(pspn->en_hfFormation);
    pspn->en_hlcLauncher = nullptr;
    pspn->en_hfFormation = nullptr;
    // The template is unhooked but not deleted, because Keep put it in df_apep and the loop below
    // frees it.
    pspn->en_hepSpawnProperties = nullptr;
  }
  while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
  for (CEntityProperties *pep : df_apep) obDeleteObject(pep);
  if (df_bFilledTable) mthClearRandomVectorTable();
  mth_rsRandom = df_rsSaved;
  EntityCommandsFixture::TearDown();
}

CSpawnerEntity *DeliveryFixture::NewSpawner(const QuatVect &qvOwner) {
  CFormationMarkerProperties *pfmpOwner = PlaceMarker(qvOwner.v, qvOwner.q);
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  pspn->en_henOwner = pfmpOwner->GetEntity();
  pspn->en_hepSpawnProperties = Keep(new (mdTypeOf<CDlvSpawneeProperties>()) CDlvSpawneeProperties);
  pspn->en_ctTotal = 10;
  pspn->en_ctGroup = 10;
  df_ahenSpawners.emplace_back(pspn);
  return pspn;
}

std::vector<CDlvSpawneeEntity *> DeliveryFixture::Spawnees(void) const {
  std::vector<CDlvSpawneeEntity *> apen;
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    // Markers and spawners sit in the same entity list, and the cast leaves them out.
    if (auto *pen = dynamic_cast<CDlvSpawneeEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
  }
  return apen;
}
