#include "Game/Saving/FadeEnvelope.h"
#include <algorithm>

FLOAT CFadeEnvelope::Evaluate(const Time &tmNow, const Time &tmStart, const Time &tmEnd, BOOL bFadeIn,
                              BOOL &bDone) const {
  bDone = FALSE;
  const FLOAT fFadeIn = bFadeIn && fe_fFadeInTime > 0.0f ? fe_fFadeInTime : 0.0f;
  // Differences first: the real-time clock's seconds are too large for a
  // FLOAT to keep their fraction.
  const FLOAT fSinceStart = timToSeconds(tmNow - tmStart);
  const BOOL bEndSet = tmEnd != TIME_NEVER;
  FLOAT fShown = bEndSet ? timToSeconds(tmEnd - tmStart) : 0.0f;
  if (bEndSet && fe_fHoldTime >= 0.0f && fShown < fe_fHoldTime + fFadeIn) fShown = fe_fHoldTime + fFadeIn;

  if (!bEndSet || fSinceStart <= fShown) {
    if (fFadeIn <= 0.0f) return fe_fFullValue;
    const FLOAT fProgress = std::clamp(fSinceStart / fFadeIn, 0.0f, 1.0f);
    return fe_fStartValue + (fe_fFullValue - fe_fStartValue) * fProgress;
  }

  const FLOAT fSinceEnd = fSinceStart - fShown;
  const FLOAT fReached = fFadeIn <= 0.0f ? 1.0f : std::min(fFadeIn, fShown) / fFadeIn;
  // Without a fade-out time the value is back at once.
  const FLOAT fDown =
    fe_fFadeOutTime > 0.0f ? std::min(1.0f, ((1.0f - fReached) * fe_fFadeOutTime + fSinceEnd) / fe_fFadeOutTime) : 1.0f;
  // The end is exact, so that whoever waits for it is released even where
  // rounding would leave the value a hair off the start value.
  if (fDown >= 1.0f) {
    bDone = TRUE;
    return fe_fStartValue;
  }
  return fe_fFullValue + (fe_fStartValue - fe_fFullValue) * fDown;
}
