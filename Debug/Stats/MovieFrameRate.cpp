/*
 * Keeps one record per movie, made at the start, fed a counter value at each rendered frame and
 * dropped at the stop, when its figures are logged. Counting is separate from drawing and works on
 * whatever record and tick value it is given. The switch is read at each stage: without it at the
 * start there is no record, and later frames and the stop then do nothing.
 */
#include "Debug/Stats/MovieFrameRate.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <algorithm>
#include <memory>

INDEX prf_iMovieFrameRateStats = 0;

static constexpr SDeclRecord _adrMovieFrameRate[] = {
  MD_GLOBAL(prf_iMovieFrameRateStats, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Debug/MovieFrameRate", _adrMovieFrameRate);

#define MFS_TEXT_COLOR 0xFF00FF00UL

static std::unique_ptr<SMovieFrameRateStats> dbg_pmfsMovie;

static DOUBLE MovieTicksToSeconds(SQUAD sqTicks) {
  // A frequency of zero is taken as 1, so the division is always defined.
  return (DOUBLE)sqTicks / (DOUBLE)std::max<SQUAD>(timGetCounterFrequency(), 1);
}

void dbgCountMovieFrame(SMovieFrameRateStats &mfs, SQUAD sqNow) {
  mfs.mfs_ctFrames++;
  // The first frame only sets the reference times; with no time elapsed it stays in the warm-up.
  if (mfs.mfs_ctFrames == 1) {
    mfs.mfs_sqFirstFrame = sqNow;
    mfs.mfs_sqWindowStart = sqNow;
  }
  // The window's rate is renewed at every tenth frame by default and stands until the next one. If
  // frame 20 comes 0.4 s after frame 10, the rate is 10 / 0.4 = 25. This runs before the minimum
  // and maximum below so that they see the new rate.
  if (mfs.mfs_ctWindowFrames > 0 && mfs.mfs_ctFrames % mfs.mfs_ctWindowFrames == 0) {
    const DOUBLE dWindow = MovieTicksToSeconds(sqNow - mfs.mfs_sqWindowStart);
    mfs.mfs_fWindowFPS = dWindow > 0 ? (FLOAT)(mfs.mfs_ctWindowFrames / dWindow) : 0.0f;
    mfs.mfs_sqWindowStart = sqNow;
  }
  const DOUBLE dElapsed = MovieTicksToSeconds(sqNow - mfs.mfs_sqFirstFrame);
  // Nothing in here is updated during the warm-up, but the average still divides all frames since
  // the first by all the time since then.
  if (dElapsed > mfs.mfs_fWarmUp) {
    mfs.mfs_fMinWindowFPS = std::min(mfs.mfs_fMinWindowFPS, mfs.mfs_fWindowFPS);
    mfs.mfs_fMaxWindowFPS = std::max(mfs.mfs_fMaxWindowFPS, mfs.mfs_fWindowFPS);
    const DOUBLE dFrame = MovieTicksToSeconds(sqNow - mfs.mfs_sqPreviousFrame);
    // A frame of no time has no rate to speak of; it is not below any.
    mfs.mfs_fFrameFPS = dFrame > 0 ? (FLOAT)(1.0 / dFrame) : 3.0e38f;
    mfs.mfs_fMinFPS = std::min(mfs.mfs_fMinFPS, mfs.mfs_fFrameFPS);
    mfs.mfs_fMaxFPS = std::max(mfs.mfs_fMaxFPS, mfs.mfs_fFrameFPS);
    mfs.mfs_fAvgFPS = (FLOAT)(mfs.mfs_ctFrames / dElapsed);
    // With the default limit of 30, a frame of 40 ms has a rate of 25 and is counted as invalid;
    // one of 20 ms has 50 and is not.
    if (mfs.mfs_fFrameFPS < mfs.mfs_fInvalidBelow) mfs.mfs_ctInvalidFrames++;
  }
  // Must stay last, as the frame time above needs the old value. It is also set during the
  // warm-up, so the first frame after it is measured from its true predecessor.
  mfs.mfs_sqPreviousFrame = sqNow;
}

void dbgLogMovieFrameRateStats(const SMovieFrameRateStats &mfs) {
  const INDEX ctWindow = mfs.mfs_ctWindowFrames;
  conInfo("Avg FPS: %1\n", fmtOption(mfs.mfs_fAvgFPS, ".1f"));
  conInfo("Min FPS: %1\n", fmtOption(mfs.mfs_fMinFPS, ".1f"));
  conInfo("Max FPS: %1\n", fmtOption(mfs.mfs_fMaxFPS, ".1f"));
  conInfo("Min avg FPS for %1 frames: %2\n", ctWindow, fmtOption(mfs.mfs_fMinWindowFPS, ".1f"));
  conInfo("Max avg FPS for %1 frames: %2\n", ctWindow, fmtOption(mfs.mfs_fMaxWindowFPS, ".1f"));
  conInfo("Invalid frames (below %1) %2/%3:\n", fmtOption(mfs.mfs_fInvalidBelow, ".1f"), mfs.mfs_ctInvalidFrames,
          mfs.mfs_ctFrames);
}

void dbgStartMovieFrameRateStats(void) {
  // Any record left from an earlier movie is freed here, also when the switch is off.
  dbg_pmfsMovie.reset(prf_iMovieFrameRateStats ? new SMovieFrameRateStats : nullptr);
}

void dbgUpdateMovieFrameRateStats(CDrawPort *pdp) {
  SMovieFrameRateStats *pmfs = dbg_pmfsMovie.get();
  CGfxDevice *pgd = gfx_pGfxDevice;
  // A frame without a canvas is not counted, so its time goes into the next counted frame.
  if (pmfs == nullptr || !prf_iMovieFrameRateStats || pgd == nullptr || pgd->gd_pcvCurrent == nullptr) return;
  dbgCountMovieFrame(*pmfs, prfReadHighPrecisionCounter());
  // Without a draw port the frame has still been counted; only the text is left out.
  if (pdp == nullptr) return;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  const SMovieFrameRateStats &mfs = *pmfs;
  const std::pair<FLOAT, CString> aLines[] = {
    {30, CString::PrintF("Avg: %1", fmtOption(mfs.mfs_fAvgFPS, ".1f"))},
    {40, CString::PrintF("FPS: %1", fmtOption(mfs.mfs_fFrameFPS, ".1f"))},
    {50, CString::PrintF("Min: %1", fmtOption(mfs.mfs_fMinFPS, ".1f"))},
    {60, CString::PrintF("Avg (%1): %2", mfs.mfs_ctWindowFrames, fmtOption(mfs.mfs_fWindowFPS, ".1f"))},
    {70, CString::PrintF("Min avg (%1): %2", mfs.mfs_ctWindowFrames, fmtOption(mfs.mfs_fMinWindowFPS, ".1f"))},
  };
  for (const auto &[fY, str] : aLines) gfxDrawText3D(str, Vector3f(60, fY, 0), MFS_TEXT_COLOR);
}

void dbgStopMovieFrameRateStats(void) {
  // With the switch turned off during the movie the record goes without a report.
  if (dbg_pmfsMovie != nullptr && prf_iMovieFrameRateStats) dbgLogMovieFrameRateStats(*dbg_pmfsMovie);
  dbg_pmfsMovie.reset();
}

const SMovieFrameRateStats *dbgGetMovieFrameRateStats(void) { return dbg_pmfsMovie.get(); }
