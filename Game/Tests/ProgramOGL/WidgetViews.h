#pragma once
// A scene drawn into a widget of a program test's screen: a backdrop
// widget that fills its box with one colour, and the checks of the
// screenshot that the backdrop stays round the widget's box while the box
// shows a lit scene of many colours (pixels 0xAARRGGBB, top row first).

#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace prg {

// Fills its box with its colour.
class CBackdropWidget : public CHolderWidget {
public:
  COLOR bw_col = 0xFF000000UL;
  void Render(CDrawPort *pdp) override {
    CWidget::Render(pdp);
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
    gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)vSize.x, (FLOAT)vSize.y), bw_col);
  }
};

// Fills its box with its current colour (its glow colours in the glow
// pass), as a button would.
class CCurrentColorFillWidget : public CHolderWidget {
public:
  void Render(CDrawPort *pdp) override {
    CWidget::Render(pdp);
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
    const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
    gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)vSize.x, (FLOAT)vSize.y), GetCurrentColor());
  }
};

// Whether a pixel is within a few steps of the colour in every channel.
inline BOOL IsNearColour(ULONG ul, ULONG ulColour) {
  for (INDEX iShift : {0, 8, 16}) {
    if (std::abs((INDEX)((ul >> iShift) & 0xFF) - (INDEX)((ulColour >> iShift) & 0xFF)) > 6) return FALSE;
  }
  return TRUE;
}

// The region's pixels near the colour, in a picture of the width.
inline INDEX CountNearColour(const std::vector<ULONG> &aul, PIX pixWidth, const SPicRegion &rg, ULONG ulColour) {
  INDEX ct = 0;
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) ct += IsNearColour(aul[(size_t)y * pixWidth + x], ulColour);
  }
  return ct;
}

inline INDEX RegionArea(const SPicRegion &rg) { return (INDEX)((rg.pr_x1 - rg.pr_x0) * (rg.pr_y1 - rg.pr_y0)); }

// Round the box (two pixels off it) the backdrop on every side; in it (two
// pixels in) hardly any of the backdrop, more than half of it lit and more
// than 20 colours.
inline void ExpectSceneOnBackdrop(const std::vector<ULONG> &aul, PIX pixWidth, PIX pixHeight, const SPicRegion &rgBox,
                                  ULONG ulBackdrop) {
  ASSERT_EQ(aul.size(), (size_t)pixWidth * pixHeight);
  const SPicRegion argRound[] = {{0, 0, pixWidth, rgBox.pr_y0 - 2},
                                 {0, rgBox.pr_y1 + 2, pixWidth, pixHeight},
                                 {0, rgBox.pr_y0, rgBox.pr_x0 - 2, rgBox.pr_y1},
                                 {rgBox.pr_x1 + 2, rgBox.pr_y0, pixWidth, rgBox.pr_y1}};
  for (const SPicRegion &rg : argRound) {
    EXPECT_EQ(CountNearColour(aul, pixWidth, rg, ulBackdrop), RegionArea(rg))
      << rg.pr_x0 << ", " << rg.pr_y0 << " - " << rg.pr_x1 << ", " << rg.pr_y1;
  }
  const SPicRegion rgIn{rgBox.pr_x0 + 2, rgBox.pr_y0 + 2, rgBox.pr_x1 - 2, rgBox.pr_y1 - 2};
  const INDEX ctIn = RegionArea(rgIn);
  EXPECT_LT(CountNearColour(aul, pixWidth, rgIn, ulBackdrop), ctIn / 100);
  std::set<ULONG> setColours;
  INDEX ctLit = 0;
  for (PIX y = rgIn.pr_y0; y < rgIn.pr_y1; y++) {
    for (PIX x = rgIn.pr_x0; x < rgIn.pr_x1; x++) {
      const ULONG ul = aul[(size_t)y * pixWidth + x];
      setColours.insert(ul & 0xF0F0F0UL);
      const INDEX iMax = std::max({(INDEX)((ul >> 16) & 0xFF), (INDEX)((ul >> 8) & 0xFF), (INDEX)(ul & 0xFF)});
      ctLit += iMax > 24;
    }
  }
  EXPECT_GT(ctLit, ctIn / 2) << "a mostly black view";
  EXPECT_GT((INDEX)setColours.size(), 20) << "a flat view";
}

}  // namespace prg
