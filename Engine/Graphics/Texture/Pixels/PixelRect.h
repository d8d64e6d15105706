#pragma once
// Copying a rectangle of 32-bit pixels between two images.

#include "Engine/Base/Types.h"

// A rectangle {x0, y0, x1, y1} with exclusive ends.
struct PixelRect {
  PIX pr_x0, pr_y0, pr_x1, pr_y1;
};

// Copies the source rectangle into the target rectangle, rows top to bottom
// (row pitch = width). Nothing is copied when the two differ in size or when
// either does not lie wholly inside its image; the result says whether it
// copied.
BOOL texCopyPixelRect(const ULONG *pulSource, PIX pixSourceW, PIX pixSourceH, ULONG *pulTarget, PIX pixTargetW,
                      PIX pixTargetH, const PixelRect &rcSource, const PixelRect &rcTarget);
