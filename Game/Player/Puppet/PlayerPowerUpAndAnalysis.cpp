// Power-up gifts, which every machine keeps alike, and the level's request
// to analyse an entity.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Weapons/BaseItemEntity.h"
#include "Engine/Reflection/Values/MetaPointer.h"

void CPlayerPuppetEntity::ReceivePowerUp(const Handle<CPowerUpItemEntity> &henItem, PowerUpIndex puiPowerUp,
                                         FLOAT fWastedTime) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  CPowerUpItemEntity *penItem = henItem.Get();
  as.PushHandle(penItem != nullptr ? CMetaHandle(penItem, penItem->mdGetDataType()) : CMetaHandle());
  as.PushTyped(mdTypeOf<PowerUpIndex>(), &puiPowerUp);
  as.PushFLOAT(fWastedTime);
  if (!gieRunsFromAuthority(as, "ReceivePowerUp")) return;
  // Without power-up timing in the inventory the gift changes nothing.
}

void CPlayerPuppetEntity::ReceivePowerUp(CEntity *penItem, PowerUpIndex pui, FLOAT fWastedTime) {
  ReceivePowerUp(Handle<CPowerUpItemEntity>(dynamic_cast<CPowerUpItemEntity *>(penItem)), pui, fWastedTime);
}

void CPlayerPuppetEntity::ResetPowerUps(void) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  if (!gieRunsFromAuthority(as, "ResetPowerUps")) return;
  // Without power-up timing in the inventory there is nothing to end.
}

void CPlayerPuppetEntity::AnalyzeObject(const Handle<CBaseEntity> &henEntity) {
  // Analysis runs through the view ray's aiming and use; a player without
  // them has nothing to start.
  (void)henEntity;
}
