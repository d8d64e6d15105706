/*
 * Registers the ammo item and its container with the reflection system under one declared block.
 * The records name each member, its type and its display label. An item's shown name comes from
 * GetDescription, which looks its index up in the AmmoIndex enum and reaches lists through the
 * glued name operation.
 */
#include "Game/Items/AmmoItems.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CDataType *CAmmoItemContainer::mdGetDataType(void) const { return mdTypeOf<CAmmoItemContainer>(); }

CString CAmmoItem::GetDescription(void) const { return mdGetEnumValueName(IDENT("AmmoIndex"), ai_aiAmmoIndex); }

// The value arrives untyped; the cast holds because the operation is glued to CAmmoItem alone. A
// null value gives an empty name.
static void mdGetAmmoItemName(CString &strName, CDataType *, void *pvValue) {
  strName = pvValue != nullptr ? static_cast<const CAmmoItem *>(pvValue)->GetDescription() : CString();
}
static constexpr auto _adoAmmoItem = mdGlueWith<CAmmoItem>({{DTOB_GETNAME, &mdOperationOf<&mdGetAmmoItemName>}});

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
  mdStruct<CAmmoItem>("CAmmoItem").Members(_admAmmoItemRecord).Operations(mdListOf(_adoAmmoItem)),
  mdStruct<CAmmoItemContainer>("CAmmoItemContainer").Base("CObject").Members(_admAmmoItemContainerRecord),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/AmmoItems", _adrAmmoItemRecords);
