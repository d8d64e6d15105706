// The gauges of the player's HUD, made from their records in the database:
// health and armour in two half-limit phases, the world's timer, points and
// lives by the game's kind, the current weapon's ammunition, the flashlight
// and the power-ups.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Hud/Elements/AmmoIcons.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>

namespace {

// The two phases' values and maxima.
struct SBars {
  // Each phase holds its value and the maximum it is measured against, in the order in which
  // Bars() fills them.
  FLOAT b_f1, b_f1Max, b_f2, b_f2Max;
  // Compares the floats exactly, which holds here because the expected values are small whole
  // numbers.
  bool operator==(const SBars &) const = default;
};

// GoogleTest finds this by the argument's namespace and prints a failed comparison as "100/100
// 50/100" instead of raw bytes.
void PrintTo(const SBars &b, std::ostream *pos) {
  *pos << b.b_f1 << "/" << b.b_f1Max << " " << b.b_f2 << "/" << b.b_f2Max;
}

class SimpleHudGauges : public PlayerWeaponsFixture {
protected:
  // What the slot held once the base fixture was set up; TearDown puts it back before the base is
  // taken down.
  CGlobalGameJorrParams *shg_pggpWas = nullptr;
  // A member, not a local of SetUp, because the global slot keeps a bare pointer to it until
  // TearDown.
  CGlobalGameJorrParams shg_ggp;
  // Read when the fixture is constructed, so before SetUp turns the switch on.
  BOOL shg_bShowInfoWas = hud_bShowInfo;
  CHudElementsParamsDatabase *shg_phed = nullptr;
  CHUD *shg_phud = nullptr;
  // Held by the fixture as well, so that the flashlight test can compare icons by address.
  Ptr<CStaticTexture> shg_ptxIcon, shg_ptxBlackLight;

  void SetUp(void) override {
    // The database of the test's kinds, there before the player makes its
    // HUD from it.
    GameTypesFixture_Declare();
    // The object's type has to be declared before mdTypeOf can serve it, so this cannot come ahead
    // of the declarations.
    shg_phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
    hudSetElementsParamsDatabase(shg_phed);
    // The order of these calls is part of the tests: a record's index here is its element's index
    // in the HUD, and the armour test reaches its record as number 1.
    AddRecord<CHealthSimpleHudElementParams>();
    AddRecord<CArmorSimpleHudElementParams>();
    AddRecord<CTimeSimpleHudElementParams>();
    AddRecord<CPointsSimpleHudElementParams>();
    AddRecord<CLivesSimpleHudElementParams>();
    AddRecord<CCurrentAmmoHudElementParams>();
    CFlashlightHudElementParams *pfhep = AddRecord<CFlashlightHudElementParams>();
    shg_ptxIcon = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    shg_ptxBlackLight = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    // The record starts without an icon configuration; this makes one in its handle and gives it
    // the plain-light icon.
    hudNewConfig(pfhep->shep_hhicIconCfg)->hic_ptxTexture = shg_ptxIcon.Get();
    pfhep->hep_ptxBlackLightIcon = shg_ptxBlackLight.Get();
    AddRecord<CInvulnerabilityHudElementParams>();
    AddRecord<CInvisibilityHudElementParams>();
    AddRecord<CBrovikDamageHudElementParams>();
    AddRecord<CBrovikSpeedHudElementParams>();
    PlayerWeaponsFixture::SetUp();
    shg_pggpWas = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&shg_ggp);
    hud_bShowInfo = TRUE;
    shg_phud = pw_ppup->en_hhudHeadUpDisplay.Get();
    // A fatal failure here skips the test's body, but TearDown still runs.
    ASSERT_NE(shg_phud, nullptr);
    // The power-up test counts its start times back from this 100 s.
    SetTime(100.0f);
  }
  void TearDown(void) override {
    prjSetGlobalGameJorrParams(shg_pggpWas);
    hud_bShowInfo = shg_bShowInfoWas;
    PlayerWeaponsFixture::TearDown();
    // Emptied after the base's TearDown, the reverse of SetUp, so the player and its HUD are taken
    // down with their records still in place.
    hudSetElementsParamsDatabase(nullptr);
    shg_ptxIcon = nullptr;
    shg_ptxBlackLight = nullptr;
  }
  // The types are there before the database is made.
  static void GameTypesFixture_Declare(void) {
    // Runs before each test's database is made, so the calls must bear being repeated in one
    // process. The thread comes first, then the built-in types, then the modules from the engine's
    // core up to the project.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  // Makes a record with its reflected type and appends it to the database; the pointer returned
  // lets a test change the record later.
  template<class T> T *AddRecord(void) {
    T *phep = memNewTypedObject<T>(mdTypeOf<T>());
    shg_phed->hed_chepHudElementsParams.Add(phep);
    return phep;
  }
  template<class T> T *Element(const char *strClass) {
    // Looks the element up by its class name and casts to T, which may be a base: the power-ups
    // are asked for as CPowerUpHudElement. A wrong name or type gives null and a failed
    // expectation that does not stop the test, hence the assertions at the callers.
    T *phe = dynamic_cast<T *>(shg_phud->FindElement(IDENT(strClass)));
    EXPECT_NE(phe, nullptr) << strClass;
    return phe;
  }
  void SetGameType(EGameType gt) {
    // The game type is kept in two places, the game's parameters and the game info's own copy;
    // both are set so that they agree whichever one a gauge reads.
    ecf_game.pi_pppParams->sgp_gtGameType = gt;
    gi_pgie->en_gamGameParams.sgp_gtGameType = gt;
  }
  static SBars Bars(const CSimpleHudElement *pshe) {
    return {pshe->hshe_fBarValue1, pshe->hshe_fBarValue1Max, pshe->hshe_fBarValue2, pshe->hshe_fBarValue2Max};
  }
};

}  // namespace

TEST_F(SimpleHudGauges, EveryRecordMadeItsElementInTheDatabasesOrder) {
  // Fatal, because the loop below indexes eleven elements.
  ASSERT_EQ(shg_phud->hud_cheHudElements.Count(), 11);
  const char *astrClasses[] = {"CHealthSimpleHudElement",    "CArmorSimpleHudElement",  "CTimeSimpleHudElement",
                               "CPointsSimpleHudElement",    "CLivesSimpleHudElement",  "CCurrentAmmoHudElement",
                               "CFlashlightHudElement",      "CInvulnerabilityHudElement",
                               "CInvisibilityHudElement",    "CBrovikDamageHudElement", "CBrovikSpeedHudElement"};
  for (INDEX i = 0; i < 11; i++) {
    CHudElement *phe = shg_phud->hud_cheHudElements[i];
    // The name comes from the object's reflected type, so it tells the concrete class although the
    // pointer is to the base.
    EXPECT_STREQ(phe->mdGetDataType()->dt_idName.GetName(), astrClasses[i]);
    // Each found its own record.
    EXPECT_EQ(phe->he_hhepParams.Get(), shg_phed->hed_chepHudElementsParams[i]) << astrClasses[i];
  }
  // The four power-ups share one class of behaviour and differ in this index, which picks the
  // start time in the player's inventory.
  EXPECT_EQ(Element<CPowerUpHudElement>("CBrovikSpeedHudElement")->puhe_puiPowerUp, PUI_BROVIK_SPEED);
  EXPECT_EQ(Element<CPowerUpHudElement>("CBrovikDamageHudElement")->puhe_puiPowerUp, PUI_BROVIK_DAMAGE);
  EXPECT_EQ(Element<CPowerUpHudElement>("CInvulnerabilityHudElement")->puhe_puiPowerUp, PUI_INVULNERABILITY);
  EXPECT_EQ(Element<CPowerUpHudElement>("CInvisibilityHudElement")->puhe_puiPowerUp, PUI_INVISIBILITY);
}

TEST_F(SimpleHudGauges, HealthFillsHalfTheLimitPerPhaseAndBlinksWhenLow) {
  CHealthSimpleHudElement *phe = Element<CHealthSimpleHudElement>("CHealthSimpleHudElement");
  ASSERT_NE(phe, nullptr);
  // At normal difficulty the limit is 200 and a phase 100: 150 fills the first and puts 50 in the
  // second. 250 fills both but still reads 250, while -20 reads 0. The blinking thresholds grow
  // with the limit: 41 of 200 is calm, yet 45 of 300 blinks slowly.
  const struct {
    EGameDifficulty gd;
    SLONG slHealth;
    const char *strText;
    SBars bars;
    IconBlinkingMode ibm;
  } aCases[] = {
    {GD_NORMAL, 150, "150", {100, 100, 50, 100}, IBM_NONE}, {GD_NORMAL, 19, "19", {19, 100, 0, 100}, IBM_FAST},
    {GD_NORMAL, 30, "30", {30, 100, 0, 100}, IBM_SLOW},    {GD_NORMAL, 41, "41", {41, 100, 0, 100}, IBM_NONE},
    {GD_NORMAL, 250, "250", {100, 100, 100, 100}, IBM_NONE}, {GD_HARD, -20, "0", {0, 100, 0, 100}, IBM_FAST},
    // Tourist and easy allow 300: the halves are 150.
    {GD_CASUAL, 200, "200", {150, 150, 50, 150}, IBM_NONE}, {GD_EASY, 45, "45", {45, 150, 0, 150}, IBM_SLOW},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.gd << " " << c.slHealth);
    // Set before the step, which works out the halves from the difficulty of the moment.
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = c.gd;
    pw_ppup->SetHealth(c.slHealth);
    phe->Step();
    EXPECT_STREQ(phe->hshe_strText.ConstData(), c.strText);
    EXPECT_EQ(Bars(phe), c.bars);
    EXPECT_EQ(phe->hshe_ibmIconBlinkingMode, c.ibm);
    EXPECT_TRUE(phe->he_bIsVisible);
  }
  // Riding: hidden, the values kept.
  pw_ppup->en_henRide = Handle<CEntity>(gi_pwie);
  pw_ppup->en_rsRidingState = RS_RIDING;
  // A health other than the last case's 45, so a step that still refreshed the text would show 10.
  pw_ppup->SetHealth(10);
  phe->Step();
  EXPECT_FALSE(phe->he_bIsVisible);
  EXPECT_STREQ(phe->hshe_strText.ConstData(), "45");
  // The step did carry the text over as the last one, so the two agree and no change is pending.
  EXPECT_STREQ(phe->hshe_strLastText.ConstData(), "45");
}

TEST_F(SimpleHudGauges, ArmourIsNeededOnlyWhileThereIsAny) {
  CArmorSimpleHudElement *phe = Element<CArmorSimpleHudElement>("CArmorSimpleHudElement");
  ASSERT_NE(phe, nullptr);
  // With a maximum of 200 a phase is 100, so 150 splits into 100 and 50.
  pw_ppup->en_slArmorMax = 200;
  pw_ppup->SetArmor(150);
  phe->Step();
  EXPECT_STREQ(phe->hshe_strText.ConstData(), "150");
  EXPECT_EQ(Bars(phe), (SBars{100, 100, 50, 100}));
  EXPECT_TRUE(phe->he_bIsVisible);
  pw_ppup->SetArmor(0);
  phe->Step();
  EXPECT_FALSE(phe->he_bIsVisible);
  // Index 1 is the armour's record, the second one added. With this render rule the same armour of
  // 0 no longer hides the gauge.
  shg_phed->hed_chepHudElementsParams[1]->hep_rheRender = RHE_IF_HUD_IS_RENDERED;
  phe->Step();
  EXPECT_TRUE(phe->he_bIsVisible);
  // Below 0 the text says so, the bars stay empty; no maximum, empty phases.
  pw_ppup->SetArmor(-5);
  pw_ppup->en_slArmorMax = 0;
  phe->Step();
  EXPECT_STREQ(phe->hshe_strText.ConstData(), "-5");
  EXPECT_EQ(Bars(phe), (SBars{0, 0, 0, 0}));
}

TEST_F(SimpleHudGauges, TheTimerShowsTheWholeSecondsLeftRoundedUp) {
  CTimeSimpleHudElement *phe = Element<CTimeSimpleHudElement>("CTimeSimpleHudElement");
  ASSERT_NE(phe, nullptr);
  // The text is the whole part of the seconds left plus one: 0.5 s reads 1s, a full 30 s reads
  // 31s, and 0 s reads 1s. A duration of 0 still shows the timer; a negative one hides it.
  const struct {
    FLOAT fDuration, fPassed;
    const char *strText;
    BOOL bVisible;
  } aCases[] = {
    {30, 29.5f, "1s", TRUE}, {30, 0, "31s", TRUE}, {30, 30, "1s", TRUE}, {0, 0, "1s", TRUE}, {-1, 0, "1s", FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fDuration << " " << c.fPassed);
    gi_pwie->en_fTimerDuration = c.fDuration;
    gi_pwie->en_fTimerPassedTime = c.fPassed;
    phe->Step();
    EXPECT_STREQ(phe->hshe_strText.ConstData(), c.strText);
    EXPECT_EQ(phe->he_bIsVisible, c.bVisible);
    if (c.bVisible) {
      // The bar runs down from the full duration, all in its first phase: 30 - 29.5 leaves 0.5 of
      // 30.
      EXPECT_EQ(phe->hshe_fBarValue1, c.fDuration - c.fPassed);
      EXPECT_EQ(phe->hshe_fBarValue1Max, c.fDuration);
    }
  }
}

TEST_F(SimpleHudGauges, PointsAndLivesShowByTheKindOfGame) {
  CPointsSimpleHudElement *phePoints = Element<CPointsSimpleHudElement>("CPointsSimpleHudElement");
  CLivesSimpleHudElement *pheLives = Element<CLivesSimpleHudElement>("CLivesSimpleHudElement");
  ASSERT_TRUE(phePoints != nullptr && pheLives != nullptr);
  CGameStats &gs = gi_pgie->en_gsGameStats;
  gs.gs_lsCurrent.ls_slScore.Set(1234567);
  gs.gs_iRespawnCredits.Set(3);
  SetGameType(GT_SINGLEPLAYER);
  phePoints->Step();
  pheLives->Step();
  EXPECT_TRUE(phePoints->he_bIsVisible);
  // Compared through the same grouping function, so the test does not depend on the separator.
  EXPECT_EQ(phePoints->hshe_strText, strFromIntGrouped(1234567));
  EXPECT_FALSE(pheLives->he_bIsVisible);
  SetGameType(GT_COOPERATIVE);
  pheLives->Step();
  EXPECT_TRUE(pheLives->he_bIsVisible);
  EXPECT_STREQ(pheLives->hshe_strText.ConstData(), "3");
  // A negative number of credits hides the gauge, whereas 0 below is still worth showing.
  gs.gs_iRespawnCredits.Set(-1);
  pheLives->Step();
  EXPECT_FALSE(pheLives->he_bIsVisible);
  gs.gs_iRespawnCredits.Set(0);
  pheLives->Step();
  EXPECT_TRUE(pheLives->he_bIsVisible);
  // Neither in a death match, nor while the statistics are frozen; the
  // texts stay.
  SetGameType(GT_DEATHMATCH);
  phePoints->Step();
  pheLives->Step();
  EXPECT_FALSE(phePoints->he_bIsVisible);
  EXPECT_FALSE(pheLives->he_bIsVisible);
  // The 0 of the last visible step: a hidden gauge leaves its text alone.
  EXPECT_STREQ(pheLives->hshe_strText.ConstData(), "0");
  SetGameType(GT_COOPERATIVE);
  gs.gs_bFrozenStatistic.Set(1);
  phePoints->Step();
  EXPECT_FALSE(phePoints->he_bIsVisible);
  EXPECT_EQ(phePoints->hshe_strText, strFromIntGrouped(1234567));
}

TEST_F(SimpleHudGauges, TheCurrentWeaponsAmmunitionBlinksWhenLowAndAWeaponWithoutNoneHides) {
  CCurrentAmmoHudElement *phe = Element<CCurrentAmmoHudElement>("CCurrentAmmoHudElement");
  ASSERT_NE(phe, nullptr);
  SetGameType(GT_COOPERATIVE);
  // Infinite ammunition is switched off so that the count set below is the one that matters.
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_bInfiniteAmmo = FALSE;
  const INDEX iMax = GetMaxAmmo(AI_SHELLS);
  // With a maximum of 0 all the cases would shrink to the same count of 0.
  ASSERT_GT(iMax, 0);
  CNotingWeapon *penShotgun = PutNotingWeapon(PH_RIGHT_HAND, WI_SINGLE_SHOTGUN);
  const struct {
    FLOAT fRatio;
    IconBlinkingMode ibm;
  } aCases[] = {{0.5f, IBM_NONE}, {0.26f, IBM_NONE}, {0.2f, IBM_SLOW}, {0.1f, IBM_FAST}, {0.0f, IBM_FAST}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fRatio);
    // Cut down to whole shells, so the real ratio can lie slightly below the one in the table;
    // 0.26 and 0.2 stand on either side of the slow threshold.
    const INDEX ct = (INDEX)(c.fRatio * iMax);
    SetAmmo(AI_SHELLS, ct);
    phe->Step();
    EXPECT_EQ(phe->hshe_strText, CString::PrintF("%1", ct));
    EXPECT_EQ(phe->hshe_ibmIconBlinkingMode, c.ibm);
    EXPECT_TRUE(phe->he_bIsVisible);
  }
  // The knife takes no ammunition: empty and hidden, as after a reset.
  penShotgun->en_wiWeaponIndex = WI_KNIFE;
  phe->Step();
  EXPECT_TRUE(phe->hshe_strText.IsEmpty());
  // Marked as reset, so the next weapon's count appears without shaking the icon.
  EXPECT_TRUE(phe->hshe_bResetInCurrentFrame);
  EXPECT_FALSE(phe->he_bIsVisible);
  EXPECT_EQ(phe->GetIconTexture(), nullptr);
  // Types outside the icon table have no icon.
  for (INDEX i : {-1, 9, 1000}) EXPECT_EQ(hudGetAmmoIcon(i), nullptr) << i;
}

TEST_F(SimpleHudGauges, TheFlashlightShowsWhileOnWithTheIconOfItsMode) {
  CFlashlightHudElement *phe = Element<CFlashlightHudElement>("CFlashlightHudElement");
  ASSERT_NE(phe, nullptr);
  // The icon is checked for the hidden states too: anything but the black light gives the plain
  // icon.
  const struct {
    FlashLightState fls;
    BOOL bVisible;
    CTexture *ptxIcon;
  } aCases[] = {
    {FLS_UNAVAILABLE, FALSE, shg_ptxIcon.Get()}, {FLS_OFF, FALSE, shg_ptxIcon.Get()},
    {FLS_PLAINLIGHT, TRUE, shg_ptxIcon.Get()},   {FLS_BLACKLIGHT, TRUE, shg_ptxBlackLight.Get()},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fls);
    pw_ppup->en_flsFlashlight = c.fls;
    phe->Step();
    EXPECT_EQ(phe->he_bIsVisible, c.bVisible);
    EXPECT_EQ(phe->GetIconTexture(), c.ptxIcon);
    EXPECT_TRUE(phe->hshe_strText.IsEmpty());
  }
  // Without its owner there is nothing to show.
  shg_phud->hud_henOwner = nullptr;
  phe->Step();
  EXPECT_FALSE(phe->he_bIsVisible);
  EXPECT_EQ(phe->GetIconTexture(), nullptr);
}

TEST_F(SimpleHudGauges, APowerUpShowsItsSecondsLeftOnlyWhileActive) {
  CPowerUpHudElement *phe = Element<CPowerUpHudElement>("CInvulnerabilityHudElement");
  ASSERT_NE(phe, nullptr);
  // The duration comes from the global parameters that SetUp installed.
  shg_ggp.ggp_pudPowerUpDurations.pud_fInvulnerability = 20.0f;
  // A reference into the player's inventory, so each assignment below changes what the element
  // reads.
  Time &tmStart = pw_ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_INVULNERABILITY];
  // Started 2.5 s ago: 17.5 s left.
  tmStart = Time{(SQUAD)(97.5 * (DOUBLE)TIM_ONESECOND)};
  phe->Step();
  EXPECT_TRUE(phe->he_bIsVisible);
  // 20 - 2.5 leaves 17.5, which the text rounds up to 18 while the bar keeps the fraction.
  EXPECT_STREQ(phe->hshe_strText.ConstData(), "18");
  EXPECT_FLOAT_EQ(phe->hshe_fBarValue1, 17.5f);
  EXPECT_FLOAT_EQ(phe->hshe_fBarValue1Max, 20.0f);
  // A start in the future is no power-up; nor is one that ran out.
  tmStart = Time{101 * TIM_ONESECOND};
  // The clock stands at 100 s, so this start is one second ahead.
  phe->Step();
  EXPECT_FALSE(phe->he_bIsVisible);
  tmStart = Time{70 * TIM_ONESECOND};
  // Started 30 s ago, longer than the 20 s it lasts.
  phe->Step();
  EXPECT_FALSE(phe->he_bIsVisible);
  // The other power-up's element ignores it.
  tmStart = Time{99 * TIM_ONESECOND};
  // Invulnerability has 19 s left again, but the speed element reads its own slot, which was not
  // touched.
  CPowerUpHudElement *pheSpeed = Element<CPowerUpHudElement>("CBrovikSpeedHudElement");
  ASSERT_NE(pheSpeed, nullptr);
  pheSpeed->Step();
  EXPECT_FALSE(pheSpeed->he_bIsVisible);
}
