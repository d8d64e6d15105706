#pragma once
// Radiance pictures (".hdr"): a text header, then rows of red, green and blue
// mantissa bytes with a shared exponent byte, flat or run-length per row.
// They are read into and written from the engine's RGBE8 pixels, which
// differ from the file's pixels in their exponent scale.

#include "Engine/Base/Types.h"

class CExceptionContext;
class CStream;

// The largest side a Radiance picture may have.
#define TEX_HDR_MAX_SIDE 16384

// Reads the rest of the stream as a Radiance file into a new buffer of width
// x height RGBE8 pixels, top row first (the caller frees it with memFree).
// Null, with a pending "<stream>: HDR loader error: <reason>", for a damaged
// or unsupported file.
ULONG *texLoadHDR(CExceptionContext &ec, CStream &strm, PIX &pixWidth, PIX &pixHeight);
// Writes width x height RGBE8 pixels (top row first) as a Radiance file:
// run-length rows of literal runs, or flat rows for pictures narrower than 8
// pixels, which the format cannot run-length encode. A write error stays
// pending.
void texSaveHDR(CExceptionContext &ec, CStream &strm, const ULONG *pulPixels, PIX pixWidth, PIX pixHeight);
