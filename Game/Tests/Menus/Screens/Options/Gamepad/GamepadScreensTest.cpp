// The game-pad screens over a running game: their rows and the variables
// they edit, the reset of each screen's own variables, the pad's bindings
// and the profile after leaving, the labels of the pad's picture and which
// picture the focused row shows.
#include "Game/Tests/Menus/Screens/ResetToDefaultsAnswer.h"
#include "Game/Tests/Menus/Screens/Options/OptionScreensFixture.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Screens/Options/Gamepad/GamepadScreens.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSignIn.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace frt;

namespace {

// The ten variables of the two screens (whole numbers or FLOATs), each
// with its default and a value that is not.
struct SPadVariable {
  // Exactly one of pv_pi and pv_pf is set in each entry; Get and Set look at pv_pi first and use
  // pv_pf without a check when it is null.
  const char *pv_strName;
  INDEX *pv_pi;
  FLOAT *pv_pf;
  // The two values must differ, or a reset could not be told from no reset. Those of an INDEX
  // variable must be whole, since Set cuts off the fraction. The fractions used, such as 0.25 and
  // 0.75, are exact in a FLOAT, so the tests can compare with plain equality.
  FLOAT pv_fDefault, pv_fOther;
  BOOL pv_bLayout;  // on the layout screen
};
const SPadVariable _apvVariables[] = {
  {"prj_bGamepadInvertLook", &prj_bGamepadInvertLook, nullptr, 0, 1, FALSE},
  {"prj_fGamepadLookSensitivity", nullptr, &prj_fGamepadLookSensitivity, 0.5f, 0.25f, FALSE},
  {"prj_fGamepadVibrationStrength", nullptr, &prj_fGamepadVibrationStrength, 0.5f, 0.75f, FALSE},
  {"prj_bGamepadPitchSnapping", &prj_bGamepadPitchSnapping, nullptr, 1, 0, FALSE},
  {"prj_bGamepadAutoCenterView", &prj_bGamepadAutoCenterView, nullptr, 0, 1, FALSE},
  {"prj_iGamepadAutoAiming", &prj_iGamepadAutoAiming, nullptr, 1, 2, FALSE},
  {"prj_bGamepadEnableCrouch", &prj_bGamepadEnableCrouch, nullptr, 0, 1, FALSE},
  {"prj_bLookAcceleration", &prj_bLookAcceleration, nullptr, 1, 0, FALSE},
  {"prj_iGamepadStickLayout", &prj_iGamepadStickLayout, nullptr, 14, 16, TRUE},
  {"prj_iGamepadButtonLayout", &prj_iGamepadButtonLayout, nullptr, 3, 5, TRUE},
};
FLOAT Get(const SPadVariable &pv) { return pv.pv_pi != nullptr ? (FLOAT)*pv.pv_pi : *pv.pv_pf; }
void Set(const SPadVariable &pv, FLOAT f) {
  if (pv.pv_pi != nullptr) *pv.pv_pi = (INDEX)f;
  else *pv.pv_pf = f;
}

// Adds to the base fixture the saving and restoring of the variables in the table, which are
// globals and would otherwise carry a test's values into the next one. The static helpers turn
// bindings, labels and captions into strings that can be compared whole.
class GamepadScreens : public OptionScreensFixture {
protected:
  // In the order of _apvVariables, so that an index here is also the index of the variable there.
  std::vector<FLOAT> gs_afValuesWere;

  void SetUp(void) override {
    OptionScreensFixture::SetUp();
    for (const SPadVariable &pv : _apvVariables) gs_afValuesWere.push_back(Get(pv));
  }
  void TearDown(void) override {
    // The base goes first, so that the saved values are written last and nothing the base does to
    // these variables remains.
    OptionScreensFixture::TearDown();
    for (size_t i = 0; i < gs_afValuesWere.size(); i++) Set(_apvVariables[i], gs_afValuesWere[i]);
  }
  // The "GamepadX" bindings as "control=command", in order.
  static std::vector<std::string> PadBindings(CInputBindings &ib) {
    std::vector<std::string> astr;
    CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
    for (INDEX i = 0; i < aicb.Count(); i++) {
      // Keys and other devices share the same array; here just the bindings made for the pad's
      // router are wanted.
      if (strcmp(aicb[i].icb_strBindingDevice, INP_GAMEPAD_ROUTER) != 0) continue;
      astr.push_back(std::string(aicb[i].icb_strBindingControl) + "=" + aicb[i].icb_idCommand.GetName());
    }
    return astr;
  }
  // Builds the expected bindings in a map of its own, without touching the profile's. The map is
  // first put through RemoveInvalidBindings with the player commands, then given the two layouts;
  // the label test prepares its maps in the same order.
  static std::vector<std::string> LayoutBindings(INDEX iStick, INDEX iButtons) {
    CInputBindings ib;
    ib.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
    inpApplyGamepadLayoutsToBindings(ib, iStick, iButtons);
    return PadBindings(ib);
  }
  static std::vector<std::string> Texts(const CMapWidgetLayer &mwl) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < mwl.mwl_amwlLabels.Count(); i++) {
      astr.push_back(mwl.mwl_amwlLabels[i].mwl_mtxtText.GetStoredText().ConstData());
    }
    return astr;
  }
  // Each widget class has its caption in a member of its own, so the type is tried class by class.
  // There is no cast for CLinkWidget: the caption of a link row is read through CButtonWidget. A
  // null pointer or a widget of another kind gives an empty string.
  static std::string Caption(CWidget *pwid) {
    const CMenuText *pmtxt = nullptr;
    if (auto *p = dynamic_cast<CCheckboxWidget *>(pwid)) pmtxt = &p->wid_mtxtWidgetText;
    if (auto *p = dynamic_cast<CSliderWidget *>(pwid)) pmtxt = &p->wid_mtxtWidgetText;
    if (auto *p = dynamic_cast<CMultichoiceWidget *>(pwid)) pmtxt = &p->wid_mtxtWidgetText;
    if (auto *p = dynamic_cast<CButtonWidget *>(pwid)) pmtxt = &p->wid_mtxtWidgetText;
    return pmtxt != nullptr ? pmtxt->GetStoredText().ConstData() : "";
  }
  // Needs a running profile, since the pointer is used without a check. It reads the current
  // profile on each call, so it must not be called between prjStopPlayerProfiles and
  // prjStartPlayerProfiles.
  static CInputBindings &Bindings(void) { return *prjGetPlayerProfile()->po_poOptions.po_pibBindings; }
};

TEST_F(GamepadScreens, TheControllerRowsEditTheirVariablesAndTheLastOpensTheLayout) {
  CMSGamepad *pms = Open<CMSGamepad>("CMSGamepad");
  ASSERT_NE(pms, nullptr);
  ASSERT_NE(pms->ms_plwOptions, nullptr);
  // The order must be that of abKinds below, because the values are used as its indices.
  enum { CHECK, SLIDER, CHOICE, LINK };
  const struct {
    INDEX c_iKind;
    const char *c_strCvar;
    const char *c_strCaption;
  } acase[] = {
    {CHECK, "prj_bGamepadInvertLook", "RORUMenu.InvertLook=Invert Look"},
    {SLIDER, "prj_fGamepadLookSensitivity", "RORUMenu.LookSensitivity=Look Sensitivity"},
    {SLIDER, "prj_fGamepadVibrationStrength", "RORUMenu.VibrationStrength=Vibration Strength"},
    {CHECK, "prj_bGamepadPitchSnapping", "RORUMenu.VerticalViewSnapping=Vertical View Snapping"},
    {CHECK, "prj_bGamepadAutoCenterView", "RORUMenu.AutoCenterView=Auto Center View"},
    {CHOICE, "prj_iGamepadAutoAiming", "RORUHud.Cheats.AutoAiming=Auto aiming"},
    {CHECK, "prj_bGamepadEnableCrouch", "RORUMenu.Gamepad.EnableCrouch=Enable Crouching"},
    {CHECK, "prj_bLookAcceleration", "RORUMenu.Gamepad.LookAcceleration=Look Acceleration"},
    {LINK, nullptr, "RORUMenu.GamepadLayout=Controller Layout"},
  };
  CListWidget *plw = pms->ms_plwOptions;
  // Fatal, because the loop runs over the widgets and takes the entry of acase with the same
  // index.
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), (INDEX)(sizeof(acase) / sizeof(acase[0])));
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    const auto &c = acase[i];
    CWidget *pwid = plw->wid_cwidWidgets[i];
    EXPECT_NE(pwid->wid_pwiInfo, nullptr) << i;
    const BOOL abKinds[] = {dynamic_cast<CCheckboxWidget *>(pwid) != nullptr,
                            dynamic_cast<CSliderWidget *>(pwid) != nullptr,
                            dynamic_cast<CMultichoiceWidget *>(pwid) != nullptr,
                            dynamic_cast<CLinkWidget *>(pwid) != nullptr};
    // All four kinds are compared, so a row must be of its own kind and of none of the others.
    for (INDEX iKind = 0; iKind < 4; iKind++) EXPECT_EQ(abKinds[iKind], iKind == c.c_iKind) << i;
    EXPECT_EQ(Caption(pwid), c.c_strCaption) << i;
    // The layout link edits no variable. Leaving the round here keeps the checks below from using
    // its null link.
    if (c.c_strCvar == nullptr) {
      EXPECT_EQ(pwid->wid_pwclCvarLink, nullptr);
      continue;
    }
    ASSERT_NE(pwid->wid_pwclCvarLink, nullptr) << i;
    EXPECT_STREQ(pwid->wid_pwclCvarLink->wcl_strCvarName, c.c_strCvar);
    // Both sliders run from 0 to 1, which matches the defaults of 0.5 in the middle.
    if (auto *psw = dynamic_cast<CSliderWidget *>(pwid)) {
      EXPECT_EQ(psw->wid_fMinValue, 0.0f) << i;
      EXPECT_EQ(psw->wid_fMaxValue, 1.0f) << i;
    }
  }
  // Auto aiming offers its three values.
  auto *pmwAiming = dynamic_cast<CMultichoiceWidget *>(plw->wid_cwidWidgets[5]);
  ASSERT_EQ(pmwAiming->GetChoiceCount(), 3);
  // Choosing writes the variable at once, with no need to leave the screen: the default is 1, and
  // the choice at index 2 makes it 2.
  pmwAiming->SelectChoice(2);
  EXPECT_EQ(prj_iGamepadAutoAiming, 2);

  // Index 8 is the last entry of acase, the link to the layout screen.
  auto *plkw = dynamic_cast<CLinkWidget *>(plw->wid_cwidWidgets[8]);
  plkw->Open();
  EXPECT_NE(dynamic_cast<CMSGamepadLayout *>(menGetActiveScreen()), nullptr);
}

TEST_F(GamepadScreens, DefaultThenYesResetsOnlyTheVariablesOfItsOwnScreen) {
  for (BOOL bLayout : {FALSE, TRUE}) {
    // All ten variables are set again in each round, because the round before has reset some of
    // them. On the controller screen eight must go back and two must stay; on the layout screen it
    // is the other way round.
    for (const SPadVariable &pv : _apvVariables) Set(pv, pv.pv_fOther);
    // The casts give both branches one type, which the conditional operator needs for two
    // unrelated pointer types.
    CMenuScreen *pms = bLayout ? (CMenuScreen *)Open<CMSGamepadLayout>("CMSGamepadLayout")
                               : (CMenuScreen *)Open<CMSGamepad>("CMSGamepad");
    ASSERT_NE(pms, nullptr);
    menTestResetToDefaultsWithYes(pms);
    for (const SPadVariable &pv : _apvVariables) {
      // For example, prj_iGamepadStickLayout is set to 16: it must still be 16 after the reset on
      // the controller screen, and 14 after the one on the layout screen.
      EXPECT_EQ(Get(pv), pv.pv_bLayout == bLayout ? pv.pv_fDefault : pv.pv_fOther)
        << pv.pv_strName << " on the " << (bLayout ? "layout" : "controller") << " screen";
    }
    // The screen is closed and deleted so that the next round does not open its own on top of it.
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
}

TEST_F(GamepadScreens, LeavingStoresTheProfileAndRebindsThePadOnlyAfterAChange) {
  CPlayerProfile *ppp = prjCreateDefaultProfile();
  ASSERT_NE(ppp, nullptr);
  // A temporary profile is not written on leaving, so with one the checks for a missing file would
  // pass without proving anything.
  ASSERT_FALSE(prjIsTemporaryProfile(ppp));
  // The controller screen leaves even bindings of the pad made by hand; the
  // layout screen, which shows the layouts' bindings, leaves a map that
  // holds them as it was.
  const struct {
    const char *c_strClass;
    BOOL c_bByHand;
  } acase[] = {{"CMSGamepad", TRUE}, {"CMSGamepadLayout", FALSE}};
  for (const auto &c : acase) {
    // Both cases start from the same known layouts, whatever the previous one left in the map.
    inpApplyGamepadLayouts(ppp, GAL_STANDARD, GBL_STANDARD_A);
    // The start button is bound by neither standard layout, so this binding makes the map differ
    // from what the layouts give. A screen that applied them on leaving would be noticed. The
    // bindings to compare with are therefore taken after this line.
    if (c.c_bByHand) Bindings().BindControl(INP_GAMEPAD_ROUTER, "ButtonStart", IDENT("plcmdFire"));
    const std::vector<std::string> astrBefore = PadBindings(Bindings());
    // The file is removed first, so that finding it later means that leaving the screen wrote it.
    std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
    CMenuScreen *pms = Open<CMenuScreen>(c.c_strClass);
    ASSERT_NE(pms, nullptr);
    pms->Close(MC_BACK);
    // The profile is written by a job in the background. Without the wait, a missing file could
    // just mean that the job had not run yet.
    gdmWaitForJobs();
    EXPECT_FALSE(osf_psf->Exists("PlayerProfile.dat")) << c.c_strClass;
    EXPECT_EQ(PadBindings(Bindings()), astrBefore) << c.c_strClass;
  }
  // "Lefty B", then leaving.
  std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
  CMSGamepadLayout *pms = Open<CMSGamepadLayout>("CMSGamepadLayout");
  ASSERT_NE(pms, nullptr);
  ASSERT_NE(pms->ms_pmwButtonLayout, nullptr);
  CMultichoiceWidget &mw = *pms->ms_pmwButtonLayout;
  // Fatal, because the choice at index 3 is read and selected next.
  ASSERT_EQ(mw.GetChoiceCount(), 4);
  EXPECT_STREQ(mw.GetChoiceText(3), "RORUMenu.LeftyB=Lefty B");
  mw.SelectChoice(3);
  EXPECT_EQ(prj_iGamepadButtonLayout, GBL_LEFTY_B);
  pms->Close(MC_BACK);
  gdmWaitForJobs();
  // Just the button layout was changed, so the stick layout expected is still the standard one set
  // in the loop above.
  EXPECT_EQ(PadBindings(Bindings()), LayoutBindings(GAL_STANDARD, GBL_LEFTY_B));
  EXPECT_TRUE(osf_psf->Exists("PlayerProfile.dat"));
  // The new layout must reach the profile's own options too, not just the console variable.
  EXPECT_EQ(ppp->pp_poOptions2.po_iGamepadButtonLayout, GBL_LEFTY_B);
  EXPECT_EQ(if_ppi->pi_iOptionIndex, -1);
}

TEST_F(GamepadScreens, TheTemporaryProfileTakesTheLayoutsButIsNotWritten) {
  // The test rests on the fixture starting with the temporary profile; unlike the test before, it
  // creates none.
  ASSERT_TRUE(prjIsTemporaryProfile(prjGetPlayerProfile()));
  std::filesystem::remove(osf_psf->Path("PlayerProfile.dat"));
  CMSGamepadLayout *pms = Open<CMSGamepadLayout>("CMSGamepadLayout");
  ASSERT_NE(pms, nullptr);
  // The second choice is GAL_ALTERNATIVE, so the bindings must differ from the standard ones if
  // the layout is taken over.
  pms->ms_pmwStickLayout->SelectChoice(1);
  pms->Close(MC_BACK);
  // Waiting matters here as well: a job still under way would make the missing file below prove
  // nothing.
  gdmWaitForJobs();
  EXPECT_EQ(PadBindings(Bindings()), LayoutBindings(GAL_ALTERNATIVE, GBL_STANDARD_A));
  EXPECT_FALSE(osf_psf->Exists("PlayerProfile.dat"));
}

TEST_F(GamepadScreens, OnlyBoundControlsAndTheTwoFixedOnesHaveALabelAndALine) {
  CMSGamepadLayout *pms = Open<CMSGamepadLayout>("CMSGamepadLayout");
  ASSERT_NE(pms, nullptr);
  ASSERT_NE(pms->ms_pmwButtonPicture, nullptr);
  CMapWidget &mw = *pms->ms_pmwButtonPicture;
  // Layer 0 holds the picture of the pad, layer 1 the labels and their lines.
  ASSERT_EQ(mw.GetLayerCount(), 2);
  EXPECT_STREQ(mw.wid_amwlLayers[0].mwl_strName, "Gamepad");
  ASSERT_EQ(mw.wid_amwlLayers[0].mwl_amwiImages.Count(), 1);
  // The picture is 512 units wide and 512 high. It begins at x = 244, exactly where the box of the
  // direction pad's label, checked at the end of the loop, stops.
  EXPECT_EQ(mw.wid_amwlLayers[0].mwl_amwiImages[0].mwi_boxTexels, Box2f(244, 0, 756, 512));
  const std::string strMenu = "RORUMenu.GameMenu=Game Menu";
  const std::string strPad = "RORUMenu.DirectWeaponSelection=Direct Weapon Selection";
  // The standard layouts bind every control but the start button and the
  // direction pad's, whose fixed texts stand in their places.
  const std::vector<std::string> astrStandard = {
    "Jump/Swim Up", "Fire", "Previous Weapon", "Next Weapon", strMenu, "Quick Load/Toggle Player List",
    "Quick Save", "Display Orvanta", "Use", "Reload", "Crouch/Swim Down", "", strPad};
  struct SCase {
    const char *c_strCase;
    // Names of controls whose bindings are taken out again after the standard layouts have been
    // applied. With "*" the layouts are not applied at all.
    std::vector<const char *> c_astrUnbound;  // "*": every pad control
    // Empty stands for the standard texts, less those of the unbound controls.
    std::vector<std::string> c_astrTexts;
  } acase[] = {
    {"standard", {}, {}},
    {"no back or X", {"ButtonBack", "ButtonX"}, {}},
    {"nothing bound", {"*"}, {strMenu, strPad}},
  };
  for (SCase &c : acase) {
    CInputBindings ib;
    ib.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
    // The empty list is tested first, since the first element is read right after.
    if (c.c_astrUnbound.empty() || strcmp(c.c_astrUnbound[0], "*") != 0) {
      inpApplyGamepadLayoutsToBindings(ib, GAL_STANDARD, GBL_STANDARD_A);
    }
    std::vector<std::string> astrExpected = c.c_astrTexts;
    if (astrExpected.empty()) {
      for (const std::string &str : astrStandard) {
        // The empty entry in astrStandard makes no label, so its 13 entries give 12 expected
        // texts: ten commands and the two fixed ones.
        if (!str.empty()) astrExpected.push_back(str);
      }
    }
    for (const char *strControl : c.c_astrUnbound) {
      if (strcmp(strControl, "*") == 0) continue;
      CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
      // Goes from the end, so that removing an entry does not shift one that is still to be looked
      // at. The order is kept because the labels are compared in order.
      for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
        if (strcmp(aicb[i].icb_strBindingControl, strControl) == 0) aicb.RemoveAtKeepOrder(i);
      }
    }
    // Two names mark the case "no back or X". These are the texts that the two controls carry in
    // the standard layouts, which leaves 10 of 12.
    if (c.c_astrUnbound.size() == 2) {
      std::erase(astrExpected, "Quick Load/Toggle Player List");
      std::erase(astrExpected, "Reload");
    }
    // The same widget is laid out again in each round, so the new labels must replace the old ones
    // and not add to them: 12, then 10, then 2.
    menLayOutGamepadLabels(mw, ib);
    const CMapWidgetLayer &mwl = mw.wid_amwlLayers[1];
    EXPECT_EQ(Texts(mwl), astrExpected) << c.c_strCase;
    EXPECT_EQ(mwl.mwl_amwlLines.Count(), mwl.mwl_amwlLabels.Count()) << c.c_strCase;
    // The fixed labels keep their lines: start button and direction pad.
    const INDEX iLast = mwl.mwl_amwlLines.Count() - 1;
    // At least two lines must be there, for the start button and the direction pad, even with
    // nothing bound. This also keeps the index below from being negative.
    ASSERT_GE(iLast, 1) << c.c_strCase;
    EXPECT_EQ(mwl.mwl_amwlLines[iLast].mwl_vStartPoint, Vector2f(416, 344)) << c.c_strCase;
    EXPECT_EQ(mwl.mwl_amwlLabels[iLast].mwl_boxCoords, Box2f(0, 375, 244, 512)) << c.c_strCase;
  }
}

TEST_F(GamepadScreens, TheFocusedRowChoosesThePictureAndAChangedStickLayoutItsLayer) {
  CMSGamepadLayout *pms = Open<CMSGamepadLayout>("CMSGamepadLayout");
  ASSERT_NE(pms, nullptr);
  CMapWidget &mwSticks = *pms->ms_pmwStickPicture;
  CMapWidget &mwPad = *pms->ms_pmwButtonPicture;
  ASSERT_EQ(mwSticks.GetLayerCount(), 4);
  // Both pictures share their units, so that the sticks' arrows lie on the pad.
  EXPECT_EQ(mwSticks.wid_mwMapResolution, mwPad.wid_mwMapResolution);
  EXPECT_EQ(mwSticks.wid_vOffset, Vector2f(0, 30));
  EXPECT_EQ(mwPad.wid_vOffset, Vector2f(0, 30));
  const struct {
    // Null stands for no focused row. The picture must then stay as the entry before left it, so
    // the order of these entries matters.
    CWidget *c_pwidFocus;
    BOOL c_bSticks, c_bLabels;
  } acase[] = {
    {pms->ms_pmwButtonLayout, FALSE, TRUE},
    {nullptr, FALSE, TRUE},  // as it was
    {pms->ms_pmwStickLayout, TRUE, FALSE},
    {nullptr, TRUE, FALSE},
  };
  for (const auto &c : acase) {
    pms->SetFocusedWidget(c.c_pwidFocus, FALSE);
    pms->LayoutRoot();
    EXPECT_EQ(mwSticks.IsVisible(), c.c_bSticks);
    // The pad stays visible in both states, because the arrows of the sticks are drawn over it.
    // What goes away with the sticks' picture is its layer of labels.
    EXPECT_TRUE(mwPad.IsVisible());
    EXPECT_EQ(mwPad.IsLayerVisible(1), c.c_bLabels);
  }
  // Another stick layout shows its layer and rebinds the pad.
  for (INDEX iChoice : {3, 0}) {
    // The second round goes back to the first choice, so both turning a layer on and turning it
    // off again are seen.
    pms->ms_pmwStickLayout->SelectChoice(iChoice);
    pms->LayoutRoot();
    for (INDEX i = 0; i < 4; i++) EXPECT_EQ(mwSticks.IsLayerVisible(i), i == iChoice) << iChoice;
    // The bindings are compared while the screen is still open: a changed choice rebinds the pad
    // at once, not just on leaving. Adding the choice to GAL_STANDARD works because the four stick
    // values follow one another, which the test of the names checks.
    EXPECT_EQ(PadBindings(Bindings()), LayoutBindings(GAL_STANDARD + iChoice, GBL_STANDARD_A));
  }
  // The pictures fill the panel below the rows, side by side with nothing.
  const Box2f boxList = widGetAbsoluteBox(pms->ms_plwOptions, Vector2l(640, 480), 1.0f, FALSE);
  const Box2f boxPad = widGetAbsoluteBox(&mwPad, Vector2l(640, 480), 1.0f, FALSE);
  EXPECT_EQ(boxPad, widGetAbsoluteBox(&mwSticks, Vector2l(640, 480), 1.0f, FALSE));
  // y grows downwards, so the top of the picture must not lie above the bottom of the list.
  EXPECT_GE(boxPad.y0, boxList.y1);
  // The lower bounds on width and height catch a picture that has the right place but has
  // collapsed to almost nothing.
  EXPECT_GT(boxPad.x1 - boxPad.x0, 100.0f);
  EXPECT_GT(boxPad.y1 - boxPad.y0, 50.0f);
}

TEST_F(GamepadScreens, WithoutAProfileOnlyTheFrameIsBuilt) {
  prjStopPlayerProfiles();
  ASSERT_EQ(prjGetPlayerProfile(), nullptr);
  for (const char *strClass : {"CMSGamepad", "CMSGamepadLayout"}) {
    // Done in each round, so that a report in the first one does not keep the second from
    // reporting and each screen gives exactly one more.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    CMenuScreen *pms = Open<CMenuScreen>(strClass);
    ASSERT_NE(pms, nullptr) << strClass;
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << strClass;
    // The screen is still made without a profile: the frame's main panel is there, but "Aux1",
    // which belongs to the contents, is not.
    EXPECT_NE(CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel")), nullptr) << strClass;
    EXPECT_EQ(CWidget::FindChild(pms->ms_pwidRoot, IDENT("Aux1")), nullptr) << strClass;
    pms->Close(MC_BACK);
  }
  // The fixture and the tests after this one count on running profiles, so they are started again.
  prjStartPlayerProfiles();
}

// Without the pad's device every binding of the map, the keys' too, stays.
TEST_F(GamepadScreens, WithoutThePadsDeviceTheLayoutsLeaveEveryBindingAsItWas) {
  CInputBindings &ib = Bindings();
  // This counts the bindings of all devices, while astrPad holds the pad's alone. Together they
  // show that neither the keys nor the pad lost anything.
  const INDEX ctBindings = ib.ip_pibi->ibi_aicbCommandBindings.Count();
  const std::vector<std::string> astrPad = PadBindings(ib);
  // With no pad bindings to begin with, the comparison at the end would hold even if the layouts
  // had cleared them.
  ASSERT_FALSE(astrPad.empty());
  // Destroying the set of fake devices takes the pad's device away while the profile and its
  // bindings stay.
  osf_pfds.reset();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Lefty layouts are asked for, so that applying them in spite of the missing device would change
  // the pad's bindings.
  inpApplyGamepadLayouts(prjGetPlayerProfile(), GAL_LEFTY, GBL_LEFTY_B);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(ib.ip_pibi->ibi_aicbCommandBindings.Count(), ctBindings);
  EXPECT_EQ(PadBindings(ib), astrPad);
  // A new set takes the place of the one destroyed above, so that the fixture ends with devices as
  // it began.
  osf_pfds = std::make_unique<fid::CFakeDeviceSet>();
}

// Needs no running game, hence no fixture: the tables of names stand on their own.
TEST(GamepadLayoutNames, EachValueHasOneTextInTheTablesOrder) {
  const CGamepadLayoutNames &glnStick = menGetStickLayoutNames();
  const CGamepadLayoutNames &glnButton = menGetButtonLayoutNames();
  ASSERT_EQ(glnStick.Count(), 4);
  ASSERT_EQ(glnButton.Count(), 4);
  for (INDEX i = 0; i < 4; i++) {
    // The values must follow one another without a gap, since a choice's index is added to the
    // first value elsewhere in these tests.
    EXPECT_EQ(glnStick.gln_aiValues[i], GAL_STANDARD + i);
    EXPECT_EQ(glnButton.gln_aiValues[i], GBL_STANDARD_A + i);
  }
  EXPECT_STREQ(glnStick.GetName(GAL_LEFTY_ALTERNATIVE), "RORUMenu.LeftyAlternative=Lefty alternative");
  EXPECT_STREQ(glnButton.GetName(GBL_STANDARD_B), "RORUMenu.StandardB=Standard B");
  // A button layout's value is not in the stick table, and a value not found gives an empty text
  // instead of null.
  EXPECT_STREQ(glnStick.GetName(GBL_STANDARD_A), "");
  // Setting a value again replaces its text in its place.
  CGamepadLayoutNames gln;
  // Value 7 is set twice with 9 between. The third call finds 7 at index 0 and changes "A" to "C"
  // there, so two entries remain and 9 keeps its "B".
  gln.SetName(7, "A");
  gln.SetName(9, "B");
  gln.SetName(7, "C");
  ASSERT_EQ(gln.Count(), 2);
  EXPECT_EQ(gln.gln_aiValues[0], 7);
  EXPECT_STREQ(gln.GetName(7), "C");
  EXPECT_STREQ(gln.GetName(9), "B");
}

}  // namespace
