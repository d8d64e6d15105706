// The options hubs and the game options over a running game: the rows each
// hub shows and the screens they open, the Controller row following the
// game pads, the game options' rows linked to the profile's variables, the
// subtitles row following the voice, the crosshair pictures, the reset to
// the declared defaults, and the profile saved on closing only after a
// change.
#include "Game/Tests/Menus/Screens/ResetToDefaultsAnswer.h"
#include "Game/Tests/Menus/Screens/Options/OptionScreensFixture.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Options/OptionScreens.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Profile/ProfileSignIn.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace frt;

namespace {

// The name the player command and the menus open the options by.
#define MEN_OPTIONS_CLASS_NAME "CMSOptions"

// A platform that carries voice chat.
class COmtVoicePlatform : public CGameEnvInterface {
public:
  // Voice is the one flag reported, so the rows that differ between the two platforms differ
  // because of it.
  ULONG GetFlags(void) override { return GEF_VOICE; }
};

// A game pad whose connection the test switches.
class COmtGamepad : public fid::CNamedFakeDevice {
public:
  // Kept apart from registration, so that a test can have a pad that is registered and yet not
  // connected.
  BOOL omg_bConnected = FALSE;
  COmtGamepad(const char *strName, CInputDevice &idNames) : CNamedFakeDevice(strName, idNames, fid::IsPadDigital) {}
  BOOL IsConnected(void) override { return omg_bConnected; }
};

// The helpers read a hub through its widget tree instead of through members of the screen, so the
// same checks serve CMSOptions, CMSSettings and the game options.
class OptionsMenu : public OptionScreensFixture {
protected:
  void TearDown(void) override {
    OptionScreensFixture::TearDown();
    // An ASSERT that leaves the voice loop early skips the test's own reset, so the platform is
    // taken back here as well.
    genvSetCurrent(nullptr);
  }
  // Gives the stored text, key and wording together, as in "RORUMenu.GameOptionsTooltip=Adjust
  // game options." A widget without info gives an empty string, the same as an empty tooltip.
  static std::string Tooltip(const CWidget *pwid) {
    return pwid->wid_pwiInfo != nullptr ? pwid->wid_pwiInfo->wi_mtxtToolTip.GetStoredText().ConstData() : "";
  }
  // The rows of the screen's list: what each opens, or its identifier.
  static CListWidget *List(CMenuScreen *pms) {
    // Looks only at the direct children of "MainPanel" and takes the first list among them. A
    // missing panel and a panel without a list both give null.
    CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
    if (pwidPanel == nullptr) return nullptr;
    for (INDEX i = 0; i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
    }
    return nullptr;
  }
  // The names come in list order, so comparing the vectors checks the order as well as the set of
  // rows. A screen without a list gives an empty vector, like a list without rows.
  static std::vector<std::string> Rows(CMenuScreen *pms) {
    std::vector<std::string> astr;
    CListWidget *plw = List(pms);
    if (plw == nullptr) return astr;
    for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
      const CWidget *pwid = plw->wid_cwidWidgets[i];
      const CLinkWidget *plkw = dynamic_cast<const CLinkWidget *>(pwid);
      astr.push_back(plkw != nullptr ? plkw->wid_idScreenMenu.GetName() : pwid->wid_idIdentifier.GetName());
    }
    return astr;
  }
};

TEST_F(OptionsMenu, EachHubShowsItsRowsAndVoiceOnlyWhereThePlatformCarriesIt) {
  const std::vector<std::string> astrOptions = {"CMSKeyboardAndMouse", "CMSGamepad",          "CMSGameOptions2",
                                                "CMSGraphicsOptions",  "CMSSoundOptions",     "CMSMultiplayerOptions",
                                                "CMSPerformance",      "CMSHelp",             "AdvancedOptions"};
  const std::vector<std::string> astrSettings = {"CMSGameOptions2", "CMSGraphicsOptions", "CMSSoundOptions"};
  COmtVoicePlatform vp;
  for (const BOOL bVoice : {FALSE, TRUE}) {
    SCOPED_TRACE(bVoice ? "voice" : "no voice");
    genvSetCurrent(bVoice ? &vp : nullptr);
    // Fresh copies for each pass, so that the voice row inserted below does not change the base
    // lists.
    std::vector<std::string> astrOptionsNow = astrOptions, astrSettingsNow = astrSettings;
    if (bVoice) {
      // Position 5 lies between "CMSSoundOptions" at 4 and "CMSMultiplayerOptions", which moves on
      // to 6. In the settings hub the voice row simply comes last.
      astrOptionsNow.insert(astrOptionsNow.begin() + 5, "CMSVoiceOptions");
      astrSettingsNow.push_back("CMSVoiceOptions");
    }
    CMSOptions *pmsOptions = Open<CMSOptions>("CMSOptions");
    ASSERT_NE(pmsOptions, nullptr);
    EXPECT_EQ(Rows(pmsOptions), astrOptionsNow);
    EXPECT_EQ(pmsOptions->ms_strMenuName, "RORUMenu.Options=Options");
    CMSSettings *pmsSettings = Open<CMSSettings>("CMSSettings");
    ASSERT_NE(pmsSettings, nullptr);
    EXPECT_EQ(Rows(pmsSettings), astrSettingsNow);
    // The rows' list lies on the screen.
    for (CMenuScreen *pms : {(CMenuScreen *)pmsOptions, (CMenuScreen *)pmsSettings}) {
      // The strict x0 < x1 and y0 < y1 also refuse a list laid out with no size, which would
      // otherwise pass as lying on the screen.
      const Box2l box = widGetPixelRect(List(pms));
      EXPECT_TRUE(box.x0 >= 0 && box.x0 < box.x1 && box.x1 <= 640) << box.x0 << " " << box.x1;
      EXPECT_TRUE(box.y0 >= 0 && box.y0 < box.y1 && box.y1 <= 480) << box.y0 << " " << box.y1;
    }
    // Both hubs go before the platform changes, so the next pass looks at rows built for the new
    // platform.
    menCloseAllScreens();
  }
  // A row opens its screen when the program has it, and cannot be used
  // when it has not.
  genvSetCurrent(nullptr);
  CMSOptions *pms = Open<CMSOptions>("CMSOptions");
  ASSERT_NE(pms, nullptr);
  CListWidget *plw = List(pms);
  ASSERT_NE(plw, nullptr);
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    CLinkWidget *plkw = dynamic_cast<CLinkWidget *>(plw->wid_cwidWidgets[i]);
    // The Controller row is left out because it also depends on a connected pad; it has a test of
    // its own. Rows that are not links open no screen by name and are passed over too.
    if (plkw == nullptr || plkw == pms->wid_pwidGamepad) continue;
    EXPECT_EQ(plkw->IsEnabled(), menFindScreenClass(plkw->wid_idScreenMenu.GetName()) != nullptr)
      << plkw->wid_idScreenMenu.GetName();
  }
  // Without the voice platform, row 2 is "CMSGameOptions2".
  CLinkWidget *plkwGame = dynamic_cast<CLinkWidget *>(plw->wid_cwidWidgets[2]);
  ASSERT_NE(plkwGame, nullptr);
  EXPECT_EQ(Tooltip(plkwGame), "RORUMenu.GameOptionsTooltip=Adjust game options.");
  plkwGame->Open();
  EXPECT_NE(dynamic_cast<CMSGameOptions2 *>(menGetActiveScreen()), nullptr);
  // The graphics options, still without rows here, are no dead end.
  CMenuScreen *pmsGraphics = menPushScreen(MEN_GRAPHICS_OPTIONS_CLASS, nullptr);
  ASSERT_NE(dynamic_cast<CMSGraphicsOptions *>(pmsGraphics), nullptr);
  // The event must be both taken, which the TRUE tells, and acted on, which the stack tells.
  EXPECT_TRUE(pmsGraphics->DispatchEvent(MC_BACK, 0));
  EXPECT_FALSE(menGetScreenStack().Contains(pmsGraphics));
  // The two screens without rows of their own.
  menCloseAllScreens();
  CMSExtraOptions *pmsExtra = Open<CMSExtraOptions>("CMSExtraOptions");
  ASSERT_NE(pmsExtra, nullptr);
  EXPECT_EQ(pmsExtra->ms_strMenuName, "RORUMenu.ExtraOptions=Extra Options");
  EXPECT_EQ(List(pmsExtra), nullptr);
  CMSOptionsSelection *pmsSelection = Open<CMSOptionsSelection>("CMSOptionsSelection");
  ASSERT_NE(pmsSelection, nullptr);
  // This screen has no root at all, so the pointer itself is checked; List would search below it.
  EXPECT_EQ(pmsSelection->ms_pwidRoot, nullptr);
}

// Takes the way of the options command: a CMenuState with the class name is queued and one frame
// processed. The log is watched from the start, because an unknown name would show there as well
// as in the missing screen.
TEST_F(OptionsMenu, TheOptionsMenuOpensByItsClassNameAsTheOptionsCommandOpensIt) {
  CLogLines ll;
  // With the queue emptied, the state appended below is the only one that the frame has to
  // process.
  if_ppi->pi_jsqStates.Clear();
  menCloseAllScreens();
  menDeleteClosedScreens();
  // Over no game in progress the menu state opens the named screen itself.
  EXPECT_FALSE(prjIsGameInProgress(if_ppi));
  EXPECT_FALSE(prjIsGameInProgress(nullptr));
  if_ppi->pi_jsqStates.Append(new CMenuState(MEN_OPTIONS_CLASS_NAME, 0.0f, nullptr));
  if_ppi->pi_jsqStates.ProcessFrame();
  CMenuScreen *pms = menGetActiveScreen();
  EXPECT_NE(dynamic_cast<CMSOptions *>(pms), nullptr);
  EXPECT_FALSE(ll.HasSubstring("doesn't exist"));
  EXPECT_FALSE(ll.HasSubstring("Invalid menu screen name"));
  // Back leaves it.
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
}

// One open screen goes through four situations: no pad, a pad registered only, a pad connected,
// and the pad unregistered. IsBusy is the step in which the row catches up, so each change is
// followed by a call to it before the row is looked at.
TEST_F(OptionsMenu, TheControllerRowFollowsTheGamePadsWithoutReopening) {
  CGamepadInputDevice gpdNames{0};
  COmtGamepad omg("Gamepad1", gpdNames);
  CMSOptions *pms = Open<CMSOptions>("CMSOptions");
  ASSERT_NE(pms, nullptr);
  ASSERT_NE(pms->wid_pwidGamepad, nullptr);
  // The row needs a connected pad and a screen to open. Where the program lacks the screen, the
  // row has to stay grayed even with a pad, so the expectation below follows this flag.
  const BOOL bGamepadScreen = menFindScreenClass(MEN_GAMEPAD_CLASS) != nullptr;
  // Grayed from the first frame the screen shows, before any busy step.
  EXPECT_FALSE(pms->wid_pwidGamepad->IsEnabled());
  pms->IsBusy();
  EXPECT_FALSE(pms->wid_pwidGamepad->IsEnabled());
  EXPECT_EQ(Tooltip(pms->wid_pwidGamepad), "RORUMenu.GamepadTooltip2=You don't have a controller connected.");
  // Registered but not connected is no game pad.
  inpRegisterDevice(&omg);
  pms->IsBusy();
  EXPECT_FALSE(pms->wid_pwidGamepad->IsEnabled());
  omg.omg_bConnected = TRUE;
  EXPECT_TRUE(inpIsAnyGamepadConnected());
  pms->IsBusy();
  EXPECT_EQ(pms->wid_pwidGamepad->IsEnabled(), bGamepadScreen);
  if (bGamepadScreen) EXPECT_EQ(Tooltip(pms->wid_pwidGamepad), "RORUMenu.GamepadTooltip=View or change control settings.");
  // The pad is a local object, so it must leave the input's devices before the test returns. It
  // still says it is connected, so the row grays here because of the registration alone.
  inpUnregisterDevice(&omg);
  EXPECT_FALSE(inpIsAnyGamepadConnected());
  pms->IsBusy();
  EXPECT_FALSE(pms->wid_pwidGamepad->IsEnabled());
}

TEST_F(OptionsMenu, GameOptionsLinkEveryRowToItsProfileVariable) {
  CMSGameOptions2 *pms = Open<CMSGameOptions2>("CMSGameOptions2");
  ASSERT_NE(pms, nullptr);
  CListWidget *plw = List(pms);
  ASSERT_NE(plw, nullptr);
  // In the list's own order. Five rows have no identifier, so their position and their variable
  // are all that tells them apart. The hidden rows are listed too, since they stay in the list
  // with their links.
  const struct {
    const char *c_strIdentifier;
    const char *c_strCvar;
    BOOL c_bMultichoice, c_bHidden;
  } acase[] = {
    {"BloodMultichoice", "prj_iBloodAndGoreSkin", TRUE, FALSE},
    {"GibsCheckbox", "prj_bAllowGibs", FALSE, FALSE},
    {"SubtitlesCheckbox", "prj_bSubtitles", FALSE, FALSE},
    {"JorrVoiceCheckbox", "prj_bVoices", FALSE, FALSE},
    {"", "prj_iGameOptionCrosshair", TRUE, FALSE},
    {"", "prj_iGameOptionAutoChangeWeapon", TRUE, FALSE},
    {"", "prj_iGameOptionWeaponModelPlacement", TRUE, TRUE},
    {"", "prj_bGameOptionPrefer3rdPersonView", FALSE, TRUE},
    {"", "prj_bGameOptionViewBobbing", FALSE, FALSE},
  };
  // Must stop the test on a difference: the loop runs over the list's count and indexes acase with
  // it.
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), (INDEX)(sizeof(acase) / sizeof(acase[0])));
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    const auto &c = acase[i];
    CWidget *pwid = plw->wid_cwidWidgets[i];
    EXPECT_STREQ(pwid->wid_idIdentifier.GetName(), c.c_strIdentifier) << c.c_strCvar;
    ASSERT_NE(pwid->wid_pwclCvarLink, nullptr) << c.c_strCvar;
    EXPECT_STREQ(pwid->wid_pwclCvarLink->wcl_strCvarName, c.c_strCvar);
    EXPECT_EQ(dynamic_cast<CMultichoiceWidget *>(pwid) != nullptr, c.c_bMultichoice) << c.c_strCvar;
    // With the check above, each row has to be exactly one of the two kinds.
    EXPECT_EQ(dynamic_cast<CCheckboxWidget *>(pwid) != nullptr, !c.c_bMultichoice) << c.c_strCvar;
    EXPECT_EQ(pwid->IsVisible(), !c.c_bHidden) << c.c_strCvar;
    EXPECT_EQ(pwid->IsEnabled(), !c.c_bHidden) << c.c_strCvar;
    EXPECT_FALSE(Tooltip(pwid).empty()) << c.c_strCvar;
  }
  // A choice writes its value: "Kids" is 3.
  auto *pmwBlood = Find<CMultichoiceWidget>(pms, "BloodMultichoice");
  ASSERT_NE(pmwBlood, nullptr);
  ASSERT_EQ(pmwBlood->GetChoiceCount(), 5);
  EXPECT_STREQ(pmwBlood->GetChoiceText(3), "RORUMenu.Kids=Kids");
  // The choice's index is the value written. The variable changes at once, without the screen
  // being closed.
  pmwBlood->SelectChoice(3);
  EXPECT_EQ(prj_iBloodAndGoreSkin, 3);
  EXPECT_EQ(pmwBlood->GetCurrentChoice(), 3);
}

// Two ways lead to the same rule. Toggling the voice row has to change the subtitles row in the
// same call, and a screen opened with the voice already off has to gray it while building.
TEST_F(OptionsMenu, SubtitlesFollowTheHerosVoiceAtOnceAndAtTheBuild) {
  prj_bVoices = TRUE;
  CMSGameOptions2 *pms = Open<CMSGameOptions2>("CMSGameOptions2");
  ASSERT_NE(pms, nullptr);
  auto *pcwVoice = Find<CCheckboxWidget>(pms, "JorrVoiceCheckbox");
  auto *pcwSubtitles = Find<CCheckboxWidget>(pms, "SubtitlesCheckbox");
  ASSERT_NE(pcwVoice, nullptr);
  ASSERT_NE(pcwSubtitles, nullptr);
  EXPECT_TRUE(pcwSubtitles->IsEnabled());
  pcwVoice->Toggle();
  EXPECT_FALSE(prj_bVoices);
  EXPECT_FALSE(pcwSubtitles->IsEnabled());
  pcwVoice->Toggle();
  EXPECT_TRUE(pcwSubtitles->IsEnabled());
  menCloseAllScreens();
  // Set directly with no screen open, so no toggle takes part and only the build can gray the row.
  prj_bVoices = FALSE;
  pms = Open<CMSGameOptions2>("CMSGameOptions2");
  ASSERT_NE(pms, nullptr);
  EXPECT_FALSE(Find(pms, "SubtitlesCheckbox")->IsEnabled());
}

// With four crosshairs, choices 0 to 2 show the first three textures and choice 3 is "None", which
// writes 3. The fourth texture gets no picture: its place is the one that "None" takes.
TEST_F(OptionsMenu, NCrosshairsGiveNMinusOnePicturesAndNoneWhichWritesNMinusOne) {
  CGlobalGameJorrParams *pggpWas = prjGetGlobalGameJorrParams();
  Ptr<CGlobalGameJorrParams> pggp = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
  pggp->ggp_aptxCrosshairs.Clear();
  // Holds the textures for the whole test, since the pictures are compared with them by address.
  std::vector<Ptr<CStaticTexture>> aptx;
  for (INDEX i = 0; i < 4; i++) {
    aptx.push_back(new (mdTypeOf<CStaticTexture>()) CStaticTexture);
    pggp->ggp_aptxCrosshairs.Push() = aptx.back().Get();
  }
  prjSetGlobalGameJorrParams(pggp.Get());
  CMSGameOptions2 *pms = Open<CMSGameOptions2>("CMSGameOptions2");
  // Put back straight after the screen is built and before the first ASSERT, so a failed check
  // cannot leave the test's parameters current.
  prjSetGlobalGameJorrParams(pggpWas);
  ASSERT_NE(pms, nullptr);
  // The crosshair row has no identifier, so it is taken by its place, the fifth in the list.
  auto *pmw = dynamic_cast<CMultichoiceWidget *>(List(pms)->wid_cwidWidgets[4]);
  ASSERT_NE(pmw, nullptr);
  ASSERT_EQ(pmw->GetChoiceCount(), 4);
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(pmw->GetChoiceImage(i), aptx[i].Get()) << i;
    EXPECT_STREQ(pmw->GetChoiceText(i), "") << i;
  }
  EXPECT_EQ(pmw->GetChoiceImage(3), nullptr);
  EXPECT_STREQ(pmw->GetChoiceText(3), "RORUMenu.None=None");
  pmw->SelectChoice(3);
  EXPECT_EQ(prj_iGameOptionCrosshair, 3);
  pmw->SelectChoice(1);
  EXPECT_EQ(prj_iGameOptionCrosshair, 1);
}

TEST_F(OptionsMenu, DefaultResetsEveryLinkedVariableAndClosingSavesOnlyAfterAChange) {
  // A temporary profile is not written at all, which would make the check for a file after the
  // change fail.
  CPlayerProfile *ppp = prjCreateDefaultProfile();
  ASSERT_NE(ppp, nullptr);
  ASSERT_FALSE(prjIsTemporaryProfile(ppp));
  std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
  // Closing without a change: nothing saved, the option index as it was.
  if_ppi->pi_iOptionIndex = 0;
  CMSGameOptions2 *pms = Open<CMSGameOptions2>("CMSGameOptions2");
  ASSERT_NE(pms, nullptr);
  pms->Close(MC_BACK);
  // Needed for the negative check as well: a save still waiting in a job would otherwise go
  // unnoticed.
  gdmWaitForJobs();
  EXPECT_FALSE(osf_psf->Exists("PlayerProfile.dat"));
  // An option index still at 0 shows that closing did not hand the options to the game. After a
  // real change it becomes -1, as checked at the end.
  EXPECT_EQ(if_ppi->pi_iOptionIndex, 0);

  // Every row away from its default, the hidden ones too.
  prj_iBloodAndGoreSkin = 2;
  prj_bAllowGibs = FALSE;
  prj_bSubtitles = FALSE;
  prj_bVoices = FALSE;
  prj_iGameOptionCrosshair = 1;
  prj_iGameOptionAutoChangeWeapon = 3;
  prj_iGameOptionWeaponModelPlacement = 2;
  prj_bGameOptionPrefer3rdPersonView = TRUE;
  prj_bGameOptionViewBobbing = FALSE;
  // Opened after the variables were set, so the rows start from the changed values and the reset
  // has to move every one of them.
  pms = Open<CMSGameOptions2>("CMSGameOptions2");
  ASSERT_NE(pms, nullptr);
  menTestResetToDefaultsWithYes(pms);
  // These are the declared defaults, so a new default for one of the variables needs its
  // expectation changed here. Each differs from the value set above; the blood skin, for one, goes
  // from 2 to 0.
  EXPECT_EQ(prj_iBloodAndGoreSkin, 0);
  EXPECT_TRUE(prj_bAllowGibs);
  EXPECT_TRUE(prj_bSubtitles);
  EXPECT_TRUE(prj_bVoices);
  EXPECT_EQ(prj_iGameOptionCrosshair, 4);
  EXPECT_EQ(prj_iGameOptionAutoChangeWeapon, 1);
  EXPECT_EQ(prj_iGameOptionWeaponModelPlacement, 0);
  EXPECT_FALSE(prj_bGameOptionPrefer3rdPersonView);
  EXPECT_TRUE(prj_bGameOptionViewBobbing);
  // Closing after the change: the profile holds the options and is saved,
  // and the running game gives them to the player again.
  pms->Close(MC_BACK);
  // The file is written by a job after Close returns, so it can be looked for only after the wait.
  gdmWaitForJobs();
  EXPECT_TRUE(osf_psf->Exists("PlayerProfile.dat"));
  EXPECT_EQ(ppp->pp_poOptions2.po_iGameOptionCrosshair, 4);
  EXPECT_TRUE(ppp->pp_poOptions2.po_bGameOptionViewBobbing);
  EXPECT_EQ(if_ppi->pi_iOptionIndex, -1);
}

// The counterpart of the saved profile: closing after a change still copies the options into the
// profile and sets the option index to -1, and only the file is left out.
TEST_F(OptionsMenu, TheTemporaryProfileTakesTheOptionsButIsNotWritten) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  ASSERT_TRUE(prjIsTemporaryProfile(ppp));
  std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
  CMSGameOptions2 *pms = Open<CMSGameOptions2>("CMSGameOptions2");
  ASSERT_NE(pms, nullptr);
  auto *pcw = Find<CCheckboxWidget>(pms, "GibsCheckbox");
  ASSERT_NE(pcw, nullptr);
  // The value before the toggle is kept, so the check below holds whichever way the option starts.
  const BOOL bGibs = prj_bAllowGibs;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pcw->Toggle();
  pms->Close(MC_BACK);
  gdmWaitForJobs();
  EXPECT_EQ(ppp->pp_poOptions2.po_bAllowGibs, !bGibs);
  EXPECT_FALSE(osf_psf->Exists("PlayerProfile.dat"));
  // Leaving out the file is the normal way for a temporary profile, so it must not raise a guard
  // report.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(if_ppi->pi_iOptionIndex, -1);
}

}  // namespace
