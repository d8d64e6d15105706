#pragma once
// The profiler's report as the on-screen profile overlay shows it: the state
// the overlay reads (its switch, the selection, the measured frames and the
// profiler's own overhead) and the two texts it prints, the frame summary and
// the rows of the scope tree below the selected scope.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

struct SProfileReportState {
  BOOL prs_bOverlay = FALSE;          // the on-screen profile is shown
  BOOL prs_bPrintRequested = FALSE;   // the next report also goes to the log
  // Scope names from the root's children down, separated by "/"; empty (or a
  // path that leads nowhere) selects the root.
  CString prs_strSelectedPath;
  // The profile output filter (ProfileFilter.h): while set, the rows are
  // those below the first scope whose name holds it (the root when none
  // does), whatever the path.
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
  CString prs_strReport;              // the report last built
  CString prs_strShownLines;          // the profile's lines the overlay drew last
};
extern SProfileReportState prfReportState;

// "%1 frame(s) took %2 sec (%3 ms, %4 FPS)\n (~%5 ms profiler overhead)":
// frames, interval, milliseconds per frame and frames per second with one
// decimal, the overhead in milliseconds without decimals.
CString prfFormatFrameSummary(INDEX ctFrames, DOUBLE dIntervalSeconds, DOUBLE dSecondsPerFrame,
                              DOUBLE dOverheadSeconds);
// One row per scope below the selected one (or the filter's), in tree order, the children of
// open scopes (PTF_OPEN) indented below them: a mark ("+" closed with
// children, "-" open), the name, milliseconds per measured frame and calls
// per frame. Kept in the state; logged once ("%1\n") when a print was asked.
CString prfBuildReportText(void);
// Counts a frame at the time given (seconds); once the interval has passed,
// takes the frames, seconds and overhead per frame of the interval, builds
// the report and clears the scope tree's counters for the next interval.
// Nothing while the profile is frozen (prf_bProfileFrozen).
void prfTakeReportFrame(DOUBLE dNowSeconds, DOUBLE dIntervalSeconds);
