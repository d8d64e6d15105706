// A menu screen of widgets as a player sees it on the GL device: the
// program starts into its menus at 640 x 480, a test screen is pushed over
// the start screen, and its frame shows a backdrop, a highlighted header
// across the top, a panel over the left part and, in a framed right half, a
// list scrolled so that its rows are cut at the list's edges; the picture
// matches its reference. The program runs in this process, as Vimo does,
// on the sample content and key of this build, under SDL's offscreen driver
// on Mesa's software renderer.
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

constexpr PIX WST_WIDTH = 640, WST_HEIGHT = 480;

// A border of 4 pixels in its current colour round what it holds.
class CPictureFrameWidget : public CHolderWidget {
public:
  void Render(CDrawPort *pdp) override {
    CWidget::Render(pdp);
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
    const FLOAT fW = (FLOAT)widPixelBoxSize(wid_boxAbsolute).x;
    const FLOAT fH = (FLOAT)widPixelBoxSize(wid_boxAbsolute).y;
    const COLOR col = GetCurrentColor();
    gfuDrawFilledRectangle(Box2f(0, 0, fW, 4), col);
    gfuDrawFilledRectangle(Box2f(0, fH - 4, fW, fH), col);
    gfuDrawFilledRectangle(Box2f(0, 4, 4, fH - 4), col);
    gfuDrawFilledRectangle(Box2f(fW - 4, 4, fW, fH - 4), col);
  }
};

// A list: a dark field under rows that scroll with its offset.
class CPictureListWidget : public CHolderWidget {
public:
  void Render(CDrawPort *pdp) override {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
    const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
    gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)vSize.x, (FLOAT)vSize.y), GetCurrentColor());
    CWidget::Render(pdp);
  }
};

CWidgetColorScheme Scheme(COLOR colBase, COLOR colHighlight) {
  CWidgetColorScheme wcs;
  wcs.wcs_colDefaultBase = colBase;
  wcs.wcs_colDefaultHighlight = colHighlight;
  wcs.wcs_colMarkedBase = 0xFFE0B040UL;
  wcs.wcs_colDisabledBase = 0xFF505050UL;
  return wcs;
}

template<class T>
T *NewPart(CWidget *pwidParent, const char *strName, const Box2f &box, const CWidgetColorScheme &wcs) {
  T *pwid = new T;
  pwid->wid_idIdentifier = IDENT(strName);
  pwid->SetRelativeBox(box);
  pwid->SetColorScheme(wcs);
  pwid->SetParent(pwidParent);
  return pwid;
}

// The screen: its tree built when it is made; the menu frame lays it out for
// the draw port it is drawn into and draws it into the sub draw port of its
// root.
class CWidgetPictureScreen : public CMenuScreen {
public:
  void BuildWidgets(const char *, const CMenuParamHolder *) override {
    CreateRootWidget();
    CWidget *pwidRoot = ms_pwidRoot;
    NewPart<prg::CCurrentColorFillWidget>(pwidRoot, "Backdrop", Box2f(0, 0, 1000000, 1000000),
                                Scheme(0xFF283C50UL, 0xFF283C50UL));
    CWidget *pwidHeader = NewPart<prg::CCurrentColorFillWidget>(pwidRoot, "Header", Box2f(0, 0, 1000000, 60),
                                                      Scheme(0xFF406080UL, 0xFFD0E0F0UL));
    pwidHeader->wid_iHighlightCounter = 1;
    // The left 45 % below the header.
    NewPart<prg::CCurrentColorFillWidget>(pwidRoot, "Left", Box2f(20, 80, -999550, 460), Scheme(0xFF8C6E46UL, 0));
    // The right half, 20 units in from the right edge.
    CWidget *pwidSide = NewPart<CPictureFrameWidget>(pwidRoot, "Side", Box2f(-999500, 80, 980000, 460),
                                                     Scheme(0xFFF0F0F0UL, 0));
    CWidget *pwidList = NewPart<CPictureListWidget>(pwidSide, "List", Box2f(20, 20, 980000, 980000),
                                                    Scheme(0xFF101418UL, 0));
    const COLOR acolRows[2] = {0xFF3CA050UL, 0xFF3C64C8UL};
    for (INDEX i = 0; i < 6; i++) {
      CWidget *pwidRow = NewPart<prg::CCurrentColorFillWidget>(
        pwidList, "Row", Box2f(10, 10 + 70 * i, 990000, 70 + 70 * i), Scheme(acolRows[i % 2], 0));
      if (i == 2) pwidRow->Gray();
      if (i == 3) pwidRow->wid_wsStates |= WS_MARKED;
    }
    // Scrolled by 45 units: the first row cut by the top, the fifth by the
    // bottom, the sixth below the view.
    pwidList->wid_vPhysicalOffset = Vector2f(0, -45);
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CWidgetPictureScreen>(); }
  BOOL HidesGameView(void) override { return TRUE; }
};

constexpr SDeclRecord _adrWidgetPictureScreen[] = {
  mdStruct<CWidgetPictureScreen>("CWidgetPictureScreen").Base("CMenuScreen"),
};

INDEX wst_iFrame = 0;
BOOL wst_bPushed = FALSE;
Time wst_tmPushed = Time{0};
BOOL wst_bShot = FALSE;
INDEX wst_iShotFrame = -1;

void OnFrame(void *) {
  wst_iFrame++;
  // Over the start screen once it is open; the picture once its fade-in has
  // long ended.
  if (!wst_bPushed && menGetActiveScreen() != nullptr) {
    wst_bPushed = menPushScreen("CWidgetPictureScreen", nullptr) != nullptr;
    wst_tmPushed = timGetRealTime();
    return;
  }
  if (wst_bPushed && !wst_bShot && timToSeconds(timGetRealTime() - wst_tmPushed) > 2.0f) {
    gfuTakeScreenShot();
    wst_bShot = TRUE;
    wst_iShotFrame = wst_iFrame;
    return;
  }
  if (wst_bShot && wst_iFrame > wst_iShotFrame + 1) sys_iQuitAfterFrames = 1;
}

struct SRegion {
  PIX r_x0, r_y0, r_x1, r_y1;
};

// Every pixel of the region within a few steps of the colour (0xRRGGBB).
void ExpectColour(const std::vector<ULONG> &aul, const SRegion &rg, ULONG ulExpected) {
  INDEX ctOff = 0;
  ULONG ulFirstOff = 0;
  for (PIX y = rg.r_y0; y < rg.r_y1; y++) {
    for (PIX x = rg.r_x0; x < rg.r_x1; x++) {
      const ULONG ul = aul[(size_t)y * WST_WIDTH + x];
      BOOL bOff = FALSE;
      for (INDEX iShift : {0, 8, 16}) {
        bOff |= std::abs((INDEX)((ul >> iShift) & 0xFF) - (INDEX)((ulExpected >> iShift) & 0xFF)) > 4;
      }
      if (bOff && ctOff++ == 0) ulFirstOff = ul;
    }
  }
  EXPECT_EQ(ctOff, 0) << "(" << rg.r_x0 << ", " << rg.r_y0 << ")-(" << rg.r_x1 << ", " << rg.r_y1 << ") is not "
                      << std::hex << ulExpected << ": " << (ulFirstOff & 0xFFFFFF);
}

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Tests/WidgetPictureScreen", _adrWidgetPictureScreen);

namespace {

TEST(ProgramPicture, AScreenOfWidgetsShowsItsPanelsFrameAndScrolledList) {
  char strFolder[] = "/tmp/VimoWidgetScreenXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "WidgetScreen",
                  "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 3000",
                  OnFrame);
  ASSERT_TRUE(wst_bPushed) << "no menu screen opened";
  ASSERT_TRUE(wst_bShot) << "the main loop ended early";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/WidgetScreen.log");
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, WST_WIDTH, WST_HEIGHT, aul));
  // The header in its highlight, the left panel, the backdrop between them,
  // the frame's white border.
  ExpectColour(aul, SRegion{0, 0, 640, 60}, 0xD0E0F0UL);
  ExpectColour(aul, SRegion{20, 80, 288, 460}, 0x8C6E46UL);
  ExpectColour(aul, SRegion{290, 80, 318, 460}, 0x283C50UL);
  ExpectColour(aul, SRegion{320, 80, 620, 84}, 0xF0F0F0UL);
  ExpectColour(aul, SRegion{616, 84, 620, 456}, 0xF0F0F0UL);
  // The list from (340, 100) to (600, 440), scrolled 45 pixels: the first
  // row shows from the list's top down to 125, the grayed third row from
  // 205 to 265, the marked fourth from 275 to 335; the list's field shows
  // between them.
  ExpectColour(aul, SRegion{350, 100, 590, 125}, 0x3CA050UL);
  ExpectColour(aul, SRegion{340, 126, 600, 134}, 0x101418UL);
  ExpectColour(aul, SRegion{350, 205, 590, 265}, 0x505050UL);
  ExpectColour(aul, SRegion{350, 275, 590, 335}, 0xE0B040UL);
  // The sixth row runs from 415 past the list's bottom: cut at 440, below
  // which the backdrop shows inside the frame.
  ExpectColour(aul, SRegion{350, 415, 590, 440}, 0x3C64C8UL);
  ExpectColour(aul, SRegion{350, 441, 590, 456}, 0x283C50UL);
  EXPECT_LE(prg::ShareDifferentFromReference("program_widget_screen.ppm.gz", strFolder, WST_WIDTH, WST_HEIGHT, aul,
                                             prg::SPicRegion{0, 0, WST_WIDTH, WST_HEIGHT}),
            0.01f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
