// Ammunition items and ammo packs: the kinds, the multiplier's scaling,
// who may pick, the pack's list with its damaged entries, and the names.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Items/AmmoItems.h"
#include "Game/Items/Kinds/AmmoItemKinds.h"
#include "Game/Items/Kinds/AmmoPackItem.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the ammunition kinds and the ammo pack by giving them to the fixture's player and reading
// the inventory, the score and the HUD's picked line. The helpers write ammo counts directly, so a
// test can begin from an empty, full or overfull player without picking anything. Amounts pass
// through the difficulty's multiplier on the way to the player, and the game type and options
// decide who may pick and whether the item stays for others. A pack differs from a single item in
// that it carries a list and is picked whatever the player already holds.
class AmmoItems : public ItemKindsFixture {
protected:
  SLONG Ammo(AmmoIndex ai) { return ik_ppup->en_piPlayerInventory.GetAmmo(ai); }
  void SetAmmo(AmmoIndex ai, SLONG sl) { ik_ppup->en_piPlayerInventory.pi_aslAmmoQuantity[ai].Set(sl); }
  void EmptyAmmo(void) {
    for (CSyncedSLONG &sl : ik_ppup->en_piPlayerInventory.pi_aslAmmoQuantity) sl.Set(0);
  }
  // A pack whose properties hold the list (owned by the properties).
  CAmmoPackItemEntity *NewPack(CAmmoPackItemProperties *papp) { return NewItem<CAmmoPackItemEntity>(papp); }
};

TEST_F(AmmoItems, EachKindGivesItsTypeAndAmountWithItsModelAndName) {
  const struct {
    CAmmoItemEntity *pen;
    AmmoIndex ai;
    INDEX ct;
    const char *strModel;
    const char *strName;
  } acase[] = {
    {ikMade<CShellsItemEntity>(), AI_SHELLS, 10, "Shells_Item.mdl", "Shells"},
    {ikMade<CBulletsItemEntity>(), AI_BULLETS, 50, "Bullets_Item.mdl", "Bullets"},
    {ikMade<CClipItemEntity>(), AI_BULLETS, 10, "AmmoClip_Item.mdl", "Clip"},
    {ikMade<CRocketsItemEntity>(), AI_ROCKETS, 8, "Rockets_Item.mdl", "Rockets"},
    {ikMade<CGrenadesItemEntity>(), AI_GRENADES, 5, "Grenades_Item.mdl", "Grenades"},
    {ikMade<CNapalmItemEntity>(), AI_NAPALM, 100, "Napalm_Item.mdl", "Napalm"},
    {ikMade<CElectricityItemEntity>(), AI_ELECTRICITY, 50, "Electricity_Item.mdl", "Electricity"},
    {ikMade<CCannonBallsItemEntity>(), AI_CANNON_BALLS, 4, "CannonBalls_Item.mdl", "Cannon balls"},
    {ikMade<CSniperBulletsItemEntity>(), AI_SNIPER_BULLETS, 5, "SniperBullets_Item.mdl", "Sniper bullets"},
  };
  // These items are made only to be inspected: none is touched, and each is freed directly at the
  // end of its round.
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strName);
    EXPECT_EQ(c.pen->ai_aiAmmoIndex, c.ai);
    EXPECT_EQ(c.pen->ai_ctAmount, c.ct);
    EXPECT_EQ(c.pen->en_strBodyPath, CString("VEDOContent/BrovikVimo/Models/Items/Ammo/") + c.strModel);
    EXPECT_EQ(c.pen->GetItemName(), CString(c.strName));
    EXPECT_EQ(c.pen->GetScoreValue(), 5);
    EXPECT_EQ(c.pen->GetIdleAnimation(), IDENT("MediumOscilation"));
    // Builds the name of the matching properties class from the entity's: "CShellsItemEntity"
    // loses its ending and becomes "CShellsItemProperties". A kind whose properties were not
    // registered, or had another base, fails here.
    CString strProps(c.pen->mdGetDataType()->GetNameText());
    strProps.RemoveSuffix("Entity");
    EXPECT_TRUE(mdIsDerivedFrom(mdFindDataTypeByName((strProps + "Properties").ConstData()),
                                mdTypeOf<CAmmoItemProperties>()));
    obDeleteObject(c.pen);
  }
  EXPECT_EQ(CString(itmGetAmmoIconTexture(AI_CANNON_BALLS)),
            CString("VEDOContent/BrovikVimo/Textures/Interface/AmmoIcons/Cannon_Balls.tex"));
  EXPECT_EQ(CString(itmGetAmmoIconTexture(AI_BROVIK_BOMBS)),
            CString("VEDOContent/BrovikVimo/Textures/Interface/AmmoIcons/Brovik_Bombs.tex"));
  // Both ends of the range are tried: AI_NONE is no type at all and AMMO_TYPE_COUNT is one past
  // the last, and each must give null instead of reading outside the table.
  EXPECT_EQ(itmGetAmmoIconTexture(AI_NONE), nullptr);
  EXPECT_EQ(itmGetAmmoIconTexture(AMMO_TYPE_COUNT), nullptr);
}

TEST_F(AmmoItems, TheMultiplierScalesWhatIsGivenAndShown) {
  // One and a half gives a whole number for the shells, 10 * 1.5 = 15, and a fraction for the
  // grenades, 5 * 1.5 = 7.5, which is cut to 7. The HUD must show the scaled number, not the
  // item's own.
  piw_pgie->en_dpDifficulty.dif_fAmmoQuantityMultiplier = 1.5f;
  EmptyAmmo();
  CShellsItemEntity *penShells = NewItem<CShellsItemEntity>();
  CGrenadesItemEntity *penGrenades = NewItem<CGrenadesItemEntity>();
  Touch(penShells);
  EXPECT_EQ(Ammo(AI_SHELLS), 15);
  EXPECT_EQ(ik_phe->he_strPickedName, CString("Shells"));
  EXPECT_EQ(ik_phe->he_slPickedQuantity, 15);
  Touch(penGrenades);
  EXPECT_EQ(Ammo(AI_GRENADES), 7);
  EXPECT_EQ(ik_phe->he_slPickedQuantity, 7);
  penShells->Delete();
  penGrenades->Delete();
  // Products past the SLONG range stay at its ends; a broken multiplier
  // gives nothing.
  const SLONG slMax = std::numeric_limits<SLONG>::max();
  EXPECT_EQ(itmScaledAmmo(slMax, 2.0f), slMax);
  EXPECT_EQ(itmScaledAmmo(slMax, 1e30f), slMax);
  EXPECT_EQ(itmScaledAmmo(-slMax, 2.0f), std::numeric_limits<SLONG>::min());
  EXPECT_EQ(itmScaledAmmo(5, std::numeric_limits<FLOAT>::quiet_NaN()), 0);
  // The fraction is cut towards zero: 5 * -1.5 = -7.5 becomes -7, where rounding down would give
  // -8.
  EXPECT_EQ(itmScaledAmmo(5, -1.5f), -7);
}

// A full player leaves the item, unless the test bot takes it; in a
// deathmatch a player who picks regardless takes it up to the maximum.
TEST_F(AmmoItems, AFullPlayerTakesAmmunitionOnlyWhereTheRulesSay) {
  // Both settings are globals shared with other tests, so they are saved here and put back after
  // the loop.
  const INDEX iCheatsSaved = cht_bEnableCheats;
  const INDEX iModeSaved = dbg_iAutoTestBotMode;
  const SLONG slMax = GetMaxAmmo(AI_SHELLS);
  const struct {
    EGameType gt;
    INDEX iCheats, iMode;
    BOOL bTaken;
  } acase[] = {
    {GT_SINGLEPLAYER, 0, 0, FALSE},
    {GT_SINGLEPLAYER, 1, 1, TRUE},
    {GT_SINGLEPLAYER, 1, 0, FALSE},
    {GT_DEATHMATCH, 0, 0, TRUE},
  };
  // The second and third cases differ only in the bot's mode, which shows that cheats alone do not
  // let a full player take the item.
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.gt << " " << c.iCheats << " " << c.iMode);
    SetGameType(c.gt);
    cht_bEnableCheats = c.iCheats;
    dbg_iAutoTestBotMode = c.iMode;
    // Filled again in each round, so that no case depends on the one before it.
    SetAmmo(AI_SHELLS, slMax);
    CShellsItemEntity *pen = NewItem<CShellsItemEntity>();
    Touch(pen);
    EXPECT_EQ(pen->en_henPicker.Get() != nullptr, c.bTaken);
    // Holds for the taken cases as well: the pick goes through, but the count does not pass the
    // maximum.
    EXPECT_EQ(Ammo(AI_SHELLS), slMax);
    pen->Delete();
  }
  cht_bEnableCheats = iCheatsSaved;
  dbg_iAutoTestBotMode = iModeSaved;
}

TEST_F(AmmoItems, APackGivesItsScaledListAndIsPickedEvenWhenFullOrEmpty) {
  piw_pgie->en_dpDifficulty.dif_fAmmoQuantityMultiplier = 1.5f;
  // Every type is filled, so no entry could add anything. A single ammunition item would be left
  // lying in such a case, but the pack is still picked.
  for (CSyncedSLONG &sl : ik_ppup->en_piPlayerInventory.pi_aslAmmoQuantity) sl.Set(999);
  const SLONG slScore = Score();
  // An empty list: nothing given, still picked, scored and announced.
  CAmmoPackItemProperties *papp = new (mdTypeOf<CAmmoPackItemProperties>()) CAmmoPackItemProperties;
  // The properties own this container, which is why the test frees the properties alone at the
  // end.
  papp->ep_hcaiPackAmmo = new (mdTypeOf<CAmmoItemContainer>()) CAmmoItemContainer;
  CAmmoPackItemEntity *pen = NewPack(papp);
  EXPECT_TRUE(pen->CanBePickedBy(ik_ppup));
  Touch(pen);
  EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
  // The score counts the pick and not the ammunition, so an empty pack is worth the usual 5.
  EXPECT_EQ(Score(), slScore + 5);
  EXPECT_EQ(ik_phe->he_strPickedName, CString("Ammo pack"));
  pen->Delete();

  // A list with types outside the inventory's: those are ignored.
  EmptyAmmo();
  // Refers to the list inside the same properties. The first pack is gone by now, and the next one
  // is created only after the entries are in, since it copies the list at creation.
  CStaticStackArray<CAmmoItem> &cai = papp->ep_hcaiPackAmmo->aic_caiAmmoItems;
  cai.Push() = CAmmoItem{AI_ROCKETS, 4};
  cai.Push() = CAmmoItem{(AmmoIndex)9, 50};
  cai.Push() = CAmmoItem{AI_NONE, 50};
  cai.Push() = CAmmoItem{(AmmoIndex)-7, 50};
  // The largest amount, scaled by 1.5, would overflow; it is held at the end of the range and then
  // cut to the most shells a player may carry.
  cai.Push() = CAmmoItem{AI_SHELLS, 0x7FFFFFFF};
  cai.Push() = CAmmoItem{AI_ROCKETS, 3};
  pen = NewPack(papp);
  // The pack holds its own copy of the list.
  ASSERT_NE(pen->en_hcaiPackAmmo, nullptr);
  // A shared container would be freed twice, once with the pack and once with the properties, so
  // the pointers must differ.
  EXPECT_NE(pen->en_hcaiPackAmmo, papp->ep_hcaiPackAmmo);
  EXPECT_EQ(pen->en_hcaiPackAmmo->aic_caiAmmoItems.Count(), 6);
  Touch(pen);
  // Each entry is scaled on its own and repeated types add up: 4 * 1.5 = 6, and 3 * 1.5 = 4.5 is
  // cut to 4, which makes 10.
  EXPECT_EQ(Ammo(AI_ROCKETS), 6 + 4);
  EXPECT_EQ(Ammo(AI_SHELLS), GetMaxAmmo(AI_SHELLS));
  for (AmmoIndex ai : {AI_BULLETS, AI_GRENADES, AI_BROVIK_BOMBS}) EXPECT_EQ(Ammo(ai), 0) << ai;
  pen->Delete();
  obDeleteObject(papp);
}

TEST_F(AmmoItems, TheBrovikPackHasItsModelAndNameAndTheSameList) {
  CAmmoPackItemProperties *papp = new (mdTypeOf<CAmmoPackItemProperties>()) CAmmoPackItemProperties;
  papp->ep_bBrovikPack = TRUE;
  papp->ep_hcaiPackAmmo = new (mdTypeOf<CAmmoItemContainer>()) CAmmoItemContainer;
  papp->ep_hcaiPackAmmo->aic_caiAmmoItems.Push() = CAmmoItem{AI_NAPALM, 20};
  CLogLines ll(LL_ERROR);
  CAmmoPackItemEntity *pen = new (mdTypeOf<CAmmoPackItemEntity>()) CAmmoPackItemEntity;
  wldAddEntity(pen);
  pen->OnCreate(papp);
  // The model file is not in the test's content: the item falls back.
  EXPECT_TRUE(ll.Has("Can't find model 'VEDOContent/BrovikVimo/Models/Items/PowerUps/BackPack/BrovikPack_Item.mdl' "
                     "used by item '' (id = -1)! Falling back to default model!\n"));
  EXPECT_TRUE(pen->en_bBrovikPack);
  EXPECT_EQ(pen->GetItemName(), CString("Brovik pack"));
  EmptyAmmo();
  // Called directly, without a touch, so the check rests on the pack's list alone.
  pen->OnItemPicked(ik_ppup, TRUE);
  EXPECT_EQ(Ammo(AI_NAPALM), 20);
  pen->Delete();
  // Without the Brovik mark: the ammo pack's model and name.
  papp->ep_bBrovikPack = FALSE;
  pen = new (mdTypeOf<CAmmoPackItemEntity>()) CAmmoPackItemEntity;
  wldAddEntity(pen);
  pen->OnCreate(papp);
  EXPECT_TRUE(ll.Has("Can't find model 'VEDOContent/BrovikVimo/Models/Items/Ammo/AmmoPack_Item.mdl' used by item '' "
                     "(id = -1)! Falling back to default model!\n"));
  EXPECT_EQ(pen->GetItemName(), CString("Ammo pack"));
  pen->Delete();
  obDeleteObject(papp);
}

TEST_F(AmmoItems, AListEntryDescribesItselfByItsType) {
  // The name function is looked up through the type's operation table, the way generic code would
  // reach it, and then compared with the direct call to GetDescription.
  FTypeGetName pfGetName = (FTypeGetName)mdTypeOf<CAmmoItem>()->FindOperation(DTO_GETNAME);
  ASSERT_NE(pfGetName, nullptr);
  for (const AmmoIndex ai : {AI_SHELLS, AI_CANNON_BALLS, AI_BROVIK_BOMBS}) {
    CAmmoItem aitm{ai, 3};
    CString str;
    pfGetName(str, mdTypeOf<CAmmoItem>(), &aitm);
    EXPECT_EQ(str, mdGetEnumValueName(IDENT("AmmoIndex"), ai));
    EXPECT_EQ(aitm.GetDescription(), str);
    EXPECT_FALSE(str.IsEmpty());
  }
}

// Ammunition stays in a cooperative game only with its option on.
TEST_F(AmmoItems, CooperativeAmmunitionGoesForAllWithoutItsStayOption) {
  SetGameType(GT_COOPERATIVE);
  for (const BOOL bStays : {TRUE, FALSE}) {
    Options().do_bAmmoStays = bStays;
    CBulletsItemEntity *pen = NewItem<CBulletsItemEntity>();
    // With the option on, each player may take the item once; with it off, the first pick takes it
    // from everyone.
    EXPECT_EQ(pen->OnlyFirstPlayerPicks(), !bStays);
    // The item's own flag wins over the option. The round with bStays set is the one that proves
    // it, as the other already answered TRUE.
    pen->en_bOnlyFirstPlayerPicks = TRUE;
    EXPECT_TRUE(pen->OnlyFirstPlayerPicks());
    pen->Delete();
  }
}

}  // namespace
