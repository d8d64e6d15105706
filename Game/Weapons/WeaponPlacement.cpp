// Interim: where a weapon is.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Rendering/RenCmds/WeaponRenCmd.h"

void CBaseWeaponEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = QuatVect::Identity(); }
Matrix34f CBaseWeaponEntity::GetWeaponViewPlacement(void) { return Matrix34f::Identity(); }
Matrix34f CBaseWeaponEntity::GetChargeOffset(void) { return Matrix34f::Identity(); }
Matrix34f CBaseWeaponEntity::GetWorldPlacement(const Matrix34f &mEye) { return mEye; }
Matrix34f CBaseWeaponEntity::GetRelativeShootingPlacement(void) { return Matrix34f::Identity(); }
IDENT CBaseWeaponEntity::GetBarrelName(void) { return IDENT("Barrel01"); }
BOOL CBaseWeaponEntity::IsInDoubleWeaponMode(void) const { return FALSE; }
void CBaseWeaponEntity::GetFirePlacement(QuatVect &qvPlacement) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  qvPlacement = penOwner != nullptr ? penOwner->GetOriginPlacement(0) : QuatVect::Identity();
}
void CBaseWeaponEntity::CreateRenderCommands(void) { renAddWeaponCommands(this); }
void CBaseWeaponEntity::RenderFirstPerson(const Matrix34f &mPlacement, BOOL bDepthOnly) {
  (void)mPlacement;
  (void)bDepthOnly;
}
void wpnRenderFirstPerson(CBaseWeaponEntity *penWeapon, BOOL bDepthOnly) {
  if (penWeapon == nullptr) return;
  CPuppetEntity *penOwner = penWeapon->GetOwnerPuppet();
  if (penOwner == nullptr) return;
  penWeapon->RenderFirstPerson(penWeapon->GetWorldPlacement(penOwner->GetOriginPlacement(0).ToMatrix()), bDepthOnly);
}
// The renderer draws weapons through the game's weapons.
static const BOOL _bWeaponRendererSet = (renSetWeaponRenderer(wpnRenderFirstPerson), TRUE);
