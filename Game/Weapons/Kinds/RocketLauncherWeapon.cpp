#include "Game/Weapons/Kinds/RocketLauncherWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CRocketLauncherWeaponEntity::CRocketLauncherWeaponEntity() {
  en_wiWeaponIndex = WI_ROCKET_LAUNCHER;
  en_fThreatSoundRange = 20.0f;
}

CDataType *CRocketLauncherWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CRocketLauncherWeaponEntity>(); }
CDataType *CRocketLauncherWeaponParams::mdGetDataType(void) const { return mdTypeOf<CRocketLauncherWeaponParams>(); }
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
