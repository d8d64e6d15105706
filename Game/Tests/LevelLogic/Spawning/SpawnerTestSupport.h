#pragma once
// For the tests of spawners: a world whose thinks the test runs, a spawner
// that counts a spawn wherever the delivery would place one (at once, with
// no spawn source or effect), a template entity standing where the test
// puts it, and the log lines heard meanwhile.

#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include <functional>
#include <string>
#include <vector>


// Counts its spawns (the time of each) as the delivery would.
class CTstSpawner : public CSpawnerEntity {
public:
  std::vector<Time> ts_atmSpawns;
  CDataType *mdGetDataType(void) const override;
  void BeginSpawnSourceAndSpawnEffect(void) override;
  void SpawnAtOrigin(void) override;
};

// A template's entity at the test's placement.
class CTstOwner : public SBaseEntity {
public:
  QuatVect to_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  void GetPlacement(QuatVect &qv) const override { qv = to_qvPlacement; }
};

// A world information whose spawn slots are free only while the test says.
class CTstSlotWorldInfo : public CWorldInfoEntity {
public:
  BOOL swi_bSlotFree = TRUE;
  CDataType *mdGetDataType(void) const override;
  BOOL IsSpawnSlotAvailable(const Handle<CSpawnerEntity> &) override { return swi_bSlotFree; }
};

class SpawnerFixture : public WorldInfoFixture {
protected:
  std::vector<std::string> sf_astrHeard;
  CTstOwner *sf_penOwner = nullptr;
  CEntityProperties *sf_pepTemplate = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;

  // A spawner made from properties the function adjusts, given the
  // template, and booted.
  CTstSpawner *NewSpawner(const std::function<void(CSpawnerProperties &)> &pfSetUp = nullptr);
  // Runs the spawner's thinks one after another until none is pending or
  // the most have run; the delays between them, in seconds.
  std::vector<FLOAT> RunThinks(CTstSpawner *pen, INDEX ctMost = 100);
  // The seconds until the spawner's pending think; -1 for none.
  FLOAT PendingDelay(CTstSpawner *pen);
  // The world and game information (slot-less world without them).
  CTstSlotWorldInfo *AddWorldInfo(void);
  CGameInfoEntity *AddGameInfo(CWorldInfoEntity *pwie);
  INDEX CountHeard(const char *strPart) const;

private:
  std::vector<CTstSpawner *> sf_apen;
  std::vector<CSpawnerProperties *> sf_apsp;
  std::vector<CEntity *> sf_apenInfos;
};
