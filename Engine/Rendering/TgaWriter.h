#pragma once
// Writing pictures as uncompressed TGA files: an 18-byte header (image type
// 2, true colour), then the pixels top row first, each as blue, green, red
// and, with alpha, its alpha byte.

#include "Engine/Base/Types.h"

class CExceptionContext;
class CStream;

// Writes width x height pixels of 4 bytes each (red, green, blue, alpha in
// memory order, top row first) as 24 bits a pixel, or 32 with 8 alpha bits
// when bAlpha. Sizes outside 1..65535 fail.
void texSaveTGA(CExceptionContext &ec, CStream &strm, const UBYTE *pubPixels, PIX pixWidth, PIX pixHeight,
                BOOL bAlpha);
