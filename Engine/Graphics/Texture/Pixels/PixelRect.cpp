/*
 * Copies a pixel rectangle between images after checking both rectangles, so that a refused copy
 * leaves the target untouched.
 */
#include "Engine/Graphics/Texture/Pixels/PixelRect.h"
#include <cstring>

// Positions come from files: compared in 64 bits, so no sum can wrap.
static BOOL IsInsideImage(const Box2l &box, PIX pixWidth, PIX pixHeight) {
  return box.x0 >= 0 && box.y0 >= 0 && box.x0 < box.x1 && box.y0 < box.y1 && (SQUAD)box.x1 <= pixWidth &&
         (SQUAD)box.y1 <= pixHeight;
}

BOOL texCopyPixelRect(const ULONG *pulSource, PIX pixSourceWidth, PIX pixSourceHeight, ULONG *pulTarget,
                      PIX pixTargetWidth, PIX pixTargetHeight, const Box2l &boxSource, const Box2l &boxTarget) {
  if (pulSource == nullptr || pulTarget == nullptr) return FALSE;
  if ((SQUAD)boxSource.x1 - boxSource.x0 != (SQUAD)boxTarget.x1 - boxTarget.x0 ||
      (SQUAD)boxSource.y1 - boxSource.y0 != (SQUAD)boxTarget.y1 - boxTarget.y0) {
    return FALSE;
  }
  if (!IsInsideImage(boxSource, pixSourceWidth, pixSourceHeight) ||
      !IsInsideImage(boxTarget, pixTargetWidth, pixTargetHeight)) {
    return FALSE;
  }
  // The checks above must come first: they keep these 32-bit differences positive and within the
  // image.
  const size_t ctRowBytes = (size_t)(boxSource.x1 - boxSource.x0) * sizeof(ULONG);
  for (SLONG i = 0; i < boxSource.y1 - boxSource.y0; i++) {
    const ULONG *pulFrom = pulSource + (SQUAD)(boxSource.y0 + i) * pixSourceWidth + boxSource.x0;
    ULONG *pulTo = pulTarget + (SQUAD)(boxTarget.y0 + i) * pixTargetWidth + boxTarget.x0;
    // Overlap within a row is handled by memmove, but rows go downwards: within one image, a
    // target that overlaps the source from below would overwrite rows still to be read.
    memmove(pulTo, pulFrom, ctRowBytes);
  }
  return TRUE;
}
