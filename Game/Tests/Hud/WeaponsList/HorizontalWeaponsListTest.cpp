// The HUD's weapons list: the weapons its slots show, choosing a slot's
// weapon (and the second one on the next press), the commands it takes and
// those it leaves, its sounds, its colours, how long it shows, where its
// cells lie, the D-pad glyph of the star and the repair of a broken record.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Game/Hud/WeaponsList/WeaponIcons.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using VW = std::vector<INDEX>;

// Stands for a menu framework with a screen open. The visibility test installs it only around a
// single Step, because the framework is shared by the whole program.
class CMenusOpen : public CMenuFramework {
public:
  BOOL IsAnyScreenOpen(void) override { return TRUE; }
};

// Each test works on the list element that belongs to the player's own HUD. Choices are read back
// from en_wiLastSelectedWeapon, which changes at the press itself, so most tests need no game
// steps.
class HorizontalWeaponsList : public PlayerWeaponsFixture {
protected:
  CHorizontalWeaponsListHudElement *hwl_phe = nullptr;
  CHorizontalWeaponsListHudElementParams *hwl_phep = nullptr;
  // These initialisers run when the fixture is constructed, before SetUp overwrites both settings,
  // so they hold the values to put back.
  BOOL hwl_bShowInfoWas = hud_bShowInfo;
  FLOAT hwl_fScaleWas = hud_fCustomScale;

  // The order matters: the database is reset before the base SetUp, and the element is looked up
  // after it, since it is reached through pw_ppup's HUD.
  void SetUp(void) override {
    // A database of the test's own: the test changes the list's record.
    hudSetElementsParamsDatabase(nullptr);
    PlayerWeaponsFixture::SetUp();
    hud_bShowInfo = TRUE;
    hud_fCustomScale = 1.0f;
    CHUD *phud = pw_ppup->en_hhudHeadUpDisplay.Get();
    ASSERT_NE(phud, nullptr);
    // The cast gives null both for an element not found and for one of another type, so the one
    // assertion below covers both.
    hwl_phe = dynamic_cast<CHorizontalWeaponsListHudElement *>(
      phud->FindElement(IDENT("CHorizontalWeaponsListHudElement")));
    ASSERT_NE(hwl_phe, nullptr);
    // The element reads this record at the time of use, so a test can write a field here and see
    // the effect on the next call.
    hwl_phep = hwl_phe->GetParams();
    ASSERT_NE(hwl_phep, nullptr);
    // A player in the game, not yet spawned, is not alive: this one is.
    pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  }
  // The settings are globals that outlive the test. GoogleTest runs TearDown even when an
  // assertion in SetUp has failed, so they are put back then too.
  void TearDown(void) override {
    hud_bShowInfo = hwl_bShowInfoWas;
    hud_fCustomScale = hwl_fScaleWas;
    PlayerWeaponsFixture::TearDown();
    hudSetElementsParamsDatabase(nullptr);
  }
  // Taking the array by reference fixes its length at compile time. The copy turns weapon indices
  // into plain numbers that compare with the expected lists; -1 marks an empty slot.
  static VW Row(const WeaponIndex (&awi)[HWL_SLOT_COUNT]) { return VW(awi, awi + HWL_SLOT_COUNT); }
  // The player holds the weapon as its last choice (nothing in the hands).
  void Hold(WeaponIndex wi) { pw_ppup->en_wiLastSelectedWeapon = wi; }
  // Goes straight to the element, past the player's own OnHudCommand, which has a test of its own
  // below.
  void Press(INDEX iCommand) { hwl_phe->OnHudCommand(iCommand); }
};

}  // namespace

TEST_F(HorizontalWeaponsList, TheFixedSlotsPairEachWeaponWithItsStrongerKin) {
  // Position i in both rows is slot i + 1. Slot 1 pairs the chainsaw (1) with the knife (0), slot
  // 2 the two colts (3) with the single one (2); slot 8 has no second weapon.
  EXPECT_EQ(Row(hwl_phe->hwlhe_awiDefaultFirstRow), (VW{1, 3, 5, 7, 8, 10, 13, 14}));
  EXPECT_EQ(Row(hwl_phe->hwlhe_awiDefaultSecondRow), (VW{0, 2, 4, 6, 9, 11, 12, -1}));
  // Nothing pressed yet.
  EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, -1);
  // A press 100 seconds in the past has outlived the stay time of 2 seconds even when the game's
  // time is 0, so a new list does not start out showing.
  EXPECT_EQ(hwl_phe->hwlhe_tmLastNumberPressed.value, -100 * TIM_ONESECOND);
}

TEST_F(HorizontalWeaponsList, RowsShowTheCarriedWeaponsALoneSecondMovedUp) {
  // A second-row weapon moves up only within its own slot, and slots never close up. With the
  // sniper (12) but no cannon (13), the sniper takes the first row of slot 7 and the empty slots
  // before it stay.
  const struct {
    const char *strCase;
    std::vector<WeaponIndex> awiCarried;
    VW awiFirst, awiSecond;
  } aCases[] = {
    {"knife and colt", {WI_KNIFE, WI_COLT}, {0, 2, -1, -1, -1, -1, -1, -1}, VW(8, -1)},
    {"both colts, chainsaw and knife", {WI_KNIFE, WI_COLT, WI_DOUBLE_COLT, WI_CHAINSAW},
     {1, 3, -1, -1, -1, -1, -1, -1}, {0, 2, -1, -1, -1, -1, -1, -1}},
    {"the stronger alone stays first", {WI_DOUBLE_SHOTGUN, WI_CANNON, WI_BROVIK_BOMB},
     {-1, -1, 5, -1, -1, -1, 13, 14}, VW(8, -1)},
    {"the sniper without the cannon", {WI_SNIPER, WI_LASER}, {-1, -1, -1, -1, -1, 11, 12, -1}, VW(8, -1)},
    {"everything", {WI_KNIFE, WI_CHAINSAW, WI_COLT, WI_DOUBLE_COLT, WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN,
                    WI_TOMMY_GUN, WI_MINI_GUN, WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER, WI_FLAMER, WI_LASER,
                    WI_SNIPER, WI_CANNON, WI_BROVIK_BOMB},
     {1, 3, 5, 7, 8, 10, 13, 14}, {0, 2, 4, 6, 9, 11, 12, -1}},
    {"nothing", {}, VW(8, -1), VW(8, -1)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Carry(c.awiCarried);
    // The shown rows are stored apart from the default ones, so they have to be built again after
    // the carried weapons change.
    hwl_phe->RebuildRows();
    EXPECT_EQ(Row(hwl_phe->hwlhe_awiFirstRow), c.awiFirst);
    EXPECT_EQ(Row(hwl_phe->hwlhe_awiSecondRow), c.awiSecond);
  }
  // Slots a saved HUD brought along out of the weapons show nothing.
  Carry({WI_KNIFE, WI_COLT});
  // Weapons run from 0 to 14, so both values are out of range. In slot 1 the knife moves up past
  // the 99. In slot 2 the double colt is not carried and -7 has replaced the colt, so the slot
  // stays empty although the colt is carried.
  hwl_phe->hwlhe_awiDefaultFirstRow[0] = (WeaponIndex)99;
  hwl_phe->hwlhe_awiDefaultSecondRow[1] = (WeaponIndex)-7;
  hwl_phe->RebuildRows();
  EXPECT_EQ(Row(hwl_phe->hwlhe_awiFirstRow), (VW{0, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(HorizontalWeaponsList, ASlotTakesItsFirstWeaponOrItsSecondWhenTheFirstIsHeldOrUnusable) {
  // Slots count from 1 here. The first weapon is taken unless it is held or unusable, then the
  // second is tried, and a held first weapon is taken again when the second cannot be. With one
  // shell the double shotgun is unusable, so slot 3 gives the single one.
  const struct {
    const char *strCase;
    std::vector<WeaponIndex> awiCarried;
    INDEX ctShells, ctGrenades;
    WeaponIndex wiHeld;
    INDEX iSlot;
    BOOL bChosen;
    WeaponIndex wiAfter;
  } aCases[] = {
    {"the knife, moved up, alone in its slot", {WI_KNIFE, WI_COLT}, 50, 50, WI_COLT, 1, TRUE, WI_KNIFE},
    {"a lone weapon held is taken again", {WI_KNIFE, WI_COLT}, 50, 50, WI_KNIFE, 1, TRUE, WI_KNIFE},
    {"the colt", {WI_KNIFE, WI_COLT}, 50, 50, WI_KNIFE, 2, TRUE, WI_COLT},
    {"two colts held: one", {WI_COLT, WI_DOUBLE_COLT}, 50, 50, WI_DOUBLE_COLT, 2, TRUE, WI_COLT},
    {"one colt held: two", {WI_COLT, WI_DOUBLE_COLT}, 50, 50, WI_COLT, 2, TRUE, WI_DOUBLE_COLT},
    {"the chainsaw before the knife", {WI_KNIFE, WI_CHAINSAW}, 50, 50, WI_COLT, 1, TRUE, WI_CHAINSAW},
    {"one shell: the single barrel", {WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN}, 1, 50, WI_KNIFE, 3, TRUE,
     WI_SINGLE_SHOTGUN},
    {"no shells: nothing", {WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN}, 0, 50, WI_KNIFE, 3, FALSE, WI_KNIFE},
    {"held, and the second unusable: the first again", {WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER}, 50, 0,
     WI_ROCKET_LAUNCHER, 5, TRUE, WI_ROCKET_LAUNCHER},
    {"a slot of weapons not carried", {WI_KNIFE, WI_COLT}, 50, 50, WI_COLT, 8, FALSE, WI_COLT},
    {"an empty first row slot", {WI_KNIFE, WI_COLT}, 50, 50, WI_COLT, 4, FALSE, WI_COLT},
  };
  INDEX iSecond = 10;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Each case gets a second of its own, from 10 upwards, so the check of the press time cannot
    // pass on the time left by the case before.
    SetTime((FLOAT)iSecond++);
    Carry(c.awiCarried);
    SetAmmo(AI_SHELLS, c.ctShells);
    SetAmmo(AI_GRENADES, c.ctGrenades);
    Hold(c.wiHeld);
    EXPECT_EQ(hwl_phe->SelectSlot(c.iSlot), c.bChosen);
    EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, c.wiAfter);
    // Hold sets only the last choice, so after a press that chose nothing the desired weapon has
    // no known value to compare with.
    if (c.bChosen) {
      EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, c.wiAfter);
    }
    // Every press counts, chosen or not.
    EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, c.iSlot);
    EXPECT_EQ(hwl_phe->hwlhe_tmLastNumberPressed.value, prjGetCurrentTime().value);
    // Hold assumes empty hands, so a weapon drawn by this case must not carry over into the next.
    pw_ppup->DeleteHandWeapons();
  }
}

TEST_F(HorizontalWeaponsList, PressingTheColtsSlotAgainAndAgainGoesFromOneColtToTwo) {
  Carry({WI_KNIFE, WI_COLT, WI_DOUBLE_COLT});
  Hold(WI_DOUBLE_COLT);
  std::vector<INDEX> aiChosen;
  for (INDEX i = 0; i < 4; i++) {
    // No game step runs between the presses, so the alternation follows the last choice and not
    // what the hands show. The double colt is first in slot 2: held, it gives way to the colt; not
    // held, it is taken.
    Press(HC_SLOT_2);
    aiChosen.push_back(pw_ppup->en_wiLastSelectedWeapon);
  }
  EXPECT_EQ(aiChosen, (VW{WI_COLT, WI_DOUBLE_COLT, WI_COLT, WI_DOUBLE_COLT}));
  EXPECT_TRUE(pw_ppup->en_bShowChangeInWeaponsList);
}

TEST_F(HorizontalWeaponsList, OnlyTheFirstEightSlotCommandsChoose) {
  Carry({WI_KNIFE, WI_COLT});
  // Slots 9 and 10 are real commands, but the list has eight slots. The bare numbers at the end
  // lie outside the slot commands on both sides.
  for (INDEX iCommand : {(INDEX)HC_SLOT_9, (INDEX)HC_SLOT_10, (INDEX)HC_WEAPON_RIGHT, (INDEX)HC_WEAPON_DOWN,
                         (INDEX)HC_WEAPON_UP_LEFT, (INDEX)HC_WEAPON_UP_RIGHT, (INDEX)HC_COMMAND_1,
                         (INDEX)HC_COMMAND_2, 0, -1, 21}) {
    SCOPED_TRACE(iCommand);
    Hold(WI_COLT);
    pw_ppup->en_bShowChangeInWeaponsList = FALSE;
    Press(iCommand);
    EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
    EXPECT_FALSE(pw_ppup->en_bShowChangeInWeaponsList);
    // This stays -1 through the whole loop: a command that is not the list's own must not count as
    // a press either.
    EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, -1);
  }
  // A slot press shows the list, even when it chooses nothing.
  for (INDEX iCommand = HC_SLOT_1; iCommand <= HC_SLOT_8; iCommand++) {
    SCOPED_TRACE(iCommand);
    pw_ppup->en_bShowChangeInWeaponsList = FALSE;
    Press(iCommand);
    EXPECT_TRUE(pw_ppup->en_bShowChangeInWeaponsList);
    // The number remembered is the command's own value, so HC_SLOT_1 to HC_SLOT_8 must stay
    // consecutive and equal to the slot numbers.
    EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, iCommand);
  }
}

TEST_F(HorizontalWeaponsList, ADeadPlayerOrOneShowingThePlayerListChoosesNothing) {
  Carry({WI_KNIFE, WI_COLT});
  Hold(WI_COLT);
  // The two conditions are set one at a time, so each is shown to block the choice without the
  // other.
  pw_ppup->en_ulPlayerPuppetFlags |= PPF_SHOWPLAYERLIST;
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
  pw_ppup->en_ulPlayerPuppetFlags &= ~(ULONG)PPF_SHOWPLAYERLIST;
  pw_ppup->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
  // A blocked press is not remembered at all, unlike a press on an empty slot, which is.
  EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, -1);
  pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  // With both conditions lifted the same press chooses the knife, which shows that the flags alone
  // stopped it before.
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
}

TEST_F(HorizontalWeaponsList, ThePlayersSlotCommandReachesTheListThroughItsHud) {
  Carry({WI_KNIFE, WI_COLT});
  // The colt has to be really in the hand here, since the test follows the change of weapon; Hold
  // would set only the last choice.
  pw_ppup->SelectWeaponIndex(WI_COLT, FALSE, TRUE);
  pw_ppup->OnHudCommand(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
  // The colt is put away and the knife drawn over the next steps.
  for (INDEX i = 0; i < 40 && pw_ppup->GetWeaponIndexInHand(PH_RIGHT_HAND) != WI_KNIFE; i++) Step();
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_RIGHT_HAND), WI_KNIFE);
  pw_ppup->OnHudCommand(HC_SLOT_2);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
}

TEST_F(HorizontalWeaponsList, TheLocalPlayerHearsTheSwitchSoundOrTheDisabledSound) {
  Ptr<CStaticSound> pssSwitch = sndtestStaticSound(0.5f), pssDisabled = sndtestStaticSound(0.25f);
  hwl_phep->hep_pbsSwitchSound = pssSwitch.Get();
  hwl_phep->hep_pbsDisabledSound = pssDisabled.Get();
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(pw_ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  // Counts those of the player's four sound sources that play the given sound. The flags are
  // compared for equality, so a sound played with any flag besides SCF_LOCAL is not counted.
  auto Playing = [&](CBaseSound *pbs) {
    INDEX ct = 0;
    for (CSoundSource *pss : {pw_ppup->en_pss0.Get(), pw_ppup->en_pss1.Get(), pw_ppup->en_pss2.Get(),
                              pw_ppup->en_pss3.Get()}) {
      if (pss == nullptr) continue;
      const CSoundChannel *psc = pss->ss_pscChannel;
      if (psc->sc_pbsPlaying.Get() == pbs && psc->sc_ulFlags == SCF_LOCAL) ct++;
    }
    return ct;
  };
  Carry({WI_KNIFE, WI_COLT});
  Hold(WI_COLT);
  // Another player's list stays silent.
  pbr->en_iPlayer = 3;
  // The choice itself does not depend on whose list it is; only the sound does.
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
  EXPECT_EQ(Playing(pssSwitch.Get()) + Playing(pssDisabled.Get()), 0);
  pbr->en_iPlayer = PLAYER_INDEX_LOCAL;
  Press(HC_SLOT_2);
  EXPECT_EQ(Playing(pssSwitch.Get()), 1);
  // Slot 7 holds nothing the player carries, so the press fails and gives the disabled sound.
  Press(HC_SLOT_7);
  EXPECT_EQ(Playing(pssDisabled.Get()), 1);
  // Without sounds nothing plays, and the slot still chooses.
  hwl_phep->hep_pbsSwitchSound = nullptr;
  hwl_phep->hep_pbsDisabledSound = nullptr;
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
}

TEST_F(HorizontalWeaponsList, TheHeldWeaponIsActiveAUsableOneInactiveTheRestDisabled) {
  Carry({WI_KNIFE, WI_COLT, WI_SINGLE_SHOTGUN});
  // Without shells the shotgun is carried but unusable, and so gets the same colour as the laser,
  // which is not carried at all.
  SetAmmo(AI_SHELLS, 0);
  Hold(WI_COLT);
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_COLT), 0xFFFFFFFFUL);
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_KNIFE), 0xFF00FF00UL);
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_SINGLE_SHOTGUN), 0xFF7F7F7FUL);
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_LASER), 0xFF7F7F7FUL);
  // The record's colours.
  hwl_phep->hep_colInactive = 0x80123456UL;
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_KNIFE), 0x80123456UL);
}

TEST_F(HorizontalWeaponsList, TheListShowsForTheStayTimeAfterAChangeOrAPress) {
  // Nothing carried: the rows are empty and no icon is looked up.
  Carry({});
  pw_ppup->en_wiDesiredRightHandWeapon = WI_KNIFE;
  // The last change is 10 seconds old at the first check, well past the stay time, so only the
  // press at 10 can bring the list up.
  pw_ppup->en_tmLastWeaponChange = Time{0};
  SetTime(10.0f);
  EXPECT_FALSE(hwl_phe->RenderList());
  // Nothing is carried, so this press chooses nothing, yet it still starts the stay time: 1.9
  // seconds later the list shows, 2.1 seconds later it does not.
  hwl_phe->SelectSlot(3);
  EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, 3);
  SetTime(11.9f);
  EXPECT_TRUE(hwl_phe->RenderList());
  // Past the stay time of both the press and the change: hidden, and the
  // press forgotten.
  SetTime(12.1f);
  EXPECT_FALSE(hwl_phe->RenderList());
  // RenderList changes state: finding the press expired, it resets the slot number, so calling it
  // is more than a query.
  EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, -1);
  // A weapon change keeps it up on its own.
  pw_ppup->en_tmLastWeaponChange = Time{11 * TIM_ONESECOND};
  // At 12.1 the change made at 11 is 1.1 seconds old: within a stay time of 2 seconds, but past
  // the 0.5 set next.
  EXPECT_TRUE(hwl_phe->RenderList());
  hwl_phep->hep_fStayTime = 0.5f;
  EXPECT_FALSE(hwl_phe->RenderList());
  hwl_phep->hep_fStayTime = 2.0f;
  // No weapon wanted in the right hand: nothing to show.
  pw_ppup->en_wiDesiredRightHandWeapon = WI_NONE;
  EXPECT_FALSE(hwl_phe->RenderList());
}

TEST_F(HorizontalWeaponsList, ItIsVisibleWhenTheOwnerShowsChangesByItsRenderingChoice) {
  CMenusOpen mo;
  // Auto needs both a change to show and a visible HUD; "when needed" looks only at the change and
  // "if rendered" only at the HUD. An open menu overrides even "always", and an unknown value
  // hides the list.
  const struct {
    const char *strCase;
    RenderHudElement rhe;
    BOOL bShowChange, bShowInfo, bMenu, bVisible;
  } aCases[] = {
    {"auto", RHE_AUTO, TRUE, TRUE, FALSE, TRUE},
    {"auto, no change to show", RHE_AUTO, FALSE, TRUE, FALSE, FALSE},
    {"auto, HUD hidden", RHE_AUTO, TRUE, FALSE, FALSE, FALSE},
    {"whenever the HUD shows", RHE_IF_HUD_IS_RENDERED, FALSE, TRUE, FALSE, TRUE},
    {"whenever the HUD shows, hidden", RHE_IF_HUD_IS_RENDERED, TRUE, FALSE, FALSE, FALSE},
    {"when needed, HUD hidden", RHE_ALWAYS_WHEN_NEEDED, TRUE, FALSE, FALSE, TRUE},
    {"when needed, not needed", RHE_ALWAYS_WHEN_NEEDED, FALSE, TRUE, FALSE, FALSE},
    {"always", RHE_ALWAYS, FALSE, FALSE, FALSE, TRUE},
    {"never", RHE_HIDDEN, TRUE, TRUE, FALSE, FALSE},
    {"a value out of the choices", (RenderHudElement)9, TRUE, TRUE, FALSE, FALSE},
    {"always, but a menu is open", RHE_ALWAYS, TRUE, TRUE, TRUE, FALSE},
  };
  CMenuFramework *pmfWas = menGetFramework();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    hwl_phep->hep_rheRender = c.rhe;
    pw_ppup->en_bShowChangeInWeaponsList = c.bShowChange;
    hud_bShowInfo = c.bShowInfo;
    if (c.bMenu) menSetFramework(&mo);
    hwl_phe->Step();
    // Put back before the check, so neither the next case nor a later test sees the framework,
    // which lives on this function's stack.
    menSetFramework(pmfWas);
    EXPECT_EQ(hwl_phe->he_bIsVisible, c.bVisible);
  }
}

TEST_F(HorizontalWeaponsList, CellsLieInTwoCentredRowsOrInAStarAroundTheCentre) {
  // Without a draw port the layout is the screen: 640 x 480 at scale 1.
  hwl_phep->hep_vPosition = Vector2f(500.0f, 10.0f);
  // Cells are 27 wide and 32 high. Eight of them centred on 320 begin four widths to the left, at
  // 212, and the last begins three widths to the right, at 401, ending at 428.
  const Vector2f vFirst = hwl_phe->GetCellCorner(0, 0);
  EXPECT_FLOAT_EQ(vFirst.x, 320.0f - 4 * 27.0f);
  EXPECT_FLOAT_EQ(vFirst.y, 10.0f);
  const Vector2f vLast = hwl_phe->GetCellCorner(7, 1);
  EXPECT_FLOAT_EQ(vLast.x, 320.0f + 3 * 27.0f);
  EXPECT_FLOAT_EQ(vLast.y, 42.0f);
  // The record's x is not the list's: always centred.
  hwl_phep->hep_vPosition = Vector2f(20.0f, 10.0f);
  EXPECT_FLOAT_EQ(hwl_phe->GetCellCorner(0, 0).x, vFirst.x);
  // Twice the scale: twice the cells, still centred.
  hud_fCustomScale = 2.0f;
  EXPECT_FLOAT_EQ(hwl_phe->GetCellCorner(0, 0).x, 320.0f - 8 * 27.0f);
  // The record's y is scaled along with the cells: 10 becomes 20, and the second row lies one
  // doubled cell height, 64, below it.
  EXPECT_FLOAT_EQ(hwl_phe->GetCellCorner(0, 1).y, 20.0f + 64.0f);
  hud_fCustomScale = 1.0f;

  pw_ppup->en_bStarShapedWeaponList = TRUE;
  // The offset along each axis of a point at radius 50 and 45 degrees, about 35.36.
  const FLOAT fD = 50.0f * std::sqrt(0.5f);
  // The slots run clockwise from the bottom: 0 below, 2 left, 4 above, 6 right. The first cell
  // touches the star's point with its inner edge or corner. The second lies further out by a cell
  // height (above, below), a cell width (left, right), or half a width and a full height
  // (diagonals).
  const struct {
    INDEX iSlot, iRow;
    FLOAT fX, fY;
  } aCases[] = {
    {0, 0, 320 - 13.5f, 240 + 50},        {0, 1, 320 - 13.5f, 240 + 50 + 32},
    {1, 0, 320 - fD - 27, 240 + fD},      {1, 1, 320 - fD - 40.5f, 240 + fD + 32},
    {2, 0, 320 - 50 - 27, 240 - 16},      {2, 1, 320 - 50 - 54, 240 - 16},
    {3, 0, 320 - fD - 27, 240 - fD - 32}, {3, 1, 320 - fD - 40.5f, 240 - fD - 64},
    {4, 0, 320 - 13.5f, 240 - 50 - 32},   {4, 1, 320 - 13.5f, 240 - 50 - 64},
    {5, 0, 320 + fD, 240 - fD - 32},      {5, 1, 320 + fD + 13.5f, 240 - fD - 64},
    {6, 0, 320 + 50, 240 - 16},           {6, 1, 320 + 50 + 27, 240 - 16},
    {7, 0, 320 + fD, 240 + fD},           {7, 1, 320 + fD + 13.5f, 240 + fD + 32},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.iSlot << " row " << c.iRow);
    const Vector2f v = hwl_phe->GetCellCorner(c.iSlot, c.iRow);
    EXPECT_NEAR(v.x, c.fX, 1e-3f);
    EXPECT_NEAR(v.y, c.fY, 1e-3f);
  }
  // A flatter diagonal moves the diagonal slots only.
  hwl_phep->hep_fStarDiagonalAngle = 30.0f;
  // At 30 degrees the vertical part is 50 * sin 30 = 25, while the slot on the right keeps its
  // full radius: 320 + 50 = 370.
  EXPECT_NEAR(hwl_phe->GetCellCorner(7, 0).y, 240.0f + 25.0f, 1e-3f);
  EXPECT_NEAR(hwl_phe->GetCellCorner(6, 0).x, 370.0f, 1e-3f);
}

TEST_F(HorizontalWeaponsList, TheDpadShowsThePressedDirectionForHalfASecond) {
  EXPECT_EQ(hwl_phe->GetDpadGlyph(), 0xE06C);
  // The glyphs run clockwise from up, which is slot 5, so the sequence wraps between slots 4 and
  // 5: slot 4 has the last of the eight, slot 5 the first.
  const struct {
    INDEX iSlot, iGlyph;
  } aCases[] = {{1, 0xE071}, {4, 0xE06D + 7}, {5, 0xE06D}, {8, 0xE070}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iSlot);
    SetTime(20.0f);
    hwl_phe->SelectSlot(c.iSlot);
    EXPECT_EQ(hwl_phe->GetDpadGlyph(), c.iGlyph);
    SetTime(20.49f);
    EXPECT_EQ(hwl_phe->GetDpadGlyph(), c.iGlyph);
    // The limit is exclusive: at exactly half a second the glyph is already the one for no
    // direction.
    SetTime(20.5f);
    EXPECT_EQ(hwl_phe->GetDpadGlyph(), 0xE06C);
  }
}

TEST_F(HorizontalWeaponsList, WithoutItsRecordTheListLogsAnErrorAndKeepsItsSlotsEmpty) {
  // A database without the list's record.
  CHudElementsParamsDatabase *phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
  hudSetElementsParamsDatabase(phed);
  // A second element made by hand, because the HUD's own already has its record. The test owns it
  // and deletes it at the end.
  CHorizontalWeaponsListHudElement *phe = memNewTypedObject<CHorizontalWeaponsListHudElement>(
    mdTypeOf<CHorizontalWeaponsListHudElement>());
  // Has to exist before Initialize, whose error it is to catch.
  CLogLines ll(LL_ERROR);
  phe->Initialize(pw_ppup->en_hhudHeadUpDisplay);
  EXPECT_TRUE(ll.Has("Invalid hud element params.\n"));
  // Without the record even the fixed weapon pairs are left out, so no later press can find a
  // weapon in a slot.
  EXPECT_EQ(Row(phe->hwlhe_awiDefaultFirstRow), VW(8, -1));
  Carry({WI_KNIFE, WI_COLT});
  Hold(WI_COLT);
  // The slots hold nothing to choose; nothing is drawn or sounded.
  phe->OnHudCommand(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
  EXPECT_FALSE(phe->RenderList());
  obDeleteObject(phe);
}

TEST_F(HorizontalWeaponsList, TheAmmunitionBarIsTheCarriedShareOfTheMost) {
  Carry({WI_KNIFE, WI_COLT, WI_TOMMY_GUN, WI_DOUBLE_SHOTGUN}, 0);
  const CPlayerInventory &pi = pw_ppup->en_piPlayerInventory;
  // The ammunition is a whole number, so the fraction comes out at exactly 0.25 only while the
  // maximum divides by four.
  SetAmmo(AI_BULLETS, GetMaxAmmo(AI_BULLETS) / 4);
  EXPECT_FLOAT_EQ(pi.GetWeaponAmmoFraction(WI_TOMMY_GUN), 0.25f);
  EXPECT_FLOAT_EQ(pi.GetWeaponAmmoFraction(WI_DOUBLE_SHOTGUN), 0.0f);
  // Weapons without ammunition have no bar.
  EXPECT_LT(pi.GetWeaponAmmoFraction(WI_KNIFE), 0.0f);
  EXPECT_LT(pi.GetWeaponAmmoFraction(WI_NONE), 0.0f);
  // More than the most (a changed difficulty) fills the bar, no more.
  SetAmmo(AI_BULLETS, GetMaxAmmo(AI_BULLETS) * 3);
  EXPECT_FLOAT_EQ(pi.GetWeaponAmmoFraction(WI_TOMMY_GUN), 1.0f);
}

TEST_F(HorizontalWeaponsList, AnIndexOutsideTheIconTableHasNoIcon) {
  // Tries the value of an empty slot, the first index past the weapons and one far beyond them.
  for (INDEX i : {-1, WEAPON_COUNT, 1000}) EXPECT_EQ(hudGetWeaponIcon(i), nullptr) << i;
}

TEST_F(HorizontalWeaponsList, ARecordReadWithNumbersThatAreNotFiniteTakesTheDefaultsWithAWarning) {
  hwl_phep->hep_fStayTime = std::numeric_limits<FLOAT>::quiet_NaN();
  hwl_phep->hep_fStarRadius = std::numeric_limits<FLOAT>::infinity();
  hwl_phep->hep_fButtonOffsetX = 40.0f;
  CLogLines ll(LL_WARNING);
  // Called directly in place of reading a record; the broken fields are set by hand just before.
  hwl_phep->mdPostRead();
  EXPECT_EQ(hwl_phep->hep_fStayTime, 2.0f);
  EXPECT_EQ(hwl_phep->hep_fStarRadius, 50.0f);
  // A sound number stays.
  EXPECT_EQ(hwl_phep->hep_fButtonOffsetX, 40.0f);
  // One warning for each repaired field: two were broken, and the offset that was kept adds none.
  EXPECT_EQ(ll.Lines().size(), 2u);
}
