// Keys: the relics' names and models, the size, the first pick taking a
// key for everybody, the door controllers it unlocks, and a key read back
// from a world file.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Items/Kinds/KeyItems.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Support/ValueRepairs.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

class KeyItems : public ItemKindsFixture {
protected:
  void SetUp(void) override {
    ItemKindsFixture::SetUp();
    // No relic's model exists here: every key falls back to the box, which
    // is the test's box (the fixture forgets the pair).
    resAddFileNameReplacement("Content/BrovikEditor/Models/Default/Box.mdl", IKT_BOX_FILE);
  }
  CVQ1KeyItemEntity *NewKey(KeyItemType kit, FLOAT fSize = 1.0f, BOOL bOnlyFirst = TRUE) {
    CVQ1KeyItemProperties *pkip = ikMade<CVQ1KeyItemProperties>();
    pkip->ep_kitType = kit;
    pkip->ep_fSize = fSize;
    pkip->ep_bOnlyFirstPlayerPicks = bOnlyFirst;
    CVQ1KeyItemEntity *pen = ikMade<CVQ1KeyItemEntity>();
    wldAddEntity(pen);
    pen->OnCreate(pkip);
    EXPECT_TRUE(pkip->ep_bOnlyFirstPlayerPicks);
    obDeleteObject(pkip);
    return pen;
  }
  CVQ1DoorControllerEntity *NewDoor(KeyItemType kit, DoorControllerInternalState dcis) {
    CVQ1DoorControllerEntity *pen = ikMade<CVQ1DoorControllerEntity>();
    wldAddEntity(pen);
    pen->en_kitKey = kit;
    pen->en_dcisInternalState = dcis;
    return pen;
  }
};

TEST_F(KeyItems, EachRelicHasItsNameAndModel) {
  const struct {
    INDEX iType;
    const char *strName;
    const char *strModel;  // after the keys' folder
  } acase[] = {
    {KIT_ANKHWOOD, "Wooden ankh", "AnkhGold/AnkhWood_Item.mdl"},
    {KIT_ANKHGOLD, "Gold ankh", "AnkhGold/Ankh_Item.mdl"},
    {KIT_ANKHGOLDDUMMY, "Gold ankh", "AnkhGold/Ankh_Item.mdl"},
    {KIT_RAKEY, "Ra key", "RaKey/Key_Item.mdl"},
    {KIT_SCARAB, "Scarab", "Scarab/Scarab_Item.mdl"},
    {KIT_SCARABDUMMY, "Scarab", "Scarab/Scarab_Item.mdl"},
    {KIT_JAGUARGOLDDUMMY, "Gold jaguar", "GoldJaguar/Jaguar_Item.mdl"},
    {KIT_HAWKWINGS01DUMMY, "Hawk wings - part 1", "HawkWings/WingRight_Item.mdl"},
    {KIT_HAWKWINGS02DUMMY, "Hawk wings - part 2", "HawkWings/WingLeft_Item.mdl"},
    {KIT_CRYSTALSKULL, "Crystal Skull", "CrystalSkull/Skull_Item.mdl"},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.iType);
    CVQ1KeyItemEntity *pen = NewKey((KeyItemType)c.iType);
    EXPECT_EQ(pen->GetItemName(), CString(c.strName));
    EXPECT_EQ(CString(itmGetKeyItemModel(c.iType)), CString("VEDOContent/BrovikVimo/Models/Items/Keys/") + c.strModel);
    pen->Delete();
  }
  EXPECT_STREQ(itmGetKeyItemModel(KIT_AMONGOLD), "VEDOContent/BrovikVimo/Models/Ages/Sunlands/Gods/Amon/AmonGold_Item.mdl");
}

// Value 11 and values outside the table: no name, and the default box.
TEST_F(KeyItems, ATypeWithoutAnEntryHasNoNameAndShowsTheBox) {
  for (const INDEX iType : {11, 36, -1, 0x7FFFFFFF}) {
    SCOPED_TRACE(iType);
    CLogLines ll(LL_ERROR);
    CVQ1KeyItemEntity *pen = NewKey((KeyItemType)iType);
    EXPECT_EQ(pen->GetItemName(), CString());
    EXPECT_EQ(pen->en_strBodyPath, CString(ITEM_DEFAULT_MODEL));
    EXPECT_TRUE(ll.HasPrefix("Can't find model '' used by item"));
    ik_phe->he_strPickedName = CString();
    Touch(pen);
    EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
    EXPECT_EQ(ik_phe->he_strPickedName, CString());
    pen->Delete();
  }
}

TEST_F(KeyItems, TheSizeScalesTheModelInEveryDirection) {
  CVQ1KeyItemEntity *penOne = NewKey(KIT_RAKEY, 1.0f);
  CVQ1KeyItemEntity *penTwo = NewKey(KIT_RAKEY, 2.0f);
  ASSERT_NE(penTwo->GetModelRenderable(), nullptr);
  EXPECT_EQ(penTwo->en_fSize, 2.0f);
  EXPECT_EQ(penTwo->GetModelRenderable()->GetStretch(), Vector3f(2, 2, 2));
  const Vector3f vOne = penOne->GetModelRenderable()->GetBoundingBox().Size();
  const Vector3f vTwo = penTwo->GetModelRenderable()->GetBoundingBox().Size();
  ASSERT_GT(vOne.x, 0.0f);
  EXPECT_FLOAT_EQ(vTwo.x, 2 * vOne.x);
  EXPECT_FLOAT_EQ(vTwo.y, 2 * vOne.y);
  EXPECT_FLOAT_EQ(vTwo.z, 2 * vOne.z);
  penOne->Delete();
  penTwo->Delete();
}

// A size that is not finite, from a world file or a saved game, is 1.
TEST_F(KeyItems, ASizeThatIsNotFiniteTakesTheDefault) {
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  const FLOAT fNan = std::numeric_limits<FLOAT>::quiet_NaN();
  CVQ1KeyItemProperties *pkip = ikMade<CVQ1KeyItemProperties>();
  pkip->ep_fSize = fNan;
  pkip->mdPostRead();
  EXPECT_EQ(pkip->ep_fSize, 1.0f);
  obDeleteObject(pkip);
  CVQ1KeyItemEntity *pen = NewKey(KIT_RAKEY, std::numeric_limits<FLOAT>::infinity());
  EXPECT_EQ(pen->en_fSize, 1.0f);
  pen->en_fSize = fNan;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fSize, 1.0f);
  EXPECT_EQ(ll.Count(LL_WARNING, "ep_fSize of CVQ1KeyItemProperties"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "en_fSize of CVQ1KeyItemEntity"), 1);
  pen->Delete();
  gmForgetValueRepairReports();
}

TEST_F(KeyItems, TheRaKeyUnlocksOnlyLockedControllersWaitingForIt) {
  CVQ1DoorControllerEntity *apenRa[] = {NewDoor(KIT_RAKEY, DCIS_LOCKED), NewDoor(KIT_RAKEY, DCIS_LOCKED)};
  const struct {
    CVQ1DoorControllerEntity *pen;
    DoorControllerInternalState dcis;
  } astay[] = {
    {NewDoor(KIT_MOONKEY, DCIS_LOCKED), DCIS_LOCKED},
    {NewDoor(KIT_RAKEY, DCIS_TRIGGERED), DCIS_TRIGGERED},
    {NewDoor(KIT_RAKEY, DCIS_DUMMY), DCIS_DUMMY},
    {NewDoor(KIT_RAKEY, DCIS_TRIGGERED_AUTO), DCIS_TRIGGERED_AUTO},
  };
  Touch(NewKey(KIT_RAKEY));
  for (CVQ1DoorControllerEntity *pen : apenRa) EXPECT_EQ(pen->en_dcisInternalState, DCIS_AUTO);
  for (const auto &s : astay) EXPECT_EQ(s.pen->en_dcisInternalState, s.dcis) << s.pen->en_kitKey;
  // Unlocked, it opens for the player.
  apenRa[0]->ProcessToucher(ik_ppup);
  EXPECT_EQ(apenRa[0]->en_henCaused.Get(), ik_ppup);
}

TEST_F(KeyItems, AKeyGoesForEverybodyEvenWhenItemsStayInACooperativeGame) {
  SetGameType(GT_COOPERATIVE);
  Options().do_bHealthStays = TRUE;
  Options().do_bArmorStays = TRUE;
  Options().do_bAmmoStays = TRUE;
  Options().do_bWeaponsStay = TRUE;
  Options().do_bPowerupsStay = TRUE;
  CVQ1KeyItemEntity *pen = NewKey(KIT_RAKEY, 1.0f, FALSE);
  EXPECT_TRUE(pen->OnlyFirstPlayerPicks());
  const Handle<CEntity> hen(pen);
  const INDEX iSlotSaved = Slot();
  Touch(pen);
  EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
  EXPECT_EQ(ik_phe->he_strPickedName, CString("Ra key"));
  pen->en_henPicker = Handle<CPuppetEntity>();
  Slot() = iSlotSaved + 1;
  Touch(pen);
  EXPECT_EQ(pen->en_henPicker.Get(), nullptr);
  Slot() = iSlotSaved;
  Ticks(2);
  EXPECT_EQ(hen.Get(), nullptr);
}

class KeyItemWorldFile : public KeyItems {
protected:
  CCoreFileTypesScope kiwf_cft;
};

// A key kept in a world file as the level writer makes it (no placed
// properties) comes back with its model, hull and size where it stood, after
// a fresh world's boot and after a saved game's start alike; a player walked
// onto it takes it and unlocks the door controller waiting for it.
TEST_F(KeyItemWorldFile, AReadKeyStandsWhereItWasAndAPlayerWalkingOntoItTakesIt) {
  Ticks(10);
  const Vector3f vPlayer = ik_ppup->GetPlacement().v;
  const Vector3f vKey(vPlayer.x + 3.0f, 0.3f, vPlayer.z);
  for (const BOOL bBooted : {TRUE, FALSE}) {
    SCOPED_TRACE(bBooted);
    CWorldFileRoundTrip rt(ecf_pwo);
    CVQ1KeyItemEntity *pen = ikMade<CVQ1KeyItemEntity>();
    pen->en_ulEntityID = 1;
    pen->en_strBodyPath = "VEDO" IKT_BOX_FILE;
    pen->en_bOnlyFirstPlayerPicks = TRUE;
    pen->en_ulNetFlags |= ITF_NO_GRAVITY;
    pen->en_qvOriginalPlacement = QuatVect(Quaternion::Identity(), vKey);
    pen->en_kitType = KIT_RAKEY;
    pen->en_fSize = 0.5f;
    wldAddEntity(pen);
    pen->OnCreate(nullptr);
    ASSERT_NE(rt.ReadBack(), nullptr);
    CVQ1KeyItemEntity *penRead = rt.FindEntity<CVQ1KeyItemEntity>();
    ASSERT_NE(penRead, nullptr);
    // Into the test's world, which steps the player.
    rt.wfr_pwoRead->wo_cenEntities.Remove(penRead);
    wldAddEntity(penRead);
    const Handle<CEntity> hen(penRead);
    CVQ1DoorControllerEntity *penDoor = NewDoor(KIT_RAKEY, DCIS_LOCKED);
    if (bBooted) {
      penRead->OnShutDown();
      penRead->OnBoot();
    }
    penRead->OnWorldStarted();
    EXPECT_LT(Length(penRead->GetPlacement().v - vKey), 1e-4f);
    ASSERT_NE(penRead->GetMechanism(), nullptr);
    ASSERT_NE(penRead->GetModelRenderable(), nullptr);
    EXPECT_EQ(penRead->GetModelRenderable()->GetStretch(), Vector3f(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(penRead->HasVisibleModel());

    for (INDEX iStep = 0; iStep <= 8 && hen.Get() != nullptr && penRead->en_henPicker.Get() == nullptr; iStep++) {
      ik_ppup->Teleport(QuatVect(ik_ppup->GetPlacement().q, Vector3f(vPlayer.x + 0.5f * iStep, vPlayer.y, vPlayer.z)),
                        FALSE);
      Ticks(2);
    }
    Ticks(2);
    // Taken for everybody: it goes, and the door opens for the player.
    EXPECT_EQ(hen.Get(), nullptr);
    EXPECT_EQ(penDoor->en_dcisInternalState, DCIS_AUTO);
    if (CEntity *penLeft = hen.Get()) penLeft->Delete();
    penDoor->Delete();
    ik_ppup->Teleport(QuatVect(ik_ppup->GetPlacement().q, vPlayer), FALSE);
    Ticks(2);
  }
}

// A template's spawner link is not stored: the read spawner names it, and
// the template finds it again, so it stays a template nobody takes.
TEST_F(KeyItemWorldFile, AReadTemplateFindsItsSpawnerAndStaysWithoutAHull) {
  CWorldFileRoundTrip rt(ecf_pwo);
  CVQ1KeyItemEntity *pen = ikMade<CVQ1KeyItemEntity>();
  pen->en_ulEntityID = 1;
  pen->en_strBodyPath = "VEDO" IKT_BOX_FILE;
  wldAddEntity(pen);
  pen->OnCreate(nullptr);
  CSpawnerEntity *pspn = ikMade<CSpawnerEntity>();
  pspn->en_ulEntityID = 2;
  wldAddEntity(pspn);
  pspn->en_henOwner = Handle<CEntity>(pen);
  ASSERT_NE(rt.ReadBack(), nullptr);
  CVQ1KeyItemEntity *penRead = rt.FindEntity<CVQ1KeyItemEntity>();
  CSpawnerEntity *pspnRead = rt.FindEntity<CSpawnerEntity>();
  ASSERT_TRUE(penRead != nullptr && pspnRead != nullptr);
  EXPECT_EQ(penRead->en_henSpawner.Get(), nullptr);
  wldSetCurrentWorld(rt.wfr_pwoRead, FALSE);
  penRead->OnWorldStarted();
  EXPECT_EQ(penRead->en_henSpawner.Get(), pspnRead);
  EXPECT_TRUE(penRead->IsTemplate());
  EXPECT_NE(penRead->GetModelRenderable(), nullptr);
  EXPECT_EQ(penRead->GetMechanism(), nullptr);
  wldSetCurrentWorld(ecf_pwo, FALSE);
}

}  // namespace
