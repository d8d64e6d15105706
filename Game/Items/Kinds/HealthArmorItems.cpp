// What health and armour items give, and when a player may take them.
#include "Game/Items/Kinds/HealthArmorItems.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Reflection/Declare/Declare.h"

// Ends in a slash and joins the file name by literal concatenation, so only a string literal can
// follow it.
#define ITEM_MODELS "VEDOContent/BrovikVimo/Models/Items/"

// Every class listed below declares its own mdGetDataType, so a new size needs a line here to
// link, as well as its record in the table at the end.
#define ITEM_TYPE(Class) \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }
ITEM_TYPE(CHealthItemProperties)
ITEM_TYPE(CHealthItemEntity)
ITEM_TYPE(CArmorItemProperties)
ITEM_TYPE(CArmorItemEntity)
ITEM_TYPE(CHealthItemXSProperties)
ITEM_TYPE(CHealthItemXSEntity)
ITEM_TYPE(CHealthItemSProperties)
ITEM_TYPE(CHealthItemSEntity)
ITEM_TYPE(CHealthItemMProperties)
ITEM_TYPE(CHealthItemMEntity)
ITEM_TYPE(CHealthItemLProperties)
ITEM_TYPE(CHealthItemLEntity)
ITEM_TYPE(CHealthItemXLProperties)
ITEM_TYPE(CHealthItemXLEntity)
ITEM_TYPE(CArmorItemXSProperties)
ITEM_TYPE(CArmorItemXSEntity)
ITEM_TYPE(CArmorItemSProperties)
ITEM_TYPE(CArmorItemSEntity)
ITEM_TYPE(CArmorItemMProperties)
ITEM_TYPE(CArmorItemMEntity)
ITEM_TYPE(CArmorItemLProperties)
ITEM_TYPE(CArmorItemLEntity)
ITEM_TYPE(CArmorItemXLProperties)
ITEM_TYPE(CArmorItemXLEntity)
ITEM_TYPE(CArmorItemXXLProperties)
ITEM_TYPE(CArmorItemXXLEntity)
#undef ITEM_TYPE

CHealthItemXSEntity::CHealthItemXSEntity() { SetSize(1, TRUE, ITEM_MODELS "Health/ExtraSmall_Item.mdl"); }
// The base's members already hold 0 and FALSE when this body runs, so the values given to SetSize
// are the ones that stay: 10 points, filling no further than the normal maximum.
CHealthItemSEntity::CHealthItemSEntity() { SetSize(10, FALSE, ITEM_MODELS "Health/Small_Item.mdl"); }
CHealthItemMEntity::CHealthItemMEntity() { SetSize(25, FALSE, ITEM_MODELS "Health/Medium_Item.mdl"); }
CHealthItemLEntity::CHealthItemLEntity() { SetSize(50, FALSE, ITEM_MODELS "Health/Large_Item.mdl"); }
// Of the health sizes only this one and the extra small one fill above half.
CHealthItemXLEntity::CHealthItemXLEntity() { SetSize(100, TRUE, ITEM_MODELS "Health/ExtraLarge_Item.mdl"); }
CArmorItemXSEntity::CArmorItemXSEntity() { SetSize(1, TRUE, ITEM_MODELS "Armor/ExtraSmall_Item.mdl"); }
CArmorItemSEntity::CArmorItemSEntity() { SetSize(5, FALSE, ITEM_MODELS "Armor/Small_Item.mdl"); }
CArmorItemMEntity::CArmorItemMEntity() { SetSize(25, FALSE, ITEM_MODELS "Armor/Medium_Item.mdl"); }
CArmorItemLEntity::CArmorItemLEntity() { SetSize(50, FALSE, ITEM_MODELS "Armor/Large_Item.mdl"); }
// Unlike the extra large health item, this one gives 100 without filling above half; among the
// armour sizes that is kept for the extra small and the super one.
CArmorItemXLEntity::CArmorItemXLEntity() { SetSize(100, FALSE, ITEM_MODELS "Armor/ExtraLarge_Item.mdl"); }
CArmorItemXXLEntity::CArmorItemXXLEntity() { SetSize(200, TRUE, ITEM_MODELS "Armor/Super_Item.mdl"); }

// ---- Health ----

void CHealthItemEntity::SetSize(SLONG slAmount, BOOL bFillsAboveHalf, const char *strModel) {
  // Only stores the values. The amount later serves as the gift, the score and the picked
  // quantity, so the three cannot drift apart.
  en_slHealAmmount = slAmount;
  en_bFillsAboveHalf = bFillsAboveHalf;
  // The path goes into the base's own field, the one the other item kinds fill too.
  en_strBodyPath = strModel;
}

// The effect comes from the game-wide parameters, so all health sizes share it. The result is null
// while there are no parameters, and a caller has to allow for that.
CEffect *CHealthItemEntity::GetItemParticles(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_pfxHealthItemParticles.Get() : nullptr;
}

// Hands over the option as a member pointer so that the shared rule reads the health field. An
// unmarked item in a cooperative game with do_bHealthStays on gives FALSE, and the item does not
// go for everybody at the first pick.
BOOL CHealthItemEntity::OnlyFirstPlayerPicks(void) {
  return itmOnlyFirstPlayerPicks(this, &CDifficultyOptions::do_bHealthStays);
}

// The bound is twice the health limit, whatever the item's size: with a limit of 100 a player at
// 199 passes and one at 200 does not. The item's own flag plays no part until OnPicked asks the
// player.
BOOL CHealthItemEntity::CanBePickedBy(CPlayerPuppetEntity *ppup) {
  // Comes before the null test, so in test bot mode even a null player passes here; OnPicked turns
  // that case away itself.
  if (itmTestBotTakesEverything()) return TRUE;
  return ppup != nullptr && ppup->GetHealth() < 2 * (SLONG)ppup->GetHealthLimit();
}

// Both early returns leave before the base's pick, so a refused item goes through none of the
// shared pick handling.
void CHealthItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  if (ppup == nullptr) return;
  // The player decides from the item's flag. The test bot overrides a refusal, but the flag still
  // goes unchanged to ReceiveHealth.
  if (!ppup->CanReceiveHealthItem(en_bFillsAboveHalf) && !itmTestBotTakesEverything()) return;
  ppup->ReceiveHealth(en_slHealAmmount, en_bFillsAboveHalf);
  // Reached only once the health has been handed over, so the shared pick never runs for an item
  // that gave nothing to anybody because it was refused.
  CBaseItemEntity::OnPicked(ppup, bTakenForAll);
}

CString CHealthItemEntity::GetItemName(void) { return itmTranslated("RORUHealthItem.Name=Health"); }
// Uses the same translation string as the base, so a change to the health name has to be made in
// both places.
CString CHealthItemXLEntity::GetItemName(void) { return itmTranslated("RORUHealthItem.Name=Health"); }

// ---- Armour ----

void CArmorItemEntity::SetSize(SLONG slAmount, BOOL bFillsAboveHalf, const char *strModel) {
  en_slShieldAmmount = slAmount;
  en_bFillsAboveHalf = bFillsAboveHalf;
  en_strBodyPath = strModel;
}

// Mirrors the health version with the armour effect, and likewise gives null while there are no
// game-wide parameters.
CEffect *CArmorItemEntity::GetItemParticles(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_pfxArmorItemParticles.Get() : nullptr;
}

// The same shared rule as for health, but steered by do_bArmorStays, so the two kinds can stay or
// go independently.
BOOL CArmorItemEntity::OnlyFirstPlayerPicks(void) {
  return itmOnlyFirstPlayerPicks(this, &CDifficultyOptions::do_bArmorStays);
}

// Compares with the health limit itself, not with twice the limit as health items do: with a limit
// of 100, a player at 99 armour passes and one at 100 does not.
BOOL CArmorItemEntity::CanBePickedBy(CPlayerPuppetEntity *ppup) {
  if (itmTestBotTakesEverything()) return TRUE;
  return ppup != nullptr && ppup->GetArmor() < (SLONG)ppup->GetHealthLimit();
}

// Keeps the order of the health pick: refuse a null player, ask, give, then run the base's pick. A
// change to one of the two usually belongs in the other.
void CArmorItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  if (ppup == nullptr) return;
  if (!ppup->CanReceiveArmor(en_bFillsAboveHalf) && !itmTestBotTakesEverything()) return;
  ppup->ReceiveArmor(en_slShieldAmmount, en_bFillsAboveHalf);
  CBaseItemEntity::OnPicked(ppup, bTakenForAll);
}

CString CArmorItemEntity::GetItemName(void) { return itmTranslated("RORUArmorItem.Name=Armor"); }

namespace {
// Field types are named by strings, so a change of a field's type in the header has to be repeated
// here.
constexpr SDeclMember _admHealthItem[] = {
  MD_MEMBER(CHealthItemEntity, en_slHealAmmount, "SLONG"),
  MD_MEMBER(CHealthItemEntity, en_bFillsAboveHalf, "BOOL"),
};
constexpr SDeclMember _admArmorItem[] = {
  MD_MEMBER(CArmorItemEntity, en_slShieldAmmount, "SLONG"),
  MD_MEMBER(CArmorItemEntity, en_bFillsAboveHalf, "BOOL"),
};
// Base types are named by strings and have to follow the class declarations by hand. The size
// records list no members, because the amount and the flag are declared once, on the two family
// records.
constexpr SDeclRecord _adrHealthArmorItems[] = {
  mdStruct<CHealthItemProperties>("CHealthItemProperties").Base("CBaseItemProperties").Display("Health item"),
  mdStruct<CHealthItemEntity>("CHealthItemEntity").Base("CBaseItemEntity").Display("Health item")
    .Members(_admHealthItem),
  mdStruct<CArmorItemProperties>("CArmorItemProperties").Base("CBaseItemProperties").Display("Armor item"),
  mdStruct<CArmorItemEntity>("CArmorItemEntity").Base("CBaseItemEntity").Display("Armor item").Members(_admArmorItem),
  mdStruct<CHealthItemXSProperties>("CHealthItemXSProperties").Base("CHealthItemProperties").Display("Extra small health item"),
  mdStruct<CHealthItemXSEntity>("CHealthItemXSEntity").Base("CHealthItemEntity").Display("Extra small health item"),
  mdStruct<CHealthItemSProperties>("CHealthItemSProperties").Base("CHealthItemProperties").Display("Small health item"),
  mdStruct<CHealthItemSEntity>("CHealthItemSEntity").Base("CHealthItemEntity").Display("Small health item"),
  mdStruct<CHealthItemMProperties>("CHealthItemMProperties").Base("CHealthItemProperties").Display("Medium health item"),
  mdStruct<CHealthItemMEntity>("CHealthItemMEntity").Base("CHealthItemEntity").Display("Medium health item"),
  mdStruct<CHealthItemLProperties>("CHealthItemLProperties").Base("CHealthItemProperties").Display("Large health item"),
  mdStruct<CHealthItemLEntity>("CHealthItemLEntity").Base("CHealthItemEntity").Display("Large health item"),
  mdStruct<CHealthItemXLProperties>("CHealthItemXLProperties").Base("CHealthItemProperties").Display("Extra large health item"),
  mdStruct<CHealthItemXLEntity>("CHealthItemXLEntity").Base("CHealthItemEntity").Display("Extra large health item"),
  mdStruct<CArmorItemXSProperties>("CArmorItemXSProperties").Base("CArmorItemProperties").Display("Extra small armor item"),
  mdStruct<CArmorItemXSEntity>("CArmorItemXSEntity").Base("CArmorItemEntity").Display("Extra small armor item"),
  mdStruct<CArmorItemSProperties>("CArmorItemSProperties").Base("CArmorItemProperties").Display("Small armor item"),
  mdStruct<CArmorItemSEntity>("CArmorItemSEntity").Base("CArmorItemEntity").Display("Small armor item"),
  mdStruct<CArmorItemMProperties>("CArmorItemMProperties").Base("CArmorItemProperties").Display("Medium armor item"),
  mdStruct<CArmorItemMEntity>("CArmorItemMEntity").Base("CArmorItemEntity").Display("Medium armor item"),
  mdStruct<CArmorItemLProperties>("CArmorItemLProperties").Base("CArmorItemProperties").Display("Large armor item"),
  mdStruct<CArmorItemLEntity>("CArmorItemLEntity").Base("CArmorItemEntity").Display("Large armor item"),
  mdStruct<CArmorItemXLProperties>("CArmorItemXLProperties").Base("CArmorItemProperties").Display("Extra large armor item"),
  mdStruct<CArmorItemXLEntity>("CArmorItemXLEntity").Base("CArmorItemEntity").Display("Extra large armor item"),
  mdStruct<CArmorItemXXLProperties>("CArmorItemXXLProperties").Base("CArmorItemProperties").Display("Super armor item"),
  mdStruct<CArmorItemXXLEntity>("CArmorItemXXLEntity").Base("CArmorItemEntity").Display("Super armor item"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/HealthArmorItems", _adrHealthArmorItems);
