#pragma once
// The memory display: free, lowest free, allocated and external memory in
// megabytes, in a box whose top-right corner the caller gives. Free memory
// blinks in yellow while it is below 2.5 MB. Mode 0 is off; 1 shows what
// the engine heap holds from the system, 2 the bytes of its live blocks.
// Called once per rendered frame; main thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Console variable: the display mode (0, 1 or 2).
extern INDEX prf_iShowMemory;

struct SMemoryDisplayValues {
  UQUAD mdv_uqFree = 0;
  UQUAD mdv_uqPeak = 0;   // the lowest free seen
  UQUAD mdv_uqAlloc = 0;
  UQUAD mdv_uqExtern = 0;
};
// The values of the mode now; the lowest free is kept from call to call.
SMemoryDisplayValues dbgMeasureMemory(INDEX iMode);
// "Free: %1 MB", "Peak: %1 MB", "Alloc: %1 MB" and "Extrn: %1 MB".
void dbgFormatMemoryLines(const SMemoryDisplayValues &mdv, CString astrLines[4]);

void dbgDrawMemoryDisplay(PIX pixRight, PIX pixTop);
