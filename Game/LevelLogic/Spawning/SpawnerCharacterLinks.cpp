// What characters and destructibles tell the spawner: a death spawner
// spawns where one of its characters died or where a destructible broke,
// and remembers which characters those are.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Network/NetworkState.h"

namespace {
// The pitch a death spawner's launcher throws a destructible's spawnee at.
constexpr FLOAT SPN_DESTROYED_LAUNCH_PITCH = 0.7853982f;
}  // namespace

void CSpawnerEntity::SpawnAtPlacement(const QuatVect &qvPlacement) {
  if (en_ctSpawned >= en_ctTotal || en_hepSpawnProperties.Get() == nullptr) return;
  en_qvSpawnOrigin = qvPlacement;
  SpawnAtOrigin();
}

void CSpawnerEntity::SpawnAtDestroyedPlacement(const QuatVect &qvPlacement) {
  if (!netHasAuthority()) return;
  Vector3f vVelocity(0, 0, 0);
  if (en_hlcLauncher != nullptr) {
    vVelocity = en_hlcLauncher->GetLaunchVelocity(Handle<CEntity>(this), qvPlacement, SPN_DESTROYED_LAUNCH_PITCH,
                                                  en_fRndBase, 0, 0);
  }
  en_qvSpawnOrigin = qvPlacement;
  en_vSpawnVelocity = vVelocity;
  if (en_ctSpawned >= en_ctTotal || en_hepSpawnProperties.Get() == nullptr) return;
  SpawnAtOrigin();
}

void CSpawnerEntity::RegisterDeathSource(CEntity *pen) {
  if (pen == nullptr) return;
  for (INDEX i = 0; i < en_ahenDeathSources.Count(); i++) {
    if (en_ahenDeathSources[i].Get() == pen) return;
  }
  en_ahenDeathSources.Push() = pen;
}
