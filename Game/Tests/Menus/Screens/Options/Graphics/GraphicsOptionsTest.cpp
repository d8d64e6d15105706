// The graphics options over a running menu state: the resolutions a window
// and full screen list and their order, the aspect ratios' names, the
// question on an unlike ratio, the question on leaving with unapplied
// changes, the v-sync row's reset, and the width slider's range following
// the screen's aspect.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Options/Graphics/GraphicsOptions.h"
#include "Game/Menus/Screens/Options/Graphics/ResolutionTexts.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>
#include <string>
#include <vector>

// Runs the graphics options screen on substitute monitors, display modes, script console and,
// where drawing or resets matter, a recording device. The tests press widgets through their own
// handlers, then read the outcome from the global gfx_ variables, the screen's ms_ flags and the
// menu stack. Those variables are set before the screen is opened, because the selection and
// slider ranges checked right after opening come from them. Loops over cases close and then delete
// the screens at the end of a pass, after which the old screen pointer must not be used. Two plain
// tests check the resolution texts without a screen.
extern INDEX gfx_iWaitVSyncs;

using namespace frt;

namespace {

// A device that counts its resets.
class CGotResetDevice : public CRecordingDevice {
public:
  INDEX grd_ctResets = 0;
  // Counts and reports success without passing the call on to the recording device, so a test sees
  // that a reset was asked for and nothing else changes.
  BOOL ResetDevice(BOOL bLog, PIX pixWidth, PIX pixHeight) override {
    (void)bLog, (void)pixWidth, (void)pixHeight;
    grd_ctResets++;
    return TRUE;
  }
};

// A device that keeps the corners of every quad drawn.
class CGuideQuadDevice : public CRecordingDevice {
public:
  // One box for a draw call of quads, spanning the positions streamed last. A call that draws
  // several quads at once still adds a single box around them.
  std::vector<Box2f> gqd_aboxQuads;
  // Copy of the latest position stream. It stays until the next position stream replaces it, since
  // a draw call brings no vertices of its own.
  std::vector<Vector3f> gqd_avPositions;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    // Streams other than positions, and layouts that are not tightly packed Vector3f, leave the
    // kept positions as they are.
    if (iStream != GFU_SSI_POS || pv == nullptr || iStride != (INDEX)sizeof(Vector3f)) return;
    const Vector3f *av = static_cast<const Vector3f *>(pv);
    // The size is in bytes, so four packed vertices come as 4 * sizeof(Vector3f) and give four
    // entries.
    gqd_avPositions.assign(av, av + slSize / (SLONG)sizeof(Vector3f));
  }
  // Relies on the positions having been streamed before the draw. The count and the first index
  // are not used for the box, which covers the whole stream.
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp != GFX_QUADS || gqd_avPositions.empty()) return;
    // Starts at the first vertex and not at 0: a band from x 608 to 640 would otherwise grow to 0
    // to 640 and match no expected box.
    Box2f box(gqd_avPositions[0].x, gqd_avPositions[0].y, gqd_avPositions[0].x, gqd_avPositions[0].y);
    for (const Vector3f &v : gqd_avPositions) {
      box = Box2f(std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x), std::max(box.y1, v.y));
    }
    gqd_aboxQuads.push_back(box);
  }
};

// The screen over a 1920 x 1080 primary monitor (and a second, 4:3 one)
// whose display has the modes below, the rows writing through a main
// console; every variable, the monitors and the modes are put back.
class GraphicsOptions : public FrameFixture {
protected:
  // Owns the interface that serves as main console during a test, so it has to live until the
  // former console is set again.
  std::unique_ptr<CTestLuaInterface> go_ptli;
  CScriptInterface *go_psiMainWas = nullptr;
  CStaticStackArray<SMonitor> go_amonWas;
  // Handed over by address in SetUp, hence a member and not a local: it has to stay alive until
  // TearDown lifts the override.
  CStaticStackArray<SDisplayMode> go_adm;
  BOOL go_bFullScreenWas = FALSE;
  // In this order: full-screen width and height, then window width and height.
  PIX go_apixWas[4] = {};
  INDEX go_iWaitVSyncsWas = 0;
  INDEX go_ctCodeGuardsWas = 0;

  void SetUp(void) override {
    FrameFixture::SetUp();
    sltDeclareScriptLua();
    cvarTakeDefaultCopies();
    dbgRearmCodeGuardSites();
    go_psiMainWas = conGetMainConsole();
    go_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(go_ptli->tli_plsi.get());
    go_bFullScreenWas = gfx_bFullScreen;
    go_apixWas[0] = gfx_pixResWidth, go_apixWas[1] = gfx_pixResHeight;
    go_apixWas[2] = gfx_pixWinWidth, go_apixWas[3] = gfx_pixWinHeight;
    go_iWaitVSyncsWas = gfx_iWaitVSyncs;
    wndGetMonitors(go_amonWas);
    CStaticStackArray<SMonitor> amon;
    // The 1280 x 1024 monitor is pushed first and the primary one at the origin second. Code that
    // simply took the first monitor would drop 1366x768 and 1920x1080 from a window's list.
    amon.Push() = SMonitor{0, Box2l(1920, 0, 3200, 1024), Box2l(1920, 0, 3200, 1024)};
    // The two boxes differ in height, 1080 against 1040. A window still lists 1920x1080, so the
    // limit checked by the tests is the larger box.
    amon.Push() = SMonitor{1, Box2l(0, 0, 1920, 1080), Box2l(0, 0, 1920, 1040)};
    wndSetMonitors(amon);
    // The modes come in no useful order, so the sorted lists the tests expect can't be a mere copy
    // of this one.
    for (const Vector2l &v : {Vector2l(2560, 1440), Vector2l(800, 600), Vector2l(1920, 1080), Vector2l(1280, 1024),
                              Vector2l(1366, 768), Vector2l(1920, 1200), Vector2l(1024, 768), Vector2l(1280, 800),
                              Vector2l(640, 480)}) {
      go_adm.Push() = SDisplayMode{v.x, v.y, 60, 32};
    }
    wndOverrideDisplayModes(&go_adm);
    // Taken last, so reports made while setting up are not charged to the test.
    go_ctCodeGuardsWas = dbgGetCodeGuardReportCount();
  }
  void TearDown(void) override {
    // Nothing here is a malfunction.
    EXPECT_EQ(dbgGetCodeGuardReportCount(), go_ctCodeGuardsWas);
    FrameFixture::TearDown();
    // Ends the use of go_adm before the fixture, and the array with it, is destroyed.
    wndOverrideDisplayModes(nullptr);
    wndSetMonitors(go_amonWas);
    gfx_bFullScreen = go_bFullScreenWas;
    gfx_pixResWidth = go_apixWas[0], gfx_pixResHeight = go_apixWas[1];
    gfx_pixWinWidth = go_apixWas[2], gfx_pixWinHeight = go_apixWas[3];
    gfx_iWaitVSyncs = go_iWaitVSyncsWas;
    // The former console goes back first and the interface is destroyed after it; the other way
    // round the main console would for a moment be a destroyed object.
    conSetMainConsole(go_psiMainWas);
    go_ptli.reset();
  }
  // Null if the push gives no screen or one of another class, which callers assert on. The client
  // size is set by hand and the layout run at once, so widgets have their places without a frame
  // being updated.
  CMSGraphicsOptions *Open(void) {
    CMSGraphicsOptions *pms = dynamic_cast<CMSGraphicsOptions *>(menPushScreen("CMSGraphicsOptions", nullptr));
    if (pms != nullptr) {
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
    }
    return pms;
  }
  // Gives null both for a missing identifier and for a widget of another class. With the default
  // CWidget, null therefore means that no such widget exists.
  template<class T = CWidget> static T *Find(CMenuScreen *pms, const char *strIdentifier) {
    return dynamic_cast<T *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT(strIdentifier)));
  }
  // Goes through the screen's handle at each call and keeps no pointer, so an empty handle gives
  // null here.
  static CMultichoiceWidget *Resolution(CMSGraphicsOptions *pms) {
    return dynamic_cast<CMultichoiceWidget *>(pms->ms_hmwResolution.Get());
  }
  // The position of a text in the result is also its choice index, which is how tests turn a text
  // into the argument of SelectChoice. Without a widget the list is empty.
  static std::vector<std::string> Choices(CMSGraphicsOptions *pms) {
    std::vector<std::string> astr;
    CMultichoiceWidget *pmw = Resolution(pms);
    for (INDEX i = 0; pmw != nullptr && i < pmw->GetChoiceCount(); i++) astr.push_back(pmw->GetChoiceText(i).ConstData());
    return astr;
  }
  // An empty text stands for no widget or no current choice (-1), so a comparison with a
  // resolution fails and the test doesn't crash.
  static std::string Selected(CMSGraphicsOptions *pms) {
    CMultichoiceWidget *pmw = Resolution(pms);
    const INDEX i = pmw != nullptr ? pmw->GetCurrentChoice() : -1;
    return i >= 0 ? pmw->GetChoiceText(i).ConstData() : "";
  }
  // Null unless a message box is the active screen, so asserting on it also proves that a question
  // was asked.
  static CMSMessageBox *Box(void) { return dynamic_cast<CMSMessageBox *>(menGetActiveScreen()); }
  // The box's answer at the position: 0 Yes, 3 No.
  static void Answer(CMSMessageBox *pmb, INDEX iPosition) {
    // Passes the button together with its position, as if that button of the box's bar had been
    // chosen.
    pmb->AnswerWith(pmb->GetButtonBar()->GetButton(iPosition), iPosition);
  }
};

// Common screen ratios are matched loosely or by a familiar name: 1366x768 reduces exactly to
// 683:384 but reads 16:9, and 1440x960 reads 15:10, not 3:2. Others are reduced by their common
// divisor, as 2560x1080 by 40 to 64:27. A side of 0 gives 0:0, and a negative width keeps its
// sign.
TEST(ResolutionTexts, AspectRatiosAreNamedAsPlayersKnowThem) {
  const std::vector<std::tuple<PIX, PIX, const char *>> acase = {
    {1920, 1080, "16:9"}, {1366, 768, "16:9"},   {1280, 1024, "5:4"},  {1280, 800, "16:10"}, {1024, 768, "4:3"},
    {1440, 960, "15:10"}, {1280, 768, "15:9"},   {1680, 1050, "16:10"}, {1360, 768, "16:9"}, {2560, 1080, "64:27"},
    {1000, 10, "100:1"},  {0, 0, "0:0"},         {0, 480, "0:0"},       {640, 0, "0:0"},      {-1920, 1080, "-16:9"},
  };
  for (const auto &c : acase) {
    EXPECT_STREQ(gfxFormatAspectRatio(std::get<0>(c), std::get<1>(c)), std::get<2>(c))
      << std::get<0>(c) << "x" << std::get<1>(c);
  }
  EXPECT_STREQ(gfxFormatResolution(1366, 768), "1366x768 (16:9)");
}

// The ratio is compared as a number: 5:4 is 1.25, 4:3 about 1.33, 16:10 is 1.6 and 16:9 about
// 1.78. Width is numeric too, so 640x480 precedes 1024x768 although its text would sort later.
// Duplicates stay, and among texts without a ratio the width decides: garbage, 640, 800.
TEST(ResolutionTexts, TheOrderIsByRatioThenWidthThenHeightAndTextsWithoutARatioLast) {
  CStaticStackArray<CString> astr;
  for (const char *str : {"1920x1080 (16:9)", "800x600", "1280x800 (16:10)", "640x480 (4:3)", "1280x1024 (5:4)",
                          "garbage", "1024x768 (4:3)", "1366x768 (16:9)", "0x0 (0:0)", "640x400", "1920x1080 (16:9)",
                          "1x1 (nonsense"}) {
    astr.Push() = str;
  }
  gfxSortResolutionTexts(astr);
  std::vector<std::string> astrSorted;
  for (INDEX i = 0; i < astr.Count(); i++) astrSorted.push_back(astr[i].ConstData());
  // A ratio that does not read, or divides by 0, counts as 0.
  const std::vector<std::string> astrExpected = {
    "0x0 (0:0)",        "1x1 (nonsense",    "1280x1024 (5:4)",  "640x480 (4:3)", "1024x768 (4:3)", "1280x800 (16:10)",
    "1366x768 (16:9)", "1920x1080 (16:9)", "1920x1080 (16:9)", "garbage",       "640x400",        "800x600"};
  EXPECT_EQ(astrSorted, astrExpected);
}

TEST_F(GraphicsOptions, AWindowListsTheModesWithinThePrimaryMonitorAndFullScreenListsAll) {
  const std::vector<std::string> astrAll = {
    "1280x1024 (5:4)", "640x480 (4:3)",    "800x600 (4:3)",    "1024x768 (4:3)", "1280x800 (16:10)",
    "1920x1200 (16:10)", "1366x768 (16:9)", "1920x1080 (16:9)", "2560x1440 (16:9)"};
  std::vector<std::string> astrWindow = astrAll;
  // 1920x1200 is no wider than the 1920 x 1080 monitor but 120 too high, so it falls out on height
  // alone; 2560x1440 exceeds both sides.
  std::erase(astrWindow, "1920x1200 (16:10)");
  std::erase(astrWindow, "2560x1440 (16:9)");
  // The two modes get different sizes, so the selection shows which pair of variables the row was
  // filled from.
  gfx_pixWinWidth = 800, gfx_pixWinHeight = 600;
  gfx_pixResWidth = 1920, gfx_pixResHeight = 1200;
  gfx_bFullScreen = FALSE;
  CMSGraphicsOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  EXPECT_TRUE(pms->ms_bWindowMode);
  EXPECT_EQ(Choices(pms), astrWindow);
  EXPECT_EQ(Selected(pms), "800x600 (4:3)");
  // The full-screen row refills the list for the mode and selects its size.
  auto *pcwFullScreen = Find<CCheckboxWidget>(pms, "FullScreen");
  ASSERT_NE(pcwFullScreen, nullptr);
  pcwFullScreen->OnCommandPressed(MC_OK, 0);
  EXPECT_TRUE(gfx_bFullScreen);
  EXPECT_EQ(Choices(pms), astrAll);
  EXPECT_EQ(Selected(pms), "1920x1200 (16:10)");
  // Without a primary monitor a window has no limit either.
  pcwFullScreen->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(Choices(pms), astrWindow);
  CStaticStackArray<SMonitor> amon;
  wndSetMonitors(amon);
  // Called directly because no row has been pressed since the monitors were replaced, and the list
  // has to be built again without a primary one.
  pms->RefillResolutions();
  EXPECT_EQ(Choices(pms), astrAll);
  // The screen's warning names the largest mode while full screen cannot
  // take the primary monitor's size (1024 x 768 without one: listed).
  EXPECT_EQ(Find(pms, "ResolutionWarning"), nullptr);
}

// Starting from 1920x1080, the cases are a 4:3 choice refused, the same choice accepted, a 16:9
// choice that needs no question, and the 4:3 choice in a window, where the ratio is not asked
// about.
TEST_F(GraphicsOptions, AnUnlikeRatioInFullScreenAsksAndNoChangesNothing) {
  struct SCase {
    BOOL c_bFullScreen;
    const char *c_strChoice;
    const char *c_strQuestion;  // null: none
    INDEX c_iAnswer;
    PIX c_pixWidth, c_pixHeight;  // the mode's variables after
  } acase[] = {
    {TRUE, "1024x768 (4:3)", "AspectRatioWarning", 3, 1920, 1080},
    {TRUE, "1024x768 (4:3)", "AspectRatioWarning", 0, 1024, 768},
    {TRUE, "1366x768 (16:9)", nullptr, 0, 1366, 768},
    {FALSE, "1024x768 (4:3)", nullptr, 0, 1024, 768},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(std::string(c.c_strChoice) + (c.c_bFullScreen ? " full screen" : " window"));
    gfx_bFullScreen = c.c_bFullScreen;
    gfx_pixResWidth = 1920, gfx_pixResHeight = 1080;
    gfx_pixWinWidth = 1920, gfx_pixWinHeight = 1080;
    CMSGraphicsOptions *pms = Open();
    ASSERT_NE(pms, nullptr);
    ASSERT_EQ(Selected(pms), "1920x1080 (16:9)");
    CMultichoiceWidget *pmw = Resolution(pms);
    const std::vector<std::string> astr = Choices(pms);
    const INDEX iChoice = (INDEX)(std::find(astr.begin(), astr.end(), c.c_strChoice) - astr.begin());
    pmw->SelectChoice(iChoice);
    // The size of the mode not in use. It is compared again after the answer, to catch an answer
    // that writes to the wrong pair of variables.
    const PIX pixOtherWidth = c.c_bFullScreen ? gfx_pixWinWidth : gfx_pixResWidth;
    if (c.c_strQuestion != nullptr) {
      CMSMessageBox *pmb = Box();
      ASSERT_NE(pmb, nullptr);
      EXPECT_STREQ(pmb->ms_strMenuName, c.c_strQuestion);
      // While the box is open the old width must still be there: the choice reaches the variables
      // with Yes, so No has nothing to undo in them.
      EXPECT_EQ(gfx_pixResWidth, 1920) << "written before the answer";
      Answer(pmb, c.c_iAnswer);
    } else {
      EXPECT_EQ(menGetActiveScreen(), pms) << "asked";
    }
    EXPECT_EQ(c.c_bFullScreen ? gfx_pixResWidth : gfx_pixWinWidth, c.c_pixWidth);
    EXPECT_EQ(c.c_bFullScreen ? gfx_pixResHeight : gfx_pixWinHeight, c.c_pixHeight);
    EXPECT_EQ(c.c_bFullScreen ? gfx_pixWinWidth : gfx_pixResWidth, pixOtherWidth);
    // After No the row itself has to return to 1920x1080, too. Checking the variables alone would
    // miss a row that still shows the refused 1024x768.
    EXPECT_EQ(Selected(pms), CString(gfxFormatResolution(c.c_pixWidth, c.c_pixHeight)).ConstData());
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
}

TEST_F(GraphicsOptions, BackWithUnappliedChangesAsksAndNoPutsTheSavedValuesBack) {
  gfx_bFullScreen = FALSE;
  gfx_pixWinWidth = 640, gfx_pixWinHeight = 480;
  gfx_pixResWidth = 1920, gfx_pixResHeight = 1080;
  CMSGraphicsOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  // Back without a change closes.
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  menDeleteClosedScreens();
  // A new window size and full screen: both restart-relevant, unapplied.
  pms = Open();
  ASSERT_NE(pms, nullptr);
  CMultichoiceWidget *pmw = Resolution(pms);
  const std::vector<std::string> astr = Choices(pms);
  // Chosen while still in window mode, so 800x600 goes to the window's size and its 4:3 ratio
  // raises no question.
  pmw->SelectChoice((INDEX)(std::find(astr.begin(), astr.end(), "800x600 (4:3)") - astr.begin()));
  EXPECT_EQ(gfx_pixWinWidth, 800);
  EXPECT_EQ(gfx_pixWinHeight, 600);
  Find<CCheckboxWidget>(pms, "FullScreen")->OnCommandPressed(MC_OK, 0);
  EXPECT_TRUE(gfx_bFullScreen);
  EXPECT_TRUE(pms->NeedsGfxRestart());
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  CMSMessageBox *pmb = Box();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "ApplyChanges");
  Answer(pmb, 3);
  // No closes the screen within the answer itself, with no frame update in between.
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  // Both kinds of change are undone together: the mode returns to a window and the window's size
  // to 640x480.
  EXPECT_FALSE(gfx_bFullScreen);
  EXPECT_EQ(gfx_pixWinWidth, 640);
  EXPECT_EQ(gfx_pixWinHeight, 480);
  EXPECT_EQ(gfx_pixResWidth, 1920);
  menDeleteClosedScreens();
}

TEST_F(GraphicsOptions, AVSyncChangeResetsTheDeviceAtOnceAndApplyThenDoesNothingMore) {
  // Lives on the stack of this test, so the global device pointer has to be put back before the
  // test returns.
  CGotResetDevice grd;
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  gfx_pGfxDevice = &grd;
  gfx_bFullScreen = FALSE;
  gfx_pixWinWidth = 640, gfx_pixWinHeight = 480;
  gfx_iWaitVSyncs = 1;
  CMSGraphicsOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  // The checkbox turns the stored 1 into 0 and resets the device in the same call, which leaves
  // nothing that would need a restart.
  Find<CCheckboxWidget>(pms, "VSync")->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(gfx_iWaitVSyncs, 0);
  EXPECT_EQ(grd.grd_ctResets, 1);
  EXPECT_FALSE(pms->NeedsGfxRestart());
  Find<CButtonWidget>(pms, "Apply")->Act();
  EXPECT_FALSE(pms->ms_bGfxRestart);
  EXPECT_FALSE(pms->ms_bShowAutoRevert);
  menUpdateFrame();
  EXPECT_EQ(menGetActiveScreen(), pms);
  // Still one reset, from the row itself: neither Apply nor the frame update may add a second.
  EXPECT_EQ(grd.grd_ctResets, 1);
  // Leaving asks (the change is not saved yet); Yes closes without a restart.
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  CMSMessageBox *pmb = Box();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "ApplyChanges");
  Answer(pmb, 0);
  // The value 2 means the screen is to close with nothing left to wait for. A change that needs a
  // restart gives 1 here instead, as the test on keeping settings shows.
  EXPECT_EQ(pms->ms_iExitMenuScreen, 2);
  EXPECT_FALSE(pms->ms_bGfxRestart);
  // The frame's busy poll closes it.
  menUpdateFrame();
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  EXPECT_EQ(gfx_iWaitVSyncs, 0);
  menDeleteClosedScreens();
  gfx_pGfxDevice = pgdWas;
}

// The slider keeps its relative place when its range changes. With 0.5 in 1/3 to 1 the place is
// (0.5 - 1/3) / (2/3) = 0.25, and in 0.85 to 1 that gives 0.85 + 0.25 * 0.15 = 0.8875. With 0.9 in
// 0.85 to 1 the place is 1/3, and the wide range gives 1/3 + 1/3 * 2/3, about 0.556.
TEST_F(GraphicsOptions, TheWidthSliderTakesTheRangeOfTheScreensAspectKeepingItsPlace) {
  struct SCase {
    FLOAT c_fSafeAreaX;
    PIX c_pixWidth, c_pixHeight;
    FLOAT c_fBuiltMin, c_fMin, c_fValue;
  } acase[] = {
    {0.5f, 640, 480, 1.0f / 3.0f, 0.85f, 0.8875f},
    {0.5f, 3600, 1000, 1.0f / 3.0f, 1.0f / 3.0f, 0.5f},
    {0.9f, 640, 480, 0.85f, 0.85f, 0.9f},
    {0.9f, 4000, 1000, 0.85f, 1.0f / 3.0f, 1.0f / 3.0f + 2.0f / 9.0f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(std::to_string(c.c_fSafeAreaX) + " at " + std::to_string(c.c_pixWidth));
    gfx_fSafeAreaX = c.c_fSafeAreaX;
    gfx_bFullScreen = FALSE;
    gfx_pixWinWidth = 640, gfx_pixWinHeight = 480;
    CMSGraphicsOptions *pms = Open();
    ASSERT_NE(pms, nullptr);
    CSliderWidget *psw = pms->ms_pswSafeAreaX;
    ASSERT_NE(psw, nullptr);
    // The range at opening has to contain the stored value: 0.5 lies below 0.85 and gets the lower
    // end 1/3, while 0.9 fits the narrow range.
    EXPECT_FLOAT_EQ(psw->wid_fMinValue, c.c_fBuiltMin);
    EXPECT_FLOAT_EQ(psw->wid_fMaxValue, 1.0f);
    EXPECT_FLOAT_EQ(psw->wid_fValue, c.c_fSafeAreaX);
    pms->AdjustSafeAreaXRange(c.c_pixWidth, c.c_pixHeight);
    EXPECT_FLOAT_EQ(psw->wid_fMinValue, c.c_fMin);
    // A step is a hundredth of the range, so 0.0015 for 0.85 to 1, and has to be computed anew
    // with it.
    EXPECT_NEAR(psw->wid_fStep, (1.0f - c.c_fMin) / 100.0f, 1e-6f);
    EXPECT_NEAR(psw->wid_fValue, c.c_fValue, 1e-5f);
    // The moved value must reach the variable as well, or the slider would show something other
    // than what is in effect.
    EXPECT_NEAR(gfx_fSafeAreaX, c.c_fValue, 1e-5f);
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
}

TEST_F(GraphicsOptions, KeepingAfterARestartSavesAndNoPutsTheModeBackForOneMoreRestartWithoutAQuestion) {
  // Apply, or Back answered Yes (which closes once the question is answered).
  for (const BOOL bByBack : {FALSE, TRUE}) {
    for (const INDEX iAnswer : {0, 3}) {
      SCOPED_TRACE(std::string(bByBack ? "Back, " : "Apply, ") + (iAnswer == 0 ? "Yes" : "No"));
      gfx_bFullScreen = FALSE;
      gfx_pixWinWidth = 640, gfx_pixWinHeight = 480;
      gfx_pixResWidth = 1920, gfx_pixResHeight = 1080;
      CMSGraphicsOptions *pms = Open();
      ASSERT_NE(pms, nullptr);
      const std::vector<std::string> astr = Choices(pms);
      // The size is picked before full screen is switched on. In the opposite order 800x600 would
      // be a full-screen choice, and its 4:3 ratio against 1920x1080 would bring up the ratio
      // question.
      Resolution(pms)->SelectChoice((INDEX)(std::find(astr.begin(), astr.end(), "800x600 (4:3)") - astr.begin()));
      Find<CCheckboxWidget>(pms, "FullScreen")->OnCommandPressed(MC_OK, 0);
      ASSERT_TRUE(gfx_bFullScreen);
      if (bByBack) {
        EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
        CMSMessageBox *pmbApply = Box();
        ASSERT_NE(pmbApply, nullptr);
        EXPECT_STREQ(pmbApply->ms_strMenuName, "ApplyChanges");
        Answer(pmbApply, 0);
        // The value 1 holds the screen open: it is meant to close, but waits for the answer that
        // follows the restart. It turns to 2 once that answer is given.
        EXPECT_EQ(pms->ms_iExitMenuScreen, 1);
      } else {
        Find<CButtonWidget>(pms, "Apply")->Act();
        EXPECT_EQ(pms->ms_iExitMenuScreen, 0);
      }
      EXPECT_TRUE(pms->ms_bGfxRestart);
      EXPECT_TRUE(pms->ms_bShowAutoRevert);
      // The restart itself is the program's (its test runs it); here it is done.
      pms->ms_bGfxRestart = pms->ms_bShowAutoRevert = FALSE;
      // Raised by hand on top of the options screen, since no restart runs here. The answer still
      // reaches that screen, as the checks below show.
      CMSMessageBox *pmb = menShowMessageBox(
        "KeepSettings", "RORUMenu.KeepSettings=Do you want to keep these settings?", WMBT_YESNO, FALSE, nullptr, 0);
      ASSERT_NE(pmb, nullptr);
      Answer(pmb, iAnswer);
      EXPECT_EQ(menGetActiveScreen(), pms);
      // After No the variables are back but the restart with the refused mode has already
      // happened, so one more is requested. The auto-revert flag stays off, otherwise that restart
      // would ask again.
      EXPECT_EQ(pms->ms_bGfxRestart, iAnswer != 0);
      EXPECT_FALSE(pms->ms_bShowAutoRevert);
      EXPECT_EQ(pms->ms_iExitMenuScreen, bByBack ? 2 : 0);
      EXPECT_EQ(gfx_bFullScreen, iAnswer == 0);
      EXPECT_EQ(gfx_pixWinWidth, iAnswer == 0 ? 800 : 640);
      EXPECT_EQ(gfx_pixWinHeight, iAnswer == 0 ? 600 : 480);
      EXPECT_EQ(gfx_pixResWidth, 1920);
      // Holds for both answers: Yes makes the new values the saved ones, and No returns to the
      // values saved before. The restart requested after No is thus carried by ms_bGfxRestart
      // alone.
      EXPECT_FALSE(pms->NeedsGfxRestart());
      // After Yes the row lists full-screen modes and shows that mode's 1920x1080, although
      // 800x600 was the size picked: it belongs to the window.
      EXPECT_EQ(Selected(pms), iAnswer == 0 ? "1920x1080 (16:9)" : "640x480 (4:3)");
      menCloseAllScreens();
      menDeleteClosedScreens();
    }
  }
}

// The variables start away from their defaults, so a reset that skips one of them is noticed.
TEST_F(GraphicsOptions, DefaultThenYesGivesTheDeclaredDefaultsAndTheModesDefaultSize) {
  gfx_bFullScreen = TRUE;
  gfx_pixResWidth = 1024, gfx_pixResHeight = 768;
  gfx_pixWinWidth = 800, gfx_pixWinHeight = 600;
  gfx_iWaitVSyncs = 0;
  gfx_fSafeAreaY = 0.9f;
  CMSGraphicsOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  pms->Aux1_OnClick();
  CMSMessageBox *pmb = Box();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName, "ResetToDefaults");
  Answer(pmb, 0);
  // Full screen is the default: the primary monitor's size.
  EXPECT_TRUE(gfx_bFullScreen);
  EXPECT_EQ(gfx_iWaitVSyncs, 1);
  EXPECT_FLOAT_EQ(gfx_fSafeAreaY, 1.0f);
  EXPECT_EQ(gfx_pixResWidth, 1920);
  EXPECT_EQ(gfx_pixResHeight, 1080);
  // Only the size of the mode that the defaults select is replaced; the window's 800x600 stays.
  EXPECT_EQ(gfx_pixWinWidth, 800);
  EXPECT_EQ(Selected(pms), "1920x1080 (16:9)");
  // Nothing restarts until applied.
  EXPECT_FALSE(pms->ms_bGfxRestart);
  EXPECT_TRUE(pms->NeedsGfxRestart());
  menCloseAllScreens();
  menDeleteClosedScreens();
}

// 1920x1080 is among the fixture's modes and 1600x900 is not, so the second case alone warns. The
// largest mode it names, 2560x1440, comes from the mode list and not from the monitor.
TEST_F(GraphicsOptions, TheWarningShowsOnlyWhenThePrimaryMonitorsSizeIsNoModeAndNamesTheLargest) {
  struct SCase {
    Vector2l c_vPrimary;
    BOOL c_bWarning;
  } acase[] = {{Vector2l(1920, 1080), FALSE}, {Vector2l(1600, 900), TRUE}};
  gfx_bFullScreen = FALSE;
  gfx_pixWinWidth = 640, gfx_pixWinHeight = 480;
  for (const SCase &c : acase) {
    SCOPED_TRACE(std::to_string(c.c_vPrimary.x));
    CStaticStackArray<SMonitor> amon;
    amon.Push() = SMonitor{1, Box2l(0, 0, c.c_vPrimary.x, c.c_vPrimary.y), Box2l(0, 0, c.c_vPrimary.x, c.c_vPrimary.y)};
    // Has to come before the screen is opened, because the warning is looked for right after
    // opening.
    wndSetMonitors(amon);
    CMSGraphicsOptions *pms = Open();
    ASSERT_NE(pms, nullptr);
    auto *plw = Find<CLabelWidget>(pms, "ResolutionWarning");
    ASSERT_EQ(plw != nullptr, c.c_bWarning);
    if (plw != nullptr) {
      EXPECT_EQ(plw->GetParent(), Find(pms, "MainPanel"));
      const std::string strText = plw->wid_mtxtText.GetDisplayText().ConstData();
      EXPECT_NE(strText.find("limited to at most 2560x1440."), std::string::npos) << strText;
    }
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
}

// A safe area of 0.9 leaves a tenth unsafe, half of it on either side. On 640 x 480 that is 480 *
// 0.1 / 2 = 24 at top and bottom, and 640 * 0.1 / 2 = 32 at left and right, hence the edges 456
// and 608.
TEST_F(GraphicsOptions, TheFocusedSafeAreaSliderShowsItsUnsafeBands) {
  gfx_bFullScreen = FALSE;
  gfx_pixWinWidth = 640, gfx_pixWinHeight = 480;
  gfx_fSafeAreaX = 0.9f;
  gfx_fSafeAreaY = 0.9f;
  CMSGraphicsOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  const GfxAPI gaWas = gfx_gaCurrentAPI;
  const ULONG ulCapabilitiesWas = gfx_ulCapabilities;
  {
    CGuideQuadDevice gqd;
    CExceptionContext ec;
    PIX pixW = 0, pixH = 0;
    GfxTestForgetTables();
    gqd.Initialize(ec, pixW, pixH, 0);
    gfx_pGfxDevice = &gqd;
    // Declared after the device, so the canvas is destroyed before the device that made it.
    std::unique_ptr<CRenderCanvas> pcv(gqd.CreateRenderCanvas(640, 480, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    struct SCase {
      CWidget *c_pwidFocused;
      std::vector<Box2f> c_aboxBands;
    } acase[] = {
      {nullptr, {}},
      {pms->ms_pswSafeAreaY, {Box2f(0, 0, 640, 24), Box2f(0, 456, 640, 480)}},
      {pms->ms_pswSafeAreaX, {Box2f(0, 0, 32, 480), Box2f(608, 0, 640, 480)}},
    };
    const std::vector<Box2f> aboxAll = {Box2f(0, 0, 640, 24), Box2f(0, 456, 640, 480), Box2f(0, 0, 32, 480),
                                        Box2f(608, 0, 640, 480)};
    for (const SCase &c : acase) {
      SCOPED_TRACE(c.c_aboxBands.size());
      pms->SetFocusedWidget(c.c_pwidFocused, FALSE);
      // Drops the quads of the case before, so a band left over from it can't count as drawn now.
      gqd.gqd_aboxQuads.clear();
      pms->Render(pcv->cv_pdpDrawPort);
      // Goes through the four bands in each case and not just the expected ones, so a focused
      // height slider also proves that the side bands are absent.
      for (const Box2f &box : aboxAll) {
        const BOOL bExpected = std::find(c.c_aboxBands.begin(), c.c_aboxBands.end(), box) != c.c_aboxBands.end();
        // Drawn corners are computed floats and get a tolerance of 0.01; the lookup above compares
        // equal literals and can be exact.
        const BOOL bDrawn = std::find_if(gqd.gqd_aboxQuads.begin(), gqd.gqd_aboxQuads.end(), [&](const Box2f &b) {
                              return std::fabs(b.x0 - box.x0) < 0.01f && std::fabs(b.y0 - box.y0) < 0.01f &&
                                     std::fabs(b.x1 - box.x1) < 0.01f && std::fabs(b.y1 - box.y1) < 0.01f;
                            }) != gqd.gqd_aboxQuads.end();
        EXPECT_EQ(bDrawn, bExpected) << box.x0 << " " << box.y0 << " " << box.x1 << " " << box.y1;
      }
    }
    // Takes the focus off the slider before the device and canvas go away.
    pms->SetFocusedWidget(nullptr, FALSE);
  }
  GfxTestForgetTables();
  gfx_pGfxDevice = pgdWas;
  gfx_gaCurrentAPI = gaWas;
  gfx_ulCapabilities = ulCapabilitiesWas;
  menCloseAllScreens();
  menDeleteClosedScreens();
}

TEST_F(GraphicsOptions, ColorOptionsOpenKnowingWhetherTheGameRunsInAWindow) {
  gfx_bFullScreen = FALSE;
  gfx_pixWinWidth = 640, gfx_pixWinHeight = 480;
  CMSGraphicsOptions *pms = Open();
  ASSERT_NE(pms, nullptr);
  auto *pbw = Find<CButtonWidget>(pms, "ColorOptions");
  ASSERT_NE(pbw, nullptr);
  ASSERT_TRUE(pbw->IsEnabled());
  pbw->Act();
  // The new screen is active as soon as the button has acted, without a frame update.
  CMenuScreen *pmsColors = menGetActiveScreen();
  ASSERT_NE(pmsColors, pms);
  EXPECT_EQ(menGetScreenClassName(pmsColors), "CMSColorOptions");
  // The gamma ramp works in full screen only: the window grays its rows.
  EXPECT_FALSE(Find(pmsColors, "Brightness")->IsEnabled());
  // Shows that the window grays particular rows and not the whole color screen.
  EXPECT_TRUE(Find(pmsColors, "Saturation")->IsEnabled());
  menCloseAllScreens();
  menDeleteClosedScreens();
}

}  // namespace
