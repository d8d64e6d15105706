// Giving weapons by walking a world: every weapon a level offers, the
// weapons lying in the chapters passed before a later start, the starting
// weapons, and the plain inventory records.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Weapons/Giving/AddAllWeaponsIterator.h"
#include "Game/Weapons/Giving/AddPastChaptersWeaponsIterator.h"
#include "Game/Weapons/Giving/InventoryItemRecords.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

namespace {

// The bit of a weapon in the inventory and chapter masks. The index has to be zero or more and
// below the width of ULONG, or the shift is undefined.
ULONG WgBit(WeaponIndex wi) { return 1UL << wi; }

// Four chapters linked in a row from A to D, in a world that each test fills with weapon items;
// the tests compare whole masks, so an extra weapon fails as well as a missing one.
class WeaponGiving : public WorldInfoFixture {
protected:
  CWitWorldInfo *wg_pwie = nullptr;
  CWitChapter *wg_apenChapter[4] = {};  // A, B, C, D in this order

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    wg_pwie = NewWorldInfo();
    const char *astrNames[4] = {"A", "B", "C", "D"};
    for (INDEX i = 0; i < 4; i++) wg_apenChapter[i] = NewChapter(astrNames[i]);
    Link({wg_apenChapter[0], wg_apenChapter[1], wg_apenChapter[2], wg_apenChapter[3]});
    // The walk along the chapters starts here; the links alone do not say which chapter comes
    // first.
    wg_pwie->en_henFirstChapter = wg_apenChapter[0];
  }
  CWeaponItemEntity *NewWeaponItem(WeaponIndex wi, CChapterInfoEntity *penChapter) {
    CWeaponItemEntity *pen = new (mdTypeOf<CWeaponItemEntity>()) CWeaponItemEntity;
    // The iterators visit the entities of the world, so an item that was not added would never be
    // counted. A null chapter means that the item lies in none.
    wldAddEntity(pen);
    pen->en_henChapter = penChapter;
    pen->en_wiWeaponIndex = wi;
    return pen;
  }
  // The starting weapons, then the past chapters' weapons for a start at
  // the target, through the iterator alone.
  ULONG PastChaptersWeapons(CChapterInfoEntity *penReset, CChapterInfoEntity *penTarget) {
    CPlayerInventory pi;
    // Starts from the default weapons, which is why the table test adds them to each expected
    // mask.
    pi.ResetWeapons();
    CAddPastChaptersWeaponsIterator it;
    it.it_pwieWorldInfo = wg_pwie;
    it.it_henResetChapter = penReset;
    it.it_henTargetChapter = penTarget;
    it.it_ppiInventory = &pi;
    // Runs the iterator without the preparation around it, so no chapter's loss flag or added
    // weapons play a part.
    wldIterateEntities(it);
    return (ULONG)pi.pi_ulWeapons.Get();
  }
};

}  // namespace

TEST_F(WeaponGiving, TwoColtPickUpsBeforeTheTargetGiveTheDoubleColt) {
  CPlayerInventory pi;
  pi.pi_ulWeapons.Set(WgBit(WI_KNIFE));
  NewWeaponItem(WI_COLT, wg_apenChapter[0]);
  NewWeaponItem(WI_COLT, wg_apenChapter[1]);
  plrAddPastChaptersWeapons(pi, wg_pwie, wg_apenChapter[2]);
  // The pick-up in A gives the single Colt and the one in B the double. No chapter before C takes
  // weapons away, so the knife stays and no starting weapons are added.
  EXPECT_EQ((ULONG)pi.pi_ulWeapons.Get(), WgBit(WI_KNIFE) | WgBit(WI_COLT) | WgBit(WI_DOUBLE_COLT));
}

TEST_F(WeaponGiving, PastChaptersGiveWhatLiesAfterTheLastLossAndBeforeTheTarget) {
  CWitChapter *const *apen = wg_apenChapter;
  // A different weapon in each chapter, so the resulting mask tells exactly which chapters were
  // counted.
  NewWeaponItem(WI_FLAMER, apen[0]);
  NewWeaponItem(WI_LASER, apen[1]);
  NewWeaponItem(WI_SNIPER, apen[2]);
  NewWeaponItem(WI_CANNON, apen[3]);
  NewWeaponItem(WI_MINI_GUN, nullptr);  // in no chapter
  const ULONG ulStart = PI_DEFAULT_WEAPONS;
  struct {
    const char *strCase;
    CChapterInfoEntity *penReset;
    CChapterInfoEntity *penTarget;
    ULONG ulGiven;
  } aCases[] = {
    {"no loss, target D", nullptr, apen[3], WgBit(WI_FLAMER) | WgBit(WI_LASER) | WgBit(WI_SNIPER)},
    {"no loss, target A", nullptr, apen[0], 0},
    {"loss in B, target D", apen[1], apen[3], WgBit(WI_LASER) | WgBit(WI_SNIPER)},
    {"loss in C, target D", apen[2], apen[3], WgBit(WI_SNIPER)},
    {"loss in the target", apen[3], apen[3], 0},
    // No reset chapter and no target: the two are the same, nothing.
    {"no target", nullptr, nullptr, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The range includes the reset chapter and excludes the target: a loss in B with target D
    // gives the laser of B and the sniper of C, not the cannon of D. Without a reset chapter it
    // begins at A, and the item in no chapter is never given.
    EXPECT_EQ(PastChaptersWeapons(c.penReset, c.penTarget), ulStart | c.ulGiven);
  }
}

TEST_F(WeaponGiving, APreparationLosesWeaponsWhereAChapterSaysAndAddsEachChaptersWeapons) {
  CWitChapter *const *apen = wg_apenChapter;
  // Given in A and lost again in B, so it must be missing from the result.
  apen[0]->en_ulWeaponsAddedToPlayer = WgBit(WI_TOMMY_GUN);
  apen[1]->en_bLoseWeapons = TRUE;
  apen[1]->en_ulWeaponsAddedToPlayer = WgBit(WI_MINI_GUN);
  NewWeaponItem(WI_FLAMER, apen[0]);
  NewWeaponItem(WI_LASER, apen[1]);
  NewWeaponItem(WI_SNIPER, apen[3]);
  CPlayerInventory pi;
  pi.ResetWeapons();
  // This weapon, the cleared double weapons and the 30 shells stand for what a player brings
  // along, to show what a loss does to each.
  pi.pi_ulWeapons.OrBits((SLONG)WgBit(WI_SINGLE_SHOTGUN));
  pi.pi_ulDoubleWeapons.Set(0);
  pi.pi_aslAmmoQuantity[AI_SHELLS].Set(30);
  plrAddPastChaptersWeapons(pi, wg_pwie, apen[3]);
  // B first takes everything away, then adds its own minigun and lets its laser be picked up; the
  // other order would lose the minigun too. The sniper lies in the target and is not given.
  EXPECT_EQ((ULONG)pi.pi_ulWeapons.Get(), (ULONG)PI_DEFAULT_WEAPONS | WgBit(WI_MINI_GUN) | WgBit(WI_LASER));
  EXPECT_EQ(pi.pi_ulDoubleWeapons.Get(), 8);
  // The loss clears ammunition as well: 30 becomes -1. ResetWeapons by itself leaves ammunition
  // alone, as its own test shows.
  EXPECT_EQ(pi.pi_aslAmmoQuantity[AI_SHELLS].Get(), -1);
}

TEST_F(WeaponGiving, AChainLoopingBackOnItselfEndsTheWalk) {
  // A -> B -> A: the target never comes; the walk stops at its bound.
  Link({wg_apenChapter[0], wg_apenChapter[1], wg_apenChapter[0]});
  NewWeaponItem(WI_FLAMER, wg_apenChapter[1]);
  CPlayerInventory pi;
  pi.ResetWeapons();
  // D is no longer linked, and in the loop a next chapter is always found, so neither the target
  // nor the end of the chain can stop the walk.
  plrAddPastChaptersWeapons(pi, wg_pwie, wg_apenChapter[3]);
  // B, met again and again, still gives just its one weapon.
  EXPECT_EQ((ULONG)pi.pi_ulWeapons.Get(), (ULONG)PI_DEFAULT_WEAPONS | WgBit(WI_FLAMER));
}

TEST_F(WeaponGiving, AllWeaponsGivesEveryPickUpAndEveryChaptersWeapons) {
  wg_apenChapter[2]->en_ulWeaponsAddedToPlayer = WgBit(WI_CANNON) | WgBit(WI_LASER);
  NewWeaponItem(WI_FLAMER, wg_apenChapter[3]);
  NewWeaponItem(WI_COLT, nullptr);
  // An item without a weapon must not set any bit.
  NewWeaponItem(WI_NONE, nullptr);
  CPlayerInventory pi;
  // One Colt is already held, so the single Colt item in the world is enough for the double.
  pi.pi_ulWeapons.Set((SLONG)WgBit(WI_COLT));
  CAddAllWeaponsIterator it;
  // Without an inventory nothing is given, and nothing breaks.
  wldIterateEntities(it);
  it.Visit(nullptr);
  it.it_ppiInventory = &pi;
  wldIterateEntities(it);
  // Unlike the walk over past chapters, this one counts the last chapter and the item in no
  // chapter too.
  EXPECT_EQ((ULONG)pi.pi_ulWeapons.Get(),
            WgBit(WI_COLT) | WgBit(WI_DOUBLE_COLT) | WgBit(WI_CANNON) | WgBit(WI_LASER) | WgBit(WI_FLAMER));
}

TEST_F(WeaponGiving, ResetWeaponsLeavesTheStartingWeaponsAndNothingElseChanges) {
  CPlayerInventory pi;
  // The fifteen lowest bits, more than the starting weapons, so that the reset has something to
  // take away.
  pi.pi_ulWeapons.Set(0x7FFF);
  pi.pi_ulDoubleWeapons.Set(0);
  pi.pi_aslAmmoQuantity[AI_BULLETS].Set(40);
  pi.ResetWeapons();
  // 5 is bits 0 and 2; the double weapons come back as 8, bit 3 alone, although they were cleared
  // before.
  EXPECT_EQ(pi.pi_ulWeapons.Get(), 5);
  EXPECT_EQ(pi.pi_ulDoubleWeapons.Get(), 8);
  EXPECT_EQ(pi.pi_aslAmmoQuantity[AI_BULLETS].Get(), 40);
}

TEST_F(WeaponGiving, InventoryRecordsAreReflectedAndANewQuantityHoldsOneOfNothing) {
  CBaseInventoryItemQuantity *pbiiq = new (mdTypeOf<CBaseInventoryItemQuantity>()) CBaseInventoryItemQuantity;
  EXPECT_EQ(pbiiq->biiq_pbiiItem, nullptr);
  EXPECT_EQ(pbiiq->biiq_slQuantity, 1);
  // The object names its own type at run time, and it must be the one it was created through.
  EXPECT_EQ(pbiiq->mdGetDataType(), mdTypeOf<CBaseInventoryItemQuantity>());
  ASSERT_NE(mdTypeOf<CBaseInventoryItem>(), nullptr);
  ASSERT_NE(mdTypeOf<CInventoryItemContainer>(), nullptr);
  ASSERT_NE(mdTypeOf<CAddAllWeaponsIterator>(), nullptr);
  ASSERT_NE(mdTypeOf<CAddPastChaptersWeaponsIterator>(), nullptr);
  obDeleteObject(pbiiq);
}
