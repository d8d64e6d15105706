/*
 * Turns the charge of a shot into the launch speed of its projectile. The entity's constructor
 * selects charging, the base OnFire decides whether a shot happens, and wpnLaunchChargedProjectile
 * does the launch through the owner. That function is free and takes the parameter type and the
 * weapon name, so it is not tied to this class. The parameters supply the range of speeds.
 */
#include "Game/Weapons/Kinds/GrenadeLauncherWeapon.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>

CGrenadeLauncherWeaponEntity::CGrenadeLauncherWeaponEntity() {
  en_wiWeaponIndex = WI_GRENADE_LAUNCHER;
  en_fThreatSoundRange = 10.0f;
  en_ulWeaponChargingType = WCF_CHARGING;
  en_bAnimationDefinedRecoilDuration = FALSE;
  en_bScalableRecoilDuration = TRUE;
}

CDataType *CGrenadeLauncherWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CGrenadeLauncherWeaponEntity>(); }

BOOL wpnLaunchChargedProjectile(CBaseWeaponEntity *penWeapon, CDataType *pdtParams, BOOL bFired, BOOL bStop,
                                FLOAT fCharge, FLOAT fFiringPower, const IDENT &idWeapon) {
  // Comes before penWeapon is first used, since a stop can mean that the weapon is gone.
  if (!bFired || bStop) return FALSE;
  const CBaseWeaponParams *pbwp = penWeapon->GetParams();
  // The caller names the parameter class it expects; parameters of an unrelated class launch
  // nothing.
  if (pbwp == nullptr || !mdIsDerivedFrom(pbwp->mdGetDataType(), pdtParams)) return FALSE;
  CPuppetEntity *penOwner = penWeapon->GetOwnerPuppet();
  if (penOwner == nullptr) return FALSE;
  QuatVect qvFire;
  penWeapon->GetFirePlacement(qvFire);
  // NaN or infinity would spread into the launch speed. A charge of zero instead gives the lowest
  // speed; finite values are used as they come.
  if (!std::isfinite(fCharge)) fCharge = 0.0f;
  if (!std::isfinite(fFiringPower)) fFiringPower = 0.0f;
  // With this class's defaults of 10 and 40, a charge of 0.5 gives 10 + 0.5 x 30 = 25.
  const FLOAT fSpeed = pbwp->bwp_fLaunchVelocityMin + fCharge * (pbwp->bwp_fLaunchVelocityMax - pbwp->bwp_fLaunchVelocityMin);
  penOwner->SpawnWeaponProjectileBehindCover(pbwp->bwp_pgppProjectileParams, qvFire, fFiringPower, fSpeed, idWeapon);
  return TRUE;
}

BOOL CGrenadeLauncherWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  // Called in a statement of its own because it may set bStop: inside the argument list below,
  // bStop could be read before it was set.
  const BOOL bFired = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  // The fire power goes in as the charge while the firing power stays 1, so holding fire changes
  // the speed and not the power handed to the projectile.
  return wpnLaunchChargedProjectile(this, mdTypeOf<CGrenadeLauncherWeaponParams>(), bFired, bStop, fFirePower, 1.0f,
                                    IDENT("GrenadeLauncher"));
}

CGrenadeLauncherWeaponParams::CGrenadeLauncherWeaponParams() {
  bwp_fChargingTime = 0.5f;
  // Equal bounds leave the recoil no range to vary in.
  bwp_fMinRecoilDuration = 0.3f;
  bwp_fMaxRecoilDuration = 0.3f;
  bwp_fOffsetX = 0.005f;
  bwp_fOffsetY = 0.005f;
  bwp_fOffsetZ = 0.4f;
  bwp_fFrequencyX = 5.0f;
  bwp_fFrequencyY = 6.0f;
  bwp_fOffsetZExponent = 3.0f;
  bwp_fLaunchVelocityMin = 10.0f;
  bwp_fLaunchVelocityMax = 40.0f;
}

CDataType *CGrenadeLauncherWeaponParams::mdGetDataType(void) const { return mdTypeOf<CGrenadeLauncherWeaponParams>(); }

void CGrenadeLauncherWeaponParams::mdPostRead(void) {
  // One defaults object serves every read; it carries the values of the constructor above, not
  // those of the base class.
  static const CGrenadeLauncherWeaponParams *const _pwpDefaults = memNewObject<CGrenadeLauncherWeaponParams>();
  wpnRepairBaseWeaponParams(this, _pwpDefaults);
  CEntityParams::mdPostRead();
}

CDataType *CGrenadeLauncherWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CGrenadeLauncherWeaponProperties>(); }
CDataType *CGrenadeLauncherWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CGrenadeLauncherWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrGrenadeLauncherWeapon[] = {
  mdStruct<CGrenadeLauncherWeaponEntity>("CGrenadeLauncherWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CGrenadeLauncherWeaponParams>("CGrenadeLauncherWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CGrenadeLauncherWeaponProperties>("CGrenadeLauncherWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CGrenadeLauncherWeaponRenderingParams>("CGrenadeLauncherWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/GrenadeLauncherWeapon", _adrGrenadeLauncherWeapon);
