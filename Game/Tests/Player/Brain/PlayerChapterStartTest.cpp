// Where a player starts on a chapter and what it carries there.

#include "Game/Tests/Player/Brain/PlayerBrainTestSupport.h"
#include "Game/Player/Brain/ChapterBoot.h"
#include "Game/Player/PlayerSave.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include <cmath>

namespace {

// Checks where a player is placed on a chapter and how health, weapons and ammunition are taken
// from the chapter, a save or the chapters before it. A test makes brains and chapters through the
// base fixture, sets public fields, calls a brain method or a free plr function and reads the
// result from the puppet, an inventory or a save. Where cases run in a loop they share one chapter
// or brain, so a pass writes the inputs it depends on before the call. Floor and liquid hulls made
// by the helpers stay in a list, which TearDown empties of living hulls before the base fixture
// ends.
class PlayerChapterStart : public PlayerBrainFixture {
protected:
  // Holds living hulls only, since TearDown deletes each entry. A test that deletes a hull early
  // must pop it as well.
  std::vector<CHull *> pcs_aphuHulls;

  void TearDown(void) override {
    for (CHull *phu : pcs_aphuHulls) phu->DeleteSubtree();
    PlayerBrainFixture::TearDown();
  }
  // A solid floor whose top is at the height.
  void NewFloor(FLOAT fTop) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 200.0f, 1.0f, 200.0f));
    phu->SetCollisionType(CCollisionCategory("solid"));
    // The box is 1 m high and placed by its centre, so the centre lies half a metre under the
    // wanted top: a top at -5 puts it at -5.5.
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, fTop - 0.5f, 0)));
    phu->Activate();
    pcs_aphuHulls.push_back(phu);
  }
  // Liquid of the density filling 3 m around the origin.
  void NewFluid(FLOAT fDensity) {
    Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
    pma->ma_fBuoyancyDensity = fDensity;
    CFluidHull *phu = new (mdTypeOf<CFluidHull>()) CFluidHull;
    // The placement below is the identity, so these corners are world coordinates too. The liquid
    // ends at -3 and leaves a floor at -5 outside it.
    phu->hu_boxFluid = Box3f(Vector3f(-3, -3, -3), Vector3f(3, 3, 3));
    phu->hu_pmaMaterial = pma;
    phu->SetCollisionType(CCollisionCategory("fluid"));
    phu->SetAbsolutePlacement(QuatVect::Identity());
    phu->Activate();
    pcs_aphuHulls.push_back(phu);
  }
};

}  // namespace

// Index 16 stands on the chapter itself and lower indices on whole-metre offsets around it. An
// index outside 0 to 16, such as -1, 17 or 1000, shares the place of 15, so a bad index still
// gives a usable start.
TEST_F(PlayerChapterStart, PlayersStandOnAGridAroundTheChapterInItsFrame) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  const struct {
    INDEX iPlayer;
    Vector3f vOffset;
  } acases[] = {
    {16, Vector3f(0, 0, 0)},  {0, Vector3f(-1, 0, 0)},  {3, Vector3f(1, 0, 1)},  {7, Vector3f(-1, 0, -1)},
    {11, Vector3f(-2, 0, 2)}, {14, Vector3f(1, 0, 2)},  {15, Vector3f(2, 0, 2)}, {-1, Vector3f(2, 0, 2)},
    {17, Vector3f(2, 0, 2)},  {1000, Vector3f(2, 0, 2)},
  };
  CWitChapter *penStraight = NewChapterAt(QuatVect(Quaternion::Identity(), Vector3f(10, 1, 5)));
  // A quarter turn about the vertical axis.
  const Quaternion qTurn(0, std::sqrt(0.5f), 0, std::sqrt(0.5f));
  CWitChapter *penTurned = NewChapterAt(QuatVect(qTurn, Vector3f(10, 1, 5)));
  for (const auto &c : acases) {
    const QuatVect qv = pbr->GetChapterStartPlacement(penStraight, c.iPlayer, nullptr);
    // Whole metres add up without rounding, so this compares exactly. The turned chapter goes
    // through a rotation and needs a tolerance.
    EXPECT_EQ(qv.v, Vector3f(10, 1, 5) + c.vOffset) << c.iPlayer;
    const QuatVect qvTurned = pbr->GetChapterStartPlacement(penTurned, c.iPlayer, nullptr);
    const Vector3f vTurned = Vector3f(10, 1, 5) + qTurn.Rotate(c.vOffset);
    EXPECT_NEAR(qvTurned.v.x, vTurned.x, 1e-4f) << c.iPlayer;
    EXPECT_NEAR(qvTurned.v.z, vTurned.z, 1e-4f) << c.iPlayer;
    // The player also takes over the chapter's heading, not just its position.
    EXPECT_EQ(qvTurned.q.y, qTurn.y);
  }
  // The turn maps the grid's x onto the world's -z.
  EXPECT_NEAR(pbr->GetChapterStartPlacement(penTurned, 4, nullptr).v.z, 4.0f, 1e-4f);
}

TEST_F(PlayerChapterStart, AChapterInWaterAsDenseAsWaterKeepsThePlayerOnTheGrid) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  CWitChapter *pen = NewChapterAt(QuatVect::Identity());
  // With this flag the start is moved down to the ground below the chapter. Index 16 is used
  // throughout because it has no grid offset, which leaves the height as the one thing that
  // changes.
  pen->en_bAutoFallDown = TRUE;
  NewFloor(-5.0f);
  // Without water the player drops onto the floor.
  EXPECT_NEAR(pbr->GetChapterStartPlacement(pen, 16, nullptr).v.y, -5.0f, 1e-3f);
  // The limit is inclusive: a buoyancy density of exactly 1000 holds the start at height 0, while
  // 999 lets the player sink through the liquid to the floor at -5.
  const struct {
    FLOAT fDensity;
    FLOAT fHeight;
  } acases[] = {{1000.0f, 0.0f}, {999.0f, -5.0f}};
  for (const auto &c : acases) {
    NewFluid(c.fDensity);
    EXPECT_NEAR(pbr->GetChapterStartPlacement(pen, 16, nullptr).v.y, c.fHeight, 1e-3f) << c.fDensity;
    // The liquid has to go before the next case, or two of them would overlap at the origin.
    // Popping it keeps TearDown from deleting it a second time.
    pcs_aphuHulls.back()->DeleteSubtree();
    pcs_aphuHulls.pop_back();
  }
  // Nothing below: the grid placement stays.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, -20, 0)));
  // The floor at -5 is now above the chapter, so the way down is empty and the height of -20 comes
  // back unchanged.
  EXPECT_EQ(pbr->GetChapterStartPlacement(pen, 16, nullptr).v, Vector3f(0, -20, 0));
}

TEST_F(PlayerChapterStart, ContinuingWithoutASaveBootsAsACustomChapter) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  CPlayerPuppetEntity *ppup = pbr->GetPuppet();
  ASSERT_NE(ppup, nullptr);
  // On this difficulty the chapter's health percentage equals the points given, so 50 on the
  // chapter is expected as 50 below.
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = GD_NORMAL;
  CWitChapter *pen = NewChapterAt(QuatVect::Identity());
  gi_pwie->en_henCurrentChapter = pen;
  pen->en_slHealth = 50;
  pen->en_ulWeaponsAddedToPlayer = 1UL << WI_ROCKET_LAUNCHER;
  // A chapter adds its weapons to the default ones, whereas a save replaces the whole set: the
  // last case expects the sniper bit alone.
  const ULONG ulChapterWeapons = PI_DEFAULT_WEAPONS | (1UL << WI_ROCKET_LAUNCHER);
  // The save of another player does not count.
  CStoredLevelStatus *psls = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
  gi_pgie->en_hslsStoredLevelStatus = psls;
  CPlayerSave *pps = new (mdTypeOf<CPlayerSave>()) CPlayerSave;
  pps->ps_slHealth = 77;
  pps->ps_ulWeapons = 1UL << WI_SNIPER;
  // The save lies in slot 3 although the booted player has the local index. The last case
  // therefore passes only when the save is found by the player's name and not by the slot.
  psls->sls_scsCurrentChapter.scs_ahpsPlayerData[3] = pps;
  // The name must match in case as well: "player16" falls back to the chapter's 50 health,
  // "Player16" takes 77 from the save. A custom chapter boot and a continue without a matching
  // save end with the same values.
  const struct {
    ChapterBootType cbt;
    const char *strSaveName;
    SLONG slHealth;
    ULONG ulWeapons;
  } acases[] = {
    {CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, "Somebody", 50, ulChapterWeapons},
    {CBT_MAIN_MENU_CONTINUE_PLAYING, "Somebody", 50, ulChapterWeapons},
    {CBT_MAIN_MENU_CONTINUE_PLAYING, "player16", 50, ulChapterWeapons},
    {CBT_MAIN_MENU_CONTINUE_PLAYING, "Player16", 77, 1UL << WI_SNIPER},
  };
  for (const auto &c : acases) {
    pps->ps_strPlayerName = c.strSaveName;
    // No case expects health 1 or an empty weapon set, so a boot that left either untouched would
    // fail here.
    ppup->en_slHealth.Set(1);
    ppup->en_piPlayerInventory.pi_ulWeapons.Set(0);
    pbr->BootPlayerOnChapter(c.cbt);
    // The qualified name calls the base class's version directly, without virtual dispatch.
    EXPECT_EQ(ppup->CPuppetEntity::GetHealth(), c.slHealth) << c.cbt << " " << c.strSaveName;
    EXPECT_EQ((ULONG)ppup->en_piPlayerInventory.pi_ulWeapons.Get(), c.ulWeapons) << c.cbt << " " << c.strSaveName;
  }
}

// The custom chapter row is default throughout, and that is what a continue without a save falls
// back on. The cast values 12 and -1 must answer APP_NA like CBT_BOOT_TEMPLATES, so an unknown
// boot type changes nothing.
TEST_F(PlayerChapterStart, TheBootTableKeepsRestoresRefillsOrSetsEachProperty) {
  const struct {
    ChapterBootType cbt;
    // The columns follow the numeric order of PlayerProperty, because the loop casts its index to
    // that enum. Reordering the enum shifts the meaning of each column.
    AdjustPlayerProperty aapp[PLAYER_PROPERTY_COUNT];
  } acases[] = {
    {CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, {APP_DEFAULT, APP_DEFAULT, APP_DEFAULT, APP_DEFAULT}},
    {CBT_RESPAWN_AFTER_DEATH, {APP_DEFAULT, APP_KEPT, APP_RESTORED, APP_RESTORED}},
    {CBT_GAME_OVER_MENU_CONTINUE_PLAYING, {APP_DEFAULT, APP_NA, APP_REFILLED, APP_NA}},
    {CBT_COOP_RESPAWN_PLAYER, {APP_DEFAULT, APP_KEPT, APP_REFILLED, APP_KEPT}},
    {CBT_LEVEL_CHANGED, {APP_REFILLED, APP_DEFAULT, APP_REFILLED, APP_DEFAULT}},
    {CBT_BOOT_TEMPLATES, {APP_NA, APP_NA, APP_NA, APP_NA}},
    {(ChapterBootType)12, {APP_NA, APP_NA, APP_NA, APP_NA}},
    {(ChapterBootType)-1, {APP_NA, APP_NA, APP_NA, APP_NA}},
  };
  for (const auto &c : acases) {
    for (INDEX i = 0; i < PLAYER_PROPERTY_COUNT; i++) {
      EXPECT_EQ(plrGetChapterBootAdjustment(c.cbt, (PlayerProperty)i), c.aapp[i]) << c.cbt << " " << i;
    }
  }
}

TEST_F(PlayerChapterStart, TheChapterGivesAmmunitionForTheOwnedWeaponsAtLeastTheMinimum) {
  CWitChapter *pen = NewChapterAt(QuatVect::Identity());
  const SLONG slMaxShells = GetMaxAmmo(AI_SHELLS);
  // With more than 40 shells allowed, the 35 of the third case stays below the maximum, and half
  // the maximum is at least the double shotgun's minimum of 20.
  ASSERT_GT(slMaxShells, 40);
  // The double shotgun brings at least 20 shells and the single one at least 10. Owning both adds
  // them to what is there: 5 + 10 + 20 = 35. A start of -1 counts as nothing, so the result is 20
  // and not 19.
  const struct {
    ULONG ulWeapons;
    FLOAT fRatio;
    SLONG slShellsBefore;
    SLONG slShells;
  } acases[] = {
    {1UL << WI_DOUBLE_SHOTGUN, 0.0f, -1, 20},
    {1UL << WI_SINGLE_SHOTGUN, 0.0f, -1, 10},
    {(1UL << WI_SINGLE_SHOTGUN) | (1UL << WI_DOUBLE_SHOTGUN), 0.0f, 5, 35},
    {1UL << WI_DOUBLE_SHOTGUN, 0.5f, 0, std::max(slMaxShells / 2, (SLONG)20)},
    {1UL << WI_DOUBLE_SHOTGUN, NAN, 0, 20},
    {1UL << WI_ROCKET_LAUNCHER, 1.0f, -1, -1},
  };
  for (const auto &c : acases) {
    CPlayerInventory pi;
    pi.pi_ulWeapons.Set(c.ulWeapons);
    // -1 means that the player has none of this ammunition, unlike 0, which is an empty supply.
    // The rocket launcher case must leave the shells at -1, as that weapon does not use them.
    for (CSyncedSLONG &sl : pi.pi_aslAmmoQuantity) sl.Set(-1);
    pi.pi_aslAmmoQuantity[AI_SHELLS].Set(c.slShellsBefore);
    // One case sets NaN. Converting NaN to an integer is undefined in C++, so it must not reach
    // the amount, and the minimum of 20 is expected instead.
    pen->en_fAmmoRatio = c.fRatio;
    plrAddAmmoFromChapter(pi, pen);
    EXPECT_EQ(pi.pi_aslAmmoQuantity[AI_SHELLS].Get(), c.slShells) << c.ulWeapons << " " << c.fRatio;
  }
  // The custom amounts replace what the ratio gave.
  CAmmoItemContainer *pcai = new (mdTypeOf<CAmmoItemContainer>()) CAmmoItemContainer;
  // 3 is below the double shotgun's minimum of 20, so the result shows that the list overwrites
  // the amount and neither adds to it nor is raised to the minimum.
  pcai->aic_caiAmmoItems.Push() = CAmmoItem{AI_SHELLS, 3};
  pen->en_hcaiCustomAmmo = pcai;
  CPlayerInventory pi;
  pi.pi_ulWeapons.Set(1UL << WI_DOUBLE_SHOTGUN);
  pen->en_fAmmoRatio = 0.0f;
  plrAddAmmoFromChapter(pi, pen);
  EXPECT_EQ(pi.pi_aslAmmoQuantity[AI_SHELLS].Get(), 3);
}

TEST_F(PlayerChapterStart, TakenAmmunitionIsEmptyWhileAWeaponUsesItElseNone) {
  CWitChapter *pen = NewChapterAt(QuatVect::Identity());
  const struct {
    ULONG ulTakeAmmo;
    ULONG ulTakeWeapons;
    ULONG ulWeapons;
    AmmoIndex ai;
    SLONG slAmmo;
  } acases[] = {
    {AF_ROCKETS, 0, 1UL << WI_ROCKET_LAUNCHER, AI_ROCKETS, 0},
    {AF_ROCKETS, 0, 1UL << WI_FLAMER, AI_ROCKETS, -1},
    {AF_ROCKETS, 1UL << WI_ROCKET_LAUNCHER, 1UL << WI_ROCKET_LAUNCHER, AI_ROCKETS, -1},
    {AF_CANNON_BALLS, 0, 1UL << WI_CANNON, AI_CANNON_BALLS, 0},
    {AF_CANNON_BALLS, 0, 0, AI_CANNON_BALLS, -1},
    {AF_SHELLS, 0, 1UL << WI_DOUBLE_SHOTGUN, AI_SHELLS, 0},
    {AF_BROVIK_BOMBS, 0, 1UL << WI_BROVIK_BOMB, AI_BROVIK_BOMBS, 0},
    {AF_BULLETS, 0, 1UL << WI_TOMMY_GUN, AI_ROCKETS, 7},
  };
  for (const auto &c : acases) {
    CPlayerInventory pi;
    pi.pi_ulWeapons.Set(c.ulWeapons);
    // The last case takes bullets but reads rockets, and the 7 set here must survive: kinds that
    // are not flagged stay as they are.
    for (CSyncedSLONG &sl : pi.pi_aslAmmoQuantity) sl.Set(7);
    pen->en_ulTakeAmmo = c.ulTakeAmmo;
    pen->en_ulTakeWeapons = c.ulTakeWeapons;
    // Weapons must be taken before the ammunition is judged. In the third case the launcher goes
    // together with its rockets, so no weapon uses them any more and the amount becomes -1 instead
    // of 0.
    plrTakeWeaponsAndAmmo(pi, pen);
    EXPECT_EQ(pi.pi_aslAmmoQuantity[c.ai].Get(), c.slAmmo) << c.ulTakeAmmo << " " << c.ulWeapons;
    EXPECT_EQ((ULONG)pi.pi_ulWeapons.Get(), c.ulWeapons & ~c.ulTakeWeapons);
  }
}

TEST_F(PlayerChapterStart, TheSaveGetsWhatThePlayerCarries) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  CPlayerPuppetEntity *ppup = pbr->GetPuppet();
  ASSERT_NE(ppup, nullptr);
  // Health 66, armor 12 and lives 3 differ from each other, so a mix-up between them in the copy
  // would show.
  ppup->en_piPlayerInventory.pi_ulWeapons.Set(0x123);
  ppup->en_piPlayerInventory.pi_aslAmmoQuantity[AI_NAPALM].Set(42);
  ppup->en_piPlayerInventory.pi_ctLives = 3;
  ppup->en_wiLastSelectedWeapon = WI_FLAMER;
  ppup->en_slHealth.Set(66);
  ppup->CPuppetEntity::SetArmor(12);
  CPlayerSave ps;
  pbr->StoreChapterSaveData(&ps);
  EXPECT_EQ(ps.ps_strPlayerName, pbr->en_strPlayerName);
  EXPECT_EQ(ps.ps_ulWeapons, 0x123UL);
  EXPECT_EQ(ps.ps_aslAmmoQuantity[AI_NAPALM], 42);
  EXPECT_EQ(ps.ps_wiLastSelectedWeapon, WI_FLAMER);
  EXPECT_EQ(ps.ps_slHealth, 66);
  EXPECT_EQ(ps.ps_slArmor, 12);
  EXPECT_EQ(ps.ps_ctLives, 3);

  pbr->en_henPuppet = nullptr;
  // Created before the call, so that the line logged by it is collected.
  CLogLines ll;
  CPlayerSave psEmpty;
  pbr->StoreChapterSaveData(&psEmpty);
  EXPECT_TRUE(ll.Has("PlayerBrain::StoreChapterSaveData() called but player puppet is NULL.\n"));
  // Without a puppet there is nothing to copy, and the health in the save stays at 0.
  EXPECT_EQ(psEmpty.ps_slHealth, 0);
}

TEST_F(PlayerChapterStart, PastChaptersGiveTheirWeaponsSinceTheLastOneThatTookThemAway) {
  CWitChapter *penA = NewChapterAt(QuatVect::Identity());
  CWitChapter *penB = NewChapterAt(QuatVect::Identity());
  CWitChapter *penC = NewChapterAt(QuatVect::Identity());
  CWitChapter *penD = NewChapterAt(QuatVect::Identity());
  Link({penA, penB, penC, penD});
  gi_pwie->en_henFirstChapter = penA;
  penA->en_ulWeaponsAddedToPlayer = 1UL << WI_TOMMY_GUN;
  // The loss applies to what was gathered before penB. Its own mini gun and the laser lying in it
  // still count.
  penB->en_bLoseWeapons = TRUE;
  penB->en_ulWeaponsAddedToPlayer = 1UL << WI_MINI_GUN;
  penC->en_ulWeaponsAddedToPlayer = 1UL << WI_GRENADE_LAUNCHER;
  // Weapons lying in each chapter.
  const struct {
    CChapterInfoEntity *penChapter;
    WeaponIndex wi;
  } aitems[] = {{penA, WI_FLAMER}, {penB, WI_LASER}, {penC, WI_SNIPER}, {penD, WI_CANNON}};
  for (const auto &it : aitems) {
    CWeaponItemEntity *pen = new (mdTypeOf<CWeaponItemEntity>()) CWeaponItemEntity;
    wldAddEntity(pen);
    // This link assigns the item to its chapter. No placement is set, so position plays no part.
    pen->en_henChapter = it.penChapter;
    pen->en_wiWeaponIndex = it.wi;
  }
  CPlayerInventory pi;
  pi.Reset();
  // Neither this shotgun nor the shells are expected afterwards: the function rebuilds the
  // inventory from the default weapons and does not add to what it finds.
  pi.pi_ulWeapons.OrBits(1UL << WI_SINGLE_SHOTGUN);
  pi.pi_aslAmmoQuantity[AI_SHELLS].Set(30);
  plrAddPastChaptersWeapons(pi, gi_pwie, penD);
  // A's tommy gun and flamer fall away at B. B gives mini gun and laser, C gives grenade launcher
  // and sniper. D is the chapter being started, not a past one, so its cannon is missing.
  EXPECT_EQ((ULONG)pi.pi_ulWeapons.Get(), (ULONG)(PI_DEFAULT_WEAPONS | (1UL << WI_MINI_GUN) |
                                                   (1UL << WI_GRENADE_LAUNCHER) | (1UL << WI_LASER) |
                                                   (1UL << WI_SNIPER)));
  EXPECT_EQ(pi.pi_aslAmmoQuantity[AI_SHELLS].Get(), -1);
  // Without a chapter that takes them away every earlier one counts, and a
  // second colt is the double colt.
  penB->en_bLoseWeapons = FALSE;
  CWeaponItemEntity *penColt = new (mdTypeOf<CWeaponItemEntity>()) CWeaponItemEntity;
  wldAddEntity(penColt);
  penColt->en_henChapter = penA;
  penColt->en_wiWeaponIndex = WI_COLT;
  CPlayerInventory piAll;
  piAll.Reset();
  // The start is now penC, which leaves out C's own grenade launcher and sniper, while A's weapons
  // are back.
  plrAddPastChaptersWeapons(piAll, gi_pwie, penC);
  EXPECT_EQ((ULONG)piAll.pi_ulWeapons.Get(), (ULONG)(PI_DEFAULT_WEAPONS | (1UL << WI_TOMMY_GUN) | (1UL << WI_MINI_GUN) |
                                                      (1UL << WI_FLAMER) | (1UL << WI_LASER) | (1UL << WI_DOUBLE_COLT)));
}

TEST_F(PlayerChapterStart, AChosenStartPlacementIsUsedOnceThenTheChapterAgain) {
  CPlayerBrainEntity *pbr = NewBrain(3);
  CWitChapter *pen = NewChapterAt(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 20)));
  gi_pwie->en_henCurrentChapter = pen;
  plr_qvStartPlacement = QuatVect(Quaternion::Identity(), Vector3f(5, 0, 5));
  pbr->GotoCurrentChapter(CBT_DEVELOPER_CUSTOM_CHAPTER);
  // A quaternion of zeros is no rotation and so can mean that nothing was chosen. The identity
  // could not, as it is a valid placement at the origin.
  const QuatVect qvUnset(Quaternion(0, 0, 0, 0), Vector3f(0, 0, 0));
  // The outcome is stored and the global cleared before the check, so a failure here leaves no
  // chosen placement for the second boot or for later tests.
  const BOOL bReset = plr_qvStartPlacement.v == qvUnset.v && plr_qvStartPlacement.q.w == 0.0f;
  plr_qvStartPlacement = qvUnset;
  EXPECT_TRUE(bReset);
  // The chosen placement is used as it stands, without the grid offset of player 3.
  EXPECT_EQ(PositionOf(pbr->GetPuppet()), Vector3f(5, 0, 5));
  EXPECT_EQ(pbr->GetPuppet()->en_qvStartPlacement.v, Vector3f(5, 0, 5));
  pbr->GotoCurrentChapter(CBT_DEVELOPER_CUSTOM_CHAPTER);
  // The chapter at (0, 0, 20) plus player 3's grid offset of (1, 0, 1).
  EXPECT_EQ(PositionOf(pbr->GetPuppet()), Vector3f(1, 0, 21));
}

TEST_F(PlayerChapterStart, TheChaptersHealthIsAShareOfTheBaseHealthUpToTheLimit) {
  CPlayerBrainEntity *pbr = NewBrain(PLAYER_INDEX_LOCAL);
  CPlayerPuppetEntity *ppup = pbr->GetPuppet();
  CWitChapter *pen = NewChapterAt(QuatVect::Identity());
  gi_pwie->en_henCurrentChapter = pen;
  // The percentage applies to a base health that depends on the difficulty: 50 percent of 100 is
  // 50 on normal, of 200 it is 100 on easy. The limit differs too, as 1000 percent is cut to 300
  // on easy and to 200 on hard.
  const struct {
    EGameDifficulty gd;
    SLONG slPercent;
    SLONG slHealth;
  } acases[] = {
    {GD_NORMAL, 50, 50},   {GD_EASY, 50, 100},        {GD_CASUAL, 150, 300}, {GD_EASY, 1000, 300},
    {GD_HARD, 1000, 200},  {GD_HARD, 0x7FFFFFFF, 200}, {GD_NORMAL, -5, 0},
  };
  for (const auto &c : acases) {
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = c.gd;
    // The largest percentage would overflow 32-bit arithmetic once multiplied by the base, yet
    // must end at the limit of 200. A negative one ends at 0.
    pen->en_slHealth = c.slPercent;
    // This boot type uses the default adjustment for each property, so the chapter's health is
    // applied anew in each pass.
    pbr->BootPlayerOnChapter(CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER);
    EXPECT_EQ(ppup->CPuppetEntity::GetHealth(), c.slHealth) << c.gd << " " << c.slPercent;
  }
}

TEST_F(PlayerChapterStart, AChapterTakesThePlayersStartFromItsPropertiesWithItsOwnAmmunitionList) {
  CChapterInfoProperties *pcip = new (mdTypeOf<CChapterInfoProperties>()) CChapterInfoProperties;
  pcip->ep_bAutoFallDown = FALSE;
  pcip->ep_ulWeaponsAddedToPlayer = 0x30;
  pcip->ep_fAmmoRatio = 0.25f;
  pcip->ep_slHealth = 80;
  pcip->ep_wiPreferredWeapon = WI_LASER;
  pcip->ep_ulTakeAmmo = AF_NAPALM;
  CAmmoItemContainer *pcai = new (mdTypeOf<CAmmoItemContainer>()) CAmmoItemContainer;
  pcai->aic_caiAmmoItems.Push() = CAmmoItem{AI_GRENADES, 4};
  pcip->ep_hcaiCustomAmmo = pcai;
  CWitChapter *pen = NewChapter("Props");
  pen->OnCreate(pcip);
  EXPECT_FALSE(pen->en_bAutoFallDown);
  EXPECT_EQ(pen->en_ulWeaponsAddedToPlayer, 0x30UL);
  EXPECT_EQ(pen->en_fAmmoRatio, 0.25f);
  EXPECT_EQ(pen->en_slHealth, 80);
  EXPECT_EQ(pen->en_wiPreferredWeapon, WI_LASER);
  EXPECT_EQ(pen->en_ulTakeAmmo, (ULONG)AF_NAPALM);
  CAmmoItemContainer *pcaiOwn = pen->en_hcaiCustomAmmo.Get();
  ASSERT_NE(pcaiOwn, nullptr);
  // The chapter must hold a copy with the same content. If it shared the list, deleting the
  // properties below would take the chapter's ammunition along.
  EXPECT_NE(pcaiOwn, pcai);
  ASSERT_EQ(pcaiOwn->aic_caiAmmoItems.Count(), 1);
  EXPECT_EQ(pcaiOwn->aic_caiAmmoItems[0].ai_slQuantity, 4);
  // Each deletes its own list.
  obDeleteObject(pcip);
  EXPECT_EQ(pen->en_hcaiCustomAmmo.Get(), pcaiOwn);
}
