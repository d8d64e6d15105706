#pragma once
// A puppet's whole life from placed properties read from outside bytes, for
// the fuzz entry point and the test that runs it: the properties are read
// as a metadata file, and a puppet made from them in a test world (a world
// information, a box model standing in for a missing one and test
// parameters when the bytes name none) is created, updated, booted, stepped
// 20 times, shut down and deleted.

#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include <cstdint>
#include <string>

inline void pupFuzzDeclareTypes(void) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    // The game's records name the post-processing presets of ProcRender.
    for (const char *strModule : {"Core", "Engine", "Input", "ProcRender", "BrovikVimo_Project"}) {
      mdDeclareModuleBlocks(strModule);
    }
    return true;
  }();
  (void)bDeclared;
}

// The test world, made once and kept for the process.
struct SPuppetFuzzWorld {
  CSimulation *pfw_psim = nullptr;
  CWorldInfoEntity *pfw_pwie = nullptr;
  Ptr<CModelConfiguration> pfw_pmcBox;
  Ptr<CPuppetParams> pfw_pppParams;
};

// The test world current (its simulation too) for the scope.
class CPuppetFuzzScope {
public:
  explicit CPuppetFuzzScope(SPuppetFuzzWorld &pfw) : pfs_psimBefore(simGetCurrentSimulation()) {
    pfs_pwoBefore = wldGetCurrentWorld();
    if (pfs_pwoBefore != nullptr) CSmartObject::AddReference(pfs_pwoBefore);
    simSetCurrentSimulation(pfw.pfw_psim);
    // Puppets look their camera controls up as in the game, which holds a
    // database: an empty one when none is held.
    pfs_pcdbBefore = envFindCameraDatabase();
    if (pfs_pcdbBefore.Get() == nullptr) envSetCameraDatabase(new (mdTypeOf<CCameraDatabase>()) CCameraDatabase);
  }
  ~CPuppetFuzzScope() {
    envSetCameraDatabase(pfs_pcdbBefore.Get());
    simSetCurrentSimulation(pfs_psimBefore);
    if (pfs_psimBefore == nullptr) wldSetCurrentWorld(pfs_pwoBefore, FALSE);
    if (pfs_pwoBefore != nullptr) CSmartObject::RemoveReference(pfs_pwoBefore);
  }
  CPuppetFuzzScope(const CPuppetFuzzScope &) = delete;
  CPuppetFuzzScope &operator=(const CPuppetFuzzScope &) = delete;

private:
  CSimulation *pfs_psimBefore;
  CWorld *pfs_pwoBefore;
  Ptr<CCameraDatabase> pfs_pcdbBefore;
};

inline SPuppetFuzzWorld &pupFuzzWorld(void) {
  static SPuppetFuzzWorld *ppfw = nullptr;
  if (ppfw != nullptr) return *ppfw;
  pupFuzzDeclareTypes();
  ppfw = new SPuppetFuzzWorld;
  ppfw->pfw_psim = memNewObject<CSimulation>();
  ppfw->pfw_psim->sim_pwoWorld = wldCreateEmptyWorldFile();
  CPuppetFuzzScope pfs(*ppfw);
  ppfw->pfw_pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  ppfw->pfw_pwie->en_ulEntityID = 1;
  wldAddEntity(ppfw->pfw_pwie);
  wldGetCurrentWorld()->wo_penWorldInfo = ppfw->pfw_pwie;
  ppfw->pfw_pmcBox = tstBoxMechanismModel(1.0f);  // a unit box
  ppfw->pfw_pppParams = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  return *ppfw;
}

// The bytes of placed properties as a world file holds them.
inline std::string pupFuzzPuppetSeed(void) {
  pupFuzzDeclareTypes();
  CPuppetProperties *ppp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  ppp->ep_qvPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(1, 2, 3));
  ppp->ep_fStretch = 1.5f;
  ppp->ep_bMultiSpawnerTemplate = FALSE;
  ppp->ep_fFlockingRange = 0.0f;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPuppetProperties>(), ppp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(ppp);
  return fuzzStreamBytes(strm);
}

// Runs the bytes; FALSE when they hold no puppet properties.
inline BOOL pupFuzzPuppetLife(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPuppetProperties *ppp = filFuzzReadObject<CPuppetProperties>(pubData, ctBytes);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ppp == nullptr) return FALSE;
  if (ppp->ep_pmcInstanceModel.Get() == nullptr) ppp->ep_pmcInstanceModel = pfw.pfw_pmcBox;
  if (ppp->ep_pppPuppetParams.Get() == nullptr) ppp->ep_pppPuppetParams = pfw.pfw_pppParams;
  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(pen);
  pen->OnCreate(ppp);
  pen->OnUpdateProperties(ppp);
  pen->OnBoot();
  FUZZ_CHECK(pen->en_qvOriginalPlacement.q.x == pen->en_qvOriginalPlacement.q.x);
  for (INDEX i = 0; i < 20; i++) pen->OnStep();
  pen->OnShutDown();
  FUZZ_CHECK(pen->en_psState == PS_SHUT_DOWN);
  pen->Delete();
  obDeleteObject(ppp);
  return TRUE;
}
