#include "Debug/Surface/SurfaceChunks.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamWords.h"
#include <algorithm>
#include <cmath>

namespace {

// Identifier and size.
constexpr ULONG SRF_CHUNK_HEADER = 8;
// "DIFC" with its size and three 16-bit values.
constexpr ULONG SRF_DIFC_BYTES = 14;

ULONG BytesLeft(CStream &strm) {
  const SLONG slLeft = strm.GetSize() - strm.GetPos();
  return slLeft > 0 ? (ULONG)slLeft : 0;
}

ULONG PaddingOf(ULONG ulCount) {
  return (4 - ulCount % 4) % 4;
}

// Skips bytes that must all lie before the end of the stream.
void SkipBytes_t(CExceptionContext &ec, CStream &strm, ULONG ulBytes, const char *strFunction) {
  if (ec.HasException() || ulBytes == 0) return;
  if (ulBytes > BytesLeft(strm)) {
    ec.SetErrorF("%1(): %2 bytes to skip pass the end of the stream.\n", strFunction, ulBytes);
    return;
  }
  strm.SeekRelative_t(ec, (SLONG)ulBytes);
}

// Adds to a running count; a sum past 32 bits fails.
void AddToCount_t(CExceptionContext &ec, ULONG &ulCount, ULONG ulMore, const char *strFunction) {
  if (ec.HasException()) return;
  if (ulMore > 0xFFFFFFFFUL - ulCount) {
    ec.SetErrorF("%1(): The chunk sizes add up past 32 bits.\n", strFunction);
    return;
  }
  ulCount += ulMore;
}

SLONG ReadSWORD_t(CExceptionContext &ec, CStream &strm) {
  UBYTE aub[2] = {0, 0};
  strm.Read_t(ec, aub, 2);
  return (SLONG)(SWORD)(UWORD)((UWORD)aub[0] | ((UWORD)aub[1] << 8));
}

struct SChunkHeader {
  CString ch_strID;
  ULONG ch_ulSize = 0;
};

// The identifier and size of the next chunk, left in the stream.
void PeekChunkHeader_t(CExceptionContext &ec, CStream &strm, SChunkHeader &ch) {
  const SLONG slStart = strm.GetPos();
  ch.ch_strID = strm.ReadID_t(ec);
  ch.ch_ulSize = ec.HasException() ? 0 : strmReadULONG_t(ec, strm);
  if (!ec.HasException()) strm.SetPos_t(ec, slStart);
}

// The colour values are clamped to a byte each; alpha is opaque.
COLOR ReadDiffuseColour_t(CExceptionContext &ec, CStream &strm) {
  strm.ExpectID_t(ec, "DIFC");
  if (!ec.HasException()) (void)strmReadULONG_t(ec, strm);  // always 6; the values are read as such
  UBYTE aubRGB[3] = {0, 0, 0};
  for (UBYTE &ub : aubRGB) {
    if (ec.HasException()) return 0;
    ub = (UBYTE)std::clamp<SLONG>(ReadSWORD_t(ec, strm), 0, 255);
  }
  return colFromRGBA(aubRGB[0], aubRGB[1], aubRGB[2], 255);
}

}  // namespace

void SkipChunkPadding_t(CExceptionContext &ec, CStream &strm, ULONG &ulCount) {
  if (ec.HasException()) return;
  const ULONG ulPad = PaddingOf(ulCount);
  SkipBytes_t(ec, strm, ulPad, "SkipChunkPadding_t");
  AddToCount_t(ec, ulCount, ulPad, "SkipChunkPadding_t");
}

void SkipChunk_t(CExceptionContext &ec, CStream &strm, ULONG &ulCount) {
  if (ec.HasException()) return;
  (void)strm.ReadID_t(ec);
  const ULONG ulSize = ec.HasException() ? 0 : strmReadULONG_t(ec, strm);
  if (ec.HasException()) return;
  if (ulSize > BytesLeft(strm)) {
    ec.SetErrorF("SkipChunk_t(): A chunk of %1 bytes passes the end of the stream.\n", ulSize);
    return;
  }
  AddToCount_t(ec, ulCount, SRF_CHUNK_HEADER, "SkipChunk_t");
  AddToCount_t(ec, ulCount, ulSize, "SkipChunk_t");
  SkipBytes_t(ec, strm, ulSize, "SkipChunk_t");
  SkipChunkPadding_t(ec, strm, ulCount);
}

ULONG ReadTERMChunk_t(CExceptionContext &ec, CStream &strm, SSurfaceLayer &sl) {
  if (ec.HasException()) return 0;
  strm.ExpectID_t(ec, "TERM");
  const ULONG ulSize = ec.HasException() ? 0 : strmReadULONG_t(ec, strm);
  if (ec.HasException()) return 0;
  if (ulSize == 0) return SRF_CHUNK_HEADER;
  if (ulSize > BytesLeft(strm)) {
    ec.SetErrorF("ReadTERMChunk_t(): A chunk of %1 bytes passes the end of the stream.\n", ulSize);
    return 0;
  }

  // Everything below stays inside the chunk, which lies inside the stream;
  // a sub-chunk that claims more than is left ends the chunk there.
  ULONG ulCount = 0;
  while (ulCount < ulSize && !ec.HasException()) {
    const ULONG ulRoom = ulSize - ulCount;
    SChunkHeader ch;
    if (ulRoom >= SRF_CHUNK_HEADER) PeekChunkHeader_t(ec, strm, ch);
    if (ec.HasException()) break;
    if (ch.ch_strID == "DIFC" && ulRoom >= SRF_DIFC_BYTES) {
      const COLOR col = ReadDiffuseColour_t(ec, strm);
      if (ec.HasException()) break;
      sl.sl_colDiffuse = col;
      ulCount += SRF_DIFC_BYTES;
      const ULONG ulPad = std::min(PaddingOf(ulCount), ulSize - ulCount);
      SkipBytes_t(ec, strm, ulPad, "ReadTERMChunk_t");
      ulCount += ulPad;
    } else if (ch.ch_strID != "DIFC" && ulRoom >= SRF_CHUNK_HEADER && ch.ch_ulSize <= ulRoom - SRF_CHUNK_HEADER &&
               ch.ch_ulSize + SRF_CHUNK_HEADER + PaddingOf(ulCount + ch.ch_ulSize + SRF_CHUNK_HEADER) <= ulRoom) {
      SkipChunk_t(ec, strm, ulCount);
    } else {
      // claims more than the chunk holds: the rest of the chunk is skipped
      SkipBytes_t(ec, strm, ulRoom, "ReadTERMChunk_t");
      ulCount = ulSize;
    }
  }
  if (ec.HasException()) return 0;
  return ulCount + SRF_CHUNK_HEADER;
}

FLOAT SlopeToAngleRatio(FLOAT fSlope) {
  // NaN and flat or falling slopes are level ground
  if (!(fSlope > 0.0f)) return 0.0f;
  const FLOAT fPi = 3.1415927f;
  const FLOAT fDegrees = atanf(fSlope) * (180.0f / fPi);
  return std::clamp(fDegrees / 80.0f, 0.0f, 1.0f);
}
