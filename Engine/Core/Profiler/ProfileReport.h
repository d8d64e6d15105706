#pragma once
// The profiler's report as the on-screen profile overlay shows it: the state
// the overlay reads (its switch, the selection, the measured frames and the
// profiler's own overhead), the frame summary it prints as its header and the
// refresh that gives the scopes their figures per frame. The profile's lines
// below the header are the debugging support's (ProfileOverlay.h).
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

struct SProfileReportState {
  BOOL prs_bOverlay = FALSE;          // the on-screen profile is shown
  BOOL prs_bPrintRequested = FALSE;   // the next lines drawn also go to the log
  // The profile output filter (ProfileFilter.h): while set, the lines start
  // at the first scope whose name holds it (the whole tree when none does).
  CString prs_strOutputFilter;
  INDEX prs_iSelectedRow = 0;
  INDEX prs_iScrollOffset = 0;
  // The last measured interval: its frames and the seconds per frame.
  INDEX prs_ctFrames = 0;
  DOUBLE prs_dSecondsPerFrame = 0.0;
  // The profiler's own time in seconds (the overlay adds its drawing): what
  // the running interval gathered, and per frame of the last interval.
  DOUBLE prs_dOverheadSeconds = 0.0;
  DOUBLE prs_dOverheadPerFrame = 0.0;
  // The frames counted and when the interval began (seconds of the real
  // time; negative before the first frame).
  INDEX prs_ctFramesCounting = 0;
  DOUBLE prs_dIntervalStart = -1.0;
  CString prs_strShownLines;          // the profile's lines the overlay drew last
};
extern SProfileReportState prfReportState;

// "%1 frame(s) took %2 sec (%3 ms, %4 FPS)\n (~%5 ms profiler overhead)":
// frames, interval, milliseconds per frame and frames per second with one
// decimal, the overhead in milliseconds without decimals.
CString prfFormatFrameSummary(INDEX ctFrames, DOUBLE dIntervalSeconds, DOUBLE dSecondsPerFrame,
                              DOUBLE dOverheadSeconds);
// Counts a frame at the time given (seconds); once the interval has passed,
// takes the frames, seconds and overhead per frame of the interval and gives
// every scope its figures per frame, clearing its counters for the next
// interval (prfTakeShownFigures).
// Nothing while the profile is frozen (prf_bProfileFrozen).
void prfTakeReportFrame(DOUBLE dNowSeconds, DOUBLE dIntervalSeconds);
