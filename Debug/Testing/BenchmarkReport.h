#pragma once
// The benchmark's report: what a finished run measured, as text for the log
// and over the game's view while it runs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CDrawPort;

// Console variable: the report is drawn over the view while a run goes.
extern INDEX bmk_bOnScreenReport;

// The report of the measures: duration, frames, average frame rate, the
// shares of AI, physics and rendering, and the highest and lowest frame
// rates; empty before any frame was measured.
CString bmkFormatResults(void);
// The script's start: a run fDelay seconds from now, fDuration long (0:
// until stopped).
void bmkStartBenchmarking(FLOAT fDelay, FLOAT fDuration);
// Ends a run now and reports it; a waiting one is dropped.
void bmkStopBenchmarking(void);
// Logs the report ("%1\n"); warns while a run goes or when there is none.
void bmkResults(void);
// Draws the report at (64, 8) while a run goes and the draw port has a
// canvas.
void bmkDrawOnScreenReport(CDrawPort *pdp);
