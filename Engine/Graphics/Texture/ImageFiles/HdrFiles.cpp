#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ImageFileBytes.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Header lines are short text; these bounds keep a hostile header from
// growing a line or reading for ever.
const size_t ctHdrMaxLineBytes = 1024;
const INDEX ctHdrMaxLines = 1000;
// The longest run a count byte can give, literal or repeated.
const INDEX ctHdrLongestRun = 127;

void RefuseHDR(CExceptionContext &ec, CStream &strm, const char *strReason) {
  ec.SetErrorF("%1: HDR loader error: %2", strm.GetDescription(), strReason);
}

enum HdrLineRead { HLR_NONE, HLR_LINE, HLR_TOO_LONG };

// One header line up to its line feed (a CR before it dropped), or to the end
// of the stream. The line feed is the only byte taken after the text, so the
// pixels that follow the last line stay whole.
HdrLineRead ReadHeaderLine(CExceptionContext &ec, CStream &strm, std::string &strLine) {
  strLine.clear();
  if (strm.IsAtEOF()) return HLR_NONE;
  while (!strm.IsAtEOF()) {
    char ch = 0;
    strm.Read_t(ec, &ch, 1);
    if (ec.HasException()) return HLR_NONE;
    if (ch == 10) break;
    if (strLine.size() >= ctHdrMaxLineBytes) return HLR_TOO_LONG;
    strLine.push_back(ch);
  }
  if (!strLine.empty() && strLine.back() == 13) strLine.pop_back();
  return HLR_LINE;
}

BOOL StartsWithNoCase(const std::string &str, const char *strPrefix) {
  const size_t ct = strlen(strPrefix);
  return str.size() >= ct && strCompareNoCase(str.substr(0, ct).c_str(), strPrefix) == 0;
}

// A decimal size word; -1 for anything else (or a value past the limit).
SLONG ParseSide(const std::string &strWord) {
  if (strWord.empty() || strWord.size() > 9) return -1;
  SLONG sl = 0;
  for (char ch : strWord) {
    if (ch < '0' || ch > '9') return -1;
    sl = sl * 10 + (ch - '0');
  }
  return sl;
}

// File pixels to engine pixels. The largest component of a file pixel is
// decided by its exponent and largest mantissa, which is the encoder's key.
class CHdrPixelConverter {
public:
  explicit CHdrPixelConverter(SQUAD ctPixels) : hpc_ke(ctPixels) {
    for (INDEX i = 0; i < 256; i++) hpc_afScale[i] = std::ldexp(1.0f, i - 136);
  }
  ULONG Convert(UBYTE ubR, UBYTE ubG, UBYTE ubB, UBYTE ubE) {
    const FLOAT f = hpc_afScale[ubE];
    const UBYTE ubMax = std::max({ubR, ubG, ubB});
    return hpc_ke.Encode((UWORD)(ubE << 8 | ubMax), gfxClampRGBE8Component(ubR * f), gfxClampRGBE8Component(ubG * f),
                         gfxClampRGBE8Component(ubB * f));
  }

private:
  FLOAT hpc_afScale[256];
  CRGBE8KeyedEncoder hpc_ke;
};

// Decodes the pixels from memory; FALSE with the reason.
class CHdrPixelReader {
public:
  const UBYTE *hpr_pub, *hpr_pubEnd;
  ULONG *hpr_pulPicture;
  PIX hpr_pixWidth, hpr_pixHeight;
  CHdrPixelConverter hpr_hpc;

  CHdrPixelReader(const UBYTE *pub, SQUAD ctBytes, ULONG *pulPicture, PIX pixWidth, PIX pixHeight)
    : hpr_pub(pub), hpr_pubEnd(pub + ctBytes), hpr_pulPicture(pulPicture), hpr_pixWidth(pixWidth),
      hpr_pixHeight(pixHeight), hpr_hpc((SQUAD)pixWidth * pixHeight) {}
  const char *hpr_strError = nullptr;

  BOOL Fail(const char *strError) {
    hpr_strError = strError;
    return FALSE;
  }
  // Flat pixels from the given one to the end of the picture.
  BOOL ReadFlat(size_t iFirst) {
    const size_t ctPixels = (size_t)hpr_pixWidth * hpr_pixHeight - iFirst;
    if ((size_t)(hpr_pubEnd - hpr_pub) < ctPixels * 4) return Fail("Unexpected end of file.");
    ULONG *pul = hpr_pulPicture + iFirst;
    for (size_t i = 0; i < ctPixels; i++, hpr_pub += 4) pul[i] = hpr_hpc.Convert(hpr_pub[0], hpr_pub[1], hpr_pub[2], hpr_pub[3]);
    return TRUE;
  }
  // One component of a run-length row into every fourth byte of the row.
  BOOL ReadComponent(UBYTE *pubRow) {
    PIX pixDone = 0;
    while (pixDone < hpr_pixWidth) {
      if (hpr_pubEnd - hpr_pub < 2) return Fail("Unexpected end of file.");
      const INDEX iCount = hpr_pub[0];
      const PIX pixMissing = hpr_pixWidth - pixDone;
      if (iCount > 128) {
        const INDEX ctRepeat = iCount - 128;
        if (ctRepeat > pixMissing) return Fail("Bad RLE repeat counter.");
        const UBYTE ubValue = hpr_pub[1];
        hpr_pub += 2;
        for (INDEX i = 0; i < ctRepeat; i++) pubRow[(pixDone + i) * 4] = ubValue;
        pixDone += ctRepeat;
      } else {
        if (iCount == 0 || iCount > pixMissing) return Fail("Bad RLE copy counter.");
        if (hpr_pubEnd - hpr_pub < 1 + iCount) return Fail("Unexpected end of file.");
        const UBYTE *pubValues = hpr_pub + 1;
        hpr_pub += 1 + iCount;
        for (INDEX i = 0; i < iCount; i++) pubRow[(pixDone + i) * 4] = pubValues[i];
        pixDone += iCount;
      }
    }
    return TRUE;
  }
  BOOL ReadPicture(void) {
    if (hpr_pixWidth < 8) return ReadFlat(0);
    std::vector<UBYTE> aubRow((size_t)hpr_pixWidth * 4);
    for (PIX y = 0; y < hpr_pixHeight; y++) {
      if (hpr_pubEnd - hpr_pub < 4) return Fail("Unexpected end of file.");
      const UBYTE *pubStart = hpr_pub;
      if (pubStart[0] != 2 || pubStart[1] != 2 || pubStart[2] >= 128) {
        // No run-length header: the picture is flat from this pixel on.
        return ReadFlat((size_t)y * hpr_pixWidth);
      }
      if (pubStart[2] * 256 + pubStart[3] != hpr_pixWidth) return Fail("Bad RLE scanline width.");
      hpr_pub += 4;
      for (INDEX iComponent = 0; iComponent < 4; iComponent++) {
        if (!ReadComponent(aubRow.data() + iComponent)) return FALSE;
      }
      ULONG *pul = hpr_pulPicture + (size_t)y * hpr_pixWidth;
      const UBYTE *pub = aubRow.data();
      for (PIX x = 0; x < hpr_pixWidth; x++, pub += 4) pul[x] = hpr_hpc.Convert(pub[0], pub[1], pub[2], pub[3]);
    }
    return TRUE;
  }
};

// The fewest bytes that can hold a picture of this size: flat rows, or
// run-length rows of a header and two bytes per longest run of each
// component, whichever is shorter.
SQUAD LeastHdrBytes(PIX pixWidth, PIX pixHeight) {
  const SQUAD ctFlatRow = (SQUAD)pixWidth * 4;
  if (pixWidth < 8) return ctFlatRow * pixHeight;
  const SQUAD ctRunRow = 4 + 4 * 2 * (((SQUAD)pixWidth + ctHdrLongestRun - 1) / ctHdrLongestRun);
  return std::min(ctFlatRow, ctRunRow) * pixHeight;
}

}  // namespace

ULONG *texLoadHDR(CExceptionContext &ec, CStream &strm, PIX &pixWidth, PIX &pixHeight) {
  pixWidth = pixHeight = 0;
  std::string strLine;
  HdrLineRead hlr = ReadHeaderLine(ec, strm, strLine);
  if (ec.HasException()) return nullptr;
  if (hlr != HLR_LINE || !StartsWithNoCase(strLine, "#?")) {
    RefuseHDR(ec, strm, "Not a Radiance file.");
    return nullptr;
  }
  // Header lines up to an empty one; only the format matters to us (gamma
  // and exposure change nothing).
  BOOL bRunLengthFormat = FALSE;
  for (INDEX iLine = 1;; iLine++) {
    if (iLine >= ctHdrMaxLines) {
      RefuseHDR(ec, strm, "The header has too many lines.");
      return nullptr;
    }
    hlr = ReadHeaderLine(ec, strm, strLine);
    if (ec.HasException()) return nullptr;
    if (hlr == HLR_TOO_LONG) {
      RefuseHDR(ec, strm, "A header line is too long.");
      return nullptr;
    }
    if (hlr == HLR_NONE || strLine.empty()) break;
    if (strCompareNoCase(strLine.c_str(), "FORMAT=32-bit_rle_rgbe") == 0) bRunLengthFormat = TRUE;
  }
  if (!bRunLengthFormat) {
    RefuseHDR(ec, strm, "RLE format not specified by the header.");
    return nullptr;
  }
  hlr = ReadHeaderLine(ec, strm, strLine);
  if (ec.HasException()) return nullptr;
  if (hlr != HLR_LINE || !(StartsWithNoCase(strLine, "-Y ") || StartsWithNoCase(strLine, "+Y ") ||
                           StartsWithNoCase(strLine, "-X ") || StartsWithNoCase(strLine, "+X "))) {
    RefuseHDR(ec, strm, hlr == HLR_TOO_LONG ? "A header line is too long." : "Image dimensions not specified by the header.");
    return nullptr;
  }
  std::vector<std::string> astrWords;
  for (size_t i = 0; i < strLine.size();) {
    while (i < strLine.size() && strLine[i] == ' ') i++;
    const size_t iStart = i;
    while (i < strLine.size() && strLine[i] != ' ') i++;
    if (i > iStart) astrWords.push_back(strLine.substr(iStart, i - iStart));
  }
  if (astrWords.size() < 4 || strCompareNoCase(astrWords[0].c_str(), "-Y") != 0 ||
      strCompareNoCase(astrWords[2].c_str(), "+X") != 0) {
    RefuseHDR(ec, strm, "Only -Y,+X orientation is supported!");
    return nullptr;
  }
  const SLONG slHeight = ParseSide(astrWords[1]), slWidth = ParseSide(astrWords[3]);
  // The bytes left must be able to hold the picture before it is made.
  if (slWidth < 1 || slHeight < 1 || slWidth > TEX_HDR_MAX_SIDE || slHeight > TEX_HDR_MAX_SIDE ||
      (SQUAD)strm.GetSize() - strm.GetPos() < LeastHdrBytes(slWidth, slHeight)) {
    RefuseHDR(ec, strm, "Invalid image dimensions");
    return nullptr;
  }
  CImageFileBytes ifb;
  if (!ifb.TakeRest_t(ec, strm)) return nullptr;
  CHdrPixelReader hpr(ifb.ifb_pubBytes, ifb.ifb_ctBytes, (ULONG *)memAllocate((size_t)slWidth * slHeight * 4, nullptr),
                      slWidth, slHeight);
  if (!hpr.ReadPicture()) {
    memFree(hpr.hpr_pulPicture);
    RefuseHDR(ec, strm, hpr.hpr_strError);
    return nullptr;
  }
  pixWidth = slWidth;
  pixHeight = slHeight;
  return hpr.hpr_pulPicture;
}

namespace {

// An engine pixel as the file's mantissas and exponent.
void EngineToFilePixel(ULONG ulPixel, UBYTE *pubFile) {
  FLOAT af[3];
  gfxDecodeRGBE8(ulPixel, af[0], af[1], af[2]);
  for (FLOAT &f : af) f = std::min(f, 32767.0f);
  const DOUBLE dMax = std::max({af[0], af[1], af[2]}) - std::ldexp(1.0, -31);
  int iExponent = 0;
  const DOUBLE dMantissa = std::frexp(dMax, &iExponent);
  const DOUBLE dK = dMantissa / dMax * 255.0;
  for (INDEX i = 0; i < 3; i++) pubFile[i] = (UBYTE)std::min(std::nearbyint(af[i] * dK), 255.0);
  pubFile[3] = (UBYTE)(iExponent + 128);
}

}  // namespace

void texSaveHDR(CExceptionContext &ec, CStream &strm, const ULONG *pulPixels, PIX pixWidth, PIX pixHeight) {
  if (pulPixels == nullptr || pixWidth < 1 || pixHeight < 1 || pixWidth > TEX_HDR_MAX_SIDE ||
      pixHeight > TEX_HDR_MAX_SIDE) {
    ec.SetErrorF("Cannot save HDR picture of %1 x %2 pixels", pixWidth, pixHeight);
    return;
  }
  // Each line ends with one line feed byte, not the stream's text line end.
  const CString strHeader = CString::PrintF("#?RADIANCE\nGAMMA=1\nEXPOSURE=1\nFORMAT=32-bit_rle_rgbe\n\n-Y %1 +X %2\n",
                                            pixHeight, pixWidth);
  strm.Write_t(ec, strHeader.ConstData(), (SLONG)strlen(strHeader.ConstData()));
  if (ec.HasException()) return;
  const BOOL bRunLength = pixWidth >= 8;
  // A row: its run-length header, then per component a count byte for each
  // literal run of up to 127 bytes and the bytes.
  const size_t ctRuns = ((size_t)pixWidth + ctHdrLongestRun - 1) / ctHdrLongestRun;
  std::vector<UBYTE> aubFilePixels((size_t)pixWidth * 4);
  std::vector<UBYTE> aubRow(bRunLength ? 4 + 4 * (ctRuns + pixWidth) : (size_t)pixWidth * 4);
  for (PIX y = 0; y < pixHeight; y++) {
    const ULONG *pulRow = pulPixels + (size_t)y * pixWidth;
    for (PIX x = 0; x < pixWidth; x++) EngineToFilePixel(pulRow[x], aubFilePixels.data() + (size_t)x * 4);
    if (!bRunLength) {
      strm.Write_t(ec, aubFilePixels.data(), (SLONG)aubFilePixels.size());
      if (ec.HasException()) return;
      continue;
    }
    UBYTE *pub = aubRow.data();
    *pub++ = 2;
    *pub++ = 2;
    *pub++ = (UBYTE)(pixWidth / 256);
    *pub++ = (UBYTE)(pixWidth % 256);
    for (INDEX iComponent = 0; iComponent < 4; iComponent++) {
      for (PIX x = 0; x < pixWidth;) {
        const PIX ctRun = std::min<PIX>(ctHdrLongestRun, pixWidth - x);
        *pub++ = (UBYTE)ctRun;
        for (PIX i = 0; i < ctRun; i++) *pub++ = aubFilePixels[(size_t)(x + i) * 4 + iComponent];
        x += ctRun;
      }
    }
    strm.Write_t(ec, aubRow.data(), (SLONG)(pub - aubRow.data()));
    if (ec.HasException()) return;
  }
}
