#pragma once
// TGA pictures: reading true-colour files (24 or 32 bits) and grey ones
// (8 bits), uncompressed or run-length, from any origin corner, into
// 0xAARRGGBB pixels with the top row first, and writing such pixels as
// uncompressed true-colour files.

#include "Engine/Base/Types.h"

class CExceptionContext;
class CStream;

// The largest side a TGA picture may have.
#define TEX_TGA_MAX_SIDE 16384

// The length of a TGA file's header.
#define TEX_TGA_HEADER_BYTES 18

// Why the reader refuses a file with this header (TEX_TGA_HEADER_BYTES
// bytes), or null when it reads it: image types 2 and 10 (true colour, plain
// and run-length) at 24 or 32 bits, 3 and 11 (grey) at 8 bits, without a
// colour map. The TGA file type recognises exactly these headers.
const char *texRefuseTGAHeader(const UBYTE *pubHeader);

// Reads the rest of the stream as a TGA file into a new buffer of width x
// height pixels (the caller frees it with memFree). Null, with a pending
// CFileException naming the stream, for a damaged or unsupported file.
ULONG *texLoadTGA(CExceptionContext &ec, CStream &strm, PIX &pixWidth, PIX &pixHeight, BOOL &bHasAlpha);
// Writes width x height pixels as an uncompressed TGA stored bottom-up:
// 32 bits with alpha, else 24. A write error stays pending.
void texSaveTGA(CExceptionContext &ec, CStream &strm, const ULONG *pulPixels, PIX pixWidth, PIX pixHeight,
                BOOL bAlpha);

// Copies 32-bit pixels, turned: kind 0 as they are, 1 each row left to
// right, 2 the rows top to bottom, 3 both. Source and target may be one.
void texMirrorPixels(const ULONG *pulSource, ULONG *pulTarget, PIX pixWidth, PIX pixHeight, INDEX iKind);
// Widens packed 3-byte pixels (blue, green, red) to 32 bits with alpha 255;
// the target may overlap the source where it starts.
void texExpandRGB24(const UBYTE *pubSource, ULONG *pulTarget, SQUAD ctPixels);
// Widens 8-bit grey pixels to opaque 32-bit ones; the target may overlap the
// source where it starts.
void texExpandGrey8(const UBYTE *pubSource, ULONG *pulTarget, SQUAD ctPixels);
