// Items a player could not see (picked before) show again to a new player
// of the slot.
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Items/BaseItemEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

void CWorldInfoEntity::ShowAllItemsToPlayer(INDEX iSlot) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return;
  const ULONG ulBit = 1UL << (((iSlot % 32) + 32) % 32);
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    if (CBaseItemEntity *pen = dynamic_cast<CBaseItemEntity *>(pwo->wo_cenEntities[i])) pen->en_ulVisible |= ulBit;
  }
}
