/*
 * Gathers the device's resource counters frame by frame into a running interval and, once its time
 * has passed, moves them to the last complete interval, from which the bars are estimated. Drawing
 * starts with the counting and goes on only when that says the display is on. Both work on one
 * global state, and each counting call adds one frame, so a second call in a frame would spoil the
 * frame count.
 */
#include "Debug/Stats/GfxStalls.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Drawing/MemoryBars.h"
#include <algorithm>

INDEX prf_bShowGfxStalls = 0;
FLOAT prf_tmGfxStallsInterval = 1.0f;
SGfxStallState dbg_gssGfxStalls;

static constexpr SDeclRecord _adrGfxStalls[] = {
  MD_GLOBAL(prf_bShowGfxStalls, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(prf_tmGfxStallsInterval, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Debug/GfxStalls", _adrGfxStalls);

static void ClampGfxStallSettings(void) {
  prf_bShowGfxStalls = std::clamp<INDEX>(prf_bShowGfxStalls, 0, 2);
  // Not a number is taken as the shortest interval.
  if (!(prf_tmGfxStallsInterval >= 0.1f)) prf_tmGfxStallsInterval = 0.1f;
  prf_tmGfxStallsInterval = std::min(prf_tmGfxStallsInterval, 10.0f);
}

BOOL dbgCountGfxStalls(FLOAT afBars[GRC_STALL_KINDS]) {
  SGfxStallState &gss = dbg_gssGfxStalls;
  ClampGfxStallSettings();
  // The device counts all the time; what it counted while off is dropped.
  dbgTakeGfxResourceCounters(gss.gss_grcCounting);
  const Time tmNow = timGetRealTime();
  if (prf_bShowGfxStalls == 0) {
    gss.gss_grcCounting = SGfxResourceCounters();
    gss.gss_ctFramesCounting = 0;
    // The start follows the clock while off, so switching on begins a full interval.
    gss.gss_tmIntervalStart = tmNow;
    return FALSE;
  }
  gss.gss_ctFramesCounting++;
  if (timToSeconds(tmNow - gss.gss_tmIntervalStart) > prf_tmGfxStallsInterval) {
    // Compared before the last interval is overwritten. An interval without counts is not reported
    // but still becomes the last one: counts of A, A, none, A give reports for the first and the
    // fourth.
    const BOOL bChanged = !(gss.gss_grcCounting == gss.gss_grcLast) && !gss.gss_grcCounting.IsZero();
    gss.gss_grcLast = gss.gss_grcCounting;
    gss.gss_ctFramesLast = gss.gss_ctFramesCounting;
    gss.gss_grcCounting = SGfxResourceCounters();
    gss.gss_ctFramesCounting = 0;
    gss.gss_tmIntervalStart = tmNow;
    if (bChanged && prf_bShowGfxStalls == 2) {
      conInfo("! (%4) GFX stalls for last %1 seconds (%2 frames):\n%3", fmtOption(prf_tmGfxStallsInterval, ".1f"),
              gss.gss_ctFramesLast, dbgFormatGfxResourceSummary(gss.gss_grcLast, gss.gss_ctFramesLast),
              gss.gss_iReport);
      gss.gss_iReport++;
    }
  }
  dbgEstimateGfxStalls(gss.gss_grcLast, gss.gss_ctFramesLast, afBars);
  return TRUE;
}

void dbgDrawGfxStalls(PIX pixX, PIX pixY) {
  FLOAT afBars[GRC_STALL_KINDS];
  // Counting comes before the device checks, so intervals keep closing while there is no canvas.
  if (!dbgCountGfxStalls(afBars)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pcvCurrent == nullptr) return;
  gfxDrawMemoryBars(pixX, pixY, afBars);
}
