#pragma once
// OpenEXR pictures (".exr"), the simplest kind of them: one part of
// uncompressed scanlines with up to four half or float channels. They are
// read into the engine's RGBE8 pixels and written from float canvases as
// RGBA files, all fields little-endian.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

class CExceptionContext;
class CStream;

// The largest side an OpenEXR picture may have.
#define TEX_EXR_MAX_SIDE 16384
// The size of the header that texSaveEXR writes.
#define TEX_EXR_SAVED_HEADER_BYTES 331

// A half float as a float, the format's infinities and NaNs becoming large
// finite values (exponent 31 reads as any other).
FLOAT texHalfToFloat(UWORD uwHalf);

// Reads the rest of the stream as an OpenEXR file into a new buffer of width
// x height RGBE8 pixels, top row first (the caller frees it with memFree);
// alpha is not kept. Null, with a pending "<stream>: EXR error: <reason>",
// for a damaged or unsupported file.
ULONG *texLoadEXR(CExceptionContext &ec, CStream &strm, PIX &pixWidth, PIX &pixHeight);
// Writes width x height pixels of GFX_RGBA16F or GFX_RGBA32F (red, green,
// blue, alpha; top row first) as an uncompressed RGBA file. A write error
// stays pending.
void texSaveEXR(CExceptionContext &ec, CStream &strm, const void *pvPixels, PIX pixWidth, PIX pixHeight,
                GfxColorFormat gcfFormat);
