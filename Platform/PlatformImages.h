#pragma once
// The pictures of the platform services (player avatars): this program's
// services are in-process, so they keep the pictures themselves and answer
// size and RGBA queries by handle. Handle 0 is no picture.

#include "Engine/Base/Types.h"

// Keeps a copy of width x height RGBA pixels (red in the first byte); the
// new handle, or 0 for a size below 1 or above 16384.
INDEX pltAddImage(PIX pixWidth, PIX pixHeight, const UBYTE *pubRGBA);
void pltRemoveImage(INDEX iImage);
// FALSE (and 0 x 0) for an unknown handle.
BOOL pltGetImageSize(INDEX iImage, PIX &pixWidth, PIX &pixHeight);
// Copies the pixels when the buffer holds exactly width x height x 4 bytes.
BOOL pltGetImageRGBA(INDEX iImage, UBYTE *pubRGBA, SQUAD sqBytes);
