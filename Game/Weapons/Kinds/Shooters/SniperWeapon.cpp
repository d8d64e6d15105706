#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CSniperWeaponEntity::CSniperWeaponEntity() {
  en_wiWeaponIndex = WI_SNIPER;
  en_fThreatSoundRange = 50.0f;
}

CDataType *CSniperWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CSniperWeaponEntity>(); }
CDataType *CSniperWeaponParams::mdGetDataType(void) const { return mdTypeOf<CSniperWeaponParams>(); }
CDataType *CSniperWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CSniperWeaponProperties>(); }
CDataType *CSniperWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CSniperWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrSniperWeapon[] = {
  mdStruct<CSniperWeaponEntity>("CSniperWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CSniperWeaponParams>("CSniperWeaponParams").Base("CBaseScatterWeaponParams"),
  mdStruct<CSniperWeaponProperties>("CSniperWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CSniperWeaponRenderingParams>("CSniperWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/SniperWeapon", _adrSniperWeapon);
