/*
 * Gives the inventory records their runtime types and declares them, with their members, to the
 * reflection system. The tables refer to each other by number, so a member's type is found through
 * the record that carries the same index.
 */
#include "Game/Weapons/Giving/InventoryItemRecords.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBaseInventoryItem::mdGetDataType(void) const { return mdTypeOf<CBaseInventoryItem>(); }
CDataType *CBaseInventoryItemQuantity::mdGetDataType(void) const { return mdTypeOf<CBaseInventoryItemQuantity>(); }
CDataType *CInventoryItemContainer::mdGetDataType(void) const { return mdTypeOf<CInventoryItemContainer>(); }

namespace {
// Index 0 is the pointer type at the head of the record table below, so the item is declared as a
// pointer to a record and not as an embedded one.
constexpr SDeclMember _admBaseInventoryItemQuantity[] = {
  MD_MEMBER(CBaseInventoryItemQuantity, biiq_pbiiItem, mdByIndex(0)).Display("Item"),
  MD_MEMBER(CBaseInventoryItemQuantity, biiq_slQuantity, "INDEX").Display("Quantity"),
};
// Index 1 is the container type in the same table; renumbering it there means changing it here.
constexpr SDeclMember _admInventoryItemContainer[] = {
  MD_MEMBER(CInventoryItemContainer, iic_cbiiInventoryItems, mdByIndex(1)).Display("Items"),
};
constexpr SDeclRecord _adrInventoryItemRecords[] = {
  mdPointerType(0, "CBaseInventoryItem*", "CBaseInventoryItem"),
  mdDynamicContainerType(1, "CDynamicContainer<CBaseInventoryItem>", "CBaseInventoryItem"),
  mdStruct<CBaseInventoryItem>("CBaseInventoryItem").Base("CScriptObject"),
  mdStruct<CBaseInventoryItemQuantity>("CBaseInventoryItemQuantity").Base("CScriptObject")
    .Members(_admBaseInventoryItemQuantity),
  mdStruct<CInventoryItemContainer>("CInventoryItemContainer").Base("CObject").Members(_admInventoryItemContainer),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Giving/InventoryItemRecords", _adrInventoryItemRecords);
