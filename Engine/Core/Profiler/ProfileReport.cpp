/*
 * Measures frames over an interval and formats the result as the overlay's header text. Frames are
 * counted in prfReportState until the interval is full; then the averages are stored and the scope
 * tree refreshes its own figures for the same number of frames.
 */
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Profiler/ProfileFilter.h"

SProfileReportState prfReportState;

CString prfFormatFrameSummary(INDEX ctFrames, DOUBLE dIntervalSeconds, DOUBLE dSecondsPerFrame,
                              DOUBLE dOverheadSeconds) {
  // The rate comes from the seconds per frame alone: 0.02 gives 50.0 FPS, and 0 prints 0.0 instead
  // of dividing by zero.
  const DOUBLE dFPS = dSecondsPerFrame > 0.0 ? 1.0 / dSecondsPerFrame : 0.0;
  // The formatter prints single precision.
  return CString::PrintF("%1 frame(s) took %2 sec (%3 ms, %4 FPS)\n (~%5 ms profiler overhead)", ctFrames,
                         fmtOption((FLOAT)dIntervalSeconds, ".1f"), fmtOption((FLOAT)(dSecondsPerFrame * 1000.0), ".1f"),
                         fmtOption((FLOAT)dFPS, ".1f"), fmtOption((FLOAT)(dOverheadSeconds * 1000.0), ".0f"));
}

void prfTakeReportFrame(DOUBLE dNowSeconds, DOUBLE dIntervalSeconds) {
  SProfileReportState &prs = prfReportState;
  // A paused game keeps the figures of the moment of the pause.
  if (prf_bProfileFrozen) return;
  // The first call only sets the starting mark; its frame is not counted, since no time has been
  // measured for it.
  if (prs.prs_dIntervalStart < 0.0) {
    prs.prs_dIntervalStart = dNowSeconds;
    prs.prs_ctFramesCounting = 0;
    return;
  }
  prs.prs_ctFramesCounting++;
  const DOUBLE dElapsed = dNowSeconds - prs.prs_dIntervalStart;
  if (dElapsed < dIntervalSeconds) return;
  prs.prs_ctFrames = prs.prs_ctFramesCounting;
  // Divides the time that really passed, not the interval asked for: 50 frames in 1.02 s give
  // 0.0204 s each. The count is at least 1 here.
  prs.prs_dSecondsPerFrame = dElapsed / prs.prs_ctFramesCounting;
  prs.prs_dOverheadPerFrame = prs.prs_dOverheadSeconds / prs.prs_ctFramesCounting;
  prs.prs_dOverheadSeconds = 0.0;
  prfTakeShownFigures(prs.prs_ctFramesCounting);
  prs.prs_ctFramesCounting = 0;
  prs.prs_dIntervalStart = dNowSeconds;
}
