/*
 * Imports a binary surface map by walking its nested chunks and filling a tree of terrain layers.
 * ReadSurfaceMap_t checks the two 8-byte tags, then hands layer chunks to ReadSRFLChunk_t, which
 * recurses for child layers and passes names, colours and density values to their own readers. A
 * header is first peeked and checked against its parent's room and the file, and only then
 * consumed. The chunk readers return the bytes they took, header included, so that the parent can
 * advance its count. Errors travel in the exception context, and what was stored in the layers
 * before a failure stays there.
 */
#include "Debug/Editor/Terrain/SurfaceChunks.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamWords.h"
#include "Engine/Rendering/Terrain/TerrainSurface.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Identifier and size.
constexpr ULONG SRF_CHUNK_HEADER = 8;
// "DIFC"'s three 16-bit values.
constexpr ULONG SRF_DIFC_VALUES = 6;

ULONG SrfBytesLeft(CStream &strm) {
  // A position past the end gives 0 here; without the sign check the negative difference would
  // turn into a huge unsigned count.
  const SLONG slLeft = strm.GetSize() - strm.GetPos();
  return slLeft > 0 ? (ULONG)slLeft : 0;
}

// Bytes missing to the next multiple of 4: a count of 5 gives 3, and the outer modulo turns the 4
// that a count of 8 would give into 0.
ULONG SrfPaddingOf(ULONG ulCount) { return (4 - ulCount % 4) % 4; }

// Skips bytes that must all lie before the end of the stream.
void SrfSkipBytes_t(CExceptionContext &ec, CStream &strm, ULONG ulBytes) {
  if (ec.HasException() || ulBytes == 0) return;
  if (ulBytes > SrfBytesLeft(strm)) {
    ec.SetErrorF("Surface map: %1 bytes to skip pass the end of the file.", ulBytes);
    return;
  }
  strm.SeekRelative_t(ec, (SLONG)ulBytes);
}

// Adds to a running count; a sum past 32 bits fails.
void SrfAddToCount_t(CExceptionContext &ec, ULONG &ulCount, ULONG ulMore) {
  if (ec.HasException()) return;
  // Compared by subtraction because the sum itself would wrap: with a count of 0xFFFFFFF0 only 15
  // more bytes fit.
  if (ulMore > 0xFFFFFFFFUL - ulCount) {
    ec.SetErrorF("Surface map: the chunk sizes add up past 32 bits.");
    return;
  }
  ulCount += ulMore;
}

SLONG SrfReadSWORD_t(CExceptionContext &ec, CStream &strm) {
  UBYTE aub[2] = {0, 0};
  strm.Read_t(ec, aub, 2);
  // Low byte first, and the cast through SWORD restores the sign: the bytes FF FF give -1, not
  // 65535.
  return (SLONG)(SWORD)(UWORD)((UWORD)aub[0] | ((UWORD)aub[1] << 8));
}

// A little-endian float; values that are no finite number are taken as 0.
FLOAT SrfReadFloat_t(CExceptionContext &ec, CStream &strm) {
  const ULONG ul = strmReadULONG_t(ec, strm);
  FLOAT f = 0.0f;
  memcpy(&f, &ul, sizeof(f));
  // Infinity or NaN would otherwise spread into the layer's limits and fades.
  return std::isfinite(f) && !ec.HasException() ? f : 0.0f;
}

struct SSrfChunkHeader {
  CString ch_strID;
  ULONG ch_ulSize = 0;
};

// The identifier and size of the next chunk, left in the stream, checked to
// fit in the parent's room and in the file.
void SrfPeekChunkHeader_t(CExceptionContext &ec, CStream &strm, ULONG ulRoom, SSrfChunkHeader &ch) {
  // With an error already pending the header keeps its defaults, so callers must test the context
  // before using it.
  if (ec.HasException()) return;
  if (ulRoom < SRF_CHUNK_HEADER) {
    ec.SetErrorF("Surface map: a chunk header of 8 bytes passes the end of its parent (%1 bytes left).", ulRoom);
    return;
  }
  const SLONG slStart = strm.GetPos();
  ch.ch_strID = strm.ReadID_t(ec);
  ch.ch_ulSize = ec.HasException() ? 0 : strmReadULONG_t(ec, strm);
  if (ec.HasException()) return;
  // Going back to the start lets the caller choose a reader by identifier, and that reader takes
  // the same header again. The stream must therefore be able to seek.
  strm.SetPos_t(ec, slStart);
  if (ec.HasException()) return;
  // The subtraction can't wrap, because the 8 header bytes were just read from this position. The
  // limits are compared without adding to the size, which may be anything up to 32 bits.
  if (ch.ch_ulSize > SrfBytesLeft(strm) - SRF_CHUNK_HEADER) {
    ec.SetErrorF("Surface map: chunk \"%1\" of %2 bytes passes the end of the file.", ch.ch_strID, ch.ch_ulSize);
  } else if (ch.ch_ulSize > ulRoom - SRF_CHUNK_HEADER) {
    ec.SetErrorF("Surface map: chunk \"%1\" of %2 bytes passes the end of its parent (%3 bytes left).", ch.ch_strID,
                 ch.ch_ulSize, ulRoom - SRF_CHUNK_HEADER);
  }
}

// Takes the header of a chunk that must have the identifier (the stream's
// chunk validation), checked as above; its size.
ULONG SrfTakeChunkHeader_t(CExceptionContext &ec, CStream &strm, const char *strID, ULONG ulRoom) {
  SSrfChunkHeader ch;
  SrfPeekChunkHeader_t(ec, strm, ulRoom, ch);
  if (ec.HasException()) return 0;
  strm.ExpectID_t(ec, strID);
  if (ec.HasException()) return 0;
  (void)strmReadULONG_t(ec, strm);
  // An empty chunk also gives 0, so only the context tells a failure from a size of 0.
  return ec.HasException() ? 0 : ch.ch_ulSize;
}

// The number of floats a known "DENS" sub-chunk holds, 0 for others.
INDEX SrfDensityValueCount(const CString &strID) {
  // These counts must match the elements SrfApplyDensity reads for the same identifier; a new
  // identifier has to be added in both places.
  if (strID == "COVR" || strID == "VARI") return 1;
  const char *astrPairs[] = {"ALTE", "ALTL", "ALTF", "SLPE", "SLPL", "SLPF"};
  for (const char *str : astrPairs) {
    if (strID == str) return 2;
  }
  return 0;
}

// Heights of the file run from -4 to 32 over the terrain's range.
FLOAT SrfHeightRatio(FLOAT f) { return (f + 4.0f) / 36.0f; }

void SrfApplyDensity(CTerrainLayer &tl, const CString &strID, const FLOAT *af) {
  if (strID == "COVR") {
    tl.tl_fCoverage = af[0];
  } else if (strID == "VARI") {
    // The square root is halved, so 1 becomes 0.5 and 0.25 becomes 0.25; negative input counts as
    // 0, which keeps NaN out of the layer.
    tl.tl_fNoise = sqrtf(std::max(af[0], 0.0f)) * 0.5f;
  } else if (strID == "ALTE") {
    // The switches are stored as floats, the minimum's first and the maximum's second; anything
    // above 0.5 is on.
    tl.tl_tlcMinHeight.tlc_bApply = af[0] > 0.5f;
    tl.tl_tlcMaxHeight.tlc_bApply = af[1] > 0.5f;
  } else if (strID == "ALTL") {
    // A file height of 14 becomes (14 + 4) / 36 = 0.5.
    tl.tl_tlcMinHeight.tlc_fValue = SrfHeightRatio(af[0]);
    tl.tl_tlcMaxHeight.tlc_fValue = SrfHeightRatio(af[1]);
  } else if (strID == "ALTF") {
    tl.tl_tlcMinHeight.tlc_fFade = SrfHeightRatio(af[0]);
    tl.tl_tlcMaxHeight.tlc_fFade = SrfHeightRatio(af[1]);
  } else if (strID == "SLPE") {
    tl.tl_tlcMinSlope.tlc_bApply = af[0] > 0.5f;
    tl.tl_tlcMaxSlope.tlc_bApply = af[1] > 0.5f;
  } else if (strID == "SLPL") {
    // Slopes are stored as rise over run: 1 is 45 degrees and becomes 45 / 80 = 0.5625.
    tl.tl_tlcMinSlope.tlc_fValue = SlopeToAngleRatio(af[0]);
    tl.tl_tlcMaxSlope.tlc_fValue = SlopeToAngleRatio(af[1]);
  } else if (strID == "SLPF") {
    tl.tl_tlcMinSlope.tlc_fFade = SlopeToAngleRatio(af[0]);
    tl.tl_tlcMaxSlope.tlc_fFade = SlopeToAngleRatio(af[1]);
  }
}

// Whether 8 bytes read are the text, ignoring ASCII case.
BOOL SrfIsTagNoCase(const char *pchRead, const char *strTag) {
  for (INDEX i = 0; i < 8; i++) {
    // Only the bytes read are raised to upper case, so the tag passed in must be in capitals and
    // at least 8 characters long.
    const char chA = pchRead[i] >= 'a' && pchRead[i] <= 'z' ? (char)(pchRead[i] - 32) : pchRead[i];
    if (chA != strTag[i]) return FALSE;
  }
  return TRUE;
}

void SrfRefuseDepth(CExceptionContext &ec) {
  ec.SetErrorF("Surface map: layers nest deeper than %1 levels.", (INDEX)SRF_MAX_LAYER_DEPTH);
}

}  // namespace

// Aligns the running count rather than the stream position, so the result depends on where the
// caller began counting. The padding is cut to the room left: a count of 13 with 2 bytes of room
// skips 2, not 3.
void SkipChunkPadding_t(CExceptionContext &ec, CStream &strm, ULONG &ulCount, ULONG ulRoom) {
  if (ec.HasException()) return;
  const ULONG ulPad = std::min(SrfPaddingOf(ulCount), ulRoom);
  SrfSkipBytes_t(ec, strm, ulPad);
  SrfAddToCount_t(ec, ulCount, ulPad);
}

// Passes over a chunk of any kind with its padding and advances the count by both. The peek
// guarantees that header and size fit in the room, so the subtraction for the padding's room can't
// wrap.
void SkipChunk_t(CExceptionContext &ec, CStream &strm, ULONG &ulCount, ULONG ulRoom) {
  SSrfChunkHeader ch;
  SrfPeekChunkHeader_t(ec, strm, ulRoom, ch);
  if (ec.HasException()) return;
  const ULONG ulBefore = ulCount;
  SrfAddToCount_t(ec, ulCount, SRF_CHUNK_HEADER);
  SrfAddToCount_t(ec, ulCount, ch.ch_ulSize);
  if (ec.HasException()) {
    // The header may already have been added when the size overflows; the count is put back
    // because the stream hasn't moved either.
    ulCount = ulBefore;
    return;
  }
  SrfSkipBytes_t(ec, strm, SRF_CHUNK_HEADER + ch.ch_ulSize);
  SkipChunkPadding_t(ec, strm, ulCount, ulRoom - SRF_CHUNK_HEADER - ch.ch_ulSize);
}

// The payload is a 4-byte length, the text and possibly unused bytes. The returned size leaves out
// padding, which the caller skips against its own count.
ULONG ReadNAMEChunk_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tl, ULONG ulRoom) {
  const ULONG ulSize = SrfTakeChunkHeader_t(ec, strm, "NAME", ulRoom);
  if (ec.HasException()) return 0;
  if (ulSize < 4) {
    ec.SetErrorF("Surface map: a layer name chunk of %1 bytes has no room for its length.", ulSize);
    return 0;
  }
  const ULONG ulLength = strmReadULONG_t(ec, strm);
  if (ec.HasException()) return 0;
  // Checked before the buffer is made, so a false length can't ask for more memory than the chunk
  // holds.
  if (ulLength > ulSize - 4) {
    ec.SetErrorF("Surface map: a layer name of %1 bytes passes the end of its chunk of %2 bytes.", ulLength, ulSize);
    return 0;
  }
  std::string str(ulLength, '\0');
  if (ulLength > 0) strm.Read_t(ec, str.data(), (SLONG)ulLength);
  if (ec.HasException()) return 0;
  // The text ends at its first zero byte, or at the full length when it has none.
  tl.tl_strName = CString(str.substr(0, str.find('\0')).c_str());
  SrfSkipBytes_t(ec, strm, ulSize - 4 - ulLength);
  return ec.HasException() ? 0 : SRF_CHUNK_HEADER + ulSize;
}

// Takes the layer's colour from "DIFC" and skips other sub-chunks. When several are present the
// last one wins.
ULONG ReadTERMChunk_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tl, ULONG ulRoom) {
  const ULONG ulSize = SrfTakeChunkHeader_t(ec, strm, "TERM", ulRoom);
  ULONG ulCount = 0;
  while (!ec.HasException() && ulCount < ulSize) {
    const ULONG ulLeft = ulSize - ulCount;
    SSrfChunkHeader ch;
    SrfPeekChunkHeader_t(ec, strm, ulLeft, ch);
    if (ec.HasException()) break;
    if (ch.ch_strID != "DIFC") {
      SkipChunk_t(ec, strm, ulCount, ulLeft);
      continue;
    }
    if (ch.ch_ulSize < SRF_DIFC_VALUES) {
      ec.SetErrorF("Surface map: a colour chunk of %1 bytes is too short.", ch.ch_ulSize);
      break;
    }
    SrfSkipBytes_t(ec, strm, SRF_CHUNK_HEADER);
    UBYTE aubRGB[3] = {0, 0, 0};
    // Each channel is a signed 16-bit value limited to a byte: 300 becomes 255 and -5 becomes 0.
    for (UBYTE &ub : aubRGB) ub = (UBYTE)std::clamp<SLONG>(SrfReadSWORD_t(ec, strm), 0, 255);
    SrfSkipBytes_t(ec, strm, ch.ch_ulSize - SRF_DIFC_VALUES);
    if (ec.HasException()) break;
    tl.tl_colColor = colFromRGBA(aubRGB[0], aubRGB[1], aubRGB[2], 255);
    // A plain addition is enough: the peek proved that header and size fit in what is left of this
    // chunk.
    ulCount += SRF_CHUNK_HEADER + ch.ch_ulSize;
    SkipChunkPadding_t(ec, strm, ulCount, ulSize - ulCount);
  }
  return ec.HasException() ? 0 : SRF_CHUNK_HEADER + ulSize;
}

// Reads the density sub-chunks one straight after another, with no padding between them. An
// unknown identifier has a value count of 0, so it passes the size check and its whole payload is
// skipped.
ULONG ReadDENSChunk_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tl, ULONG ulRoom) {
  const ULONG ulSize = SrfTakeChunkHeader_t(ec, strm, "DENS", ulRoom);
  ULONG ulCount = 0;
  while (!ec.HasException() && ulCount < ulSize) {
    SSrfChunkHeader ch;
    SrfPeekChunkHeader_t(ec, strm, ulSize - ulCount, ch);
    if (ec.HasException()) break;
    const INDEX ctValues = SrfDensityValueCount(ch.ch_strID);
    if (ch.ch_ulSize < (ULONG)ctValues * 4) {
      ec.SetErrorF("Surface map: density value \"%1\" of %2 bytes is too short.", ch.ch_strID, ch.ch_ulSize);
      break;
    }
    SrfSkipBytes_t(ec, strm, SRF_CHUNK_HEADER);
    FLOAT af[2] = {0.0f, 0.0f};
    for (INDEX i = 0; i < ctValues; i++) af[i] = SrfReadFloat_t(ec, strm);
    SrfSkipBytes_t(ec, strm, ch.ch_ulSize - (ULONG)ctValues * 4);
    if (ec.HasException()) break;
    // Applied only once the sub-chunk was read completely, so a failed read doesn't put zeros into
    // the layer.
    SrfApplyDensity(tl, ch.ch_strID, af);
    ulCount += SRF_CHUNK_HEADER + ch.ch_ulSize;
  }
  return ec.HasException() ? 0 : SRF_CHUNK_HEADER + ulSize;
}

// Reads one layer and, by recursion, its children; the outermost layer has depth 1. Only names and
// skipped chunks are followed by padding here, counted from the start of this layer's content.
ULONG ReadSRFLChunk_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tl, ULONG ulRoom, INDEX iDepth) {
  if (ec.HasException()) return 0;
  if (iDepth > SRF_MAX_LAYER_DEPTH) {
    SrfRefuseDepth(ec);
    return 0;
  }
  const ULONG ulSize = SrfTakeChunkHeader_t(ec, strm, "SRFL", ulRoom);
  ULONG ulCount = 0;
  while (!ec.HasException() && ulCount < ulSize) {
    const ULONG ulLeft = ulSize - ulCount;
    SSrfChunkHeader ch;
    SrfPeekChunkHeader_t(ec, strm, ulLeft, ch);
    if (ec.HasException()) break;
    if (ch.ch_strID == "SRFL") {
      // Refused before the child is made: the layers read so far stay as they are.
      if (iDepth >= SRF_MAX_LAYER_DEPTH) {
        SrfRefuseDepth(ec);
        break;
      }
      // The child is added before it is read, so a failure leaves it in place, partly filled.
      // Deeper calls add to the child's own array, never to this one, so the reference stays good
      // during the recursion.
      ulCount += ReadSRFLChunk_t(ec, strm, tl.tl_aChildren.Push(), ulLeft, iDepth + 1);
    } else if (ch.ch_strID == "NAME") {
      ulCount += ReadNAMEChunk_t(ec, strm, tl, ulLeft);
      SkipChunkPadding_t(ec, strm, ulCount, ulSize - std::min(ulCount, ulSize));
    } else if (ch.ch_strID == "TERM") {
      ulCount += ReadTERMChunk_t(ec, strm, tl, ulLeft);
    } else if (ch.ch_strID == "DENS") {
      ulCount += ReadDENSChunk_t(ec, strm, tl, ulLeft);
    } else {
      SkipChunk_t(ec, strm, ulCount, ulLeft);
    }
  }
  return ec.HasException() ? 0 : SRF_CHUNK_HEADER + ulSize;
}

// Several layer chunks at the top level all read into the same main layer: later values replace
// earlier ones and children add up.
void ReadSurfaceMap_t(CExceptionContext &ec, CStream &strm, CTerrainLayer &tlMain) {
  if (ec.HasException()) return;
  char achMagic[8] = {0};
  strm.Read_t(ec, achMagic, 8);
  if (ec.HasException()) return;
  if (!SrfIsTagNoCase(achMagic, "TERRAGEN")) {
    ec.SetErrorF("Can import only terragen surface type.");
    return;
  }
  char achType[8] = {0};
  strm.Read_t(ec, achType, 8);
  if (ec.HasException()) return;
  if (!SrfIsTagNoCase(achType, "SURFMAP2")) {
    ec.SetErrorF("Can't import surfaces that are not of SURFMAP2 type.");
    return;
  }
  // The chunks' padding counts from the start of the chunks.
  ULONG ulCount = 0;
  // Runs to the end of the file, so a tail of 1 to 7 bytes is an error in the peek rather than
  // ignored.
  while (!ec.HasException() && SrfBytesLeft(strm) > 0) {
    const ULONG ulLeft = SrfBytesLeft(strm);
    SSrfChunkHeader ch;
    SrfPeekChunkHeader_t(ec, strm, ulLeft, ch);
    if (ec.HasException()) break;
    if (ch.ch_strID == "SRFL") {
      SrfAddToCount_t(ec, ulCount, ReadSRFLChunk_t(ec, strm, tlMain, ulLeft, 1));
    } else {
      SkipChunk_t(ec, strm, ulCount, ulLeft);
    }
  }
}

FLOAT SlopeToAngleRatio(FLOAT fSlope) {
  // NaN and flat or falling slopes are level ground
  if (!(fSlope > 0.0f)) return 0.0f;
  const FLOAT fPi = 3.1415927f;
  const FLOAT fDegrees = atanf(fSlope) * (180.0f / fPi);
  // 80 degrees is the top of the range, so slopes above about 5.67 all give 1.
  return std::clamp(fDegrees / 80.0f, 0.0f, 1.0f);
}
