// What a puppet asks of the spawners it belongs to: the one that spawned
// it, the one that spawns where it dies, and the one whose template it is.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"

IDENT CPuppetEntity::GetSpawneeAnimationOfSpawner(void) {
  const CSpawnerEntity *pspn = dynamic_cast<const CSpawnerEntity *>(en_henSpawnerWhoSpawnedMe.Get());
  return pspn != nullptr ? pspn->GetSpawnEffectConfig().sfxc_idSpawneeAnimation : IDENT();
}

void CPuppetEntity::RegisterWithDeathSpawner(void) {
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henDeathSpawner.Get())) pspn->RegisterDeathSource(this);
}

void CPuppetEntity::TellSpawnerItsTemplate(CEntityProperties *pep) {
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henSpawner.Get());
  if (pspn == nullptr) return;
  pspn->SetSpawnProperties(pep, Handle<CEntity>(this));
}
