#pragma once
// One fade in and out of a value over time: from the start value up to the
// full value over the fade-in, held there (at least the hold time), and back
// down over the fade-out once the showing ends.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

class CFadeEnvelope {
public:
  FLOAT fe_fFadeInTime = 0.15f;
  FLOAT fe_fFadeOutTime = 0.35f;
  FLOAT fe_fStartValue = 0.0f;
  FLOAT fe_fFullValue = 1.0f;
  // The least time the full value shows after the fade-in; negative: none.
  FLOAT fe_fHoldTime = -1.0f;

  CFadeEnvelope() = default;
  CFadeEnvelope(FLOAT fFadeIn, FLOAT fFadeOut, FLOAT fStart, FLOAT fFull, FLOAT fHold)
      : fe_fFadeInTime(fFadeIn), fe_fFadeOutTime(fFadeOut), fe_fStartValue(fStart), fe_fFullValue(fFull),
        fe_fHoldTime(fHold) {}

  // The value at tmNow of a showing that began at tmStart and ends at tmEnd
  // (TIME_NEVER while it goes on). Without bFadeIn the value jumps to full.
  // A showing lasts at least the hold time after its fade-in; the fade-out
  // starts from the value the fade-in had reached. bDone is set once the
  // fade-out is back at the start value.
  FLOAT Evaluate(const Time &tmNow, const Time &tmStart, const Time &tmEnd, BOOL bFadeIn, BOOL &bDone) const;
};
