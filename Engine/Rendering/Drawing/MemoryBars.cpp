/*
 * Lays out and draws the memory panel in pixels of the current draw port. gfxMemoryBarBox turns
 * one fraction into a rectangle, and gfxDrawMemoryBars draws these first, then the translucent
 * background, the border and the labels on top.
 */
#include "Engine/Rendering/Drawing/MemoryBars.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <cmath>

namespace {

// Bars span 46 pixels up from 3 pixels below the panel's top.
constexpr FLOAT fBarRange = 46.0f;
constexpr COLOR colBar = 0x80FF0000UL;
constexpr COLOR colBackground = 0x553F3F3FUL;
constexpr COLOR colBorder = 0xFFFFFF00UL;
constexpr COLOR colLabel = 0xC0FFFF00UL;
// Indexed like the fractions, so a new order must be applied to both.
const char *const astrLabels[GFX_MEMORY_BARS] = {"SH", "TX", "VB", "RT", "ZB"};

// To the nearest pixel, halves up.
FLOAT RoundPixel(FLOAT f) { return std::floor(f + 0.5f); }

}  // namespace

Box2f gfxMemoryBarBox(PIX pixX, PIX pixY, INDEX iBar, FLOAT fFraction) {
  // Bars are 23 wide at a pitch of 24, leaving a gap of one pixel; the last spans 97 to 120 of the
  // panel's 122.
  const FLOAT fLeft = (FLOAT)(pixX + 24 * iBar + 1);
  // A fraction of 0.5 gives a top 26 below pixY and a height of 23, ending at 49.
  const FLOAT fTop = RoundPixel((1.0f - fFraction) * fBarRange + (FLOAT)pixY + 3.0f);
  const FLOAT fHeight = RoundPixel(fFraction * fBarRange);
  return Box2f(fLeft, fTop, fLeft + 23.0f, fTop + fHeight);
}

// pfFractions must hold GFX_MEMORY_BARS values.
void gfxDrawMemoryBars(PIX pixX, PIX pixY, const FLOAT *pfFractions) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pfFractions == nullptr || pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pgd->gd_pdpCurrent, GFX_DRAW_2D);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  for (INDEX i = 0; i < GFX_MEMORY_BARS; i++) {
    const Box2f box = gfxMemoryBarBox(pixX, pixY, i, pfFractions[i]);
    gfuDrawSimpleQuad(Box3f(box.x0, box.y0, 0, box.x1, box.y1, 0), colBar, colBar, colBar, colBar);
  }
  const FLOAT fX = (FLOAT)pixX, fY = (FLOAT)pixY;
  gfuDrawSimpleQuad(Box3f(fX, fY, 0, fX + GFX_MEMORY_PANEL_WIDTH, fY + GFX_MEMORY_PANEL_HEIGHT, 0), colBackground,
                    colBackground, colBackground, colBackground);
  // The half pixel puts the border lines on pixel centres.
  gfxDrawRectangle(Box3f(fX + 0.5f, fY + 0.5f, 0, fX + 0.5f + (GFX_MEMORY_PANEL_WIDTH - 1),
                         fY + 0.5f + (GFX_MEMORY_PANEL_HEIGHT - 1), 0),
                   colBorder, GFU_STIPPLE_SOLID);
  for (INDEX i = 0; i < GFX_MEMORY_BARS; i++) {
    gfxDrawText3D(astrLabels[i], Vector3f(fX + 6.0f + 24.0f * i, fY + 38.0f, 0), colLabel);
  }
}
