// Text on the GL device: the built-in font's glyph covers pixel for texel
// where its alpha is set, and its shadow one cell to the side. Coverage is
// read from how much of a grey background black text blends away.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

#define TXT_W 24
#define TXT_H 16

class OGLTextDrawing : public testing::Test {
protected:
  CFontInstance otd_fi;
  CFontInstance *otd_pfiPrevious = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    otd_fi.SetFont(fntCreateBuiltInFont());
    otd_fi.fi_pixFixedWidth = -1;
    otd_pfiPrevious = gfxGetDefaultFont();
    gfxSetDefaultFont(&otd_fi);
  }
  void TearDown() override { gfxSetDefaultFont(otd_pfiPrevious); }
  std::vector<ULONG> Draw(const char *strText, COLOR col) {
    return gfxTestDrawAndGrab(TXT_W, TXT_H, [&](CDrawPort *pdp) {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
      gfxTestBeginOpaqueDrawing(gfx_pGfxDevice, 0xFF808080UL);
      gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
      gfxDrawText3D(strText, Vector3f(4, 3, 0), col);
    });
  }
  // Draws the text of one character and checks that its glyph covers pixel
  // for texel where its alpha is set; answers the pixels it lit.
  INDEX ExpectDrawnTexelForPixel(const char *strText, INDEX iCode) {
    const std::vector<ULONG> aul = Draw(strText, 0xFF000000UL);
    EXPECT_EQ(aul.size(), (size_t)TXT_W * TXT_H);
    if (aul.size() != (size_t)TXT_W * TXT_H) return 0;
    const CFontCharacter &fc = otd_fi.GetCharacter(iCode);
    const PIX x0 = 4 + fc.fc_slScrCellOffsetX, y0 = 3 + fc.fc_slScrCellOffsetY;
    INDEX ctLit = 0;
    for (PIX y = 0; y < TXT_H; y++) {
      for (PIX x = 0; x < TXT_W; x++) {
        const PIX tx = x - x0, ty = y - y0;
        const BOOL bInside = tx >= 0 && ty >= 0 && tx < fc.fc_slTexCharSizeX && ty < fc.fc_slTexCharSizeY;
        const UBYTE ubAlpha =
          bInside ? fnt_aubBuiltInFontAlpha[(fc.fc_slTexOffsetY + ty) * 128 + fc.fc_slTexOffsetX + tx] : 0;
        const UBYTE ubGreen = (UBYTE)(aul[(size_t)(y * TXT_W + x)] >> 8);
        const UBYTE ubCovered = (UBYTE)std::clamp(255 - ubGreen * 255 / 128, 0, 255);
        // The quad reaches half a pixel past the image, so the column left of
        // it and the row above take half a texel from beside the image.
        if (x == x0 - 1 || y == y0 - 1) continue;
        EXPECT_NEAR(ubCovered, ubAlpha, 4) << iCode << ": " << x << ", " << y;
        if (ubCovered > 127) ctLit++;
      }
    }
    return ctLit;
  }
};

TEST_F(OGLTextDrawing, AGlyphIsDrawnTexelForPixel) {
  EXPECT_GT(ExpectDrawnTexelForPixel("A", 'A'), 8);
}

// The pad's buttons in UTF-8 text draw their icons from the lower half of
// the texture, as the letters draw theirs: A, start, the left trigger, the
// direction pad's left and the thumb stick.
TEST_F(OGLTextDrawing, PadButtonIconsAreDrawnTexelForPixel) {
  const struct {
    const char *strText;
    INDEX iCode;
  } atc[] = {
    {"\xEE\x81\x81", 0xE041},
    {"\xEE\x80\xBE", 0xE03E},
    {"\xEE\x81\x9D", 0xE05D},
    {"\xEE\x81\xB3", 0xE073},
    {"\xEE\x81\xBB", 0xE07B},
  };
  for (const auto &tc : atc) {
    // Its own glyph, not the fallback box.
    const CFontCharacter &fc = otd_fi.GetCharacter(tc.iCode);
    ASSERT_NE(&fc, &otd_fi.GetCharacter('~')) << tc.iCode;
    EXPECT_GE(fc.fc_slTexOffsetY, 32) << tc.iCode;
    EXPECT_GT(ExpectDrawnTexelForPixel(tc.strText, tc.iCode), 12) << tc.iCode;
  }
}

// The glyph texture gives only coverage: the text takes the colour it is
// drawn in.
TEST_F(OGLTextDrawing, TextShowsInItsOwnColour) {
  const std::vector<ULONG> aulBlack = Draw("A", 0xFF000000UL);
  const std::vector<ULONG> aulRed = Draw("A", 0xFFFF0000UL);
  ASSERT_EQ(aulRed.size(), aulBlack.size());
  INDEX ctCovered = 0;
  for (size_t i = 0; i < aulBlack.size(); i++) {
    if (((aulBlack[i] >> 8) & 0xFF) >= 8) continue;
    ctCovered++;
    EXPECT_GE((aulRed[i] >> 16) & 0xFF, 0xF0UL) << i;
    EXPECT_LE((aulRed[i] >> 8) & 0xFF, 0x08UL) << i;
  }
  EXPECT_GT(ctCovered, 4);
}

// The rightmost column the text covers (a background pixel darkened to
// below half).
static PIX RightmostCovered(const std::vector<ULONG> &aul) {
  PIX xRight = -1;
  for (PIX y = 0; y < TXT_H; y++) {
    for (PIX x = 0; x < TXT_W; x++) {
      if (((aul[(size_t)(y * TXT_W + x)] >> 8) & 0xFF) < 64) xRight = std::max(xRight, x);
    }
  }
  return xRight;
}

TEST_F(OGLTextDrawing, TheShadowFallsOneCellAside) {
  const std::vector<ULONG> aulPlain = Draw("A", 0xFF000000UL);
  otd_fi.SetShadowDistance(1.0f);
  otd_fi.SetShadowDirection(0.0f);
  const std::vector<ULONG> aulShadow = Draw("A", 0xFF000000UL);
  ASSERT_EQ(aulShadow.size(), (size_t)TXT_W * TXT_H);
  const PIX xPlain = RightmostCovered(aulPlain);
  ASSERT_GE(xPlain, 0);
  EXPECT_EQ(RightmostCovered(aulShadow), xPlain + 5);
}

}  // namespace
