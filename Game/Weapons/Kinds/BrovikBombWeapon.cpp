#include "Game/Weapons/Kinds/BrovikBombWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CBrovikBombWeaponEntity::CBrovikBombWeaponEntity() {
  en_wiWeaponIndex = WI_BROVIK_BOMB;
}

CDataType *CBrovikBombWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CBrovikBombWeaponEntity>(); }
CDataType *CBrovikBombWeaponParams::mdGetDataType(void) const { return mdTypeOf<CBrovikBombWeaponParams>(); }
CDataType *CBrovikBombWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CBrovikBombWeaponProperties>(); }
CDataType *CBrovikBombWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CBrovikBombWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrBrovikBombWeapon[] = {
  mdStruct<CBrovikBombWeaponEntity>("CBrovikBombWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CBrovikBombWeaponParams>("CBrovikBombWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CBrovikBombWeaponProperties>("CBrovikBombWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CBrovikBombWeaponRenderingParams>("CBrovikBombWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/BrovikBombWeapon", _adrBrovikBombWeapon);
