// The cheats dialog as the cheat level builds it: its rows in order, their
// tooltips with the cheat's key at the highest level, the one-shot buttons
// that gray themselves and the chapters the world information names.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Menus/Screens/Cheats/CheatsScreen.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/GameConstants.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <functional>
#include <string>
#include <vector>

namespace {

// Three chapters by name, the second the current one.
class CCstChapteredWorldInfo : public CWorldInfoEntity {
public:
  INDEX GetChaptersCount(void) override { return 3; }
  // The index counts from zero and the name from one, so chapter 0 reads "Chapter 1".
  CString GetChapterName(INDEX iChapter) override { return CString::PrintF("Chapter %1", iChapter + 1); }
};

// The tests open the dialog with Open, look rows up with Row and press them with PressOk. The
// cheat variables, the input device and the world information are globals, so SetUp notes their
// values and TearDown writes them back, which leaves a test free to change them.
class CheatsScreen : public pit::InstanceFixture {
protected:
  mit::CKeptMenuInput cs_kmi;
  INDEX cs_bMenusOffWas = 0;
  INDEX cs_iCheatsWas = 0, cs_iKillAllWas = 0, cs_iDeviceWas = 0;
  BOOL cs_bGiveAllWas = FALSE;
  SLONG cs_slHealthWas = 0;
  CWorldInfoEntity *cs_pwieWas = nullptr;

  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    cs_bMenusOffWas = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    cs_iCheatsWas = cht_bEnableCheats, cs_iKillAllWas = cht_bKillAll, cs_iDeviceWas = prjCurrentInputDevice;
    cs_bGiveAllWas = cht_bGiveAll, cs_slHealthWas = cht_slGiveHealth;
    cs_pwieWas = wldGetWorldInfo();
    MakeMenuStateCurrent();
    if_ppi->pi_bStartedUp = TRUE;
  }
  void TearDown(void) override {
    // A test that stops early at an ASSERT can leave the global pointing to its local world
    // information, which no longer exists here. Restoring the kept pointer drops it before the
    // base fixture is torn down.
    wldSetWorldInfo(cs_pwieWas);
    cht_bEnableCheats = cs_iCheatsWas, cht_bKillAll = cs_iKillAllWas, prjCurrentInputDevice = cs_iDeviceWas;
    cht_bGiveAll = cs_bGiveAllWas, cht_slGiveHealth = cs_slHealthWas;
    men_bDisableMenuSystem = cs_bMenusOffWas;
    pit::InstanceFixture::TearDown();
  }
  static CMSCheats2 *Open(INDEX iLevel) {
    // The level has to be set before the push, since the dialog chooses its rows from it while
    // being built.
    cht_bEnableCheats = iLevel;
    // The cast gives null both for a failed push and for a screen of another class. The EXPECT
    // below does not stop the test, so callers still assert on the result.
    CMSCheats2 *pms = dynamic_cast<CMSCheats2 *>(menPushScreen("CMSCheats2", nullptr));
    EXPECT_NE(pms, nullptr);
    return pms;
  }
  // A row by its identifier, or by the variable it is linked to.
  static std::string RowName(const CWidget *pwid) {
    // The link is asked first: a linked row is known as "cht_bGod", while a row without a link
    // falls back to its identifier, such as "KillAll".
    if (pwid->wid_pwclCvarLink != nullptr) return pwid->wid_pwclCvarLink->wcl_strCvarName.ConstData();
    return pwid->wid_idIdentifier.GetName();
  }
  static std::vector<std::string> Rows(const CMSCheats2 *pms) {
    std::vector<std::string> astr;
    const CListWidget *plw = pms->GetList();
    // A missing list looks the same as one without rows, and level 0 expects just that empty
    // result.
    if (plw == nullptr) return astr;
    for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) astr.push_back(RowName(plw->wid_cwidWidgets[i]));
    return astr;
  }
  static CWidget *Row(const CMSCheats2 *pms, const char *strName) {
    const CListWidget *plw = pms->GetList();
    for (INDEX i = 0; plw != nullptr && i < plw->wid_cwidWidgets.Count(); i++) {
      if (RowName(plw->wid_cwidWidgets[i]) == strName) return plw->wid_cwidWidgets[i];
    }
    // Reached for a missing list as well as for an unknown name. The failure is recorded but the
    // test runs on, with null as the row.
    ADD_FAILURE() << "no row " << strName;
    return nullptr;
  }
  static std::string Tooltip(const CWidget *pwid) {
    return pwid != nullptr && pwid->wid_pwiInfo != nullptr ? pwid->wid_pwiInfo->wi_mtxtToolTip.GetDisplayText().ConstData()
                                                           : "";
  }
  // OK on the row as the player gives it: focused, through the dialog.
  static void PressOk(CMSCheats2 *pms, CWidget *pwid) {
    // The focus is set first because the dialog hands the event to its focused widget. Going
    // through the dialog rather than calling the button also lets a grayed row refuse the press.
    pms->SetFocusedWidget(pwid, FALSE);
    pms->DispatchEvent(MC_OK, 0);
  }
};

TEST_F(CheatsScreen, TheCheatLevelDecidesTheRowsInTheirOrder) {
  const std::vector<std::string> astrNormal = {"KillAll", "GiveAll", "MaxHealth", "hud_bShowInfo", "CurrentChapter"};
  // Level 2 keeps the five rows of level 1 in their order, puts five toggles after MaxHealth and
  // adds SkipLevel at the end. Level 3 has the same eleven rows and differs in its tooltips, which
  // the next test covers.
  const std::vector<std::string> astrAll = {"KillAll",    "GiveAll",    "MaxHealth",     "cht_bGod",
                                            "cht_bTurbo", "cht_bGhost", "cht_bFly",      "cht_bInvisible",
                                            "hud_bShowInfo", "CurrentChapter", "SkipLevel"};
  const struct {
    INDEX iLevel;
    std::vector<std::string> astrRows;
  } acase[] = {{0, {}}, {1, astrNormal}, {2, astrAll}, {3, astrAll}};
  for (const auto &c : acase) {
    CMSCheats2 *pms = Open(c.iLevel);
    ASSERT_NE(pms, nullptr);
    EXPECT_EQ(Rows(pms), c.astrRows) << c.iLevel;
    EXPECT_FALSE(pms->IsOpaque());
    EXPECT_FALSE(pms->HidesGameView());
    // The first row is where the focus goes first.
    if (!c.astrRows.empty()) EXPECT_EQ(pms->GetMarkedWidget(IDENT("WidgetGroup.Default")), Row(pms, "KillAll"));
    // Closed inside the loop, so that the next level's dialog does not open on top of this one.
    pms->Close(MC_BACK);
  }
}

TEST_F(CheatsScreen, AtTheHighestLevelABoundCheatsTooltipNamesItsKey) {
  // The fake devices have to exist before the keyboard is looked up by name below.
  fid::CFakeDeviceSet fds;
  if_ppi->pi_pibSystemBindings = new CInputBindings;
  inpSetupSystemBindings(*if_ppi->pi_pibSystemBindings);
  const INDEX iKeyboard = inpFindDevice("Keyboard+Mouse");
  // The cases differ in one condition at a time: cht_bGod names its key at level 3 on the
  // keyboard, but not at level 2 and not on device 0. MaxHealth and CurrentChapter show that a row
  // without a key keeps its plain text even at level 3.
  const struct {
    INDEX iLevel, iDevice;
    const char *strRow, *strTooltip;
  } acase[] = {
    {3, iKeyboard, "cht_bGod", "Enable god mode (G)"},
    {3, iKeyboard, "KillAll", "Kill all enemies attacking the player(s) (K)"},
    {3, iKeyboard, "MaxHealth", "Give max amount of health"},
    {3, iKeyboard, "CurrentChapter", "Select chapter to jump to"},
    {2, iKeyboard, "cht_bGod", "Enable god mode"},
    // No key for the cheat on the device: no shortcut to name.
    {3, 0, "cht_bGod", "Enable god mode"},
  };
  for (const auto &c : acase) {
    // Set before Open, because the tooltip is expected to fit the device in use when the dialog is
    // built.
    prjCurrentInputDevice = c.iDevice;
    CMSCheats2 *pms = Open(c.iLevel);
    ASSERT_NE(pms, nullptr);
    EXPECT_EQ(Tooltip(Row(pms, c.strRow)), c.strTooltip) << c.iLevel << " " << c.strRow;
    pms->Close(MC_BACK);
  }
}

TEST_F(CheatsScreen, EachOneShotButtonActsOnceAndGraysItself) {
  const struct {
    const char *strRow;
    // A function rather than a value, since the variable has to be read after the press and not
    // when the table is made. The casts bring variables of different types to one.
    std::function<INDEX(void)> fnValue;
    INDEX iValue;
  } acase[] = {
    {"KillAll", [] { return (INDEX)cht_bKillAll; }, 1},
    {"GiveAll", [] { return (INDEX)cht_bGiveAll; }, 1},
    {"MaxHealth", [] { return (INDEX)cht_slGiveHealth; }, 300},
  };
  // Level 2 is the lowest level that has the SkipLevel row needed at the end.
  CMSCheats2 *pms = Open(2);
  ASSERT_NE(pms, nullptr);
  for (const auto &c : acase) {
    // All three variables are cleared, so a value found after the press comes from this row.
    cht_bKillAll = 0, cht_bGiveAll = FALSE, cht_slGiveHealth = 0;
    CWidget *pwid = Row(pms, c.strRow);
    ASSERT_NE(pwid, nullptr);
    PressOk(pms, pwid);
    EXPECT_EQ(c.fnValue(), c.iValue) << c.strRow;
    EXPECT_FALSE(pwid->IsEnabled()) << c.strRow;
    // Cleared once more, so that a second press which still acted would show up as a value other
    // than 0.
    cht_bKillAll = 0, cht_bGiveAll = FALSE, cht_slGiveHealth = 0;
    PressOk(pms, pwid);
    EXPECT_EQ(c.fnValue(), 0) << c.strRow;
  }
  // Skipping a level needs the world information.
  wldSetWorldInfo(nullptr);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CWidget *pwidSkip = Row(pms, "SkipLevel");
  PressOk(pms, pwidSkip);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // Unlike the three buttons above, a skip that could not be carried out leaves its button
  // enabled.
  EXPECT_TRUE(pwidSkip->IsEnabled());
  pms->Close(MC_BACK);
}

TEST_F(CheatsScreen, TheChapterRowListsTheWorldsChaptersThroughItsScriptFunctions) {
  CCstChapteredWorldInfo wi;
  wldSetWorldInfo(&wi);
  CMSCheats2 *pms = Open(1);
  ASSERT_NE(pms, nullptr);
  CMultichoiceWidget *pmw = dynamic_cast<CMultichoiceWidget *>(Row(pms, "CurrentChapter"));
  ASSERT_NE(pmw, nullptr);
  // An ASSERT, because the loop below reads the choices by index.
  ASSERT_EQ(pmw->GetChoiceCount(), 3);
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_STREQ(pmw->GetChoiceText(i).ConstData(), CString::PrintF("Chapter %1", i + 1).ConstData()) << i;
  }
  EXPECT_EQ(pmw->wid_fPopupItemHeight, 15.0f);
  pms->Close(MC_BACK);
  // Without a world information the row has no choices.
  wldSetWorldInfo(nullptr);
  // The dialog is opened anew, so that its choices are gathered without a world information.
  pms = Open(1);
  ASSERT_NE(pms, nullptr);
  pmw = dynamic_cast<CMultichoiceWidget *>(Row(pms, "CurrentChapter"));
  ASSERT_NE(pmw, nullptr);
  EXPECT_EQ(pmw->GetChoiceCount(), 0);
  pms->Close(MC_BACK);
}

}  // namespace
