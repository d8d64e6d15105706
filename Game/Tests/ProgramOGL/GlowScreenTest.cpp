// The glow of a focused widget as a player sees it on the GL device: a test
// screen of three buttons in a row over a grey backdrop, the middle one
// focused, is pushed over the start screen; a soft halo brightens the
// backdrop round the focused button and nowhere round the others, and the
// picture matches its reference. The pulse is held still so that every run
// draws the same halo.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Tests/ProgramOGL/WidgetViews.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX GST_WIDTH = 640, GST_HEIGHT = 480;

prg::CCurrentColorFillWidget *NewFill(CWidget *pwidParent, const char *strName, const Box2f &box, COLOR colBase,
                                      COLOR colGlow) {
  prg::CCurrentColorFillWidget *pwid = new prg::CCurrentColorFillWidget;
  pwid->wid_idIdentifier = IDENT(strName);
  pwid->SetRelativeBox(box);
  pwid->wid_wcsColorScheme.wcs_colDefaultBase = colBase;
  pwid->wid_wcsColorScheme.wcs_colDefaultHighlight = colBase;
  pwid->wid_wcsColorScheme.wcs_colDefaultGlow = colGlow;
  pwid->SetParent(pwidParent);
  return pwid;
}

// Buttons at x 60..200, 250..390 and 440..580, y 210..270.
constexpr PIX GST_BUTTON_X0[3] = {60, 250, 440};
constexpr PIX GST_BUTTON_W = 140, GST_BUTTON_Y0 = 210, GST_BUTTON_Y1 = 270;

class CGlowPictureScreen : public CMenuScreen {
public:
  CWidget *gps_pwidFocused = nullptr;
  void BuildWidgets(const char *, const CMenuParamHolder *) override {
    CreateRootWidget();
    CWidget *pwidBackdrop = NewFill(ms_pwidRoot, "Backdrop", Box2f(0, 0, 1000000, 1000000), 0xFF404850UL, 0);
    pwidBackdrop->SetFocusable(FALSE);
    for (INDEX i = 0; i < 3; i++) {
      const FLOAT fX0 = (FLOAT)GST_BUTTON_X0[i];
      CWidget *pwid = NewFill(ms_pwidRoot, "Button", Box2f(fX0, GST_BUTTON_Y0, fX0 + GST_BUTTON_W, GST_BUTTON_Y1),
                              0xFF2050A0UL, 0xFFFFD060UL);
      pwid->SetFocusable(TRUE);
      if (i == 1) gps_pwidFocused = pwid;
    }
  }
  void OnBuilt(void) override { SetFocusedWidget(gps_pwidFocused, FALSE); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CGlowPictureScreen>(); }
  BOOL HidesGameView(void) override { return TRUE; }
};

constexpr SDeclRecord _adrGlowPictureScreen[] = {
  mdStruct<CGlowPictureScreen>("CGlowPictureScreen").Base("CMenuScreen"),
};

INDEX gst_iFrame = 0;
CGlowPictureScreen *gst_pms = nullptr;
Time gst_tmPushed = Time{0};
BOOL gst_bShot = FALSE;
BOOL gst_bFocusKept = TRUE;
INDEX gst_iShotFrame = -1;

void OnFrame(void *) {
  gst_iFrame++;
  // The pulse stands at its lowest: the glow pass draws the focused button
  // at half its glow colour in every frame.
  men_fPulseFrequency = 0.0f;
  if (gst_pms == nullptr && menGetActiveScreen() != nullptr) {
    gst_pms = static_cast<CGlowPictureScreen *>(menPushScreen("CGlowPictureScreen", nullptr));
    gst_tmPushed = timGetRealTime();
    return;
  }
  if (gst_pms != nullptr && !gst_bShot && timToSeconds(timGetRealTime() - gst_tmPushed) > 2.0f) {
    gst_bFocusKept = gst_pms->GetFocusedWidget() == gst_pms->gps_pwidFocused;
    gfuTakeScreenShot();
    gst_bShot = TRUE;
    gst_iShotFrame = gst_iFrame;
    return;
  }
  if (gst_bShot && gst_iFrame > gst_iShotFrame + 1) sys_iQuitAfterFrames = 1;
}

// The mean of the red, green and blue channels over the region.
FLOAT MeanBrightness(const std::vector<ULONG> &aul, PIX x0, PIX y0, PIX x1, PIX y1) {
  DOUBLE dSum = 0;
  INDEX ct = 0;
  for (PIX y = y0; y < y1; y++) {
    for (PIX x = x0; x < x1; x++) {
      const ULONG ul = aul[(size_t)y * GST_WIDTH + x];
      dSum += (DOUBLE)((ul & 0xFF) + ((ul >> 8) & 0xFF) + ((ul >> 16) & 0xFF)) / 3.0;
      ct++;
    }
  }
  return ct > 0 ? (FLOAT)(dSum / ct) : 0.0f;
}

// Just above and below a button: the band where its halo shows.
FLOAT HaloBrightness(const std::vector<ULONG> &aul, INDEX iButton) {
  const PIX x0 = GST_BUTTON_X0[iButton], x1 = x0 + GST_BUTTON_W;
  return (MeanBrightness(aul, x0, GST_BUTTON_Y0 - 8, x1, GST_BUTTON_Y0 - 2) +
          MeanBrightness(aul, x0, GST_BUTTON_Y1 + 2, x1, GST_BUTTON_Y1 + 8)) * 0.5f;
}

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Tests/GlowPictureScreen", _adrGlowPictureScreen);

namespace {

TEST(ProgramPicture, TheFocusedButtonOfAScreenGlowsAndTheOthersDoNot) {
  const FLOAT fPulseWas = men_fPulseFrequency;
  char strFolder[] = "/tmp/VimoGlowScreenXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "GlowScreen",
                  "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 3000",
                  OnFrame);
  men_fPulseFrequency = fPulseWas;
  ASSERT_NE(gst_pms, nullptr) << "no menu screen opened";
  ASSERT_TRUE(gst_bShot) << "the main loop ended early";
  EXPECT_TRUE(gst_bFocusKept) << "the middle button lost the focus";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/GlowScreen.log");
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, GST_WIDTH, GST_HEIGHT, aul));
  // Far from the buttons the backdrop is as it is drawn.
  const FLOAT fBackdrop = MeanBrightness(aul, 0, 0, 640, 100);
  EXPECT_NEAR(fBackdrop, (0x40 + 0x48 + 0x50) / 3.0f, 3.0f);
  const FLOAT fLeft = HaloBrightness(aul, 0), fFocused = HaloBrightness(aul, 1), fRight = HaloBrightness(aul, 2);
  EXPECT_GT(fFocused, fBackdrop + 10.0f);
  EXPECT_NEAR(fLeft, fBackdrop, 3.0f);
  EXPECT_NEAR(fRight, fBackdrop, 3.0f);
  // The focused button itself keeps its colour: its own shape is dark in
  // its halo.
  EXPECT_NEAR(MeanBrightness(aul, 270, 220, 370, 260), MeanBrightness(aul, 80, 220, 180, 260), 3.0f);
  EXPECT_LE(prg::ShareDifferentFromReference("program_glow_screen.ppm.gz", strFolder, GST_WIDTH, GST_HEIGHT, aul,
                                             prg::SPicRegion{0, 0, GST_WIDTH, GST_HEIGHT}),
            0.01f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
