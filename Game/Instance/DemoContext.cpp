/*
 * Idle time is real time since a start stamp, which the last resume shifts past the paused span.
 */
#include "Game/Instance/DemoContext.h"
#include "Engine/Base/Log/Log.h"

void CDemoContext::SetMode(BOOL bKiosk) {
  if (!bKiosk == !dc_bKiosk) return;
  dc_bKiosk = bKiosk ? TRUE : FALSE;
  conLog(dc_bKiosk ? "Changing to kiosk demo mode.\n" : "Changing to standard demo mode.\n");
}

void CDemoContext::ResetIdleTimer(void) {
  dc_tmIdleStart = timGetRealTime();
  // Without this, a later resume would also add the pause time before the reset, putting the idle
  // start in the future.
  if (dc_ctPauses > 0) dc_tmPauseStart = dc_tmIdleStart;
}

void CDemoContext::PauseIdleTimer(void) {
  if (dc_ctPauses++ == 0) dc_tmPauseStart = timGetRealTime();
}

void CDemoContext::ResumeIdleTimer(void) {
  if (dc_ctPauses <= 0) return;
  if (--dc_ctPauses == 0) dc_tmIdleStart = dc_tmIdleStart + (timGetRealTime() - dc_tmPauseStart);
}

BOOL CDemoContext::HasTimedOut(void) const {
  if (dc_ctPauses > 0 || dc_fTimeout <= 0.0f) return FALSE;
  return timToSeconds(timGetRealTime() - dc_tmIdleStart) >= dc_fTimeout;
}
