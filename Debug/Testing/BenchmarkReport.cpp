/*
 * Turns the benchmark's measures into text, for the log once a run has ended and for the screen
 * while it goes. Both ways share bmkFormatResults, which gives an empty string when no frame has
 * been measured. The start, stop and result functions are also declared to the reflection system,
 * together with the console variable that switches the screen report.
 */
#include "Debug/Testing/BenchmarkReport.h"
#include "Debug/Testing/Benchmark.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <algorithm>

INDEX bmk_bOnScreenReport = 1;

void bmkStartBenchmarking(FLOAT fDelay, FLOAT fDuration) { bmkStartBenchmark(fDelay, fDuration); }

void bmkStopBenchmarking(void) {
  // This is read before bmkEndRun clears it. Stopping a benchmark that was only pending cancels it
  // without a report.
  const BOOL bWasRunning = bmkIsBenchmarking();
  bmkEndRun();
  if (bWasRunning) bmkResults();
}

static constexpr SDeclArgument _adaStartBenchmarking[] = {{"FLOAT", "fDelay"}, {"FLOAT", "fDuration"}};
static constexpr SDeclRecord _adrBenchmarkReport[] = {
  MD_GLOBAL(bmk_bOnScreenReport, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_FUNCTION(0, bmkResults, "void"),
  MD_FUNCTION(1, bmkStartBenchmarking, "void", _adaStartBenchmarking),
  MD_FUNCTION(2, bmkStopBenchmarking, "void"),
};
MD_DECLARE_BLOCK("Engine", "Debug/BenchmarkReport", _adrBenchmarkReport);

#define BMK_REPORT_COLOR 0xFF7FFF7FUL

// An empty whole gives 0 instead of a division by zero.
static FLOAT Percent(SQUAD sqPart, SQUAD sqWhole) {
  return sqWhole > 0 ? (FLOAT)(100.0 * (DOUBLE)sqPart / (DOUBLE)sqWhole) : 0.0f;
}

static FLOAT Rate(FLOAT fSeconds) { return fSeconds > 0 ? 1.0f / fSeconds : 0.0f; }

CString bmkFormatResults(void) {
  const SBenchmarkMeasures &bm = bmkGetMeasures();
  const std::vector<FLOAT> &af = bm.bm_afFrameSeconds;
  if (af.empty()) return CString();
  SQUAD sqSections = 0;
  for (const SQUAD sq : bm.bm_asqSectionTicks) sqSections += sq;
  // While a run goes the run's ticks hold minus its start.
  const SQUAD sqFrequency = std::max<SQUAD>(timGetCounterFrequency(), 1);
  // During a run the sum of the sections stands in for the run's length, so the live average rests
  // on the frames taken so far.
  const SQUAD sqRun = bm.bm_sqRunTicks > 0 ? bm.bm_sqRunTicks : sqSections;
  const FLOAT fDuration = (FLOAT)((DOUBLE)sqRun / (DOUBLE)sqFrequency);
  // The iterators may be dereferenced below because an empty list has already returned.
  const auto [itShortest, itLongest] = std::minmax_element(af.begin(), af.end());
  // The average is frames over the whole duration, not the mean of the frame rates: 120 frames in
  // 2 s give 60.
  const FLOAT fAverage = fDuration > 0 ? (FLOAT)af.size() / fDuration : 0.0f;
  return CString::PrintF(
    "Benchmark: %1 s, %2 frames, %3 FPS average\n"
    "AI %4%%, physics %5%%, rendering %6%%\n"
    "highest %7 FPS, lowest %8 FPS",
    fmtOption(fDuration, ".2f"), (INDEX)af.size(), fmtOption(fAverage, ".1f"),
    fmtOption(Percent(bm.bm_asqSectionTicks[1], sqSections), ".1f"),
    fmtOption(Percent(bm.bm_asqSectionTicks[2], sqSections), ".1f"),
    fmtOption(Percent(bm.bm_asqSectionTicks[3] + bm.bm_asqSectionTicks[4], sqSections), ".1f"),
    fmtOption(Rate(*itShortest), ".1f"), fmtOption(Rate(*itLongest), ".1f"));
}

// Ending the run leaves its measures in place, so the same results can be logged again.
void bmkResults(void) {
  if (bmkIsBenchmarking()) {
    conWarning("Cannot report results while benchmark is still running.\n");
    return;
  }
  const CString strReport = bmkFormatResults();
  if (strReport.IsEmpty()) {
    conWarning("Benchmark hasn't been run yet.\n");
    return;
  }
  conLog("%1\n", strReport);
}

void bmkDrawOnScreenReport(CDrawPort *pdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!bmk_bOnScreenReport || !bmkIsBenchmarking() || pdp == nullptr || pdp->dp_pcvCanvas == nullptr || pgd == nullptr) {
    return;
  }
  const CString strReport = bmkFormatResults();
  // Until the run's first frame is taken there is nothing to draw.
  if (strReport.IsEmpty()) return;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  pgd->DisableDepthTest();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  gfxDrawText3D(strReport, Vector3f(64, 8, 0), BMK_REPORT_COLOR);
}
