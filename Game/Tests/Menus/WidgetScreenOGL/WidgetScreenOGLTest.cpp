// The option widgets end to end on the GL device (SDL's offscreen driver on
// llvmpipe): the widget test screen (a list of a label, a button, a check box
// linked to hud_bShowInfo, a slider linked to hud_fCustomScale from 0.5 to 2,
// a multi-choice row and a string input, with a scroll bar) driven through
// the menu's key and mouse routes as a player drives it, then drawn at
// 640 x 480 and matched against its reference picture (set
// VIMO_WRITE_REFERENCE=1 to write it again).
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestScreen.h"
#include "Game/Tests/Menus/WidgetScreenOGL/ScreenDrawingOGL.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr COLOR WSO_BACKGROUND = 0xFF182028UL;

// The clock of the picture: the focus pulse and the caret stand still.
Time WsoNow(void) { return Time{(SQUAD)4000 * TIM_ONESECOND}; }

class WidgetScreenOGL : public GameTypesFixture {
protected:
  CGfxDevice *wso_pgd = nullptr;
  CTextureCanvas *wso_ptc = nullptr;
  CMenuFramework *wso_pmfWas = nullptr;
  CMenuFramework wso_mf;
  CProjectInstance *wso_ppi = nullptr;
  CScriptInterface *wso_psiMainWas = nullptr;
  std::unique_ptr<CTestLuaInterface> wso_ptli;
  std::unique_ptr<mit::CKeptMenuInput> wso_pkmi;
  std::unique_ptr<CWidgetTestPalette> wso_pwtp;
  BOOL wso_bShowInfoWas = TRUE;
  FLOAT wso_fCustomScaleWas = 1.0f;
  CMenuScreen *wso_pms = nullptr;
  SWidgetTestScreen wso_wts;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    GameTypesFixture::SetUp();
    sltDeclareScriptLua();
    wso_pgd = gfx_pGfxDevice;
    wso_ptc = wso_pgd->CreateTextureCanvas(WTS_CLIENT_WIDTH, WTS_CLIENT_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(wso_ptc, nullptr);
    wso_bShowInfoWas = hud_bShowInfo;
    wso_fCustomScaleWas = hud_fCustomScale;
    hud_bShowInfo = TRUE;
    hud_fCustomScale = 1.0f;
    timSetRealTimeSource(WsoNow);
    wso_pkmi = std::make_unique<mit::CKeptMenuInput>();
    wso_pmfWas = menGetFramework();
    menSetFramework(&wso_mf);
    wso_ppi = memNewObject<CProjectInstance>();
    wso_ppi->pi_bStartedUp = TRUE;
    // The links set their variables through the main console.
    wso_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    wso_psiMainWas = conGetMainConsole();
    conSetMainConsole(wso_ptli->tli_plsi.get());
    wso_pwtp = std::make_unique<CWidgetTestPalette>();
    wso_pms = new CMenuScreen;
    SWidgetTestScreenSpec wtss;
    wtss.wtss_strCheckboxCvar = "hud_bShowInfo";
    wtss.wtss_strSliderCvar = "hud_fCustomScale";
    wso_wts = wtsBuildWidgetScreen(wso_pms, wtss);
    wtsPushScreen(wso_pms);
  }
  void TearDown() override {
    if (wso_pgd == nullptr) return;
    if (wso_pms != nullptr) {
      wtsPopScreen(wso_pms);
      delete wso_pms;
    }
    wso_pwtp.reset();
    conSetMainConsole(wso_psiMainWas);
    wso_ptli.reset();
    if (wso_ppi != nullptr) memDeleteObject(wso_ppi);
    menSetFramework(wso_pmfWas);
    wso_pkmi.reset();
    timSetRealTimeSource(nullptr);
    hud_bShowInfo = wso_bShowInfoWas;
    hud_fCustomScale = wso_fCustomScaleWas;
    if (wso_ptc != nullptr) wso_pgd->DeleteCanvas(wso_ptc);
  }

  // A key pressed and released as the window hands it on, then the frame's
  // layout.
  void Key(ULONG ulKey, const char *strTyped = nullptr) {
    menOnKeyPressed(ulKey, 0, strTyped);
    menOnKeyReleased(ulKey);
    wso_pms->LayoutRoot();
  }
  // The pointer at the middle of the widget's box on the screen, then a
  // window mouse event there and the frame's layout.
  void MouseAt(const CWidget *pwid, INDEX iWindowKind) {
    const Box2l box = widGetScreenBox(pwid);
    wso_ppi->pi_pixMouseX = (box.x0 + box.x1) / 2;
    wso_ppi->pi_pixMouseY = (box.y0 + box.y1) / 2;
    menOnMouseEventFromState(WMC_MOVE);
    if (iWindowKind != WMC_MOVE) menOnMouseEventFromState(iWindowKind);
    wso_pms->LayoutRoot();
  }
  // The screen drawn over a plain background, read back (top row first).
  std::vector<ULONG> Draw(void) { return wsoDrawScreen(wso_pgd, wso_ptc, wso_pms, WSO_BACKGROUND); }
};

// The pixels of the box (screen pixels) that are not the background.
INDEX WsoCountDrawn(const std::vector<ULONG> &aul, const Box2l &box) {
  INDEX ct = 0;
  for (SLONG y = std::max<SLONG>(box.y0, 0); y < std::min<SLONG>(box.y1, WTS_CLIENT_HEIGHT); y++) {
    for (SLONG x = std::max<SLONG>(box.x0, 0); x < std::min<SLONG>(box.x1, WTS_CLIENT_WIDTH); x++) {
      if ((aul[(size_t)(y * WTS_CLIENT_WIDTH + x)] & 0xFFFFFFUL) != (WSO_BACKGROUND & 0xFFFFFFUL)) ct++;
    }
  }
  return ct;
}

// The pixels of the box whose brightest channel is above the half.
INDEX WsoCountBright(const std::vector<ULONG> &aul, const Box2l &box) {
  INDEX ct = 0;
  for (SLONG y = std::max<SLONG>(box.y0, 0); y < std::min<SLONG>(box.y1, WTS_CLIENT_HEIGHT); y++) {
    for (SLONG x = std::max<SLONG>(box.x0, 0); x < std::min<SLONG>(box.x1, WTS_CLIENT_WIDTH); x++) {
      const ULONG ul = aul[(size_t)(y * WTS_CLIENT_WIDTH + x)];
      if (std::max({(ul >> 16) & 0xFFUL, (ul >> 8) & 0xFFUL, ul & 0xFFUL}) > 0x80UL) ct++;
    }
  }
  return ct;
}

TEST_F(WidgetScreenOGL, KeysAndTheMouseEditTheLinkedVariablesAndTheTextAndTheFrameMatchesItsReference) {
  const SWidgetTestScreen &wts = wso_wts;
  // The first Down only brings the focus in (to the button, the label
  // takes none); the second moves it to the check box, and OK unchecks it.
  Key(129);
  EXPECT_EQ(wso_pms->GetFocusedWidget(), wts.wts_pbtn);
  Key(129);
  EXPECT_EQ(wso_pms->GetFocusedWidget(), wts.wts_pcb);
  Key(101);
  EXPECT_FALSE(hud_bShowInfo);
  EXPECT_FALSE(wts.wts_pcb->wid_bChecked);
  // Down to the slider; two Rights are two steps up.
  Key(129);
  ASSERT_EQ(wso_pms->GetFocusedWidget(), wts.wts_psl);
  Key(131);
  Key(131);
  EXPECT_FLOAT_EQ(hud_fCustomScale, 1.5f);
  EXPECT_FLOAT_EQ(wts.wts_psl->wid_fValue, 1.5f);
  // The wheel over the list brings its last rows in; a click on the string
  // input focuses it, and typing fills it.
  MouseAt(wts.wts_plw, WMC_WHEEL_DOWN);
  EXPECT_LT(wts.wts_plw->wid_vPhysicalOffset.y, 0.0f);
  MouseAt(wts.wts_psi, WMC_LEFT_DOWN);
  MouseAt(wts.wts_psi, WMC_LEFT_UP);
  ASSERT_EQ(wso_pms->GetFocusedWidget(), wts.wts_psi);
  Key(0x1E, "a");
  Key(0x30, "b");
  Key(0x2E, "c");
  EXPECT_STREQ(wts.wts_psi->GetText(), "abc");
  // The linked variables read back the same at the next layout.
  wso_pms->LayoutRoot();
  EXPECT_FALSE(wts.wts_pcb->wid_bChecked);
  EXPECT_FLOAT_EQ(wts.wts_psl->wid_fValue, 1.5f);

  const std::vector<ULONG> aul = Draw();
  ASSERT_EQ(aul.size(), (size_t)WTS_CLIENT_WIDTH * WTS_CLIENT_HEIGHT);
  // What a player sees: every shown row draws, the scroll bar stands beside
  // the list, and nothing is drawn beside them.
  const Box2l boxList = widGetScreenBox(wts.wts_plw);
  EXPECT_GT(WsoCountDrawn(aul, boxList), (boxList.x1 - boxList.x0) * (boxList.y1 - boxList.y0) / 20);
  for (const CWidget *pwid : {(const CWidget *)wts.wts_pcb, (const CWidget *)wts.wts_psl, (const CWidget *)wts.wts_pmc,
                              (const CWidget *)wts.wts_psi, (const CWidget *)wts.wts_psb}) {
    EXPECT_GT(WsoCountDrawn(aul, widGetScreenBox(pwid)), 40) << pwid->wid_idIdentifier.GetName();
  }
  EXPECT_EQ(WsoCountDrawn(aul, Box2l(0, WTS_CLIENT_HEIGHT - 40, WTS_CLIENT_WIDTH, WTS_CLIENT_HEIGHT)), 0);
  // The check box is empty: a bright rim round a dim inside.
  const Box2l boxCheck = widGetScreenBox(wts.wts_pcb);
  const Box2l boxSquare = wts.wts_pcb->GetBoxBox();
  const SLONG slSquareX = boxCheck.x0 + boxSquare.x0, slSquareY = boxCheck.y0 + boxSquare.y0;
  const SLONG slSquare = boxSquare.x1 - boxSquare.x0;
  EXPECT_EQ(WsoCountBright(aul, Box2l(slSquareX, slSquareY, slSquareX + 2, slSquareY + slSquare)), 2 * slSquare);
  EXPECT_EQ(WsoCountBright(aul, Box2l(slSquareX + 5, slSquareY + 5, slSquareX + slSquare - 5, slSquareY + slSquare - 5)),
            0);
  // The slider's fill reaches two thirds of its span (1.5 of 0.5 to 2),
  // the bar's dim inside the rest.
  const Box2l boxSlider = widGetScreenBox(wts.wts_psl);
  const Box2l boxBar = wts.wts_psl->GetBarBox();
  SLONG slFillLeft = 0, slFillRight = 0;
  wts.wts_psl->GetFillSpan(slFillLeft, slFillRight);
  const SLONG slBarY = boxSlider.y0 + (boxBar.y0 + boxBar.y1) / 2;
  const SLONG slFillEnd = boxSlider.x0 + slFillLeft + (slFillRight - slFillLeft) * 2 / 3;
  EXPECT_EQ(WsoCountBright(aul, Box2l(boxSlider.x0 + slFillLeft + 4, slBarY, slFillEnd - 4, slBarY + 1)),
            slFillEnd - 8 - boxSlider.x0 - slFillLeft);
  EXPECT_EQ(WsoCountBright(aul, Box2l(slFillEnd + 4, slBarY, boxSlider.x0 + slFillRight - 8, slBarY + 1)), 0);
  // The typed text and the caret show in the string input.
  EXPECT_GT(WsoCountBright(aul, widGetScreenBox(wts.wts_psi)), 20);

  const INDEX ctDifferent =
    gfxTestCompareWithReference("ogl_menu_widget_screen.ppm", WTS_CLIENT_WIDTH, WTS_CLIENT_HEIGHT, aul, 8);
  ASSERT_GE(ctDifferent, 0) << "ogl_menu_widget_screen.ppm";
  EXPECT_LE(ctDifferent, 64);
}

}  // namespace
