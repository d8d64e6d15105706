// What treasure is worth and shows; the base pick adds it to the score.
#include "Game/Items/Kinds/TreasureItems.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Engine/Reflection/Declare/Declare.h"

// A literal prefix for the three model names; it works only directly before another string
// literal.
#define TREASURE_MODELS "VEDOContent/BrovikVimo/Models/Items/Treasure/"

// Lets a treasure reached through a base pointer report its exact size class.
#define ITEM_TYPE(Class) \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }
ITEM_TYPE(CTreasureItemProperties)
ITEM_TYPE(CTreasureItemEntity)
ITEM_TYPE(CTreasureItemSProperties)
ITEM_TYPE(CTreasureItemSEntity)
ITEM_TYPE(CTreasureItemMProperties)
ITEM_TYPE(CTreasureItemMEntity)
ITEM_TYPE(CTreasureItemLProperties)
ITEM_TYPE(CTreasureItemLEntity)
#undef ITEM_TYPE

CTreasureItemSEntity::CTreasureItemSEntity() { SetSize(100, TREASURE_MODELS "TreasureCoin_Item.mdl"); }
// The medium size is worth ten small ones, 1000 against 100, and the large one five medium ones.
CTreasureItemMEntity::CTreasureItemMEntity() { SetSize(1000, TREASURE_MODELS "TreasureBag_Item.mdl"); }
CTreasureItemLEntity::CTreasureItemLEntity() { SetSize(5000, TREASURE_MODELS "TreasureChest_Item.mdl"); }

void CTreasureItemEntity::SetSize(SLONG slMoney, const char *strModel) {
  // One number serves two purposes: a pick of the medium size scores 1000 and also reports 1000 as
  // its picked quantity. An entity of the general class never set up here keeps 0 and is worth
  // nothing.
  en_slMoney = slMoney;
  en_strBodyPath = strModel;
}

// Inherited by the three sizes, so they share one name and differ to the player by quantity and
// model.
CString CTreasureItemEntity::GetItemName(void) { return itmTranslated("RORUTreasureItem.Name=Treasure"); }

namespace {
// Declared once on the common base; the size classes have no member table because they add no
// members.
constexpr SDeclMember _admTreasureItem[] = {
  MD_MEMBER(CTreasureItemEntity, en_slMoney, "SLONG").Display("Money"),
};
constexpr SDeclRecord _adrTreasureItems[] = {
  mdStruct<CTreasureItemProperties>("CTreasureItemProperties").Base("CBaseItemProperties").Display("Treasure item"),
  mdStruct<CTreasureItemEntity>("CTreasureItemEntity").Base("CBaseItemEntity").Display("Treasure item")
    .Members(_admTreasureItem),
  mdStruct<CTreasureItemSProperties>("CTreasureItemSProperties").Base("CTreasureItemProperties").Display("Small treasure item"),
  mdStruct<CTreasureItemSEntity>("CTreasureItemSEntity").Base("CTreasureItemEntity").Display("Small treasure item"),
  mdStruct<CTreasureItemMProperties>("CTreasureItemMProperties").Base("CTreasureItemProperties").Display("Medium treasure item"),
  mdStruct<CTreasureItemMEntity>("CTreasureItemMEntity").Base("CTreasureItemEntity").Display("Medium treasure item"),
  mdStruct<CTreasureItemLProperties>("CTreasureItemLProperties").Base("CTreasureItemProperties").Display("Large treasure item"),
  mdStruct<CTreasureItemLEntity>("CTreasureItemLEntity").Base("CTreasureItemEntity").Display("Large treasure item"),
};
}  // namespace
// Declares the table under this file's path, without the extension.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/TreasureItems", _adrTreasureItems);
