#include "Game/Weapons/Kinds/Shooters/TommyGunWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CTommyGunWeaponEntity::CTommyGunWeaponEntity() {
  en_wiWeaponIndex = WI_TOMMY_GUN;
  en_fThreatSoundRange = 50.0f;
}

CDataType *CTommyGunWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CTommyGunWeaponEntity>(); }
CDataType *CTommyGunWeaponParams::mdGetDataType(void) const { return mdTypeOf<CTommyGunWeaponParams>(); }
CDataType *CTommyGunWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CTommyGunWeaponProperties>(); }
CDataType *CTommyGunWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CTommyGunWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrTommyGunWeapon[] = {
  mdStruct<CTommyGunWeaponEntity>("CTommyGunWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CTommyGunWeaponParams>("CTommyGunWeaponParams").Base("CBaseScatterWeaponParams"),
  mdStruct<CTommyGunWeaponProperties>("CTommyGunWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CTommyGunWeaponRenderingParams>("CTommyGunWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/TommyGunWeapon", _adrTommyGunWeapon);
