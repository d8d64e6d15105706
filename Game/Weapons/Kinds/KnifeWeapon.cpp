#include "Game/Weapons/Kinds/KnifeWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CKnifeWeaponEntity::CKnifeWeaponEntity() {
  en_wiWeaponIndex = WI_KNIFE;
}

CDataType *CKnifeWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CKnifeWeaponEntity>(); }
CDataType *CKnifeWeaponParams::mdGetDataType(void) const { return mdTypeOf<CKnifeWeaponParams>(); }
CDataType *CKnifeWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CKnifeWeaponProperties>(); }
CDataType *CKnifeWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CKnifeWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrKnifeWeapon[] = {
  mdStruct<CKnifeWeaponEntity>("CKnifeWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CKnifeWeaponParams>("CKnifeWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CKnifeWeaponProperties>("CKnifeWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CKnifeWeaponRenderingParams>("CKnifeWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/KnifeWeapon", _adrKnifeWeapon);
