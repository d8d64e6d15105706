#pragma once
// The device that draws nothing: no canvas, no draw port. Presenting still
// keeps the frame-rate limit, so a program without a display runs at the
// same pace as one with.

#include "Engine/Graphics/GfxDevice.h"

class CNullGfxDevice : public CGfxDevice {
public:
  UQUAD ngd_uqLastPresent = 0;  // monotonic nanoseconds; 0 before the first
  ULONG ngd_ulFrames = 0;

  void SwapBuffers(CCanvas *pcv, BOOL bImmediate) override;
  void UpdateFrameCounters(void) override { ngd_ulFrames++; }
};
