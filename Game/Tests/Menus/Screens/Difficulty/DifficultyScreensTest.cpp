// The difficulty screen and the custom difficulty screen over a running
// game: the variables they set, the buttons' captions and tooltips with the
// multipliers, the Frantic button's unlock, the profile's mark, the custom
// rows by game type, the "stays" rows following the options that decide
// them, the live multiplier, the reset to defaults, and the starts.
#include "Game/Tests/Menus/Screens/ResetToDefaultsAnswer.h"
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Difficulty/ChooseDifficulty.h"
#include "Game/Menus/Screens/Difficulty/CustomDifficulty.h"
#include "Game/Menus/Screens/Difficulty/DifficultyButtons.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>
#include <string>
#include <vector>

using namespace frt;

namespace {

// The level whose record in the profile decides whether Frantic is open.
// FranticIsGrayedUntilEarnedOrUnlockedByTheCheat stores its statistics under this path, and the
// button's state follows only from a record kept there.
#define DST_FRANTIC_UNLOCK_LEVEL "Content/BrovikVimo/Levels/00_Sunlands/0_15_TheHighSpire.wld"

// Gives each test its own profile, main console and default difficulty options, and puts back what
// was there before. SetUp saves first and changes afterwards; TearDown undoes it. The raw pointers
// hold what was set before and are not owned, while the two unique_ptr members own the test's
// replacements.
class DifficultyScreens : public FrameFixture {
protected:
  // Holds the values the option variables had before the test, between the two SyncSettings calls.
  // Tests must not use it as scratch space, or TearDown would write their values back.
  CProjectParams ds_ppKept;
  BOOL ds_bUnlockWas = FALSE;
  CPlayerProfile *ds_pppBefore = nullptr;
  std::unique_ptr<CPlayerProfile> ds_ppp;
  CScriptInterface *ds_psiMainWas = nullptr;
  std::unique_ptr<CTestLuaInterface> ds_ptli;

  void SetUp(void) override {
    FrameFixture::SetUp();
    // A profile's options hold its bindings.
    mdDeclareModuleBlocks("Input");
    sltDeclareScriptLua();
    cvarTakeDefaultCopies();
    // The button test expects one bad call to raise the report count by exactly one, so the guard
    // sites are rearmed whatever earlier tests set off.
    dbgRearmCodeGuardSites();
    // Has to come before RestoreDefaults and before the test changes anything, since it is the
    // only copy TearDown can restore from.
    SyncSettings(CVAR_SYNC_TOSTRUCT);
    ds_bUnlockWas = cht_bUnlockFranticMode;
    ds_pppBefore = prjGetPlayerProfile();
    ds_ppp = std::make_unique<CPlayerProfile>();
    // Signed in as nobody: starts do not save it (no game-data jobs run here).
    ds_ppp->pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
    // Only the address is handed over; ds_ppp still owns the profile and has to outlive its time
    // as the current one.
    prjSetPlayerProfile(ds_ppp.get());
    // The rows write their variables through the main console.
    ds_psiMainWas = conGetMainConsole();
    ds_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(ds_ptli->tli_plsi.get());
    // Every test starts from Normal with no option altered, which is where the expected multiplier
    // of 30 comes from.
    RestoreDefaults();
    gam_gtGameType = GT_SINGLEPLAYER;
    // Nothing heavier than the menus starts.
    gam_strLevel = "Content/Tests/Difficulty/Chosen.wld";
  }
  void TearDown(void) override {
    // The base class is torn down while the test's profile and console are still set. After that
    // each global pointer is put back before the object it pointed to is destroyed; resetting
    // ds_ptli or ds_ppp first would leave the global pointing at a dead object.
    FrameFixture::TearDown();
    conSetMainConsole(ds_psiMainWas);
    ds_ptli.reset();
    prjSetPlayerProfile(ds_pppBefore);
    ds_ppp.reset();
    cht_bUnlockFranticMode = ds_bUnlockWas;
    SyncSettings(CVAR_SYNC_FROMSTRUCT);
  }
  // Saves or restores depending on the direction, so both ways cover the same two groups of
  // variables. The difficulty options need their own call because they sit in a nested struct and
  // carry a different hint.
  void SyncSettings(INDEX iDirection) {
    cvarSyncHintedCvars(mdTypeOf<CProjectParams>(), &ds_ppKept, CVAR_HINT_GAMEOPTION, iDirection);
    cvarSyncHintedCvars(mdTypeOf<CDifficultyOptions>(), &ds_ppKept.sgp_doDifficulty, CVAR_HINT_DIFFICULTYOPTION,
                        iDirection);
  }
  // The difficulty variables at their declared defaults.
  static void RestoreDefaults(void) {
    CDifficultyOptions dop;
    // The defaults travel through a temporary struct: declared defaults into dop, then dop into
    // the variables. ds_ppKept is not involved, so the saved values survive.
    cvarSyncHintedCvars(mdTypeOf<CDifficultyOptions>(), &dop, CVAR_HINT_DIFFICULTYOPTION, CVAR_SYNC_DEFAULTTOSTRUCT);
    cvarSyncHintedCvars(mdTypeOf<CDifficultyOptions>(), &dop, CVAR_HINT_DIFFICULTYOPTION, CVAR_SYNC_FROMSTRUCT);
  }
  // Returns null both when no screen opens and when the opened one is not a T, so callers assert
  // on the result before using it.
  template<class T> T *Open(const char *strClass) {
    T *pms = dynamic_cast<T *>(menPushScreen(strClass, nullptr));
    if (pms != nullptr) {
      // The test gives the size itself and lays the screen out at once, so widgets can be examined
      // straight after Open without running a frame.
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
    }
    return pms;
  }
  // Null means either that no widget under the root has the identifier or that the one found is
  // not a T.
  template<class T = CWidget> static T *Find(CMenuScreen *pms, const char *strIdentifier) {
    return dynamic_cast<T *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT(strIdentifier)));
  }
  // A widget without an info object counts as having an empty tooltip, which lets the row test
  // check separators and real rows with one expression.
  static std::string Tooltip(const CWidget *pwid) {
    return pwid->wid_pwiInfo != nullptr ? pwid->wid_pwiInfo->GetToolTipText().ConstData() : "";
  }
};

// The order is that of the difficulties: index i belongs to GD_CASUAL + i. The caption table and
// the click test both index by it, so a name moved here breaks them.
const char *const _astrButtons[] = {"CasualDifficulty", "EasyDifficulty",   "NormalDifficulty",
                                    "HardDifficulty",   "BrovikDifficulty", "FranticDifficulty"};

TEST_F(DifficultyScreens, TheChoiceIsSinglePlayerWithSixPlainButtonsTellingTheirMultipliers) {
  // Both variables start at values the screen must change, so the expectations after Open show
  // that opening it is what resets them.
  gam_bCustomizedDifficulty = TRUE;
  gam_esgaStartAs = START_SERVER;
  CMSChooseDifficulty *pms = Open<CMSChooseDifficulty>("CMSChooseDifficulty");
  ASSERT_NE(pms, nullptr);
  EXPECT_FALSE(gam_bCustomizedDifficulty);
  EXPECT_EQ(gam_esgaStartAs, START_SINGLEPLAYER);
  const struct {
    const char *c_strCaption, *c_strTooltip;
  } acase[] = {
    {"Casual", "For non-FPS players. Score will be multiplied by 10."},
    {"Easy", "For inexperienced FPS players. Score will be multiplied by 20."},
    {"Normal", "For experienced FPS players. Score will be multiplied by 30."},
    {"Hard", "For experienced Brovik Jorr players. Score will be multiplied by 40."},
    {"Brovik", "Are you brovik? Score will be multiplied by 50."},
    {"Frantic", "You are not brovik! Score will be multiplied by 60."},
  };
  CWidget *pwidFirst = Find(pms, _astrButtons[0]);
  ASSERT_NE(pwidFirst, nullptr);
  CWidget *plw = pwidFirst->GetParent();
  ASSERT_NE(dynamic_cast<CListWidget *>(plw), nullptr);
  // The list is reached through the first button's parent, so a count of six also shows that
  // nothing but the difficulty buttons is in it.
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), 6);
  for (INDEX i = 0; i < 6; i++) {
    auto *pbw = dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
    ASSERT_NE(pbw, nullptr);
    EXPECT_STREQ(pbw->wid_idIdentifier.GetName(), _astrButtons[i]);
    EXPECT_EQ(std::string(pbw->GetTitleText().ConstData()), acase[i].c_strCaption);
    EXPECT_EQ(Tooltip(pbw), acase[i].c_strTooltip);
  }
  // The variables' options count: infinite ammunition takes its 8 off every
  // button, and the difficulty variable is as it was.
  gam_bCustomizedDifficulty = TRUE;
  gam_bInfiniteAmmo = TRUE;
  // Differs from the difficulty of the button added next, so the later check would catch a
  // function that calculates the multiplier by switching the variable and leaves it switched.
  gam_gdDifficulty = GD_EASY;
  // Widgets live on the engine's heap, where handles find them.
  std::unique_ptr<CListWidget> plwOwn(new CListWidget);
  // A multiplier of 0 asks for the calculated one: Hard's 40 less 8 for infinite ammunition gives
  // 32, and the caption gets no number from the caller.
  CButtonWidget *pbwHard = menAddDifficultyButton(plwOwn.get(), GD_HARD, 0);
  ASSERT_NE(pbwHard, nullptr);
  EXPECT_EQ(Tooltip(pbwHard), "For experienced Brovik Jorr players. Score will be multiplied by 32.");
  EXPECT_EQ(gam_gdDifficulty, GD_EASY);
  // A multiplier given goes into the caption.
  CButtonWidget *pbwGiven = menAddDifficultyButton(plwOwn.get(), GD_BROVIK, 7);
  EXPECT_STREQ(pbwGiven->GetTitleText().ConstData(), "Brovik (x7)");
  EXPECT_EQ(Tooltip(pbwGiven), "Are you brovik? Score will be multiplied by 7.");
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // 7 is not a known difficulty. The call must add no button, return null and report once; the
  // count is compared with the one taken just before, as the counter runs on across calls.
  EXPECT_EQ(menAddDifficultyButton(plwOwn.get(), 7, 0), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
}

TEST_F(DifficultyScreens, FranticIsGrayedUntilEarnedOrUnlockedByTheCheat) {
  const struct {
    const char *c_strCase;
    BOOL c_bProfile;
    ULONG c_ulRecordFlags;  // 0: no record
    BOOL c_bCheat, c_bEnabled;
  } acase[] = {
    {"no record", TRUE, 0, FALSE, FALSE},
    {"record without the Brovik flag", TRUE, GDF_HARD | GDF_FRANTIC, FALSE, FALSE},
    {"finished on Brovik", TRUE, GDF_BROVIK, FALSE, TRUE},
    {"cheat", TRUE, 0, TRUE, TRUE},
    {"no profile", FALSE, 0, FALSE, FALSE},
    {"no profile, cheat", FALSE, 0, TRUE, TRUE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.c_strCase);
    // A fresh profile for each case keeps one case's record out of the next. It lives for one pass
    // only, so the cases without a profile come last and leave the current profile null when the
    // loop ends.
    CPlayerProfile pp;
    pp.pp_strName = "DifficultyTester";
    // Zero flags leave the profile without any record, which is a different case from a record
    // that lacks the Brovik flag. Even a record with the Hard and Frantic flags does not enable
    // the button.
    if (c.c_ulRecordFlags != 0) {
      CProfileLevelStats &pls = pp.pp_aplsLevelsStats.Push();
      pls.pls_strLevelPath = DST_FRANTIC_UNLOCK_LEVEL;
      pls.pls_ulDifficultyFlags = c.c_ulRecordFlags;
    }
    prjSetPlayerProfile(c.c_bProfile ? &pp : nullptr);
    cht_bUnlockFranticMode = c.c_bCheat;
    CMSChooseDifficulty *pms = Open<CMSChooseDifficulty>("CMSChooseDifficulty");
    ASSERT_NE(pms, nullptr);
    CWidget *pwidFrantic = Find(pms, "FranticDifficulty");
    ASSERT_NE(pwidFrantic, nullptr);
    EXPECT_EQ(pwidFrantic->IsEnabled(), c.c_bEnabled);
    // Brovik is the control: it stays enabled in each case, so the graying concerns Frantic alone.
    EXPECT_TRUE(Find(pms, "BrovikDifficulty")->IsEnabled());
    pms->Close(0);
  }
}

TEST_F(DifficultyScreens, TheProfilesDifficultyIsMarkedAndNormalWithoutOne) {
  const struct {
    BOOL c_bProfile;
    INDEX c_iDifficulty;
    const char *c_strMarked;
  } acase[] = {
    {TRUE, GD_CASUAL, "CasualDifficulty"}, {TRUE, GD_EASY, "EasyDifficulty"},
    {TRUE, GD_NORMAL, "NormalDifficulty"}, {TRUE, GD_HARD, "HardDifficulty"},
    {TRUE, GD_BROVIK, "BrovikDifficulty"}, {TRUE, GD_FRANTIC, "FranticDifficulty"},
    {TRUE, GD_NONE, "NormalDifficulty"},   {TRUE, 42, "NormalDifficulty"},
    {FALSE, GD_HARD, "NormalDifficulty"},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(std::to_string(c.c_iDifficulty) + (c.c_bProfile ? "" : " no profile"));
    ds_ppp->pp_gdDifficulty = c.c_iDifficulty;
    prjSetPlayerProfile(c.c_bProfile ? ds_ppp.get() : nullptr);
    // The fallback to Normal for GD_NONE, for 42 and for a missing profile has to be silent. This
    // differs from menAddDifficultyButton, which reports an unknown difficulty.
    const INDEX ctGuards = dbgGetCodeGuardReportCount();
    CMSChooseDifficulty *pms = Open<CMSChooseDifficulty>("CMSChooseDifficulty");
    ASSERT_NE(pms, nullptr);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
    CWidget *pwidMarked = pms->GetMarkedWidget(IDENT("WidgetGroup.Default"));
    ASSERT_NE(pwidMarked, nullptr);
    EXPECT_STREQ(pwidMarked->wid_idIdentifier.GetName(), c.c_strMarked);
    // Both widget groups must lead to the same button, not merely to buttons of the same name.
    EXPECT_EQ(pms->GetMarkedWidget(IDENT("WidgetGroup.LastPlayed")), pwidMarked);
    pms->Close(0);
  }
}

TEST_F(DifficultyScreens, AClickStartsWithItsDifficultyAndCustomOpensTheCustomScreen) {
  for (INDEX i = 0; i < 6; i++) {
    SCOPED_TRACE(_astrButtons[i]);
    // Set before the screen opens, because the last pass clicks Frantic, which would otherwise be
    // grayed for this profile without records.
    cht_bUnlockFranticMode = TRUE;
    CMSChooseDifficulty *pms = Open<CMSChooseDifficulty>("CMSChooseDifficulty");
    ASSERT_NE(pms, nullptr);
    // Started as the menus, which is all the test needs to see.
    gam_esgaStartAs = START_MAINMENU;
    // Must follow Open, which clears this flag and sets the start kind itself. Being TRUE here, it
    // shows that the click clears it too.
    gam_bCustomizedDifficulty = TRUE;
    if_ppi->pi_jsqStates.Clear();
    Find<CButtonWidget>(pms, _astrButtons[i])->Act();
    EXPECT_EQ(gam_gdDifficulty, GD_CASUAL + i);
    EXPECT_FALSE(gam_bCustomizedDifficulty);
    // One click has to reach three places: the variable, the profile, which decides the mark next
    // time, and the parameters the game is started with.
    EXPECT_EQ(ds_ppp->pp_gdDifficulty, GD_CASUAL + i);
    EXPECT_EQ(if_ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty, GD_CASUAL + i);
    // An assertion rather than an expectation, since back() on an empty vector is undefined.
    ASSERT_FALSE(QueuedStates().empty());
    EXPECT_EQ(QueuedStates().back(), "menu  0.500000");
    menCloseAllScreens();
  }
  // Another identifier leaves the difficulty alone but no longer customised.
  gam_gdDifficulty = GD_HARD;
  gam_bCustomizedDifficulty = TRUE;
  CButtonWidget bw;
  // The near misses differ from a button's identifier in the case of one letter or lack the name
  // in front, so only a full, case-sensitive match may set a difficulty.
  for (const char *strOther : {"normalDifficulty", "Difficulty", ""}) {
    bw.wid_idIdentifier = IDENT(strOther);
    menApplyDifficultyButton(&bw);
    EXPECT_EQ(gam_gdDifficulty, GD_HARD) << strOther;
    EXPECT_FALSE(gam_bCustomizedDifficulty);
  }

  CMSChooseDifficulty *pms = Open<CMSChooseDifficulty>("CMSChooseDifficulty");
  ASSERT_NE(pms, nullptr);
  auto *pbwCustom = Find<CButtonWidget>(pms, "Aux1");
  ASSERT_NE(pbwCustom, nullptr);
  // The custom screen is pushed over this one, so it is the active screen that has to be of the
  // other class.
  pbwCustom->Act();
  EXPECT_NE(dynamic_cast<CMSCustomDifficulty *>(menGetActiveScreen()), nullptr);
}

TEST_F(DifficultyScreens, TheCustomRowsAreTheCooperativeOnesOnlyWhenHostingCooperative) {
  const struct {
    EGameType c_gt;
    std::vector<std::string> c_astrRows;
  } acase[] = {
    {GT_SINGLEPLAYER,
     {"BaseDifficulty Base Difficulty: gam_gdDifficulty", "InfiniteAmmo Infinite Ammo: gam_bInfiniteAmmo",
      " Allow Health Items: gam_bAllowHealthItems", "AllowArmorItems Allow Armor Items: gam_bAllowArmorItems",
      " Extra Enemy Strength: gam_iExtraEnemyStrength", " (separator)", "Start Start"}},
    {GT_COOPERATIVE,
     {"BaseDifficulty Base Difficulty: gam_gdDifficulty",
      " Extra Multiplayer Enemies: gam_bExtraMPEnemies", " Weapons Stay: gam_bWeaponsStay",
      "InfiniteAmmo Infinite Ammo: gam_bInfiniteAmmo", "AmmoStays Ammo Stays: gam_bAmmoStays",
      " Allow Health Items: gam_bAllowHealthItems", "HealthStays Health Stays: gam_bHealthStays",
      "AllowArmorItems Allow Armor Items: gam_bAllowArmorItems", "ArmorStays Armor Stays: gam_bArmorStays",
      " Respawn Credits: gam_iRespawnCredits", " Friendly Fire: gam_bFriendlyFire",
      " Extra Enemy Strength: gam_iExtraEnemyStrength",
      " Extra Enemy Strength per Player: gam_iExtraEnemyStrengthPerPlayer",
      " Respawn In Place: gam_bRespawnInPlace", " Invulnerable After Spawning: gam_bInvulnerableAfterSpawning"}},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE((INDEX)c.c_gt);
    gam_gtGameType = c.c_gt;
    CMSCustomDifficulty *pms = Open<CMSCustomDifficulty>("CMSCustomDifficulty");
    ASSERT_NE(pms, nullptr);
    ASSERT_NE(pms->ms_plwList, nullptr);
    std::vector<std::string> astrRows;
    for (INDEX i = 0; i < pms->ms_plwList->wid_cwidWidgets.Count(); i++) {
      CWidget *pwid = pms->ms_plwList->wid_cwidWidgets[i];
      // A row is written as identifier, caption and linked variable, parted by spaces. "AmmoStays
      // Ammo Stays: gam_bAmmoStays" has all three; a row in the table that begins with a space has
      // no identifier, and the colon belongs to the caption.
      std::string strRow = std::string(pwid->wid_idIdentifier.GetName()) + " ";
      // The type decides where the caption is read from. A disabled widget of none of these types
      // counts as the separator; an enabled one adds no caption and so fails the comparison below.
      if (auto *pcw = dynamic_cast<CCheckboxWidget *>(pwid)) strRow += pcw->wid_mtxtWidgetText.GetDisplayText().ConstData();
      else if (auto *pmw = dynamic_cast<CMultichoiceWidget *>(pwid)) strRow += pmw->wid_mtxtWidgetText.GetDisplayText().ConstData();
      else if (auto *plw = dynamic_cast<CLabelWidget *>(pwid)) strRow += plw->GetTitleText().ConstData();
      else if (!pwid->IsEnabled()) strRow += "(separator)";
      if (pwid->wid_pwclCvarLink != nullptr) strRow += std::string(" ") + pwid->wid_pwclCvarLink->wcl_strCvarName.ConstData();
      // Each enabled row must explain itself with a tooltip; disabled ones, such as the separator,
      // may go without.
      EXPECT_FALSE(Tooltip(pwid).empty() && pwid->IsEnabled()) << strRow;
      astrRows.push_back(strRow);
    }
    EXPECT_EQ(astrRows, c.c_astrRows);
    // The Start label has the focus when it is there, and nothing is marked.
    CWidget *pwidStart = Find(pms, "Start");
    // When hosting cooperative there is no Start row, so pwidStart is null and the same line then
    // requires that no widget has the focus.
    EXPECT_EQ(pms->GetFocusedWidget(), pwidStart);
    EXPECT_EQ(pms->GetMarkedWidget(IDENT("WidgetGroup.Default")), nullptr);
    // The choices of the difficulty and of the respawns, shown by name.
    auto *pmwDifficulty = Find<CMultichoiceWidget>(pms, "BaseDifficulty");
    ASSERT_NE(pmwDifficulty, nullptr);
    EXPECT_STREQ(pmwDifficulty->GetValueText().ConstData(), "Normal");
    EXPECT_EQ(pmwDifficulty->GetChoiceCount(), 6);
    pms->Close(0);
  }
}

TEST_F(DifficultyScreens, InfiniteAmmoGraysAndUnchecksAmmoStaysAndTheLabelFollows) {
  gam_gtGameType = GT_COOPERATIVE;
  CMSCustomDifficulty *pms = Open<CMSCustomDifficulty>("CMSCustomDifficulty");
  ASSERT_NE(pms, nullptr);
  EXPECT_TRUE(gam_bCustomizedDifficulty);
  ASSERT_NE(pms->ms_plwScoreMultiplier, nullptr);
  EXPECT_STREQ(pms->ms_plwScoreMultiplier->wid_mtxtText.GetDisplayText().ConstData(),
               "Score will be multiplied by 30.");
  auto *pcwAmmoStays = Find<CCheckboxWidget>(pms, "AmmoStays");
  ASSERT_NE(pcwAmmoStays, nullptr);
  EXPECT_TRUE(pcwAmmoStays->wid_bChecked);
  EXPECT_TRUE(pcwAmmoStays->IsEnabled());

  auto *pcwInfinite = Find<CCheckboxWidget>(pms, "InfiniteAmmo");
  ASSERT_NE(pcwInfinite, nullptr);
  pcwInfinite->Toggle();
  EXPECT_TRUE(gam_bInfiniteAmmo);
  // Toggling writes the variable at once, but the dependent rows and the label are brought up to
  // date by the layout, so it has to run before they are checked.
  pms->LayoutRoot();
  EXPECT_FALSE(pcwAmmoStays->IsEnabled());
  EXPECT_FALSE(pcwAmmoStays->wid_bChecked);
  // Graying the row also clears its variable, not just the check mark on the screen.
  EXPECT_FALSE(gam_bAmmoStays);
  // 30 less 8 for infinite ammunition is 22. Ammunition that no longer stays adds nothing while it
  // is infinite; its 3 points show up only after the second toggle below.
  EXPECT_STREQ(pms->ms_plwScoreMultiplier->wid_mtxtText.GetDisplayText().ConstData(),
               "Score will be multiplied by 22.");

  // No health items: their row too; a row enabled again stays unchecked.
  gam_bAllowHealthItems = FALSE;
  pcwInfinite->Toggle();
  pms->LayoutRoot();
  EXPECT_TRUE(pcwAmmoStays->IsEnabled());
  EXPECT_FALSE(pcwAmmoStays->wid_bChecked);
  EXPECT_FALSE(Find(pms, "HealthStays")->IsEnabled());
  // Health that no longer stays adds no points of its own while health items are off, as the sum
  // of 38 below leaves no room for them.
  EXPECT_FALSE(gam_bHealthStays);
  EXPECT_TRUE(Find(pms, "ArmorStays")->IsEnabled());
  // 30 + 3 for the ammunition that no longer stays + 5 for no health items.
  EXPECT_STREQ(pms->ms_plwScoreMultiplier->wid_mtxtText.GetDisplayText().ConstData(),
               "Score will be multiplied by 38.");
}

TEST_F(DifficultyScreens, DefaultAndYesPutTheOptionsBackAndStartStartsCustomised) {
  gam_gtGameType = GT_COOPERATIVE;
  CMSCustomDifficulty *pms = Open<CMSCustomDifficulty>("CMSCustomDifficulty");
  ASSERT_NE(pms, nullptr);
  Find<CMultichoiceWidget>(pms, "BaseDifficulty")->StepChoice(+1);
  EXPECT_EQ(gam_gdDifficulty, GD_HARD);
  // These three are set past their rows, straight in the variables. The label still has to follow,
  // as it is worked out from the variables at the next layout.
  gam_iRespawnCredits = 0;
  gam_bFriendlyFire = TRUE;
  gam_iExtraEnemyStrength = 150;
  pms->LayoutRoot();
  // Hard stands at 40 in the buttons' tooltips, which leaves 15 for the other three changes
  // together.
  EXPECT_STREQ(pms->ms_plwScoreMultiplier->wid_mtxtText.GetDisplayText().ConstData(),
               "Score will be multiplied by 55.");

  // Default is F1 on a pad (with the pad's picture), F2 with keys or mouse.
  auto *pabh = dynamic_cast<CAuxButtonHolder *>(Find(pms, "Aux1")->GetParent());
  ASSERT_NE(pabh, nullptr);
  const struct {
    const char *c_strMode;
    MenuCommand c_mc;
    const char *c_strShortcut;
    BOOL c_bPicture;
  } acaseModes[] = {{MEN_INPUT_MODE_GAMEPAD, MC_F1, "", TRUE},
                    {MEN_INPUT_MODE_KEYBOARD, MC_F2, "RORUKbdMInput.F2=F2", FALSE},
                    {MEN_INPUT_MODE_MOUSE, MC_F2, "RORUKbdMInput.F2=F2", FALSE}};
  for (const auto &c : acaseModes) {
    // Index 1 in the holder is the button found as Aux1. Its data is kept per input mode, so each
    // mode is looked up by its identifier and may be missing.
    const CAuxButtonModeData *pabmd = pabh->wid_aabAuxButton[1].FindMode(IDENT(c.c_strMode));
    ASSERT_NE(pabmd, nullptr) << c.c_strMode;
    EXPECT_EQ(pabmd->abmd_mcTrigger, c.c_mc) << c.c_strMode;
    // The label is compared as the stored translation string, with key and default text, not as
    // the word shown.
    EXPECT_STREQ(pabmd->abmd_strLabel.ConstData(), "RORUMenu.Default=Default") << c.c_strMode;
    EXPECT_STREQ(pabmd->abmd_strShortcut.ConstData(), c.c_strShortcut) << c.c_strMode;
    EXPECT_EQ(pabmd->abmd_pimImage.Get(),
              c.c_bPicture ? menGetResourceSet().GetImageMatrix(MTS_PAD_BUTTON_X_FRAME) : nullptr)
      << c.c_strMode;
  }
  // Each option changed above must return to the value RestoreDefaults gave it, including the
  // respawn credits, whose default is -1 and not the 0 set here.
  menTestResetToDefaultsWithYes(pms);
  EXPECT_EQ(gam_gdDifficulty, GD_NORMAL);
  EXPECT_EQ(gam_iRespawnCredits, -1);
  EXPECT_FALSE(gam_bFriendlyFire);
  EXPECT_EQ(gam_iExtraEnemyStrength, 0);
  pms->LayoutRoot();
  EXPECT_STREQ(pms->ms_plwScoreMultiplier->wid_mtxtText.GetDisplayText().ConstData(),
               "Score will be multiplied by 30.");

  // The Start row starts with the options customised (single player only).
  menCloseAllScreens();
  gam_gtGameType = GT_SINGLEPLAYER;
  pms = Open<CMSCustomDifficulty>("CMSCustomDifficulty");
  ASSERT_NE(pms, nullptr);
  gam_esgaStartAs = START_MAINMENU;
  // A value other than the default, so finding 25 in the start parameters shows that the custom
  // options were carried over.
  gam_iExtraEnemyStrength = 25;
  if_ppi->pi_jsqStates.Clear();
  CWidget *pwidStart = Find(pms, "Start");
  ASSERT_NE(pwidStart, nullptr);
  EXPECT_TRUE(pwidStart->OnCommandPressed(MC_OK, 0));
  EXPECT_TRUE(if_ppi->pi_pppParams->sgp_doDifficulty.do_bCustomizedDifficulty);
  EXPECT_EQ(if_ppi->pi_pppParams->sgp_doDifficulty.do_iExtraEnemyStrength, 25);
  // The whole queue is compared, so the start must add exactly one state; that works only because
  // the queue was cleared before the command.
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"});
}

TEST_F(DifficultyScreens, ASessionsDifficultyIsShownTranslatedWhenItIsAKnownName) {
  CFileTestRoot ftr;
  // The table translates Hard alone. Normal is a known name too but has no entry, so it is shown
  // as it is.
  ftr.Write("Locales/DifficultySessionTest.tbl", "1\nPlayerProfile.Difficulty.Hard=Schwer\n");
  strLoadTranslationTable("Locales/DifficultySessionTest.tbl");
  const struct {
    const char *c_strValue, *c_strShown;
  } acase[] = {
    {"Hard", "Schwer"}, {"Normal", "Normal"}, {"", ""},
    // What a session sends is a value, never a translation string.
    {"Hard=Easy", "Hard=Easy"}, {"RORUPlayerProfile.Difficulty.Hard=x", "RORUPlayerProfile.Difficulty.Hard=x"},
  };
  for (const auto &c : acase) {
    CStringMap sm;
    // The empty case leaves the key out of the map, so it tests a session that sends no difficulty
    // at all.
    if (c.c_strValue[0] != 0) sm.SetValue("Difficulty", c.c_strValue);
    // Only a value that is exactly a known name is looked up: "Hard" becomes "Schwer", while
    // "Hard=Easy" comes back unchanged. Expectations rather than assertions let the loop run on to
    // the unloading below.
    EXPECT_STREQ(menGetSessionDifficultyText(sm).ConstData(), c.c_strShown) << c.c_strValue;
  }
  // Without this, later tests would see "Schwer" for Hard. It runs while the test root that holds
  // the file still exists.
  strUnloadTranslationTable("Locales/DifficultySessionTest.tbl");
}

}  // namespace
