// The screen stack: screens made by class name, pushed, closed (with their
// results reaching the screen below and the menu event callbacks), laid out
// and stepped by the menu frame.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace pit;

namespace {

class ScreenStack : public InstanceFixture {
protected:
  INDEX ss_bMenusOffBefore = 0;
  void SetUp(void) override {
    InstanceFixture::SetUp();
    // The flag is a global that outlives the test, so its value is kept and given back in
    // TearDown. Clearing it lets menPushScreen work even if the menus were off beforehand.
    ss_bMenusOffBefore = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
  }
  void TearDown(void) override {
    // The queue is reached through if_ppi, which belongs to the base fixture, so it is emptied
    // before the base TearDown runs.
    if_ppi->pi_jsqStates.Clear();
    men_bDisableMenuSystem = ss_bMenusOffBefore;
    InstanceFixture::TearDown();
  }
  // The classes on the stack, the top first.
  static std::vector<std::string> Stacked(void) {
    std::vector<std::string> astr;
    // Follows ms_pmsBelow from the active screen down to null. With CPopupMenuOk pushed over
    // CTestScreen this gives {"CPopupMenuOk", "CTestScreen"}; an empty stack gives an empty
    // vector.
    for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
      astr.push_back(menGetScreenClassName(pms).ConstData());
    }
    return astr;
  }
  // A menu state made current over a test screen, with its sound channels.
  CMenuState *OpenMenuState(void) {
    // Appending only queues the state; the ProcessFrame after it makes it current. The state
    // brings its own CTestScreen, which lies under whatever a test pushes later. Callers borrow
    // the pointer and never delete it: TearDown clears the queue.
    CMenuState *pms = new CMenuState("CTestScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(pms);
    if_ppi->pi_jsqStates.ProcessFrame();
    return pms;
  }
};

// Tells the test what it is told.
class CNotedCallback : public CBaseMenuEventCallback {
public:
  // Must be set before the first event, since OnMenuEvent uses it unchecked. Two callbacks sharing
  // one vector show the order in which they were called.
  std::vector<std::string> *nc_pastrNotes = nullptr;
  std::string nc_strName;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnMenuEvent(const char *strMenuName, const char *strEvent) override {
    nc_pastrNotes->push_back(nc_strName + " " + strMenuName + " " + strEvent);
  }
};

TEST_F(ScreenStack, AScreenIsFoundByItsClassNameOrWithCInPlaceOfTheFirstS) {
  // Only the first letter is replaced, in either case: "SMSLoading2" becomes "CMSLoading2" and its
  // second S stays.
  struct SCase {
    const char *strName;
    const char *strClass;
  } aCases[] = {
    {"CMainMenu", "CMainMenu"},
    {"SMainMenu", "CMainMenu"},
    {"sMainMenu", "CMainMenu"},
    {"SMSLoading2", "CMSLoading2"},
    {"CTestScreen", "CTestScreen"},
  };
  for (const SCase &c : aCases) {
    CMenuScreen *pms = menCreateScreen(c.strName, nullptr);
    ASSERT_NE(pms, nullptr) << c.strName;
    EXPECT_STREQ(menGetScreenClassName(pms), c.strClass) << c.strName;
    // Made, not stacked.
    EXPECT_FALSE(menIsAnyScreenOpen());
    // A screen that was created but not pushed never reaches the released list, so the test
    // deletes it itself.
    obDeleteObject(pms);
  }
}

TEST_F(ScreenStack, AnUnknownOrUnrelatedClassIsAnErrorAndChangesNothing) {
  ASSERT_NE(menPushScreen("CTestScreen", nullptr), nullptr);
  // Covers a missing class under both prefixes, an empty name, and names that exist as something
  // other than a screen.
  for (const char *strName : {"CNoSuchScreen", "SNoSuchScreen", "", "CNotificatorEventCallback", "INDEX"}) {
    // A fresh log for each name, so the comparison below sees exactly the one line that this push
    // wrote.
    CLogLines ll(LL_ERROR);
    EXPECT_EQ(menPushScreen(strName, nullptr), nullptr) << strName;
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{CString::PrintF("Invalid menu screen name %1.\n", strName).ConstData()});
  }
  EXPECT_EQ(Stacked(), std::vector<std::string>{"CTestScreen"});
  // A failed push leaves no half-made screen waiting to be deleted.
  EXPECT_TRUE(menGetScreenStack().mss_apmsReleased.Count() == 0);
}

TEST_F(ScreenStack, WithTheMenusOffNothingIsPushedSilently) {
  men_bDisableMenuSystem = 1;
  CLogLines ll;
  EXPECT_EQ(menPushScreen("CTestScreen", nullptr), nullptr);
  EXPECT_FALSE(menIsAnyScreenOpen());
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(ScreenStack, PushingBuildsWithTheParametersAndMovesTheActiveScreen) {
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.Title", CVariant::FromString("Shown"));
  CTestScreen *ptsLow = dynamic_cast<CTestScreen *>(menPushScreen("STestScreen", &mph));
  ASSERT_NE(ptsLow, nullptr);
  // BuildWidgets is handed the name as it was asked for, not as it was resolved: "STestScreen"
  // here, while the lifecycle notes say "CTestScreen".
  EXPECT_EQ(ptsLow->ts_strBuiltAs, "STestScreen");
  EXPECT_STREQ(ptsLow->ts_mphParams.GetNamedString("MenuParam.Title"), "Shown");
  CMenuScreen *pmsHigh = menPushScreen("CPopupMenuOk", nullptr);
  EXPECT_EQ(pmsHigh->GetScreenBelow(), ptsLow);
  EXPECT_EQ(menGetActiveScreen(), pmsHigh);
  EXPECT_EQ(menGetActiveScreenHandle().Get(), pmsHigh);
  EXPECT_EQ(menFindScreen(Handle<CMenuScreen>(ptsLow).GetValue()), ptsLow);
  // The old top is deactivated before the new one is activated, so two screens never hold the
  // input at once.
  EXPECT_EQ(ScreenLifecycle(),
            (std::vector<std::string>{"CTestScreen activate", "CTestScreen deactivate", "CPopupMenuOk activate"}));
  // Closing the top gives the screen below the input again.
  ScreenLifecycle().clear();
  pmsHigh->Close(MC_BACK);
  EXPECT_EQ(ScreenLifecycle(),
            (std::vector<std::string>{"CPopupMenuOk closing", "CPopupMenuOk deactivate", "CTestScreen activate"}));
  // Closing also unlinks the screen, so a pointer to it no longer leads into the stack.
  EXPECT_EQ(pmsHigh->ms_pmsBelow, nullptr);
  EXPECT_EQ(menGetActiveScreen(), ptsLow);
}

TEST_F(ScreenStack, AClosedScreenLivesUntilTheClosedScreensAreDeleted) {
  CMenuScreen *pms = menPushScreen("CTestScreen", nullptr);
  // The handle turns null when the screen is deleted, so the test can ask whether it still lives
  // without touching a pointer that may be stale.
  const Handle<CMenuScreen> hms(pms);
  pms->Close();
  // Closing again, or closing a screen no longer stacked, lists nothing twice.
  pms->Close();
  EXPECT_FALSE(menIsAnyScreenOpen());
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 1);
  EXPECT_EQ(hms.Get(), pms);
  // Being alive is not enough to be found: the handle still resolves, but menFindScreen looks only
  // at stacked screens.
  EXPECT_EQ(menFindScreen(hms.GetValue()), nullptr);
  menDeleteClosedScreens();
  EXPECT_EQ(hms.Get(), nullptr);
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 0);
}

TEST_F(ScreenStack, AScreenClosedFromUnderTheTopLeavesTheOthersInPlace) {
  menPushScreen("CTestScreen", nullptr);
  CMenuScreen *pmsMiddle = menPushScreen("CMSTestBox", nullptr);
  menPushScreen("CPopupMenuOk", nullptr);
  // Drops the notes made by the three pushes, so that only what closing causes is compared.
  ScreenLifecycle().clear();
  menCloseScreen(Handle<CMenuScreen>(pmsMiddle).GetValue());
  EXPECT_EQ(Stacked(), (std::vector<std::string>{"CPopupMenuOk", "CTestScreen"}));
  // The middle screen was not the active one, so the input does not move and no callback is noted,
  // not even "closing".
  EXPECT_TRUE(ScreenLifecycle().empty());
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 1);
  // Closing everything goes from the top down.
  menCloseAllScreens();
  // CTestScreen is activated when the popup above it goes, although it is closed itself right
  // afterwards. Code in OnActivate must cope with such a short turn.
  EXPECT_EQ(ScreenLifecycle(), (std::vector<std::string>{"CPopupMenuOk closing", "CPopupMenuOk deactivate",
                                                         "CTestScreen activate", "CTestScreen closing",
                                                         "CTestScreen deactivate"}));
  // The two screens closed now join the middle one, which is still waiting: 1 + 2 = 3.
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 3);
}

TEST_F(ScreenStack, DecorationsAreReleasedWithTheirScreenAndThePopupUnderlaysSeeThrough) {
  CMenuScreen *pms = menPushScreen("CTestScreen", nullptr);
  // The decorations are created, not pushed. They hang on the screen by pointer and take no place
  // in the stack.
  pms->ms_pmsUnderlay = menCreateScreen("CMSPopupMenuUnderlay", nullptr);
  pms->ms_pmsOverlay = menCreateScreen("CMSOverlay", nullptr);
  EXPECT_FALSE(pms->ms_pmsUnderlay->IsOpaque());
  EXPECT_TRUE(pms->ms_pmsOverlay->IsOpaque());
  pms->Close();
  // One Close lists three objects: the screen, its underlay and its overlay.
  EXPECT_EQ(menGetScreenStack().mss_apmsReleased.Count(), 3);
  menDeleteClosedScreens();
}

TEST_F(ScreenStack, AResultReachesTheCallbacksLastFirstThenTheHandlerOfTheScreenBelow) {
  std::vector<std::string> astrNotes;
  CNotedCallback ncFirst, ncSecond;
  ncFirst.nc_pastrNotes = ncSecond.nc_pastrNotes = &astrNotes;
  ncFirst.nc_strName = "first";
  ncSecond.nc_strName = "second";
  if_ppi->pi_apmecMenuCallbacks.Push() = &ncFirst;
  // An empty slot between the two callbacks must be passed over without ending the round.
  if_ppi->pi_apmecMenuCallbacks.Push() = nullptr;
  if_ppi->pi_apmecMenuCallbacks.Push() = &ncSecond;
  CHandlerScreen *phs = dynamic_cast<CHandlerScreen *>(menPushScreen("CHandlerScreen", nullptr));
  ASSERT_NE(phs, nullptr);
  CMenuScreen *pmsBox = menPushScreen("CMSTestBox", nullptr);
  // The menu name and the result form the handler's name: "DeleteSavedGame" and "OnYes" lead to
  // DeleteSavedGame_OnYes, which CHandlerScreen declares as a method.
  pmsBox->ms_strMenuName = "DeleteSavedGame";
  {
    CLogLines ll(LL_ERROR | LL_WARNING);
    pmsBox->CloseWithResult("OnYes", MC_OK);
    EXPECT_TRUE(ll.Lines().empty());
  }
  EXPECT_EQ(astrNotes,
            (std::vector<std::string>{"second DeleteSavedGame OnYes", "first DeleteSavedGame OnYes"}));
  EXPECT_EQ(phs->hs_ctYes, 1);
  EXPECT_EQ(phs->hs_ctNo, 0);
  EXPECT_EQ(menGetActiveScreen(), phs);
  // The list holds addresses of this test's local callbacks, which are gone once it returns.
  if_ppi->pi_apmecMenuCallbacks.Clear();
}

TEST_F(ScreenStack, AMissingResultHandlerIsQuietAndNothingElseHappens) {
  menPushScreen("CTestScreen", nullptr);
  CMenuScreen *pmsBox = menPushScreen("CMSTestBox", nullptr);
  // CTestScreen declares no DeleteSavedGame_OnYes, so the same name and result as in the test
  // above find no handler here.
  pmsBox->ms_strMenuName = "DeleteSavedGame";
  ScreenLifecycle().clear();
  CLogLines ll(LL_ERROR | LL_WARNING);
  pmsBox->CloseWithResult("OnYes", 0);
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(Stacked(), std::vector<std::string>{"CTestScreen"});
  EXPECT_EQ(ScreenLifecycle(), (std::vector<std::string>{"CMSTestBox closing", "CMSTestBox deactivate",
                                                         "CTestScreen activate"}));
  // With no screen left nothing is called: a title is never the name of a
  // global function.
  menGetActiveScreen()->ms_strMenuName = "Gone";
  menGetActiveScreen()->CloseWithResult("OnOk", 0);
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_FALSE(menIsAnyScreenOpen());
}

TEST_F(ScreenStack, AScreenThatClosesItselfInItsHandlerStaysValidUntilTheEndOfTheFrame) {
  // The frame of a menu state is what deletes the closed screens, so one has to be current for the
  // ProcessFrame below.
  CMenuState *pmst = OpenMenuState();
  ASSERT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, pmst);
  CMenuScreen *pms = menPushScreen("CClosingScreen", nullptr);
  const Handle<CMenuScreen> hms(pms);
  ScreenEvents().clear();
  pms->DispatchEvent(MC_OK, 0);
  // Still readable after its own Close.
  EXPECT_EQ(hms.Get(), pms);
  // MC_OK is command 11, and a flag of 0 adds no " repeat". CClosingScreen notes the command first
  // and closes afterwards.
  EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"command 11"});
  // The screen has left the stack at once; only its deletion waits for the frame.
  EXPECT_NE(menGetActiveScreen(), pms);
  if_ppi->pi_jsqStates.ProcessFrame();
  EXPECT_EQ(hms.Get(), nullptr);
  EXPECT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, pmst);
}

TEST_F(ScreenStack, TheFrameStepsTheScreensBelowLowestFirstThenTheTop) {
  CTestScreen *ptsLow = dynamic_cast<CTestScreen *>(menPushScreen("CTestScreen", nullptr));
  menPushScreen("CSeeThroughScreen", nullptr);
  CTestScreen *ptsTop = dynamic_cast<CTestScreen *>(menPushScreen("CPopupMenuOk", nullptr));
  ScreenEvents().clear();
  menStepScreensBelow(ptsTop);
  // Two notes for the two screens under the popup, whose own step is left to the caller. The notes
  // carry no class name, so they prove the count and not the order.
  EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"step", "step"}));
  ScreenEvents().clear();
  // Nothing lies below the lowest screen, so the walk ends without a step.
  menStepScreensBelow(ptsLow);
  EXPECT_TRUE(ScreenEvents().empty());
}

TEST_F(ScreenStack, TheStackIsDrawnFromTheLowestScreenThatIsSeen) {
  OpenMenuState();
  CDrawPort dp;
  dp.dp_slFullRight = 640;
  dp.dp_slFullBottom = 480;
  menPushScreen("CRootScreen", nullptr);
  menPushScreen("CSeeThroughScreen", nullptr);
  menPushScreen("CSeeThroughScreen", nullptr);
  ScreenLifecycle().clear();
  // The search goes down through both see-through screens and stops at the opaque CRootScreen;
  // drawing then runs upwards from there.
  menRenderScreens(&dp);
  // The menu state's own screen lies under an opaque one: it is not drawn.
  EXPECT_EQ(ScreenLifecycle(), (std::vector<std::string>{"CRootScreen render", "CSeeThroughScreen render",
                                                         "CSeeThroughScreen render"}));
}

TEST_F(ScreenStack, TheLayoutPassLaysOutWhatIsSeenOncePerFrameAndScreensPushedMeanwhile) {
  CMenuState *pmst = OpenMenuState();
  CDrawPort dp;
  dp.dp_slFullRight = 800;
  dp.dp_slFullBottom = 600;
  // From the bottom up the stack is now the state's own screen, prsHidden, prsSeen and the
  // see-through top.
  CRootScreen *prsHidden = dynamic_cast<CRootScreen *>(menPushScreen("CRootScreen", nullptr));
  CRootScreen *prsSeen = dynamic_cast<CRootScreen *>(menPushScreen("CRootScreen", nullptr));
  CMenuScreen *pmsTop = menPushScreen("CSeeThroughScreen", nullptr);
  ASSERT_NE(prsHidden, nullptr);
  ASSERT_NE(prsSeen, nullptr);
  // The menu scale for the draw port's height comes with the layout.
  const FLOAT fScaleOverrideWas = men_fScaleOverride;
  // A global too, so it is put back right after the one layout that needs it.
  men_fScaleOverride = 1.25f;
  menLayoutScreens(&dp);
  men_fScaleOverride = fScaleOverrideWas;
  // The top has no widgets; below it the first opaque screen is the last seen.
  EXPECT_EQ(prsHidden->rs_ctLayouts, 0);
  EXPECT_EQ(prsSeen->rs_ctLayouts, 1);
  EXPECT_EQ(prsSeen->ms_vClientSize.x, 800);
  EXPECT_EQ(prsSeen->ms_vClientSize.y, 600);
  EXPECT_EQ(prsSeen->ms_fScale, 1.25f);
  // The screen carries the state's layout counter as the mark of the pass that laid it out.
  EXPECT_EQ(prsSeen->ms_ulStepAge, pmst->ms_pmsoSound->mso_ulLayoutCounter);
  EXPECT_EQ(menGetLowestVisibleScreen(), prsSeen);
  // The next frame lays it out again, once.
  menLayoutScreens(&dp);
  EXPECT_EQ(prsSeen->rs_ctLayouts, 2);
  // Outside a menu state nothing is laid out.
  pmsTop->Close();
  // With the queue cleared there is no current menu state, and the count below stays at 2.
  if_ppi->pi_jsqStates.Clear();
  menLayoutScreens(&dp);
  EXPECT_EQ(prsSeen->rs_ctLayouts, 2);
}

TEST_F(ScreenStack, ABuiltTreeIsInitialisedParentsFirstUnderAWholeScreenRoot) {
  CMenuScreen *pms = menCreateScreen("CTreeScreen", nullptr);
  ASSERT_NE(pms, nullptr);
  // Both children of the root come before A1, the child of A, so a widget can count on its parent
  // being initialised.
  EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"post A", "post B", "post A1"}));
  CWidget *pwidRoot = pms->ms_pwidRoot;
  ASSERT_NE(dynamic_cast<CHolderWidget *>(pwidRoot), nullptr);
  EXPECT_FALSE(pwidRoot->IsFocusable());
  EXPECT_EQ(pwidRoot->GetMenuScreen(), pms);
  EXPECT_EQ(pwidRoot->wid_cwidWidgets[0]->GetMenuScreen(), pms);
  EXPECT_EQ(pwidRoot->wid_boxRelative.x0, 0.0f);
  // Relative boxes run to 1000000 across the parent: over a client area 600 high, y1 = 1000000
  // becomes the absolute 600 checked below.
  EXPECT_EQ(pwidRoot->wid_boxRelative.y1, 1000000.0f);
  // Laid out, it covers the client area.
  pms->ms_vClientSize = Vector2l(800, 600);
  pms->LayoutRoot();
  EXPECT_EQ(pwidRoot->wid_boxAbsolute.x0, 0);
  EXPECT_EQ(pwidRoot->wid_boxAbsolute.y0, 0);
  EXPECT_EQ(pwidRoot->wid_boxAbsolute.x1, 800);
  EXPECT_EQ(pwidRoot->wid_boxAbsolute.y1, 600);
  // A new root replaces the old tree.
  pms->CreateRootWidget();
  EXPECT_EQ(pms->ms_pwidRoot->wid_cwidWidgets.Count(), 0);
  obDeleteObject(pms);
}

// Takes the keys and text it is given.
class CKeyWidget : public CHolderWidget {
public:
  std::vector<std::string> kw_astrHeard;
  BOOL OnKeyDown(ULONG ulKey) override {
    kw_astrHeard.push_back("down " + std::to_string(ulKey));
    return TRUE;
  }
  BOOL OnKeyUp(ULONG ulKey) override {
    kw_astrHeard.push_back("up " + std::to_string(ulKey));
    return TRUE;
  }
  BOOL OnCharDown(CString &strTyped) override {
    kw_astrHeard.push_back(std::string("text ") + strTyped.ConstData());
    return TRUE;
  }
};

TEST_F(ScreenStack, KeysAndTextGoToTheFocusedWidgetAndAreNotTakenWithoutOne) {
  // A plain CMenuScreen, because CTestScreen overrides the key methods and returns TRUE without
  // asking any widget.
  CMenuScreen *pms = menCreateScreen("CMenuScreen", nullptr);
  ASSERT_NE(pms, nullptr);
  CString strTyped = "a";
  EXPECT_FALSE(pms->OnKeyDown(40, 0));
  EXPECT_FALSE(pms->OnKeyUp(40));
  EXPECT_FALSE(pms->OnCharDown(strTyped));
  pms->CreateRootWidget();
  CKeyWidget *pkw = new CKeyWidget;
  pkw->SetParent(pms->ms_pwidRoot);
  pms->ms_hwidFocused = pkw;
  EXPECT_TRUE(pms->OnKeyDown(40, 1));
  EXPECT_TRUE(pms->OnKeyUp(40));
  EXPECT_TRUE(pms->OnCharDown(strTyped));
  // The screen got flags 1 with the key, but the widget's OnKeyDown takes the key alone, hence
  // "down 40".
  EXPECT_EQ(pkw->kw_astrHeard, (std::vector<std::string>{"down 40", "up 40", "text a"}));
  // A focused widget that has gone is no focus.
  delete pkw;
  // The screen holds its focus as a handle, which is null once the widget is deleted, so the key
  // is refused as if nothing had been focused.
  EXPECT_FALSE(pms->OnKeyDown(40, 0));
  obDeleteObject(pms);
}

// Variants need the declared types.
class MenuParamHolder : public GameTypesFixture {};

TEST_F(MenuParamHolder, NamesAreReplacedInPlaceAndCopiesStartAfresh) {
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.Title", CVariant::FromString("One"));
  mph.SetNamedValue("MenuParam.Type", CVariant::FromIndex(3));
  mph.SetNamedValue("MenuParam.Title", CVariant::FromString("Two"));
  // Three calls but two entries: the second title overwrites slot 0, and the type keeps index 1.
  ASSERT_EQ(mph.mph_amp.Count(), 2);
  EXPECT_STREQ(mph.mph_amp[0].mp_strName, "MenuParam.Title");
  EXPECT_STREQ(mph.GetNamedString("MenuParam.Title"), "Two");
  EXPECT_EQ(GetVariantInt(mph.GetNamedValue("MenuParam.Type")), 3);
  // Names are compared byte for byte.
  EXPECT_EQ(mph.FindNamedValue("menuparam.title"), -1);
  EXPECT_TRUE(mph.GetNamedValue("MenuParam.Missing").IsVoid());
  CMenuParamHolder mphOther;
  // An entry that mph lacks, to show that assignment replaces the whole list and does not merge
  // into it.
  mphOther.SetNamedValue("MenuParam.Context", CVariant::FromIndex(1));
  mphOther = mph;
  ASSERT_EQ(mphOther.mph_amp.Count(), 2);
  EXPECT_EQ(mphOther.FindNamedValue("MenuParam.Context"), -1);
  EXPECT_EQ(mphOther.FindNamedValue("MenuParam.Type"), 1);
  mph.ClearNamedValues();
  EXPECT_EQ(mph.mph_amp.Count(), 0);
  // The copy has its own values, so clearing the source leaves them as they were.
  EXPECT_STREQ(mphOther.GetNamedString("MenuParam.Title"), "Two");
}

}  // namespace
