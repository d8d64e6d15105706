#include "Game/Weapons/Kinds/LaserWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CLaserWeaponEntity::CLaserWeaponEntity() {
  en_wiWeaponIndex = WI_LASER;
  en_fThreatSoundRange = 20.0f;
}

CDataType *CLaserWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CLaserWeaponEntity>(); }
CDataType *CLaserWeaponParams::mdGetDataType(void) const { return mdTypeOf<CLaserWeaponParams>(); }
CDataType *CLaserWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CLaserWeaponProperties>(); }
CDataType *CLaserWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CLaserWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrLaserWeapon[] = {
  mdStruct<CLaserWeaponEntity>("CLaserWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CLaserWeaponParams>("CLaserWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CLaserWeaponProperties>("CLaserWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CLaserWeaponRenderingParams>("CLaserWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/LaserWeapon", _adrLaserWeapon);
