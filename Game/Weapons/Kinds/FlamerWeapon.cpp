#include "Game/Weapons/Kinds/FlamerWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CFlamerWeaponEntity::CFlamerWeaponEntity() {
  en_wiWeaponIndex = WI_FLAMER;
  en_fThreatSoundRange = 30.0f;
}

CDataType *CFlamerWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CFlamerWeaponEntity>(); }
CDataType *CFlamerWeaponParams::mdGetDataType(void) const { return mdTypeOf<CFlamerWeaponParams>(); }
CDataType *CFlamerWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CFlamerWeaponProperties>(); }
CDataType *CFlamerWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CFlamerWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrFlamerWeapon[] = {
  mdStruct<CFlamerWeaponEntity>("CFlamerWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CFlamerWeaponParams>("CFlamerWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CFlamerWeaponProperties>("CFlamerWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CFlamerWeaponRenderingParams>("CFlamerWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/FlamerWeapon", _adrFlamerWeapon);
