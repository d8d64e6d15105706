#include "Game/Weapons/Kinds/Shooters/MiniGunWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CMiniGunWeaponEntity::CMiniGunWeaponEntity() {
  en_wiWeaponIndex = WI_MINI_GUN;
  en_fThreatSoundRange = 60.0f;
}

CDataType *CMiniGunWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CMiniGunWeaponEntity>(); }
CDataType *CMiniGunWeaponParams::mdGetDataType(void) const { return mdTypeOf<CMiniGunWeaponParams>(); }
CDataType *CMiniGunWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CMiniGunWeaponProperties>(); }
CDataType *CMiniGunWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CMiniGunWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrMiniGunWeapon[] = {
  mdStruct<CMiniGunWeaponEntity>("CMiniGunWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CMiniGunWeaponParams>("CMiniGunWeaponParams").Base("CBaseScatterWeaponParams"),
  mdStruct<CMiniGunWeaponProperties>("CMiniGunWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CMiniGunWeaponRenderingParams>("CMiniGunWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/MiniGunWeapon", _adrMiniGunWeapon);
