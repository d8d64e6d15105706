/*
 * Copies the weapon index set in a level item's properties into the item entity when it is
 * created, and declares both types to reflection, each on its base item type and with the index
 * under the name WeaponIndex.
 */
#include "Game/Weapons/WeaponItemEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CWeaponItemProperties::mdGetDataType(void) const { return mdTypeOf<CWeaponItemProperties>(); }
CDataType *CWeaponItemEntity::mdGetDataType(void) const { return mdTypeOf<CWeaponItemEntity>(); }

void CWeaponItemEntity::OnCreate(CEntityProperties *pep) {
  CBaseItemEntity::OnCreate(pep);
  // Null or properties of another type fail the cast, and the index keeps its default WI_NONE.
  if (CWeaponItemProperties *pwip = dynamic_cast<CWeaponItemProperties *>(pep)) {
    en_wiWeaponIndex = pwip->ep_wiWeaponIndex;
  }
}

namespace {
constexpr SDeclMember _admWeaponItemProperties[] = {
  MD_MEMBER(CWeaponItemProperties, ep_wiWeaponIndex, "WeaponIndex").Display("Weapon"),
};
constexpr SDeclMember _admWeaponItemEntity[] = {
  MD_MEMBER(CWeaponItemEntity, en_wiWeaponIndex, "WeaponIndex"),
};
constexpr SDeclRecord _adrWeaponItem[] = {
  mdStruct<CWeaponItemProperties>("CWeaponItemProperties").Base("CBaseItemProperties").Display("Weapon item")
    .Members(_admWeaponItemProperties),
  mdStruct<CWeaponItemEntity>("CWeaponItemEntity").Base("CBaseItemEntity").Display("Weapon item")
    .Members(_admWeaponItemEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/WeaponItemEntity", _adrWeaponItem);
