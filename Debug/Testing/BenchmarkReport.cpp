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
#include <cmath>

INDEX bmk_bOnScreenReport = 1;

void bmkStartBenchmarking(FLOAT fDelay, FLOAT fDuration) { bmkStartBenchmarkWindow(fDelay, fDuration); }

void bmkStopBenchmarking(void) { bmkCutBenchmarkWindow(); }

static constexpr SDeclArgument _adaStartBenchmarking[] = {{"FLOAT", "fDelay"}, {"FLOAT", "fDuration"}};
static constexpr SDeclRecord _adrBenchmarkReport[] = {
  MD_GLOBAL(bmk_bOnScreenReport, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_FUNCTION(0, bmkResults, "void"),
  MD_FUNCTION(1, bmkStartBenchmarking, "void", _adaStartBenchmarking),
  MD_FUNCTION(2, bmkStopBenchmarking, "void"),
};
MD_DECLARE_BLOCK("Engine", "Debug/BenchmarkReport", _adrBenchmarkReport);

#define BMK_REPORT_COLOR 0xFF7FFF7FUL

static FLOAT Rate(DOUBLE dSeconds) { return dSeconds > 0 ? (FLOAT)(1.0 / dSeconds) : 0.0f; }

// A section's share of the frame in whole percent.
static INDEX SectionShare(DOUBLE dAverage, DOUBLE dFrame) {
  if (!(dFrame > 0)) return 0;
  // Sums that do not add up (they never do in a run) still give a number.
  const DOUBLE dShare = std::floor(100.0 * dAverage / dFrame + 0.5);
  return dShare == dShare ? (INDEX)std::clamp(dShare, -1e9, 1e9) : 0;
}

namespace {
// Frames of one kind: how many and their seconds.
struct SBmkFrameGroup {
  INDEX fg_ct = 0;
  DOUBLE fg_dSeconds = 0.0;
  void Add(DOUBLE d) {
    fg_ct++;
    fg_dSeconds += d;
  }
  FLOAT Rate(void) const { return fg_dSeconds > 0 ? (FLOAT)(fg_ct / fg_dSeconds) : 0.0f; }
};
}  // namespace

CString bmkFormatResults(void) {
  const SBenchmarkMeasures &bm = bmkGetMeasures();
  const std::vector<FLOAT> &af = bm.bm_afFrameSeconds;
  const INDEX ct = (INDEX)af.size();
  if (ct < 1) return CString();
  const DOUBLE dFrequency = (DOUBLE)std::max<SQUAD>(timGetCounterFrequency(), 1);
  // The sections' averages per frame; the frame is their sum.
  DOUBLE adAverage[PRF_FRAMESECTIONS];
  DOUBLE dT = 0.0;
  for (INDEX i = 0; i < PRF_FRAMESECTIONS; i++) {
    adAverage[i] = (DOUBLE)bm.bm_asqSectionTicks[i] / dFrequency / ct;
    dT += adAverage[i];
  }
  INDEX aiShare[PRF_FRAMESECTIONS];
  for (INDEX i = 0; i < PRF_FRAMESECTIONS; i++) aiShare[i] = SectionShare(adAverage[i], dT);

  if (bmkIsBenchmarking()) {
    if (!bmk_bOnScreenReport) return CString();
    const INDEX iFPS = dT > 0 ? (INDEX)std::min(1.0 / dT, 1e9) : 0;
    return CString::PrintF("FPS: %1\n AI: %2%%\nPhy: %3%%\nSfx: %4%%\nGfx: %5%%\nmsc: %6%%\n", iFPS,
                           fmtOption(aiShare[1], "2"), fmtOption(aiShare[2], "2"), fmtOption(aiShare[3], "2"),
                           fmtOption(aiShare[4], "2"), fmtOption(aiShare[0], "2"));
  }

  DOUBLE dShortest = af[0], dLongest = af[0], dSquares = 0.0;
  for (const FLOAT f : af) {
    dShortest = std::min<DOUBLE>(dShortest, f);
    dLongest = std::max<DOUBLE>(dLongest, f);
    dSquares += ((DOUBLE)f - dT) * ((DOUBLE)f - dT);
  }
  const DOUBLE dS = std::sqrt(dSquares / ct);
  SBmkFrameGroup fgFast, fgSlow, fgSteady;
  INDEX ctBelow15 = 0, ct15To30 = 0, ct30To60 = 0;
  for (const FLOAT f : af) {
    const DOUBLE d = f;
    if (d < dT - dS) {
      fgFast.Add(d);
    } else if (d > dT + dS) {
      fgSlow.Add(d);
    } else if (d > dT - 2 * dS && d < dT + 2 * dS) {
      fgSteady.Add(d);
    }
    // The bands compare the stored single-precision durations.
    if (f > 0.06666f) {
      ctBelow15++;
    } else if (f > 0.03333f) {
      ct15To30++;
    } else if (f > 0.01666f) {
      ct30To60++;
    }
  }
  auto BandShare = [ct](INDEX ctBand) { return (INDEX)std::floor(100.0 * ctBand / ct + 0.5); };
  const INDEX iBelow15 = BandShare(ctBelow15), i15To30 = BandShare(ct15To30), i30To60 = BandShare(ct30To60);
  const INDEX iAbove60 = BandShare(ct - ctBelow15 - ct15To30 - ct30To60);
  // Without a steady frame the average stands for them.
  const FLOAT fSteady = fgSteady.fg_ct > 0 ? fgSteady.Rate() : Rate(dT);
  const SQUAD sqRun = bm.bm_sqRunTicks > 0 ? bm.bm_sqRunTicks : 0;

  CString str = "\n- benchmark results -\n\n";
  str += CString::PrintF(" Duration: %1 seconds (%2 frames)\n", fmtOption((FLOAT)(sqRun / dFrequency), ".1f"), ct);
  str += CString::PrintF("  Average: %1 FPS (%2 w/o peaks)\n", fmtOption(Rate(dT), ".1f"), fmtOption(fSteady, ".1f"));
  str += CString::PrintF("   Spikes: %1 max, %2 min\n", fmtOption(Rate(dShortest), ".1f"),
                         fmtOption(Rate(dLongest), ".1f"));
  str += CString::PrintF(" Sections: AI=%1%%, phy=%2%%, sfx=%3%%, gfx=%4%%, msc=%5%%\n", aiShare[1], aiShare[2],
                         aiShare[3], aiShare[4], aiShare[0]);
  if (fgFast.fg_ct > 0) {
    str += CString::PrintF("    Highs: %1 in %2 seconds (%3 FPS)\n", fgFast.fg_ct,
                           fmtOption((FLOAT)fgFast.fg_dSeconds, ".1f"), fmtOption(fgFast.Rate(), ".1f"));
  }
  if (fgSlow.fg_ct > 0) {
    str += CString::PrintF("     Lows: %1 in %2 seconds (%3 FPS)\n", fgSlow.fg_ct,
                           fmtOption((FLOAT)fgSlow.fg_dSeconds, ".1f"), fmtOption(fgSlow.Rate(), ".1f"));
  }
  if (iBelow15 >= 1) str += CString::PrintF(" < 15 FPS: %1%%\n", fmtOption(iBelow15, "2"));
  if (i15To30 >= 1) str += CString::PrintF("15-30 FPS: %1%%\n", fmtOption(i15To30, "2"));
  if (i30To60 >= 1) str += CString::PrintF("30-60 FPS: %1%%\n", fmtOption(i30To60, "2"));
  if (iAbove60 > 0) str += CString::PrintF(" > 60 FPS: %1%%\n", fmtOption(iAbove60, "2"));
  return str;
}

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
  conInfo("%1\n", strReport);
}

void bmkDrawOnScreenReport(CDrawPort *pdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!bmk_bOnScreenReport || !bmkIsBenchmarking() || pdp == nullptr || pdp->dp_pcvCanvas == nullptr || pgd == nullptr) {
    return;
  }
  const CString strReport = bmkFormatResults();
  if (strReport.IsEmpty()) return;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  pgd->DisableDepthTest();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  gfxDrawText3D(strReport, Vector3f(64, 8, 0), BMK_REPORT_COLOR);
}
