// What characters tell the spawner: a death spawner spawns where one of
// its characters died, and remembers which characters those are.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"

void CSpawnerEntity::SpawnAtPlacement(const QuatVect &qvPlacement) {
  if (en_ctSpawned >= en_ctTotal || en_hepSpawnProperties.Get() == nullptr) return;
  en_qvSpawnOrigin = qvPlacement;
  SpawnAtOrigin();
}

void CSpawnerEntity::RegisterDeathSource(CEntity *pen) {
  if (pen == nullptr) return;
  for (INDEX i = 0; i < en_ahenDeathSources.Count(); i++) {
    if (en_ahenDeathSources[i].Get() == pen) return;
  }
  en_ahenDeathSources.Push() = pen;
}
