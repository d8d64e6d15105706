#pragma once
// The graphics stall display: what the device made, uploaded, locked and
// freed over the last interval, as five bars (Engine/Rendering/Drawing/
// MemoryBars.h) and, in mode 2, as a log report of every interval that
// differs from the one before. Called once per rendered frame; main thread.

#include "Debug/Reports/GfxResourceSummary.h"
#include "Engine/Base/Time/Time.h"

// Console variables: 0 off, 1 the bars, 2 the bars and the report (clamped
// to 0..2); the interval in seconds (clamped to 0.1..10). Both are written
// back clamped.
extern INDEX prf_bShowGfxStalls;
extern FLOAT prf_tmGfxStallsInterval;

struct SGfxStallState {
  SGfxResourceCounters gss_grcCounting;  // the interval being counted
  SGfxResourceCounters gss_grcLast;      // the last complete interval
  INDEX gss_ctFramesCounting = 0;
  INDEX gss_ctFramesLast = 0;
  Time gss_tmIntervalStart = {0};
  INDEX gss_iReport = 1;                 // the next report's number
};
extern SGfxStallState dbg_gssGfxStalls;

// The frame's counting: clamps the variables, takes the device's counters,
// closes the interval when it has passed (logging its report in mode 2 when
// it changed) and gives the five bar values of the last interval. FALSE,
// with the counts cleared, while the display is off.
BOOL dbgCountGfxStalls(FLOAT afBars[GRC_STALL_KINDS]);
// The frame's counting and the bars' box with its top-left corner at
// (x, y), drawn while the device has a canvas.
void dbgDrawGfxStalls(PIX pixX, PIX pixY);
