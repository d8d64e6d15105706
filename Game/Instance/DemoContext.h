#pragma once
// The kiosk or standard demo mode of the running game: the program ends
// when nobody touched it for the timeout. The idle timer is reset by input
// and paused while something else holds the screen.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

class CDemoContext {
public:
  FLOAT dc_fTimeout = 0.0f;  // seconds
  BOOL dc_bKiosk = FALSE;
  INDEX dc_ctHolds = 0;
  Time dc_tmIdleStart{0};
  INDEX dc_ctPauses = 0;     // the idle time stands while above 0
  Time dc_tmPauseStart{0};

  void SetTimeout(FLOAT fSeconds) { dc_fTimeout = fSeconds; }
  // Logs "Changing to kiosk demo mode.\n" or "Changing to standard demo
  // mode.\n" when the mode changes.
  void SetMode(BOOL bKiosk);
  void Hold(void) { dc_ctHolds++; }
  // The idle time starts again from now.
  void ResetIdleTimer(void);
  // Pauses nest; the idle time stands from the first pause to the last
  // resume, which moves the idle start by the time spent paused. A resume
  // without a pause does nothing.
  void PauseIdleTimer(void);
  void ResumeIdleTimer(void);
  BOOL IsIdlePaused(void) const { return dc_ctPauses > 0; }
  // Whether the idle time passed the timeout (a paused timer never does).
  BOOL HasTimedOut(void) const;
};
