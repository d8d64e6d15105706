#pragma once
// The benchmark's report: what a finished run measured, as text for the log
// and over the game's view while it runs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CDrawPort;

// Console variable: the report is drawn over the view while a run goes.
extern INDEX bmk_bOnScreenReport;

// The report of the measures ("\n- benchmark results -\n\n", duration,
// average, spikes, the sections' shares, highs, lows and the frame-rate
// bands); while a run goes the short live summary (or nothing without
// bmk_bOnScreenReport); empty before any frame was measured.
CString bmkFormatResults(void);
// The script's start: a window fDelay seconds from now, fDuration long (0:
// its first frame). Negative or non-finite times are refused with a warning.
void bmkStartBenchmarking(FLOAT fDelay, FLOAT fDuration);
// Ends a run now and reports it; a waiting one ends at its first frame.
void bmkStopBenchmarking(void);
// Logs the report ("%1\n"); warns while a run goes or when there is none.
void bmkResults(void);
// Draws the report at (64, 8) while a run goes and the draw port has a
// canvas.
void bmkDrawOnScreenReport(CDrawPort *pdp);
