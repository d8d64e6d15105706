/*
 * Formats and draws the performance read-outs, meant to run once per frame. hudDrawDebugOverlays
 * resets the view transform, switches the default font between large and small, and calls the
 * read-outs in turn without testing their switches; the frame-rate and resolution functions test
 * their own. The two hudFormat functions only build text and colour, while the static functions
 * draw it. Font fields changed on the way are put back, but depth test and blend type stay as the
 * read-outs set them.
 */
#include "Game/Hud/DebugOverlays.h"
#include "Debug/Stats/GfxStalls.h"
#include "Debug/Stats/MemoryDisplay.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ProfileOverlay.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/RenderingStatistics.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Drawing/DebugDrawing.h"
#include "Engine/Rendering/Drawing/FrameRateGraph.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"

BOOL hud_bShowRenderingResolution = FALSE;

static constexpr SDeclRecord _adrDebugOverlays[] = {
  MD_GLOBAL(hud_bShowRenderingResolution, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/DebugOverlays", _adrDebugOverlays);

#define HUD_RESOLUTION_COLOR 0xFF00FFFFUL
#define HUD_RESOLUTION_SHADOW 0xFF000000UL

// Twelve characters, each mark three times in a row: indexed by the frame number modulo 12, the
// mark changes on every third frame.
static const char hud_achIndicator[] = "---\\\\\\|||///";

SFrameRateReadout hudFormatFrameRate(FLOAT fFramesPerSecond, ULONG ulFrame) {
  SFrameRateReadout frr;
  // This writes the console variable itself. DrawFrameRate returns on 0 before it gets here, so a
  // display that is off stays off; a direct call would switch it on.
  if (prf_bShowFPS < 2) prf_bShowFPS = 1;
  frr.frr_col = gfuColorForFrameRate(fFramesPerSecond) | 0xFF000000UL;
  const char *strDecimals = ".0f";
  // Slower rates get more decimals: 4.567 reads 4.57 and is drawn a tenth larger, 24.31 reads 24.3
  // and 61.4 reads 61.
  if (fFramesPerSecond < 9.9f) {
    strDecimals = ".2f";
    frr.frr_fSizeFactor = 1.1f;
  } else if (fFramesPerSecond < 29.9f) {
    strDecimals = ".1f";
  }
  if (prf_bShowFPS < 2) {
    frr.frr_strText = CString::PrintF("%1", fmtOption(fFramesPerSecond, strDecimals));
    return frr;
  }
  // The division needs a rate above 0, which DrawFrameRate ensures. A rate of 40 reads "40
  // (25.0ms)".
  frr.frr_strText = CString::PrintF("%1 (%2ms)", fmtOption(fFramesPerSecond, strDecimals),
                                    fmtOption(1000.0f / fFramesPerSecond, ".1f"));
  if (prf_bShowFPS >= 3) {
    const char achMark[2] = {hud_achIndicator[ulFrame % 12], 0};
    frr.frr_strText += CString::PrintF(" %1", achMark);
  }
  return frr;
}

// A 1280 x 720 port on a 1920 x 1080 target with 4 samples reads "1280x720 (1920x1080) [4xAA]".
CString hudFormatRenderingResolution(PIX pixWidth, PIX pixHeight, const CCanvas *pcvTarget) {
  CString str = CString::PrintF("%1x%2", pixWidth, pixHeight);
  if (pcvTarget == nullptr) return str;
  str += CString::PrintF(" (%1x%2)", pcvTarget->cv_pixWidth, pcvTarget->cv_pixHeight);
  // A target without a surface counts as having one sample, so it gets no AA suffix.
  const INDEX ctSamples = pcvTarget->cv_psSurface != nullptr ? pcvTarget->cv_psSurface->cs_ctSamples : 1;
  if (ctSamples > 1) str += CString::PrintF(" [%1xAA]", ctSamples);
  return str;
}

static void DrawFrameRate(CFontInstance *pfi, FLOAT fX, FLOAT fY) {
  // Advances only on frames that draw the read-out, so the indicator stands still while there is
  // no rate to show.
  static ULONG ulFrame = 0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (prf_bShowFPS == 0 || pgd == nullptr || pgd->gd_pcvCurrent == nullptr) return;
  const FLOAT fRate = pgd->gd_pcvCurrent->GetFloatInfo();
  // Written as a negation so that a rate that is not a number is turned away along with 0 and
  // negative ones.
  if (!(fRate > 0)) return;
  const SFrameRateReadout frr = hudFormatFrameRate(fRate, ulFrame++);
  pgd->DisableDepthTest();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  const FLOAT fOldScale = pfi != nullptr ? pfi->fi_fScale : 1.0f;
  // The factor is applied to the saved scale and undone after the text; otherwise 1.1 would
  // multiply up frame after frame.
  if (pfi != nullptr) pfi->fi_fScale = fOldScale * frr.frr_fSizeFactor;
  gfxDrawText3D(frr.frr_strText, Vector3f(fX, fY, 0), frr.frr_col);
  if (pfi != nullptr) pfi->fi_fScale = fOldScale;
}

static void DrawRenderingResolution(CFontInstance *pfi, PIX pixW, PIX pixH) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!hud_bShowRenderingResolution || pgd == nullptr) return;
  pgd->DisableDepthTest();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  const CString strText = hudFormatRenderingResolution(pixW, pixH, pgd->gd_pcvCurrent);
  if (pfi == nullptr) {
    gfxDrawText3D(strText, Vector3f((FLOAT)(pixW / 4), 20, 0), HUD_RESOLUTION_COLOR);
    return;
  }
  // An opaque shadow keeps the text readable over any view.
  const COLOR colShadow = pfi->fi_colShadow;
  // The font belongs to the caller and serves other text too, so its three shadow settings are
  // saved here and restored after the draw.
  const FLOAT fDistance = pfi->fi_fShadowDistance, aDirection = pfi->fi_aShadowDirection;
  pfi->fi_colShadow = HUD_RESOLUTION_SHADOW;
  pfi->SetShadowDistance(0.2f);
  pfi->SetShadowDirection(45.0f);
  gfxDrawText3D(strText, Vector3f((FLOAT)(pixW / 4), 20, 0), HUD_RESOLUTION_COLOR);
  pfi->fi_colShadow = colShadow;
  pfi->SetShadowDistance(fDistance);
  pfi->SetShadowDirection(aDirection);
}

void hudDrawDebugOverlays(CDrawPort *pdp, CFontInstance *pfiLarge, CFontInstance *pfiSmall) {
  if (pdp == nullptr || gfx_pGfxDevice == nullptr) return;
  const PIX pixW = pdp->GetFullWidth(), pixH = pdp->GetFullHeight();
  gfxResetViewTransform();
  CFontInstance *pfiOld = gfxGetDefaultFont();
  // The text calls take no font, so the default must be the same font whose scale or shadow the
  // called function adjusts.
  gfxSetDefaultFont(pfiLarge);
  DrawFrameRate(pfiLarge, (FLOAT)(pixW - 160), 40.0f);
  gfxSetDefaultFont(pfiSmall);
  // Multiplying before dividing keeps the whole-number result close: a 1920 x 1080 port gives a
  // box from (960, 720) to (1880, 900).
  gfuDrawFrameRateGraph(pixW / 2, 2 * pixH / 3, pixW - 40, 5 * pixH / 6);
  gfxDrawProfileOverlay(Box2l(40, 40, 560, pixH - 40));
  // The graphics statistics go with the graph; called every frame so that
  // they count while shown and start afresh when switched on.
  gfxDrawRenderingStatistics((FLOAT)(pixW - 150), (FLOAT)(pixH / 3));
  // Called every frame: the stall display counts (and clears) while off.
  dbgDrawGfxStalls(pixW - 150, pixH / 3);
  dbgDrawMemoryDisplay(pixW - 8, 80);
  gfxSetDefaultFont(pfiLarge);
  DrawRenderingResolution(pfiLarge, pixW, pixH);
  gfxSetDefaultFont(pfiOld);
}
