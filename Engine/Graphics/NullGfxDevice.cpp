/*
 * Paces presents that are not immediate: each sleeps until the last present time plus the minimum
 * frame time, then notes the time.
 */
#include "Engine/Graphics/NullGfxDevice.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Platform/PlatformSleep.h"
#include "Platform/PlatformTime.h"

void CNullGfxDevice::SwapBuffers(CCanvas *, BOOL bImmediate) {
  if (!bImmediate && ngd_uqLastPresent != 0) {
    // Seconds become nanoseconds: a minimum of 0.02 gives 20000000.
    const UQUAD uqMinimum = (UQUAD)((DOUBLE)gfxGetMinimumFrameTime() * 1e9);
    pltSleepUntilNanoseconds(ngd_uqLastPresent + uqMinimum);
  }
  ngd_uqLastPresent = pltGetMonotonicNanoseconds();
}
