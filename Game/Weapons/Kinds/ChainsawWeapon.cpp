#include "Game/Weapons/Kinds/ChainsawWeapon.h"
#include "Engine/Reflection/Declare/Declare.h"

CChainsawWeaponEntity::CChainsawWeaponEntity() {
  en_wiWeaponIndex = WI_CHAINSAW;
}

CDataType *CChainsawWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CChainsawWeaponEntity>(); }
CDataType *CChainsawWeaponParams::mdGetDataType(void) const { return mdTypeOf<CChainsawWeaponParams>(); }
CDataType *CChainsawWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CChainsawWeaponProperties>(); }
CDataType *CChainsawWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CChainsawWeaponRenderingParams>(); }

namespace {
constexpr SDeclRecord _adrChainsawWeapon[] = {
  mdStruct<CChainsawWeaponEntity>("CChainsawWeaponEntity").Base("CBaseWeaponEntity"),
  mdStruct<CChainsawWeaponParams>("CChainsawWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CChainsawWeaponProperties>("CChainsawWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CChainsawWeaponRenderingParams>("CChainsawWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/ChainsawWeapon", _adrChainsawWeapon);
