// A player's state stored at a chapter start comes back at the next boot on
// the chapter, through the game information's chapter save.

#include "Game/Tests/Player/Brain/PlayerBrainTestSupport.h"
#include "Game/Tests/Weapons/Support/WeaponKindClasses.h"
#include "Game/Player/Brain/ChapterBoot.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/PlayerSave.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include <gtest/gtest.h>

namespace {

// Weapons are made, so the restored one is drawn.
class ChapterSaveRestore : public PlayerBrainFixture {
protected:
  void SetUp(void) override {
    PlayerBrainFixture::SetUp();
    RegisterClass("CBaseWeaponEntity", "CBaseWeaponProperties", 0x10005);
    twkRegisterKindClasses(ecf_prfModule);
  }
};

TEST_F(ChapterSaveRestore, TheNextChapterBootRestoresTheStoredSave) {
  // What the player had at the chapter start, and what the chapter gives
  // the weapons by itself (10% of the base health, no armour, the least
  // ammunition of the tommy gun and the flamer).
  const SLONG aslStored[PI_AMMO_COUNT] = {0, 1, 2, 3, 40, 5, 0, 7, 1};
  const SLONG aslChapter[PI_AMMO_COUNT] = {-1, 50, -1, -1, 50, -1, -1, -1, -1};
  const struct {
    ChapterBootType cbt;
    BOOL bHealthRestored;  // health, armour and ammunition; else the chapter's
    BOOL bLivesRestored;   // else the player keeps its lives
  } acs[] = {{CBT_MAIN_MENU_CONTINUE_PLAYING, TRUE, TRUE}, {CBT_RESPAWN_AFTER_DEATH, FALSE, FALSE}};
  CPlayerBrainEntity *pbr = NewBrain(0);
  CWitChapter *penChapter = NewChapterAt(QuatVect::Identity());
  penChapter->en_slHealth = 10;
  penChapter->en_ulWeaponsAddedToPlayer = 1UL << WI_ROCKET_LAUNCHER;
  for (const auto &c : acs) {
    gi_pwie->en_henCurrentChapter = penChapter;
    CPlayerPuppetEntity *ppup = pbr->GetPuppet();
    ASSERT_NE(ppup, nullptr);
    CPlayerInventory &pi = ppup->en_piPlayerInventory;
    const ULONG ulWeapons = (1UL << WI_KNIFE) | (1UL << WI_TOMMY_GUN) | (1UL << WI_FLAMER);
    pi.pi_ulWeapons.Set((SLONG)ulWeapons);
    for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pi.pi_aslAmmoQuantity[i].Set(aslStored[i]);
    pi.pi_ctLives = 4;
    ppup->SelectWeaponIndex(WI_FLAMER, FALSE, TRUE);
    ASSERT_EQ(ppup->GetWeaponInRightHand(), WI_FLAMER);
    ppup->en_slHealth.Set(83);
    ppup->CPuppetEntity::SetArmor(27);
    gi_pgie->StoreChapterState();
    const CStoredLevelStatus *psls = gi_pgie->GetStoredLevelStatus();
    ASSERT_NE(psls, nullptr);
    const CPlayerSave *pps = psls->sls_scsCurrentChapter.scs_ahpsPlayerData[0].Get();
    ASSERT_NE(pps, nullptr);
    EXPECT_EQ(pps->ps_strPlayerName, pbr->en_strPlayerName);

    // The player changes after the chapter start.
    pi.pi_ulWeapons.Set(1UL << WI_KNIFE);
    for (CSyncedSLONG &sl : pi.pi_aslAmmoQuantity) sl.Set(-1);
    pi.pi_ctLives = 1;
    ppup->SelectWeaponIndex(WI_KNIFE, FALSE, TRUE);
    ASSERT_EQ(ppup->GetWeaponInRightHand(), WI_KNIFE);
    ppup->en_slHealth.Set(5);
    ppup->CPuppetEntity::SetArmor(0);

    pbr->GotoCurrentChapter(c.cbt);
    ppup = pbr->GetPuppet();
    ASSERT_NE(ppup, nullptr) << c.cbt;
    const CPlayerInventory &piBooted = ppup->en_piPlayerInventory;
    EXPECT_EQ((ULONG)piBooted.pi_ulWeapons.Get(), ulWeapons) << c.cbt;
    for (INDEX i = 0; i < PI_AMMO_COUNT; i++) {
      EXPECT_EQ(piBooted.GetAmmo(i), c.bHealthRestored ? aslStored[i] : aslChapter[i]) << c.cbt << " " << i;
    }
    EXPECT_EQ(ppup->CPuppetEntity::GetHealth(), c.bHealthRestored ? 83 : 10) << c.cbt;
    EXPECT_EQ(ppup->CPuppetEntity::GetArmor(), c.bHealthRestored ? 27 : 0) << c.cbt;
    EXPECT_EQ(piBooted.pi_ctLives, c.bLivesRestored ? 4 : 1) << c.cbt;
    EXPECT_EQ(ppup->GetWeaponInRightHand(), WI_FLAMER) << c.cbt;
    EXPECT_EQ(piBooted.pi_penOwner, ppup) << c.cbt;
    gi_pgie->SetStoredLevelStatus(nullptr);
    gi_pwie->en_henCurrentChapter = nullptr;
  }
}

}  // namespace
