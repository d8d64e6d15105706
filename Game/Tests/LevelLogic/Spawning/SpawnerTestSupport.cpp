/*
 * Gives spawner tests a world whose thinks they step by hand, and owns what they build in it.
 * SetUp makes one template and one owner, which NewSpawner hands to the spawners it boots; the
 * makers also record their objects in lists that TearDown walks to free them. Both spawn overrides
 * end in SpawnAtOrigin, which notes the time of the spawn. Log lines reach sf_astrHeard through a
 * listener registered from SetUp to TearDown, and CountHeard searches them.
 */
#include "Game/Tests/LevelLogic/Spawning/SpawnerTestSupport.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Console/ConsoleServices.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Worlds/CurrentWorld.h"

CDataType *CTstSpawner::mdGetDataType(void) const { return mdTypeOf<CTstSpawner>(); }
CDataType *CTstOwner::mdGetDataType(void) const { return mdTypeOf<CTstOwner>(); }
CDataType *CTstSlotWorldInfo::mdGetDataType(void) const { return mdTypeOf<CTstSlotWorldInfo>(); }

void CTstSpawner::BeginSpawnSourceAndSpawnEffect(void) {
  SpawnAtOrigin();
  CommonEntryPoint();
}

// The time is stored before OnOneSpawned runs, so whatever that call leads to finds this spawn
// already counted.
void CTstSpawner::SpawnAtOrigin(void) {
  ts_atmSpawns.push_back(tim_tmCurrentTime);
  OnOneSpawned();
}

namespace {
constexpr SDeclRecord _adrSpawnerTest[] = {
  mdStruct<CTstSpawner>("CTstSpawner").Base("CSpawnerEntity"),
  mdStruct<CTstOwner>("CTstOwner").Base("SBaseEntity"),
  mdStruct<CTstSlotWorldInfo>("CTstSlotWorldInfo").Base("CWorldInfoEntity"),
};

// pvHeard must be the vector given at registration, as the cast is unchecked. The text is copied
// by its length, so the stored line does not depend on the caller's buffer.
void SpawnerHear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}
}  // namespace
MD_DECLARE_BLOCK("SpawnerTest", "SpawnerTest", _adrSpawnerTest);

void SpawnerFixture::SetUp(void) {
  WorldInfoFixture::SetUp();
  if (modFindModule("SpawnerTest") == nullptr) mdDeclareModule("SpawnerTest");
  else mdDeclareModuleBlocks("SpawnerTest");
  gmForgetValueRepairReports();
  sf_penOwner = new (mdTypeOf<CTstOwner>()) CTstOwner;
  sf_pepTemplate = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  conAddLogListener(SpawnerHear, &sf_astrHeard);
}

void SpawnerFixture::TearDown(void) {
  conRemoveLogListener(SpawnerHear, &sf_astrHeard);
  // Thinks are cancelled first so that no pending call is left for a freed spawner. Spawners go
  // before the properties, template and owner they were given.
  for (CTstSpawner *pen : sf_apen) {
    pen->CancelThinks();
    pen->OnDelete();
    obDeleteObject(pen);
  }
  for (CSpawnerProperties *psp : sf_apsp) obDeleteObject(psp);
  obDeleteObject(sf_pepTemplate);
  obDeleteObject(sf_penOwner);
  for (CEntity *pen : sf_apenInfos) {
    pen->CancelThinks();
    obDeleteObject(pen);
  }
  wldSetWorldInfo(nullptr);
  gmForgetValueRepairReports();
  WorldInfoFixture::TearDown();
}

CTstSpawner *SpawnerFixture::NewSpawner(const std::function<void(CSpawnerProperties &)> &pfSetUp) {
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  sf_apsp.push_back(psp);
  // Adjusted before OnCreate, which is given these properties; an empty function leaves the
  // defaults.
  if (pfSetUp) pfSetUp(*psp);
  CTstSpawner *pen = new (mdTypeOf<CTstSpawner>()) CTstSpawner;
  sf_apen.push_back(pen);
  pen->OnCreate(psp);
  pen->OnUpdateProperties(psp);
  pen->SetSpawnProperties(sf_pepTemplate, Handle<CEntity>(sf_penOwner));
  pen->OnBoot();
  return pen;
}

FLOAT SpawnerFixture::PendingDelay(CTstSpawner *pen) {
  Time tm{0};
  if (PendingCall(pen, pen->mdGetDataType(), &tm) == nullptr) return -1.0f;
  return timToSeconds(tm - Now());
}

// Thinks due at 1 s and 1.5 s give {1, 0.5}. ctMost ends the loop for a spawner that keeps
// rescheduling itself.
std::vector<FLOAT> SpawnerFixture::RunThinks(CTstSpawner *pen, INDEX ctMost) {
  std::vector<FLOAT> afDelays;
  for (INDEX i = 0; i < ctMost; i++) {
    Time tm{0};
    if (PendingCall(pen, pen->mdGetDataType(), &tm) == nullptr) break;
    afDelays.push_back(timToSeconds(tm - Now()));
    StepTo(tm);
  }
  return afDelays;
}

CTstSlotWorldInfo *SpawnerFixture::AddWorldInfo(void) {
  CTstSlotWorldInfo *pwie = new (mdTypeOf<CTstSlotWorldInfo>()) CTstSlotWorldInfo;
  sf_apenInfos.push_back(pwie);
  wldSetWorldInfo(pwie);
  return pwie;
}

CGameInfoEntity *SpawnerFixture::AddGameInfo(CWorldInfoEntity *pwie) {
  CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  // Put in front so that TearDown deletes the game information before the world information that
  // refers to it.
  sf_apenInfos.insert(sf_apenInfos.begin(), pgie);
  pwie->en_henGameInfoEntity = pgie;
  return pgie;
}

INDEX SpawnerFixture::CountHeard(const char *strPart) const {
  INDEX ct = 0;
  for (const std::string &str : sf_astrHeard) ct += str.find(strPart) != std::string::npos ? 1 : 0;
  return ct;
}
