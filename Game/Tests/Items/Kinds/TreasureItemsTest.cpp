// Treasure: what each size is worth and shows, the summed picked line, the
// chapter's record of placed treasure, and the first pick taking it away.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Items/Kinds/TreasureItems.h"
#include "Game/Items/Kinds/LifeItem.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>

namespace {

class TreasureItems : public ItemKindsFixture {
protected:
  // The chapter's list of entities that do not come back.
  CEntityIDContainer &Unresurrectable(void) {
    if (piw_pgie->GetStoredLevelStatus() == nullptr) piw_pgie->StoreChapterState();
    return piw_pgie->GetStoredLevelStatus()->sls_scsCurrentChapter.scs_ceidUnableToResurrect;
  }
};

TEST_F(TreasureItems, EachSizeHasItsMoneyAndModel) {
  const struct {
    CTreasureItemEntity *pen;
    SLONG slMoney;
    const char *strModel;
  } acase[] = {
    {ikMade<CTreasureItemSEntity>(), 100, "TreasureCoin_Item.mdl"},
    {ikMade<CTreasureItemMEntity>(), 1000, "TreasureBag_Item.mdl"},
    {ikMade<CTreasureItemLEntity>(), 5000, "TreasureChest_Item.mdl"},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.pen->mdGetDataType()->GetNameText());
    EXPECT_EQ(c.pen->en_strBodyPath, CString("VEDOContent/BrovikVimo/Models/Items/Treasure/") + c.strModel);
    EXPECT_EQ(c.pen->GetScoreValue(), c.slMoney);
    EXPECT_EQ(c.pen->GetPickedQuantity(), c.slMoney);
    EXPECT_EQ(c.pen->GetItemName(), CString("Treasure"));
    obDeleteObject(c.pen);
  }
}

TEST_F(TreasureItems, ThreeSmallTreasuresInARowShowTheirSum) {
  const SLONG slScore = Score();
  for (INDEX i = 0; i < 3; i++) Touch(NewItem<CTreasureItemSEntity>());
  EXPECT_EQ(ik_phe->he_strPickedName, CString("Treasure"));
  EXPECT_EQ(ik_phe->he_slPickedQuantity, 300);
  EXPECT_EQ(Score(), slScore + 300);
  // Another name starts the line again.
  ik_phe->he_strPickedName = CString("Health");
  Touch(NewItem<CTreasureItemMEntity>());
  EXPECT_EQ(ik_phe->he_slPickedQuantity, 1000);
}

// Money from a saved game may be anything: the line and score saturate.
TEST_F(TreasureItems, HugeMoneyFromASavedGameSaturates) {
  for (INDEX i = 0; i < 2; i++) {
    CTreasureItemLEntity *pen = NewItem<CTreasureItemLEntity>();
    pen->en_slMoney = 0x7FFFFFFF;
    Touch(pen);
  }
  EXPECT_EQ(ik_phe->he_slPickedQuantity, 0x7FFFFFFF);
  EXPECT_EQ(Score(), 0x7FFFFFFF);
}

TEST_F(TreasureItems, PlacedTreasureAndLivesAreRecordedOnceSpawnedOnesNot) {
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  const struct {
    CBaseItemEntity *pen;
    BOOL bSpawned;
    ULONG ulID;
  } acase[] = {
    {NewItem<CTreasureItemSEntity>(), FALSE, 501},
    {NewItem<CTreasureItemSEntity>(), TRUE, 502},
    {NewItem<CLifeItemEntity>(), FALSE, 503},
    {NewItem<CLifeItemEntity>(), TRUE, 504},
  };
  INDEX ctListed = Unresurrectable().ec_aulEntityID.Count();
  for (const auto &c : acase) {
    SCOPED_TRACE(c.ulID);
    c.pen->en_ulEntityID = c.ulID;
    if (c.bSpawned) c.pen->en_henSpawnerWhoSpawnedMe = Handle<CSpawnerEntity>(pspn);
    c.pen->OnItemPicked(ik_ppup, TRUE);
    // A second report of the same pick lists it no further.
    c.pen->OnPicked(ik_ppup, TRUE);
    if (!c.bSpawned) ctListed++;
    EXPECT_EQ(Unresurrectable().ec_aulEntityID.Count(), ctListed);
    EXPECT_EQ(Unresurrectable().Contains(Handle<CEntity>(c.pen)), !c.bSpawned);
  }
}

// Treasure, lives and generic items placed with default properties go for
// everybody at the first pick, also in a cooperative game.
TEST_F(TreasureItems, DefaultPropertiesLetTheFirstPickTakeItForAll) {
  SetGameType(GT_COOPERATIVE);
  const INDEX iSlotSaved = Slot();
  const auto Check = [this](CBaseItemProperties *pbip, CBaseItemEntity *pen) {
    SCOPED_TRACE(pen->mdGetDataType()->GetNameText());
    wldAddEntity(pen);
    pen->en_strBodyPath = "VEDO" IKT_BOX_FILE;
    pen->OnCreate(pbip);
    const Handle<CEntity> hen(pen);
    Slot() = 0;
    Touch(pen);
    EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
    EXPECT_EQ(pen->en_ulVisible, 0u);
    pen->en_henPicker = Handle<CPuppetEntity>();
    Slot() = 1;
    Touch(pen);
    EXPECT_EQ(pen->en_henPicker.Get(), nullptr);
    Ticks(2);
    EXPECT_EQ(hen.Get(), nullptr);
    obDeleteObject(pbip);
  };
  Check(ikMade<CTreasureItemSProperties>(), ikMade<CTreasureItemSEntity>());
  Check(ikMade<CTreasureItemLProperties>(), ikMade<CTreasureItemLEntity>());
  Check(ikMade<CLifeItemProperties>(), ikMade<CLifeItemEntity>());
  Slot() = iSlotSaved;
}

}  // namespace
