#pragma once
// The chunks of a surface map (".srf"): each is a four-character
// identifier, a 32-bit little-endian size N and N data bytes. A file is the
// magic "TERRAGEN", the type "SURFMAP2" (either in any letter case) and
// top-level chunks, of which "SRFL" holds the main layer; an "SRFL" holds
// sub-chunks: child layers ("SRFL"), the name ("NAME"), the colour ("TERM"
// with a "DIFC") and the coverage, noise and constraints ("DENS").
//
// The file comes from outside: every size is checked against the bytes left
// in its parent chunk and in the stream before anything is read or skipped,
// a name's length against its chunk, and layers nest at most
// SRF_MAX_LAYER_DEPTH deep. A refusal leaves its reason in the context and
// whatever was read before it in the layers.
//
// Each chunk reader takes the bytes left in its parent (ulRoom) and answers
// the bytes it took, its identifier and size included; 0 on error.

#include "Engine/Base/Types.h"

class CExceptionContext;
class CStream;
class CTerrainLayer;

// The deepest nesting of layers a file may have (the main layer is 1).
#define SRF_MAX_LAYER_DEPTH 64

// Reads the whole surface map from the stream's position: the magic, the
// type and every top-level chunk; each "SRFL" fills the layer and appends
// its child layers to it.
void ReadSurfaceMap_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tlMain);

// A layer chunk at the depth (1 for the main layer) into the layer.
ULONG ReadSRFLChunk_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tl, ULONG ulRoom, INDEX iDepth);
// The layer's name: a length, then that many bytes, the name ending at the
// first zero among them.
ULONG ReadNAMEChunk_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tl, ULONG ulRoom);
// The layer's colour from the "DIFC" sub-chunk (red, green, blue as signed
// 16-bit values clamped to 0..255; opaque); other sub-chunks are skipped.
ULONG ReadTERMChunk_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tl, ULONG ulRoom);
// The layer's coverage, noise and height and slope constraints.
ULONG ReadDENSChunk_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tl, ULONG ulRoom);
// Skips one whole chunk and the padding after it (as far as the room
// allows), adding what it took to the count.
void SkipChunk_t(CExceptionContext &ec, CStream &strm, ULONG &ulCount, ULONG ulRoom);
// Skips to the next multiple of 4 of the count (at most ulRoom bytes),
// adding the pad bytes to it.
void SkipChunkPadding_t(CExceptionContext &ec, CStream &strm, ULONG &ulCount, ULONG ulRoom);

// A slope (rise over run) as the share of 80 degrees its angle is, 0 to 1.
FLOAT SlopeToAngleRatio(FLOAT fSlope);
