#pragma once
// Copying a rectangle of 32-bit pixels between two images (light maps into
// their atlas page, textures into dynamic atlas pages).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

// Copies the source rectangle of the source image to the target rectangle
// of the target image (row pitch = width; rectangles {x0, y0, x1, y1} with
// exclusive ends), row by row, top to bottom. Nothing is copied (FALSE)
// when the rectangles differ in width or height, when either is empty or
// does not lie wholly inside its image, or when an image is missing.
BOOL texCopyPixelRect(const ULONG *pulSource, PIX pixSourceWidth, PIX pixSourceHeight, ULONG *pulTarget,
                      PIX pixTargetWidth, PIX pixTargetHeight, const Box2l &boxSource, const Box2l &boxTarget);
