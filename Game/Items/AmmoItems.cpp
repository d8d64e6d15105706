#include "Game/Items/AmmoItems.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CAmmoItemContainer::mdGetDataType(void) const { return mdTypeOf<CAmmoItemContainer>(); }

namespace {
constexpr SDeclMember _admAmmoItemRecord[] = {
  MD_MEMBER(CAmmoItem, ai_aiAmmoIndex, "AmmoIndex").Display("Ammo"),
  MD_MEMBER(CAmmoItem, ai_slQuantity, "SLONG").Display("Quantity"),
};
constexpr SDeclMember _admAmmoItemContainerRecord[] = {
  MD_MEMBER(CAmmoItemContainer, aic_caiAmmoItems, mdByIndex(0)).Display("Ammo items"),
};
constexpr SDeclRecord _adrAmmoItemRecords[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CAmmoItem>", "CAmmoItem"),
  mdStruct<CAmmoItem>("CAmmoItem").Members(_admAmmoItemRecord),
  mdStruct<CAmmoItemContainer>("CAmmoItemContainer").Base("CObject").Members(_admAmmoItemContainerRecord),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/AmmoItems", _adrAmmoItemRecords);
