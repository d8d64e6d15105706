// The keyboard and mouse screens over a running game: the mouse options'
// rows and their reset, the key list of the player's and the system's
// commands, the overlay that takes the next key for a row (moved from
// another command, a full command starting anew, reserved keys, the opening
// Enter, the mouse's motion and the pad passed over), the key reset, and the
// profile saved on leaving only after a change.
#include "Game/Tests/Menus/Screens/ResetToDefaultsAnswer.h"
#include "Game/Tests/Menus/Screens/Options/OptionScreensFixture.h"
#include "Game/Menus/Screens/Options/Keys/KeyScreens.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Profile/ProfileSignIn.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Input/Bindings/InputCommandTable.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace frt;

namespace {

// The menus' key code of Enter.
constexpr ULONG KST_KEY_ENTER = 101;

class KeyScreens : public OptionScreensFixture {
protected:
  CInputBindings *ks_pibSystemWas = nullptr;
  CInputBindings ks_ibSystem;

  void SetUp(void) override {
    OptionScreensFixture::SetUp();
    ks_pibSystemWas = if_ppi->pi_pibSystemBindings;
    inpSetupSystemBindings(ks_ibSystem);
    if_ppi->pi_pibSystemBindings = &ks_ibSystem;
  }
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    menBlockCommandPolling(FALSE);
    if_ppi->pi_pibSystemBindings = ks_pibSystemWas;
    OptionScreensFixture::TearDown();
  }
  static CInputBindings &Player(void) { return *prjGetPlayerProfile()->po_poOptions.po_pibBindings; }
  static INDEX Keyboard(void) { return inpFindDevice(INP_KEYBOARD_MOUSE); }
  // The rows of the key list, in order.
  static std::vector<CInputBindingWidget *> Rows(CMenuScreen *pms) {
    std::vector<CInputBindingWidget *> apibw;
    CStaticStackArray<CWidget *> apwid;
    apwid.Push() = pms->ms_pwidRoot;
    while (apwid.Count() > 0) {
      CWidget *pwid = apwid.Pop();
      if (auto *pibw = dynamic_cast<CInputBindingWidget *>(pwid)) apibw.push_back(pibw);
      for (INDEX i = pwid->wid_cwidWidgets.Count() - 1; i >= 0; i--) apwid.Push() = pwid->wid_cwidWidgets[i];
    }
    return apibw;
  }
  // The row of the player's command.
  static CInputBindingWidget *Row(CMenuScreen *pms, const char *strCommand) {
    const INDEX iCommand = Player().GetTable()->FindCommand(IDENT(strCommand));
    for (CInputBindingWidget *pibw : Rows(pms)) {
      if (!pibw->wid_bSystemControllerBinding && pibw->wid_iCommand == iCommand) return pibw;
    }
    return nullptr;
  }
  // The command's "Keyboard+Mouse" keys in the order they were bound.
  static std::vector<std::string> Keys(CInputBindings &ib, const char *strCommand) {
    std::vector<std::string> astr;
    const CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
    for (INDEX i = 0; i < aicb.Count(); i++) {
      if (aicb[i].icb_idCommand == IDENT(strCommand) && (INDEX)(aicb[i].icb_ulBindingGID >> 16) == Keyboard()) {
        astr.push_back(aicb[i].icb_strBindingControl.ConstData());
      }
    }
    return astr;
  }
  // Every binding as "device:control=command", in order.
  static std::vector<std::string> Bindings(CInputBindings &ib) {
    std::vector<std::string> astr;
    const CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
    for (INDEX i = 0; i < aicb.Count(); i++) {
      astr.push_back(std::string(aicb[i].icb_strBindingDevice) + ":" + aicb[i].icb_strBindingControl.ConstData() +
                     "=" + aicb[i].icb_idCommand.GetName());
    }
    return astr;
  }
  // The overlay the row opens with OK (Enter), or null.
  static CMSInputBindingMenu *Wait(CInputBindingWidget *pibw) {
    if (pibw == nullptr || !pibw->OnCommandPressed(MC_OK, 0)) return nullptr;
    return dynamic_cast<CMSInputBindingMenu *>(menGetActiveScreen());
  }
  // One frame of the overlay's with the control held, then let go.
  void Press(CMSInputBindingMenu *pibm, const char *strControl) {
    osf_pfds->fds_kbd.Set(strControl, 1.0f);
    pibm->LayoutRoot();
    osf_pfds->fds_kbd.Set(strControl, 0.0f);
  }
  static BOOL IsOpen(CMenuScreen *pms) { return menGetScreenStack().Contains(pms); }
};

TEST_F(KeyScreens, TheKeyListHasARowForEveryShownCommandOfBothBindings) {
  CMSConfigureKeys *pms = Open<CMSConfigureKeys>("CMSConfigureKeys");
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(pms->ms_strMenuName.ConstData(), "RORUMenu.ConfigureKeys=Configure Keys");
  struct SPart {
    CInputBindings *p_pib;
    BOOL p_bSystem;
  } aParts[] = {{&Player(), FALSE}, {&ks_ibSystem, TRUE}};
  std::vector<std::pair<INDEX, BOOL>> aExpected;
  std::vector<BOOL> abLocked;
  for (const SPart &p : aParts) {
    CInputCommandDescTable &icdt = *p.p_pib->GetTable();
    for (INDEX i = 0; i < icdt.GetCommandCount(); i++) {
      if (icdt.GetCommandFlags(i) & ICF_HIDDEN) continue;
      aExpected.push_back({i, p.p_bSystem});
      abLocked.push_back((icdt.GetCommandFlags(i) & ICF_READONLY_PC) != 0);
    }
  }
  const std::vector<CInputBindingWidget *> apibw = Rows(pms);
  ASSERT_EQ(apibw.size(), aExpected.size());
  for (size_t i = 0; i < apibw.size(); i++) {
    EXPECT_EQ(apibw[i]->wid_iCommand, aExpected[i].first) << i;
    EXPECT_EQ(apibw[i]->wid_bSystemControllerBinding, aExpected[i].second) << i;
    EXPECT_EQ(apibw[i]->IsEnabled(), !abLocked[i]) << i;
  }
  // The list scrolls by a bar at its holder's right edge.
  CWidget *pwidList = apibw[0]->GetParent();
  ASSERT_NE(dynamic_cast<CListWidget *>(pwidList), nullptr);
  CScrollbarWidget *psb = nullptr;
  for (INDEX i = 0; i < pwidList->GetParent()->wid_cwidWidgets.Count(); i++) {
    if (auto *p = dynamic_cast<CScrollbarWidget *>(pwidList->GetParent()->wid_cwidWidgets[i])) psb = p;
  }
  ASSERT_NE(psb, nullptr);
  EXPECT_EQ(psb->GetScrolledWidget(), pwidList);
  EXPECT_EQ(psb->wid_spPlacement, SP_PARENT_BORDER);

  // Without a running game's system bindings the player's part alone.
  pms->Close(MC_BACK);
  if_ppi->pi_pibSystemBindings = nullptr;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms = Open<CMSConfigureKeys>("CMSConfigureKeys");
  ASSERT_NE(pms, nullptr);
  const size_t ctPlayer = std::count_if(aExpected.begin(), aExpected.end(), [](const auto &e) { return !e.second; });
  EXPECT_EQ(Rows(pms).size(), ctPlayer);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(KeyScreens, TheCapturedKeyServesTheRowsCommandAloneAndAFullCommandStartsAnew) {
  struct SCase {
    const char *c_strCase;
    std::vector<std::pair<const char *, const char *>> c_aBound;  // key, command
    const char *c_strWaiting;                                      // the key column while waiting
    const char *c_strPressed;
    std::vector<std::string> c_astrFire, c_astrUse;
  } acase[] = {
    {"moved from another command", {{"K", "plcmdUse"}, {"J", "plcmdUse"}}, "?", "K", {"K"}, {"J"}},
    {"a third key", {{"A", "plcmdFire"}, {"B", "plcmdFire"}, {"U", "plcmdUse"}}, "?", "C", {"C"}, {"U"}},
    {"a second key", {{"A", "plcmdFire"}}, "A or ?", "B", {"A", "B"}, {}},
    {"its own key again", {{"A", "plcmdFire"}}, "A or ?", "A", {"A"}, {}},
  };
  CMSConfigureKeys *pms = Open<CMSConfigureKeys>("CMSConfigureKeys");
  ASSERT_NE(pms, nullptr);
  CInputBindingWidget *pibw = Row(pms, "plcmdFire");
  ASSERT_NE(pibw, nullptr);
  CInputBindings &ib = Player();
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.c_strCase);
    ib.RemoveDeviceBindings(Keyboard());
    for (const auto &b : c.c_aBound) ib.BindControl(INP_KEYBOARD_MOUSE, b.first, IDENT(b.second));
    INDEX ctPad = 0;
    for (const std::string &str : Bindings(ib)) ctPad += str.rfind(INP_GAMEPAD_ROUTER, 0) == 0;
    ASSERT_GT(ctPad, 0);
    pms->ck_bChanged = FALSE;
    CMSInputBindingMenu *pibm = Wait(pibw);
    ASSERT_NE(pibm, nullptr);
    EXPECT_TRUE(pibw->wid_bEditMode);
    EXPECT_TRUE(menIsCommandPollingBlocked());
    EXPECT_STREQ(pibw->GetKeyColumnText().ConstData(), c.c_strWaiting);
    Press(pibm, c.c_strPressed);
    EXPECT_FALSE(IsOpen(pibm));
    EXPECT_FALSE(pibw->wid_bEditMode);
    EXPECT_FALSE(menIsCommandPollingBlocked());
    EXPECT_EQ(Keys(ib, "plcmdFire"), c.c_astrFire);
    EXPECT_EQ(Keys(ib, "plcmdUse"), c.c_astrUse);
    // The pad keeps its bindings; the row's screen heard of the change.
    INDEX ctPadAfter = 0;
    for (const std::string &str : Bindings(ib)) ctPadAfter += str.rfind(INP_GAMEPAD_ROUTER, 0) == 0;
    EXPECT_EQ(ctPadAfter, ctPad);
    EXPECT_TRUE(pms->ck_bChanged);
    menDeleteClosedScreens();
  }
}

TEST_F(KeyScreens, AReservedKeyClosesTheOverlayAndChangesNothing) {
  CMSConfigureKeys *pms = Open<CMSConfigureKeys>("CMSConfigureKeys");
  ASSERT_NE(pms, nullptr);
  CInputBindingWidget *pibw = Row(pms, "plcmdUse");
  ASSERT_NE(pibw, nullptr);
  const std::vector<std::string> astrPlayer = Bindings(Player()), astrSystem = Bindings(ks_ibSystem);
  // The player's locked menus and quick saves, then the system's menu key.
  for (const char *strKey : {"F2", "F3", "F4", "F6", "F9", "Escape"}) {
    SCOPED_TRACE(strKey);
    CMSInputBindingMenu *pibm = Wait(pibw);
    ASSERT_NE(pibm, nullptr);
    Press(pibm, strKey);
    EXPECT_FALSE(IsOpen(pibm));
    EXPECT_FALSE(pibw->wid_bEditMode);
    EXPECT_EQ(Bindings(Player()), astrPlayer);
    EXPECT_EQ(Bindings(ks_ibSystem), astrSystem);
    EXPECT_FALSE(pms->ck_bChanged);
    menDeleteClosedScreens();
  }
  // Leaving without a change stores nothing.
  CPlayerProfile *ppp = prjCreateDefaultProfile();
  ASSERT_NE(ppp, nullptr);
  std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
  pms->Close(MC_BACK);
  gdmWaitForJobs();
  EXPECT_FALSE(osf_psf->Exists("PlayerProfile.dat"));
}

TEST_F(KeyScreens, TheOpeningEnterTheMouseAndThePadWaitForAFreshKey) {
  CMSConfigureKeys *pms = Open<CMSConfigureKeys>("CMSConfigureKeys");
  ASSERT_NE(pms, nullptr);
  CInputBindingWidget *pibw = Row(pms, "plcmdFire");
  ASSERT_NE(pibw, nullptr);
  CInputBindings &ib = Player();
  osf_pfds->fds_kbd.Set("Enter", 1.0f);
  CMSInputBindingMenu *pibm = Wait(pibw);
  ASSERT_NE(pibm, nullptr);
  // The overlay cleared the held Enter; it reads as held again.
  EXPECT_EQ(osf_pfds->fds_kbd.nfd_afValues[osf_pfds->fds_kbd.Find("Enter")], 0.0f);
  const std::vector<std::string> astrBefore = Bindings(ib);
  auto ExpectWaiting = [&](const char *strWhy) {
    EXPECT_TRUE(IsOpen(pibm)) << strWhy;
    EXPECT_TRUE(pibw->wid_bEditMode) << strWhy;
    EXPECT_EQ(Bindings(ib), astrBefore) << strWhy;
  };
  // Enter still down, also when the window repeats it.
  osf_pfds->fds_kbd.Set("Enter", 1.0f);
  pibm->LayoutRoot();
  pibm->LayoutRoot();
  ExpectWaiting("Enter held");
  menOnKeyPressed(KST_KEY_ENTER, MEN_KEY_REPEATED);
  pibm->LayoutRoot();
  ExpectWaiting("Enter repeated");
  // Let go, the keyboard reads it half pressed for one poll.
  osf_pfds->fds_kbd.Set("Enter", 0.5f);
  menOnKeyReleased(KST_KEY_ENTER);
  pibm->LayoutRoot();
  ExpectWaiting("Enter let go");
  osf_pfds->fds_kbd.Set("Enter", 0.0f);
  // The mouse's motion and the pad's buttons are no keys to bind.
  struct SHeld {
    const char *h_strControl;
    fid::CNamedFakeDevice &h_nfd;
  } ahHeld[] = {{"Mouse X+", osf_pfds->fds_kbd}, {"Mouse Y-", osf_pfds->fds_kbd}, {"ButtonA", osf_pfds->fds_pad}};
  for (const SHeld &h : ahHeld) {
    h.h_nfd.Set(h.h_strControl, 1.0f);
    pibm->LayoutRoot();
    menPollCommands();
    pibm->LayoutRoot();
    ExpectWaiting(h.h_strControl);
    h.h_nfd.Set(h.h_strControl, 0.0f);
  }
  // Enter pressed anew is taken.
  osf_pfds->fds_kbd.Set("Enter", 1.0f);
  menOnKeyPressed(KST_KEY_ENTER, 0);
  pibm->LayoutRoot();
  EXPECT_FALSE(IsOpen(pibm));
  EXPECT_EQ(Keys(ib, "plcmdFire").back(), "Enter");
  EXPECT_TRUE(pms->ck_bChanged);
  osf_pfds->fds_kbd.Set("Enter", 0.0f);
}

TEST_F(KeyScreens, ResetPutsBackTheDefaultKeysAndLeavingStoresTheProfile) {
  struct SCase {
    const char *c_strCase;
    BOOL c_bSignedIn;
  } acase[] = {{"temporary", FALSE}, {"signed in", TRUE}};
  CInputBindings ibDefaults;
  ibDefaults.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  inpAddDefaultPlayerBindings(ibDefaults);
  // The pad's are those of the layouts chosen on the game-pad screens.
  const INDEX iStickWas = prj_iGamepadStickLayout, iButtonWas = prj_iGamepadButtonLayout;
  inpApplyGamepadLayoutsToBindings(ibDefaults, GAL_LEFTY, GBL_LEFTY_A);
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.c_strCase);
    std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
    if (c.c_bSignedIn) ASSERT_NE(prjCreateDefaultProfile(), nullptr);
    ASSERT_EQ(prjIsTemporaryProfile(prjGetPlayerProfile()), !c.c_bSignedIn);
    // A profile made gives the layouts their own values.
    prj_iGamepadStickLayout = GAL_LEFTY;
    prj_iGamepadButtonLayout = GBL_LEFTY_A;
    CInputBindings &ib = Player();
    ib.RemoveDeviceBindings(-1);
    ib.BindControl(INP_KEYBOARD_MOUSE, "K", IDENT("plcmdFire"));
    ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonStart", IDENT("plcmdFire"));
    CMSConfigureKeys *pms = Open<CMSConfigureKeys>("CMSConfigureKeys");
    ASSERT_NE(pms, nullptr);
    menTestResetToDefaultsWithYes(pms);
    EXPECT_TRUE(pms->ck_bChanged);
    // Every binding of every device the defaults' own; the system's stay.
    EXPECT_EQ(Bindings(ib), Bindings(ibDefaults));
    pms->Close(MC_BACK);
    gdmWaitForJobs();
    EXPECT_EQ(osf_psf->Exists("PlayerProfile.dat"), (bool)c.c_bSignedIn);
  }
  prj_iGamepadStickLayout = iStickWas;
  prj_iGamepadButtonLayout = iButtonWas;
  // Without the player's bindings the reset trips the code guard.
  CMSConfigureKeys ck;
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pibWas = ppp->po_poOptions.po_pibBindings;
  ppp->po_poOptions.po_pibBindings = nullptr;
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ck.ResetToDefaults_OnYes();
  ppp->po_poOptions.po_pibBindings = pibWas;
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_FALSE(ck.ck_bChanged);
}

TEST_F(KeyScreens, AKeyReleaseReachesTheListOnlyAfterAPressItSaw) {
  CMSConfigureKeys *pms = Open<CMSConfigureKeys>("CMSConfigureKeys");
  ASSERT_NE(pms, nullptr);
  // The release of the key that closed the overlay, then a press and its
  // release.
  EXPECT_TRUE(pms->OnKeyUp(KST_KEY_ENTER));
  EXPECT_FALSE(pms->ck_bPressSeen);
  pms->OnKeyDown('K', 0);
  EXPECT_TRUE(pms->ck_bPressSeen);
  EXPECT_FALSE(pms->OnKeyUp('K'));
  EXPECT_FALSE(pms->ck_bPressSeen);
  // Enter opens the overlay for a row, which takes K: the release of K,
  // after the press of Enter, still goes nowhere.
  pms->OnKeyDown(KST_KEY_ENTER, 0);
  CMSInputBindingMenu *pibm = Wait(Row(pms, "plcmdUse"));
  ASSERT_NE(pibm, nullptr);
  Press(pibm, "K");
  ASSERT_EQ(menGetActiveScreen(), pms);
  EXPECT_TRUE(pms->OnKeyUp('K'));
}

TEST_F(KeyScreens, TheMouseOptionsAreLinkedRowsThatResetToTheirDefaults) {
  // Not a profile option: put back by hand.
  struct SAccelerationKept {
    BOOL ak_bWas = inp_bMouseAcceleration;
    ~SAccelerationKept() { inp_bMouseAcceleration = ak_bWas; }
  } ak;
  CMSKeyboardAndMouse *pms = Open<CMSKeyboardAndMouse>("CMSKeyboardAndMouse");
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(pms->ms_strMenuName.ConstData(), "RORUMenu.KeyboardAndMouse=Keyboard and Mouse");
  CListWidget *plw = nullptr;
  CStaticStackArray<CWidget *> apwid;
  apwid.Push() = pms->ms_pwidRoot;
  while (apwid.Count() > 0 && plw == nullptr) {
    CWidget *pwid = apwid.Pop();
    plw = dynamic_cast<CListWidget *>(pwid);
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) apwid.Push() = pwid->wid_cwidWidgets[i];
  }
  ASSERT_NE(plw, nullptr);
  const std::vector<std::string> astrCvars = {"men_iOrvantaInvoke", "inp_bInvertMouseY",
                                              "inp_bMouseSmoothing", "inp_fMouseSensitivity",
                                              "inp_bMouseAcceleration", "men_bFreeLook"};
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), (INDEX)astrCvars.size() + 1);
  for (size_t i = 0; i < astrCvars.size(); i++) {
    const CWidget *pwid = plw->wid_cwidWidgets[(INDEX)i];
    ASSERT_NE(pwid->wid_pwclCvarLink, nullptr) << i;
    EXPECT_EQ(astrCvars[i], pwid->wid_pwclCvarLink->wcl_strCvarName.ConstData());
    // The system applies the acceleration here: every row can be used.
    EXPECT_TRUE(pwid->IsEnabled()) << astrCvars[i];
  }
  auto *psw = dynamic_cast<CSliderWidget *>(plw->wid_cwidWidgets[3]);
  ASSERT_NE(psw, nullptr);
  EXPECT_FLOAT_EQ(psw->wid_fMinValue, 0.5f);
  EXPECT_FLOAT_EQ(psw->wid_fMaxValue, 1.5f);
  EXPECT_FLOAT_EQ(psw->wid_fStep, 0.01f);
  auto *plkw = dynamic_cast<CLinkWidget *>(plw->wid_cwidWidgets[6]);
  ASSERT_NE(plkw, nullptr);
  EXPECT_EQ(plkw->wid_idScreenMenu, IDENT("CMSConfigureKeys"));
  plkw->Open();
  EXPECT_NE(dynamic_cast<CMSConfigureKeys *>(menGetActiveScreen()), nullptr);
  menGetActiveScreen()->Close(MC_BACK);

  // Every row away from its default; Default and Yes bring them back, and
  // leaving stores the signed-in profile.
  CPlayerProfile *ppp = prjCreateDefaultProfile();
  ASSERT_NE(ppp, nullptr);
  std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
  men_iOrvantaInvoke = 0;
  inp_bInvertMouseY = TRUE;
  inp_bMouseSmoothing = TRUE;
  inp_fMouseSensitivity = 1.25f;
  inp_bMouseAcceleration = FALSE;
  men_bFreeLook = FALSE;
  pms->Close(MC_BACK);
  pms = Open<CMSKeyboardAndMouse>("CMSKeyboardAndMouse");
  ASSERT_NE(pms, nullptr);
  menTestResetToDefaultsWithYes(pms);
  EXPECT_EQ(men_iOrvantaInvoke, 1);
  EXPECT_FALSE(inp_bInvertMouseY);
  EXPECT_FALSE(inp_bMouseSmoothing);
  EXPECT_FLOAT_EQ(inp_fMouseSensitivity, 1.0f);
  EXPECT_TRUE(inp_bMouseAcceleration);
  EXPECT_TRUE(men_bFreeLook);
  pms->Close(MC_BACK);
  gdmWaitForJobs();
  EXPECT_TRUE(osf_psf->Exists("PlayerProfile.dat"));
  EXPECT_EQ(if_ppi->pi_iOptionIndex, -1);
}

}  // namespace
