// What a spawner does with a character's properties: its template copy,
// the copies it spawns, and the side whose spawn slots they take.
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"

void CPuppetProperties::PrepareAsSpawnTemplate(void) {
  SBaseProperties::PrepareAsSpawnTemplate();
  ep_hspSpawner = nullptr;
}

void CPuppetProperties::ClearMultiSpawnerTemplateFlag(void) { ep_bMultiSpawnerTemplate = FALSE; }
BOOL CPuppetProperties::IsMultiSpawnerTemplate(void) { return ep_bMultiSpawnerTemplate; }

void CPuppetProperties::MarkAsSpawned(BOOL bSpawnEffect) {
  ep_bIsSpawned = TRUE;
  ep_bSpawnEffect = bSpawnEffect;
}

INDEX CPuppetProperties::GetSpawneeCountLimitType(void) {
  const CCharacterBehavior *pcb = ep_pcbCharacterBehavior.Get();
  if (pcb == nullptr) return SCLT_MISC;
  if (pcb->cb_baAligment == BA_GOOD) return SCLT_GOOD;
  if (pcb->cb_baAligment == BA_EVIL) return SCLT_EVIL;
  return SCLT_MISC;
}

void CPuppetProperties::SetSpawnerWhoSpawnedMe(CEntity *penSpawner) {
  ep_henSpawnerWhoSpawnedMe = dynamic_cast<CSpawnerEntity *>(penSpawner) != nullptr ? penSpawner : nullptr;
}
