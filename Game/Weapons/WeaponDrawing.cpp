// How a held weapon draws itself in first person: the commands it queues in
// its owner's view and the drawing they call back.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Rendering/RenCmds/WeaponRenCmd.h"

void CBaseWeaponEntity::AddRenderCommands(void) { renAddWeaponCommands(this); }

void CBaseWeaponEntity::RenderWeapon(const Matrix34f &mEye, BOOL bDepthOnly) {
  (void)mEye;
  (void)bDepthOnly;
}

void wpnRenderFirstPerson(CBaseWeaponEntity *penWeapon, BOOL bDepthOnly) {
  if (penWeapon == nullptr) return;
  CPuppetEntity *penOwner = penWeapon->GetOwnerPuppet();
  if (penOwner == nullptr) return;
  penWeapon->RenderWeapon(penOwner->GetOriginPlacement(0).ToMatrix(), bDepthOnly);
}

// The renderer draws weapons through the game's weapons.
static const BOOL _bWeaponRendererSet = (renSetWeaponRenderer(wpnRenderFirstPerson), TRUE);
