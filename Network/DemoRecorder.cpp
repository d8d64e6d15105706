/*
 * Shares three values between simulation and recorder: marking a step replaces its time and clears
 * the written flag.
 */
#include "Network/DemoRecorder.h"

namespace {
BOOL dem_bRecording = FALSE;
Time dem_tmStep{0};
BOOL dem_bStepTimeWritten = FALSE;
}  // namespace

BOOL demIsRecording(void) { return dem_bRecording; }
void demSetRecording(BOOL bRecording) { dem_bRecording = bRecording; }

void demMarkStepTime(ULONG ulLow, ULONG ulHigh) {
  // Widening before the shift keeps the high half: ulHigh 1 and ulLow 2 give 4294967298.
  dem_tmStep = Time{(SQUAD)(((UQUAD)ulHigh << 32) | (UQUAD)ulLow)};
  dem_bStepTimeWritten = FALSE;
}

Time demGetStepTime(void) { return dem_tmStep; }
BOOL demIsStepTimeWritten(void) { return dem_bStepTimeWritten; }
void demSetStepTimeWritten(BOOL bWritten) { dem_bStepTimeWritten = bWritten; }
