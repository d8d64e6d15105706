// Health and armour items: what each size gives, the difficulties' limits,
// refused picks, the stay options of cooperative games and the test bot.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Items/Kinds/HealthArmorItems.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>

namespace {

// Puts one player at chosen health and armour, offers items of different sizes and reads the
// outcome from en_henPicker, which is set only when the pick went through. Some tests go through
// Touch, others call OnItemPicked directly and so skip what a touch checks first. A pick changes
// the player, so the amounts are set again before an item whose result depends on them. The
// fixture restores game type, difficulty and options, while the slot and the console variables are
// put back by the tests that change them.
class HealthArmorItems : public ItemKindsFixture {};

// The items are only constructed, without OnCreate or a world, so the amounts, fill rules and
// model paths checked here come from the constructors alone.
TEST_F(HealthArmorItems, EachSizeHasItsAmountFillRuleAndModel) {
  const struct {
    CBaseItemEntity *pen;
    SLONG slAmount;
    BOOL bFills;
    const char *strModel;
  } acase[] = {
    {ikMade<CHealthItemXSEntity>(), 1, TRUE, "Health/ExtraSmall_Item.mdl"},
    {ikMade<CHealthItemSEntity>(), 10, FALSE, "Health/Small_Item.mdl"},
    {ikMade<CHealthItemMEntity>(), 25, FALSE, "Health/Medium_Item.mdl"},
    {ikMade<CHealthItemLEntity>(), 50, FALSE, "Health/Large_Item.mdl"},
    {ikMade<CHealthItemXLEntity>(), 100, TRUE, "Health/ExtraLarge_Item.mdl"},
    {ikMade<CArmorItemXSEntity>(), 1, TRUE, "Armor/ExtraSmall_Item.mdl"},
    {ikMade<CArmorItemSEntity>(), 5, FALSE, "Armor/Small_Item.mdl"},
    {ikMade<CArmorItemMEntity>(), 25, FALSE, "Armor/Medium_Item.mdl"},
    {ikMade<CArmorItemLEntity>(), 50, FALSE, "Armor/Large_Item.mdl"},
    {ikMade<CArmorItemXLEntity>(), 100, FALSE, "Armor/ExtraLarge_Item.mdl"},
    {ikMade<CArmorItemXXLEntity>(), 200, TRUE, "Armor/Super_Item.mdl"},
  };
  for (const auto &c : acase) {
    const char *strClass = c.pen->mdGetDataType()->GetNameText();
    SCOPED_TRACE(strClass);
    EXPECT_EQ(c.pen->en_strBodyPath, CString("VEDOContent/BrovikVimo/Models/Items/") + c.strModel);
    EXPECT_EQ(c.pen->GetScoreValue(), c.slAmount);
    EXPECT_EQ(c.pen->GetPickedQuantity(), c.slAmount);
    if (CHealthItemEntity *ph = dynamic_cast<CHealthItemEntity *>(c.pen)) {
      EXPECT_EQ(ph->en_bFillsAboveHalf, c.bFills);
      EXPECT_EQ(ph->GetItemName(), CString("Health"));
    } else {
      CArmorItemEntity *pa = dynamic_cast<CArmorItemEntity *>(c.pen);
      // An assert, not an expectation, because the next lines dereference the pointer.
      ASSERT_NE(pa, nullptr);
      EXPECT_EQ(pa->en_bFillsAboveHalf, c.bFills);
      EXPECT_EQ(pa->GetItemName(), CString("Armor"));
    }
    // Each has its own properties class, found by name.
    const CString strProps = CString(strClass).Left(CString(strClass).Length() - 6) + "Properties";
    // Dropping the six letters of "Entity" turns a name ending in HealthItemXSEntity into one
    // ending in HealthItemXSProperties. A new size therefore needs a properties class that follows
    // this naming.
    CDataType *pdtProps = mdFindDataTypeByName(strProps.ConstData());
    const BOOL bHealth = dynamic_cast<CHealthItemEntity *>(c.pen) != nullptr;
    EXPECT_TRUE(mdIsDerivedFrom(pdtProps, bHealth ? mdTypeOf<CHealthItemProperties>() : mdTypeOf<CArmorItemProperties>()))
      << strProps.ConstData();
    // Never added to the world, so freed directly; items from NewItem leave through Delete
    // instead.
    obDeleteObject(c.pen);
  }
}

// Which items a player at the health takes, on the difficulty.
TEST_F(HealthArmorItems, HealthItemsFillUpToTheDifficultysLimits) {
  // Sizes that fill above half stop at the full limit, 200 on normal and hard or 300 on casual and
  // easy; the others stop at 100 or 200. At 95 on normal the small item gives min(105, 100) = 100
  // and the extra large one 195. At 199 on easy they give 200 and 299.
  const struct {
    EGameDifficulty gd;
    SLONG slHealth;
    BOOL bSmall, bExtraSmall, bExtraLarge;
    SLONG slAfterExtraLarge;
  } acase[] = {
    {GD_NORMAL, 100, FALSE, TRUE, TRUE, 200},
    {GD_NORMAL, 199, FALSE, TRUE, TRUE, 200},
    {GD_NORMAL, 200, FALSE, FALSE, FALSE, 200},
    {GD_NORMAL, 95, TRUE, TRUE, TRUE, 195},
    {GD_EASY, 100, TRUE, TRUE, TRUE, 200},
    {GD_EASY, 199, TRUE, TRUE, TRUE, 299},
    {GD_CASUAL, 200, FALSE, TRUE, TRUE, 300},
    {GD_EASY, 300, FALSE, FALSE, FALSE, 300},
    {GD_HARD, 150, FALSE, TRUE, TRUE, 200},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.gd << " at " << c.slHealth);
    SetDifficulty(c.gd);
    const struct {
      CHealthItemEntity *pen;
      BOOL bTaken;
      // Compared only when the item is taken; a refused one must leave the health at slHealth.
      SLONG slAfter;
    } apick[] = {
      {NewItem<CHealthItemSEntity>(), c.bSmall, std::min(c.slHealth + 10, (SLONG)(c.gd <= GD_EASY ? 200 : 100))},
      {NewItem<CHealthItemXSEntity>(), c.bExtraSmall, c.slHealth + 1},
      {NewItem<CHealthItemXLEntity>(), c.bExtraLarge, c.slAfterExtraLarge},
    };
    for (const auto &p : apick) {
      // An earlier item in the list may have healed the player, so each one starts from the row's
      // health.
      ik_ppup->en_slHealth.Set(c.slHealth);
      Touch(p.pen);
      EXPECT_EQ(p.pen->en_henPicker.Get() != nullptr, p.bTaken) << p.pen->en_slHealAmmount;
      EXPECT_EQ(ik_ppup->GetHealth(), p.bTaken ? p.slAfter : c.slHealth) << p.pen->en_slHealAmmount;
      p.pen->Delete();
    }
  }
}

TEST_F(HealthArmorItems, ArmourItemsFillUpToTheDifficultysLimits) {
  const struct {
    EGameDifficulty gd;
    SLONG slArmor;
    BOOL bPickable;
    // Listed in the order of apen below, since the vectors are compared element by element.
    std::vector<SLONG> aslTaken;  // the amounts of the sizes taken
  } acase[] = {
    {GD_NORMAL, 150, TRUE, {1, 200}},
    {GD_NORMAL, 99, TRUE, {1, 5, 25, 50, 100, 200}},
    {GD_NORMAL, 200, FALSE, {}},
    {GD_EASY, 150, TRUE, {1, 5, 25, 50, 100, 200}},
    {GD_EASY, 250, TRUE, {1, 200}},
    {GD_EASY, 300, FALSE, {}},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.gd << " at " << c.slArmor);
    SetDifficulty(c.gd);
    CArmorItemEntity *apen[] = {NewItem<CArmorItemXSEntity>(), NewItem<CArmorItemSEntity>(),
                                NewItem<CArmorItemMEntity>(), NewItem<CArmorItemLEntity>(),
                                NewItem<CArmorItemXLEntity>(), NewItem<CArmorItemXXLEntity>()};
    std::vector<SLONG> aslTaken;
    for (CArmorItemEntity *pen : apen) {
      ik_ppup->en_slArmor.Set(c.slArmor);
      // This answer is the same for every size, and TRUE does not promise a pick: at 150 on normal
      // the medium item says TRUE, but OnItemPicked then refuses it because it stops at 100.
      EXPECT_EQ(pen->CanBePickedBy(ik_ppup), c.bPickable) << pen->en_slShieldAmmount;
      pen->OnItemPicked(ik_ppup, TRUE);
      if (pen->en_henPicker.Get() != nullptr) {
        aslTaken.push_back(pen->en_slShieldAmmount);
        // Armour shares the health limit as its full limit. On normal, 150 + 200 is cut to 200; on
        // easy, 250 + 1 gives 251 and 250 + 200 is cut to 300.
        const SLONG slLimit = pen->en_bFillsAboveHalf ? ik_ppup->GetHealthLimit() : c.gd <= GD_EASY ? 200 : 100;
        EXPECT_EQ(ik_ppup->GetArmor(), std::min(c.slArmor + pen->en_slShieldAmmount, slLimit));
      } else {
        EXPECT_EQ(ik_ppup->GetArmor(), c.slArmor);
      }
      pen->Delete();
    }
    EXPECT_EQ(aslTaken, c.aslTaken);
  }
}

// A player who may take nothing leaves the item as it was for everybody,
// also in a deathmatch, where the touch asks no filter first.
TEST_F(HealthArmorItems, ARefusedPickLeavesTheItemWithNoEventOrScore) {
  for (const EGameType gt : {GT_SINGLEPLAYER, GT_DEATHMATCH}) {
    SCOPED_TRACE(gt);
    SetGameType(gt);
    ik_ppup->en_bPickItemsOnlyWhenNeeded = FALSE;
    // 150 is above the 100 where these two sizes stop on normal, but below the full limit of 200,
    // so it is their fill rule that refuses. On easy both would be taken, so the test depends on
    // the difficulty the world starts with.
    ik_ppup->en_slHealth.Set(150);
    ik_ppup->en_slArmor.Set(150);
    for (CBaseItemEntity *pen : {(CBaseItemEntity *)NewItem<CHealthItemLEntity>(),
                                 (CBaseItemEntity *)NewItem<CArmorItemMEntity>()}) {
      SCOPED_TRACE(pen->mdGetDataType()->GetNameText());
      // The health item's successful pick at the end of its round leaves its name here, which
      // would spoil the check for the armour item.
      ik_phe->he_strPickedName = CString();
      const SLONG slScore = Score();
      Touch(pen);
      EXPECT_EQ(pen->en_henPicker.Get(), nullptr);
      EXPECT_EQ(pen->en_ulVisible, ITEM_VISIBLE_ALL);
      EXPECT_NE(pen->GetMechanism(), nullptr);
      EXPECT_EQ(ik_phe->he_strPickedName, CString());
      EXPECT_EQ(Score(), slScore);
      // Gives a delayed removal or hiding time to show up.
      Ticks(3);
      EXPECT_EQ(pen->en_ulVisible, ITEM_VISIBLE_ALL);
      // Still pickable: once the player needs it, it is taken.
      ik_ppup->en_slHealth.Set(20);
      ik_ppup->en_slArmor.Set(20);
      Touch(pen);
      EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
      // Without this the armour item would meet a player at 20 armour and be taken on its first
      // touch.
      ik_ppup->en_slHealth.Set(150);
      ik_ppup->en_slArmor.Set(150);
      pen->Delete();
    }
  }
}

TEST_F(HealthArmorItems, AMediumHealthItemHealsScoresAndShowsItsLine) {
  ik_ppup->en_slHealth.Set(50);
  const SLONG slScore = Score();
  CHealthItemMEntity *pen = NewItem<CHealthItemMEntity>();
  Touch(pen);
  // 50 + 25 stays below 100, so the whole amount counts, and the score rises by the same 25.
  EXPECT_EQ(ik_ppup->GetHealth(), 75);
  EXPECT_EQ(Score(), slScore + 25);
  EXPECT_EQ(ik_phe->he_strPickedName, CString("Health"));
  EXPECT_EQ(ik_phe->he_slPickedQuantity, 25);
  pen->Delete();
}

// In a cooperative game with the option on, each player takes each item
// once; with it off the first pick takes it from everybody.
TEST_F(HealthArmorItems, CooperativeStayOptionsDecideWhoElseMayPick) {
  SetGameType(GT_COOPERATIVE);
  const INDEX iSlotSaved = Slot();
  for (const BOOL bStays : {TRUE, FALSE}) {
    SCOPED_TRACE(bStays);
    Options().do_bHealthStays = bStays;
    Options().do_bArmorStays = bStays;
    for (CBaseItemEntity *pen : {(CBaseItemEntity *)NewItem<CHealthItemSEntity>(),
                                 (CBaseItemEntity *)NewItem<CArmorItemSEntity>()}) {
      SCOPED_TRACE(pen->mdGetDataType()->GetNameText());
      EXPECT_EQ(pen->OnlyFirstPlayerPicks(), !bStays);
      const Handle<CEntity> hen(pen);
      for (INDEX iSlot : {0, 1}) {
        Slot() = iSlot;
        // At 50 the player still has need after a pick of 10 health or 5 armour, so a refused
        // second touch is due to the slot having had its turn, not to the player being full.
        ik_ppup->en_slHealth.Set(50);
        ik_ppup->en_slArmor.Set(50);
        pen->en_henPicker = Handle<CPuppetEntity>();
        Touch(pen);
        // With the option on, slots 0 and 1 both succeed; with it off, only slot 0 does. No tick
        // runs between them, so the item is still there for slot 1 to touch.
        const BOOL bTaken = iSlot == 0 || bStays;
        EXPECT_EQ(pen->en_henPicker.Get() != nullptr, bTaken) << iSlot;
        // The same player never takes it twice.
        pen->en_henPicker = Handle<CPuppetEntity>();
        Touch(pen);
        EXPECT_EQ(pen->en_henPicker.Get(), nullptr) << iSlot;
      }
      // An item that stays has to be deleted by hand; the other kind removes itself during the
      // ticks. The handle must read null either way.
      if (bStays) pen->Delete();
      Ticks(2);
      EXPECT_EQ(hen.Get(), nullptr);
    }
  }
  Slot() = iSlotSaved;
}

// With cheats on, the running test bot takes every item whatever it has.
TEST_F(HealthArmorItems, TheTestBotWithCheatsTakesEveryItem) {
  const INDEX iCheatsSaved = cht_bEnableCheats;
  const INDEX iModeSaved = dbg_iAutoTestBotMode;
  // Both switches are needed: either one alone leaves the usual refusal in place.
  const struct {
    INDEX iCheats, iMode;
    BOOL bTaken;
  } acase[] = {{1, 1, TRUE}, {0, 1, FALSE}, {1, 0, FALSE}};
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.iCheats << " " << c.iMode);
    cht_bEnableCheats = c.iCheats;
    dbg_iAutoTestBotMode = c.iMode;
    for (CBaseItemEntity *pen : {(CBaseItemEntity *)NewItem<CHealthItemSEntity>(),
                                 (CBaseItemEntity *)NewItem<CArmorItemSEntity>()}) {
      // Both amounts lie at or above the limit of every difficulty, so an ordinary player would be
      // refused.
      ik_ppup->en_slHealth.Set(600);
      ik_ppup->en_slArmor.Set(300);
      EXPECT_EQ(pen->CanBePickedBy(ik_ppup), c.bTaken);
      pen->OnItemPicked(ik_ppup, TRUE);
      EXPECT_EQ(pen->en_henPicker.Get() != nullptr, c.bTaken);
      pen->Delete();
    }
    // The amounts still keep to the limits.
    if (c.bTaken) {
      // Both amounts were set again before the armour item, the last in the list. Its pick leaves
      // the health at 600, while 300 + 5 armour is cut to the small size's limit of 100, so a
      // forced pick can lower the armour.
      EXPECT_EQ(ik_ppup->GetHealth(), 600);
      EXPECT_EQ(ik_ppup->GetArmor(), 100);
    }
  }
  // These are globals that outlive the test; failed expectations do not end it early, so the
  // restore is still reached.
  cht_bEnableCheats = iCheatsSaved;
  dbg_iAutoTestBotMode = iModeSaved;
}

}  // namespace
