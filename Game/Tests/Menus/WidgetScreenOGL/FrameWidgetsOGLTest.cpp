// The colour and effect widgets on the GL device (SDL's offscreen driver on
// llvmpipe), over a backdrop of coloured stripes: a blur softens the
// stripes' edges within the widget, a multiply with white
// leaves the stripes as they are and one with black blackens them, only
// within the widget; an opaque colour widget shows its corners' colours
// whatever their alpha, a translucent one with alpha 0 shows nothing.
#include "Engine/Rendering/Tests/PassesOGL/ImagePassesOGL.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Widgets/Frame/ColorWidget.h"
#include "Game/Menus/Widgets/Frame/EffectWidget.h"
#include "Game/Tests/Menus/WidgetScreenOGL/ScreenDrawingOGL.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace {

constexpr PIX FWO_WIDTH = 160, FWO_HEIGHT = 120;
// The widgets' box: the middle half of the screen on each axis (as
// fractions of the parent).
constexpr Box2f FWO_BOX(-999750, -999750, -999250, -999250);
constexpr Box2l FWO_PIXELS(40, 30, 120, 90);
constexpr COLOR FWO_STRIPES[4] = {0xFFC03020UL, 0xFF20A040UL, 0xFF3050D0UL, 0xFFE0E0E0UL};

// Four vertical stripes over its whole box.
class CStripesWidget : public CHolderWidget {
public:
  void Render(CDrawPort *pdp) override {
    CWidget::Render(pdp);
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
    const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
    for (INDEX i = 0; i < 4; i++) {
      gfuDrawFilledRectangle(Box2f(vSize.x * i / 4.0f, 0, vSize.x * (i + 1) / 4.0f, (FLOAT)vSize.y), FWO_STRIPES[i]);
    }
  }
};

// With the programs of the image passes, which the blur takes.
class FrameWidgetsOGL : public CImagePassesOGL {
protected:
  CGfxDevice *fwo_pgd = nullptr;
  CTextureCanvas *fwo_ptc = nullptr;
  CMenuScreen *fwo_pms = nullptr;

  void SetUp() override {
    CImagePassesOGL::SetUp();
    if (!ipo_bStarted) return;
    fwo_pgd = gfx_pGfxDevice;
    fwo_ptc = fwo_pgd->CreateTextureCanvas(FWO_WIDTH, FWO_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(fwo_ptc, nullptr);
    fwo_pms = new CMenuScreen;
    fwo_pms->ms_vClientSize = Vector2l(FWO_WIDTH, FWO_HEIGHT);
    fwo_pms->CreateRootWidget();
    CWidget *pwidStripes = new CStripesWidget;
    pwidStripes->SetRelativeBox(Box2f(0, 0, 1000000, 1000000));
    pwidStripes->SetParent(fwo_pms->ms_pwidRoot);
  }
  void TearDown() override {
    if (fwo_pgd != nullptr) {
      delete fwo_pms;
      if (fwo_ptc != nullptr) fwo_pgd->DeleteCanvas(fwo_ptc);
    }
    CImagePassesOGL::TearDown();
  }
  template<class T> T *NewOnTop(void) {
    T *pw = new T;
    pw->SetRelativeBox(FWO_BOX);
    pw->SetParent(fwo_pms->ms_pwidRoot);
    return pw;
  }
  // The screen drawn and read back (top row first).
  std::vector<ULONG> Draw(void) { return wsoDrawScreen(fwo_pgd, fwo_ptc, fwo_pms, 0xFF000000UL); }
};

BOOL FwoNear(ULONG ul, ULONG ulColour, INDEX iSteps) {
  for (INDEX iShift : {0, 8, 16}) {
    if (std::abs((INDEX)((ul >> iShift) & 0xFF) - (INDEX)((ulColour >> iShift) & 0xFF)) > iSteps) return FALSE;
  }
  return TRUE;
}

BOOL FwoInside(PIX x, PIX y) { return x >= FWO_PIXELS.x0 && x < FWO_PIXELS.x1 && y >= FWO_PIXELS.y0 && y < FWO_PIXELS.y1; }

TEST_F(FrameWidgetsOGL, AMultiplyWithWhiteKeepsWhatIsUnderItAndWithBlackBlackensIt) {
  const std::vector<ULONG> aulStripes = Draw();
  ASSERT_EQ(aulStripes.size(), (size_t)FWO_WIDTH * FWO_HEIGHT);
  // Every stripe shows, in its own colour.
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_TRUE(FwoNear(aulStripes[(size_t)(60 * FWO_WIDTH + i * 40 + 20)], FWO_STRIPES[i], 8)) << i;
  }
  CEffectWidget *pew = NewOnTop<CEffectWidget>();
  pew->wid_ulEffectType = WET_MULTIPLY_EFFECT;
  struct {
    COLOR col;
    BOOL bBlack;
  } aCases[] = {{0xFFFFFFFFUL, FALSE}, {0x00FFFFFFUL, FALSE}, {0xFF000000UL, TRUE}};
  for (const auto &c : aCases) {
    pew->wid_colEffect = c.col;
    const std::vector<ULONG> aul = Draw();
    ASSERT_EQ(aul.size(), aulStripes.size());
    INDEX ctWrong = 0;
    for (PIX y = 0; y < FWO_HEIGHT; y++) {
      for (PIX x = 0; x < FWO_WIDTH; x++) {
        const size_t i = (size_t)(y * FWO_WIDTH + x);
        const ULONG ulWanted = c.bBlack && FwoInside(x, y) ? 0xFF000000UL : aulStripes[i];
        ctWrong += !FwoNear(aul[i], ulWanted, 2);
      }
    }
    EXPECT_EQ(ctWrong, 0) << std::hex << c.col;
    // Blending is translucent again after it.
    EXPECT_TRUE(fwo_pgd->gd_bAlphaBlend);
    EXPECT_EQ(fwo_pgd->gd_gbBlendSrc, GFX_SRC_ALPHA);
    EXPECT_EQ(fwo_pgd->gd_gbBlendDst, GFX_INV_SRC_ALPHA);
  }
}

TEST_F(FrameWidgetsOGL, ABlurSoftensTheStripesEdgesWithinTheWidgetOnly) {
  const std::vector<ULONG> aulStripes = Draw();
  ASSERT_EQ(aulStripes.size(), (size_t)FWO_WIDTH * FWO_HEIGHT);
  CEffectWidget *pew = NewOnTop<CEffectWidget>();
  pew->SetBlur(3.0f);
  const std::vector<ULONG> aul = Draw();
  ASSERT_EQ(aul.size(), aulStripes.size());
  INDEX ctChangedOutside = 0, ctChangedEdges = 0, ctChangedMiddles = 0;
  for (PIX y = 0; y < FWO_HEIGHT; y++) {
    for (PIX x = 0; x < FWO_WIDTH; x++) {
      const size_t i = (size_t)(y * FWO_WIDTH + x);
      const BOOL bChanged = !FwoNear(aul[i], aulStripes[i], 4);
      if (!FwoInside(x, y)) {
        ctChangedOutside += bChanged;
        continue;
      }
      // The stripes' edge at x 80 lies in the widget's middle rows.
      if (y >= 40 && y < 80 && (x == 79 || x == 80)) ctChangedEdges += bChanged;
      if (y >= 40 && y < 80 && (x == 60 || x == 100)) ctChangedMiddles += bChanged;
    }
  }
  EXPECT_EQ(ctChangedOutside, 0);
  EXPECT_EQ(ctChangedEdges, 80);
  EXPECT_EQ(ctChangedMiddles, 0);
}

TEST_F(FrameWidgetsOGL, AnOpaqueColourWidgetIgnoresItsColoursAlpha) {
  const std::vector<ULONG> aulStripes = Draw();
  ASSERT_EQ(aulStripes.size(), (size_t)FWO_WIDTH * FWO_HEIGHT);
  CColorWidget *pcw = NewOnTop<CColorWidget>();
  // Corners without alpha: red, green, blue and white.
  const COLOR acolCorners[4] = {0x00FF0000UL, 0x0000FF00UL, 0x000000FFUL, 0x00FFFFFFUL};
  for (INDEX i = 0; i < 4; i++) pcw->wid_acol[i] = acolCorners[i];
  const PIX apixCorners[4][2] = {{FWO_PIXELS.x0, FWO_PIXELS.y0},
                                 {FWO_PIXELS.x1 - 1, FWO_PIXELS.y0},
                                 {FWO_PIXELS.x0, FWO_PIXELS.y1 - 1},
                                 {FWO_PIXELS.x1 - 1, FWO_PIXELS.y1 - 1}};
  // Translucent, the colours without alpha leave the stripes.
  std::vector<ULONG> aul = Draw();
  ASSERT_EQ(aul.size(), aulStripes.size());
  for (size_t i = 0; i < aul.size(); i++) ASSERT_TRUE(FwoNear(aul[i], aulStripes[i], 2)) << i;
  // Opaque, the corners show their colours and the middle a mix of them.
  pcw->wid_btBlendType = GFU_BT_OPAQUE;
  aul = Draw();
  ASSERT_EQ(aul.size(), aulStripes.size());
  for (INDEX i = 0; i < 4; i++) {
    const ULONG ul = aul[(size_t)(apixCorners[i][1] * FWO_WIDTH + apixCorners[i][0])];
    EXPECT_TRUE(FwoNear(ul, acolCorners[i], 12)) << i << " " << std::hex << ul;
  }
  const size_t iMiddle = (size_t)(60 * FWO_WIDTH + 80);
  for (INDEX i = 0; i < 4; i++) EXPECT_FALSE(FwoNear(aul[iMiddle], acolCorners[i], 0x30)) << std::hex << aul[iMiddle];
  EXPECT_FALSE(FwoNear(aul[iMiddle], aulStripes[iMiddle], 0x30)) << std::hex << aul[iMiddle];
  // Outside the widget the stripes stay, and blending is translucent again.
  for (PIX y = 0; y < FWO_HEIGHT; y++) {
    for (PIX x = 0; x < FWO_WIDTH; x++) {
      if (FwoInside(x, y)) continue;
      const size_t i = (size_t)(y * FWO_WIDTH + x);
      ASSERT_TRUE(FwoNear(aul[i], aulStripes[i], 2)) << x << ", " << y;
    }
  }
  EXPECT_TRUE(fwo_pgd->gd_bAlphaBlend);
  EXPECT_EQ(fwo_pgd->gd_gbBlendSrc, GFX_SRC_ALPHA);
}

}  // namespace
