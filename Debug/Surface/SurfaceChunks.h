#pragma once
// Chunks of the layered surface file: each is a four-character identifier, a
// 32-bit little-endian size N and N data bytes, padded to a multiple of 4.
// A layer's "TERM" chunk holds sub-chunks, of which "DIFC" carries the
// layer's diffuse colour (three signed 16-bit values: red, green, blue);
// other sub-chunks are skipped.
//
// The file comes from outside: every size is checked against the end of the
// stream before anything is read or skipped, a sub-chunk never reaches past
// the end of its "TERM", and the running counts cannot overflow.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;
class CStream;

struct SSurfaceLayer {
  CString sl_strName;
  COLOR sl_colDiffuse = 0xFFFFFFFFUL;  // alpha in the top byte, then red, green, blue
};

// Reads one "TERM" chunk into the layer; the bytes it took (8 for an empty
// one), 0 on error with the error in the context.
ULONG ReadTERMChunk_t(CExceptionContext &ec, CStream &strm, SSurfaceLayer &sl);
// Skips one whole chunk and its padding, adding what it took to the count.
void SkipChunk_t(CExceptionContext &ec, CStream &strm, ULONG &ulCount);
// Skips to the next multiple of 4 of the count, adding the pad bytes to it.
void SkipChunkPadding_t(CExceptionContext &ec, CStream &strm, ULONG &ulCount);

// A slope (rise over run) as the share of 80 degrees its angle is, 0 to 1.
FLOAT SlopeToAngleRatio(FLOAT fSlope);
