#include "Game/Weapons/Kinds/GrenadeLauncherWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CGrenadeLauncherWeaponEntity::CGrenadeLauncherWeaponEntity() {
  en_wiWeaponIndex = WI_GRENADE_LAUNCHER;
  en_fThreatSoundRange = 10.0f;
}

CDataType *CGrenadeLauncherWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CGrenadeLauncherWeaponEntity>(); }
CDataType *CGrenadeLauncherWeaponParams::mdGetDataType(void) const { return mdTypeOf<CGrenadeLauncherWeaponParams>(); }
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
