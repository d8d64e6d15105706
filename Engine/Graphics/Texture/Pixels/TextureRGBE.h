#pragma once
// Shared-exponent HDR pixels: three 8-bit mantissas (blue in the low byte)
// and an exponent E in the top byte; a channel is mantissa / 255 x
// 2^(E x 32/255 - 16).

#include "Engine/Base/Types.h"

// Encodes non-negative values; a NaN or negative component counts as 0 and
// anything above 32767 (infinity too) as 32767.
ULONG gfxEncodeRGBE8(FLOAT fRed, FLOAT fGreen, FLOAT fBlue);
void gfxDecodeRGBE8(ULONG ulPixel, FLOAT &fRed, FLOAT &fGreen, FLOAT &fBlue);
