/*
 * Sets the rocket launcher's firing values, launches its projectile and declares its classes to
 * the reflection system. A shot passes through the base OnFire first, and only an accepted one
 * reaches wpnLaunchOwnersProjectile, which takes the projectile from the parameters and the place
 * from the weapon.
 */
#include "Game/Weapons/Kinds/RocketLauncherWeapon.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CRocketLauncherWeaponEntity::CRocketLauncherWeaponEntity() {
  en_wiWeaponIndex = WI_ROCKET_LAUNCHER;
  en_fThreatSoundRange = 20.0f;
}

CDataType *CRocketLauncherWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CRocketLauncherWeaponEntity>(); }

BOOL wpnLaunchOwnersProjectile(CBaseWeaponEntity *pen, const IDENT &idWeapon) {
  CPuppetEntity *penOwner = pen->GetOwnerPuppet();
  const CBaseWeaponParams *pbwp = pen->GetParams();
  // Both are checked before the placement is computed, so a weapon without an owner puppet
  // launches nothing.
  if (penOwner == nullptr || pbwp == nullptr) return FALSE;
  QuatVect qvFire;
  pen->GetFirePlacement(qvFire);
  penOwner->SpawnWeaponProjectile(pbwp->bwp_pgppProjectileParams, qvFire, idWeapon);
  return TRUE;
}

BOOL CRocketLauncherWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  // The base call may set bStop, which is why it is read after the call. A refused or stopped shot
  // launches no rocket.
  if (!CBaseWeaponEntity::OnFire(fFirePower, bStop) || bStop) return FALSE;
  return wpnLaunchOwnersProjectile(this, IDENT("RocketLauncher"));
}

CRocketLauncherWeaponParams::CRocketLauncherWeaponParams() {
  bwp_ctFiresToReload = 8;
  bwp_fReloadDuration = 0.8f;
  bwp_fMinRecoilDuration = 0.3f;
}

CDataType *CRocketLauncherWeaponParams::mdGetDataType(void) const { return mdTypeOf<CRocketLauncherWeaponParams>(); }

void CRocketLauncherWeaponParams::mdPostRead(void) {
  // Built once, at the first read, and kept from then on. It holds the constructor's values, such
  // as 8 fires to a reload, so changing those also changes what a repair puts back.
  static const CRocketLauncherWeaponParams *const _pwpDefaults = memNewObject<CRocketLauncherWeaponParams>();
  wpnRepairBaseWeaponParams(this, _pwpDefaults);
  CEntityParams::mdPostRead();
}

CDataType *CRocketLauncherWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CRocketLauncherWeaponProperties>(); }
CDataType *CRocketLauncherWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CRocketLauncherWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrRocketLauncherWeapon[] = {
  mdStruct<CRocketLauncherWeaponEntity>("CRocketLauncherWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CRocketLauncherWeaponParams>("CRocketLauncherWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CRocketLauncherWeaponProperties>("CRocketLauncherWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CRocketLauncherWeaponRenderingParams>("CRocketLauncherWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/RocketLauncherWeapon", _adrRocketLauncherWeapon);
