// A spawner counting the kills its spawnees stand for.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

namespace {
// Spawners whose templates die into other spawners: a level may link them
// in a ring, so the count stops this deep.
constexpr INDEX MAX_SPAWNEE_COUNT_DEPTH = 8;
INDEX _iSpawneeCountDepth = 0;
}  // namespace

void CSpawnerEntity::CountSpawnees(CLevelStats &ls, INDEX ctCount) {
  CPuppetEntity *penTemplate = dynamic_cast<CPuppetEntity *>(en_henOwner.Get());
  if (penTemplate == nullptr || _iSpawneeCountDepth >= MAX_SPAWNEE_COUNT_DEPTH) return;
  _iSpawneeCountDepth++;
  penTemplate->CountKill(ls, ctCount, TRUE);
  _iSpawneeCountDepth--;
}
