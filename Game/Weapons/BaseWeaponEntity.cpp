#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Rendering/RenCmds/WeaponRenCmd.h"
#include "Engine/World/Entities/Entity.h"

void CBaseWeaponEntity::CreateRenderCommands(void) { renAddWeaponCommands(this); }

void CBaseWeaponEntity::RenderFirstPerson(const Matrix34f &mPlacement, BOOL bDepthOnly) {
  (void)mPlacement;
  (void)bDepthOnly;
}

void wpnRenderFirstPerson(CBaseWeaponEntity *penWeapon, BOOL bDepthOnly) {
  if (penWeapon == nullptr) return;
  CEntity *penOwner = penWeapon->wpn_henOwner.Get();
  if (penOwner == nullptr) return;
  const IFirstPersonViewer *pfpv = dynamic_cast<const IFirstPersonViewer *>(penOwner);
  const QuatVect qvView = pfpv != nullptr ? pfpv->GetFirstPersonViewPlacement() : QuatVect::Identity();
  penWeapon->RenderFirstPerson(qvView.ToMatrix(), bDepthOnly);
}

// The renderer draws weapons through the game's weapons.
static const BOOL _bWeaponRendererSet = (renSetWeaponRenderer(wpnRenderFirstPerson), TRUE);
