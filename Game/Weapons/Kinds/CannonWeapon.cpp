/*
 * Sets up the cannon as a charged weapon and fires its balls through the launch helper it shares
 * with other charged weapons. The entity supplies the behaviour flags, and the parameter class
 * supplies the charging, shaking and launch values. After a parameter file is read, unusable
 * values are replaced from a default-built copy of that same class.
 */
#include "Game/Weapons/Kinds/CannonWeapon.h"
#include "Game/Weapons/Kinds/GrenadeLauncherWeapon.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CCannonWeaponEntity::CCannonWeaponEntity() {
  en_wiWeaponIndex = WI_CANNON;
  en_fThreatSoundRange = 30.0f;
  en_ulWeaponChargingType = WCF_CHARGING;
  en_bAnimationDefinedRecoilDuration = TRUE;
  en_bScalableRecoilDuration = FALSE;
}

CDataType *CCannonWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CCannonWeaponEntity>(); }

BOOL CCannonWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  const BOOL bFired = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  // The base class's result is handed on, not acted on here, so the helper decides what is
  // returned. The fire power goes in twice, as the charge and as the ball's power.
  return wpnLaunchChargedProjectile(this, mdTypeOf<CCannonWeaponParams>(), bFired, bStop, fFirePower, fFirePower,
                                    IDENT("Cannon"));
}

// These numbers serve twice: as the starting values of new parameters and as the replacements used
// in mdPostRead. Changing one also changes what a bad file falls back to.
CCannonWeaponParams::CCannonWeaponParams() {
  bwp_fChargingTime = 1.5f;
  bwp_fOffsetX = 0.01f;
  bwp_fOffsetY = 0.01f;
  bwp_fOffsetZ = 0.4f;
  bwp_fFrequencyX = 10.0f;
  bwp_fFrequencyY = 8.0f;
  bwp_fOffsetZExponent = 2.0f;
  bwp_fLaunchVelocityMin = 40.0f;
  bwp_fLaunchVelocityMax = 140.0f;
}

CDataType *CCannonWeaponParams::mdGetDataType(void) const { return mdTypeOf<CCannonWeaponParams>(); }

void CCannonWeaponParams::mdPostRead(void) {
  // Built once, on the first read, and kept for all later ones.
  static const CCannonWeaponParams *const _pwpDefaults = memNewObject<CCannonWeaponParams>();
  wpnRepairBaseWeaponParams(this, _pwpDefaults);
  // Calls CEntityParams directly, past CBaseWeaponParams, since the weapon values have just been
  // repaired with the cannon's own defaults.
  CEntityParams::mdPostRead();
}

CDataType *CCannonWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CCannonWeaponProperties>(); }
CDataType *CCannonWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CCannonWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrCannonWeapon[] = {
  mdStruct<CCannonWeaponEntity>("CCannonWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CCannonWeaponParams>("CCannonWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CCannonWeaponProperties>("CCannonWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CCannonWeaponRenderingParams>("CCannonWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/CannonWeapon", _adrCannonWeapon);
