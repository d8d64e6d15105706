// What the player answers in place of the puppet: its model, collision
// layer, brain, corpse, weapon field of view, custom data and flashlight.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"

Ptr<CModelConfiguration> CPlayerPuppetEntity::GetModel(void) {
  if (en_pmcCurrentPlayerModel.Get() != nullptr) return en_pmcCurrentPlayerModel;
  return CLeggedPuppetEntity::GetModel();
}

IDENT CPlayerPuppetEntity::GetCollisionCategoryName(void) { return IDENT(PLAYER_COLLISION_TYPE); }

// The player's brain belongs to its player; only an explicit removal
// (a false flag) takes it away.
void CPlayerPuppetEntity::DeleteBrain(BOOL bKeepBrain) {
  if (!bKeepBrain) CLeggedPuppetEntity::DeleteBrain(bKeepBrain);
}

void CPlayerPuppetEntity::SetWeaponFOVMultiplier(FLOAT fMultiplier) { en_fWeaponFOVMultiplier = fMultiplier; }

void CPlayerPuppetEntity::EnableFlashlight(BOOL bEnable) { (void)bEnable; }
