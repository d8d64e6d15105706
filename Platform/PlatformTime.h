#pragma once
// Raw clocks: the processor's time-stamp counter and the system's monotonic
// clock. Conversions to seconds and calibration are the engine's business.

#include "Engine/Base/Types.h"

// The processor's time-stamp counter (cycles of a constant-rate clock on
// current processors). Where there is none, the monotonic clock in
// nanoseconds stands in.
UQUAD pltReadTimeStampCounter(void);

// Nanoseconds of a clock that never goes back and does not follow changes of
// the wall-clock time; counted from an arbitrary start (the system's boot).
UQUAD pltGetMonotonicNanoseconds(void);

// --- Inline definitions. ---
inline UQUAD pltReadTimeStampCounter(void) {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_ia32_rdtsc();
#else
  return pltGetMonotonicNanoseconds();
#endif
}
