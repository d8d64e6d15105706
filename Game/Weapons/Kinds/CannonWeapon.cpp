#include "Game/Weapons/Kinds/CannonWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CCannonWeaponEntity::CCannonWeaponEntity() {
  en_wiWeaponIndex = WI_CANNON;
  en_fThreatSoundRange = 30.0f;
}

CDataType *CCannonWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CCannonWeaponEntity>(); }
CDataType *CCannonWeaponParams::mdGetDataType(void) const { return mdTypeOf<CCannonWeaponParams>(); }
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
