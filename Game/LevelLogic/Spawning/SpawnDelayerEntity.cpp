/*
 * Waits out a delay, then hands one spawnee to a spawner. OnCreate copies the record, repairs the
 * numbers and schedules SpawnIt, which asks the spawner to deliver and then deletes the delayer,
 * so an instance serves a single delivery. Numbers read back from a save go through the same
 * repair.
 */
#include "Game/LevelLogic/Spawning/SpawnDelayerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CDataType *CSpawnDelayerProperties::mdGetDataType(void) const { return mdTypeOf<CSpawnDelayerProperties>(); }
CDataType *CSpawnDelayerEntity::mdGetDataType(void) const { return mdTypeOf<CSpawnDelayerEntity>(); }

namespace {
// The pause before the next think of the world.
constexpr FLOAT SPAWN_DELAYER_MIN_DELAY = 0.00001f;

// Values the delayer cannot wait or launch with take safe ones.
void SpawnDelayerRepair(CSpawnDelayerEntity &sde) {
  const char *strClass = "CSpawnDelayerEntity";
  sde.en_fSpawnDelayTime = gmSafeFloat(sde.en_fSpawnDelayTime, 0.0f, strClass, "en_fSpawnDelayTime");
  Vector3f &v = sde.en_vVelocity;
  v = Vector3f(gmSafeFloat(v.x, 0.0f, strClass, "en_vVelocity"), gmSafeFloat(v.y, 0.0f, strClass, "en_vVelocity"),
               gmSafeFloat(v.z, 0.0f, strClass, "en_vVelocity"));
}
}  // namespace

void CSpawnDelayerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CSpawnDelayerProperties *psdp = dynamic_cast<CSpawnDelayerProperties *>(pep);
  // With a record of another type the defaults stay: no spawner and index -1, so SpawnIt delivers
  // nothing and just removes the delayer.
  if (psdp != nullptr) {
    en_fSpawnDelayTime = psdp->ep_fSpawnDelayTime;
    en_henSpawner = psdp->ep_henSpawner;
    en_iSpawnee = psdp->ep_iSpawnee;
    en_qvSpawnLocation = psdp->GetAbsolutePlacement();
    en_vVelocity = psdp->ep_vVelocity;
  }
  // Must come before the scheduling: std::max below returns its first argument when that is NaN,
  // so a bad delay would reach the think.
  SpawnDelayerRepair(*this);
  // A delay of 0 or less becomes 0.00001, while 2.5 stays 2.5.
  ScheduleThink(std::max(en_fSpawnDelayTime, SPAWN_DELAYER_MIN_DELAY), &mdMethodThunk<&CSpawnDelayerEntity::SpawnIt>);
}

void CSpawnDelayerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // The spawnee index is not repaired here or in OnCreate; SpawnIt tests its range when it is
  // used.
  SpawnDelayerRepair(*this);
}

void CSpawnDelayerEntity::SpawnIt(void) {
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henSpawner.Get());
  // The index came from a float: only one that truncates to an INDEX of 0
  // or more names a spawnee.
  const BOOL bIndexValid = en_iSpawnee >= 0.0f && en_iSpawnee < 2147483648.0f;
  // An index of 2.9 passes and delivers spawnee 2; the default -1 fails, and so does NaN, as
  // comparisons with it are false. The test has to precede the cast, because converting a float
  // outside the range of INDEX is undefined.
  if (pspn != nullptr && bIndexValid) {
    pspn->DeliverSpawnee(en_qvSpawnLocation, en_vVelocity, (INDEX)en_iSpawnee);
  }
  // Reached whether or not something was delivered. The check keeps Delete from being called again
  // if the delivery has already led to this delayer's deletion.
  if (!IsBeingDeleted()) Delete();
}

namespace {
constexpr SDeclMember _admSpawnDelayerProperties[] = {
  MD_MEMBER(CSpawnDelayerProperties, ep_fSpawnDelayTime, "FLOAT"),
  MD_MEMBER(CSpawnDelayerProperties, ep_henSpawner, mdByIndex(0)),
  MD_MEMBER(CSpawnDelayerProperties, ep_iSpawnee, "FLOAT"),
  MD_MEMBER(CSpawnDelayerProperties, ep_vVelocity, "Vector3f"),
};
constexpr SDeclMember _admSpawnDelayerEntity[] = {
  MD_MEMBER(CSpawnDelayerEntity, en_fSpawnDelayTime, "FLOAT"),
  MD_MEMBER(CSpawnDelayerEntity, en_henSpawner, mdByIndex(0)),
  MD_MEMBER(CSpawnDelayerEntity, en_iSpawnee, "FLOAT"),
  MD_MEMBER(CSpawnDelayerEntity, en_qvSpawnLocation, "QuatVect"),
  MD_MEMBER(CSpawnDelayerEntity, en_vVelocity, "Vector3f"),
};
// Link 1 is the function type of SpawnIt, declared under that number in the records below.
constexpr SDeclTypeLink _adtlSpawnDelayerMethods[] = {mdByIndex(1)};
constexpr SDeclRecord _adrSpawnDelayer[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdFunctionType<&CSpawnDelayerEntity::SpawnIt>(1, "CSpawnDelayerEntity", "SpawnIt", "void"),
  mdFunctionGlobal<&CSpawnDelayerEntity::SpawnIt>("CSpawnDelayerEntity::SpawnIt", 1),
  mdStruct<CSpawnDelayerProperties>("CSpawnDelayerProperties").Base("SBaseProperties")
    .Members(_admSpawnDelayerProperties),
  mdStruct<CSpawnDelayerEntity>("CSpawnDelayerEntity").Base("SBaseEntity").Members(_admSpawnDelayerEntity)
    .Methods(_adtlSpawnDelayerMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/SpawnDelayerEntity", _adrSpawnDelayer);
