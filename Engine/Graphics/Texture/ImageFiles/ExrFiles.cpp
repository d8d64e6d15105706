/*
 * Loads uncompressed, scan-line OpenEXR pictures into RGBE8 words and saves half or float RGBA
 * pictures in the same layout. texLoadEXR checks the start of the file, has the attributes parsed
 * into an SExrHeader, compares the size they promise with the bytes left, and only then allocates
 * the picture and converts it row by row. The parsing helpers return a reason for refusal, or null
 * either for success or for a read error pending in ec, so ec must be looked at before the result
 * is trusted. texSaveEXR builds the header, offset table and row blocks in memory and writes them
 * in that order.
 */
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ImageFileBytes.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include <bit>
#include <cstring>
#include <vector>

// Half samples are read in place as the host's 16-bit words.
static_assert(std::endian::native == std::endian::little, "OpenEXR samples are little-endian");

namespace {

const UBYTE aubExrMagic[4] = {0x76, 0x2F, 0x31, 0x01};
// Sizes eh_aiTypes, so a list with a fifth channel is refused before it is stored.
const INDEX ctExrMaxChannels = 4;
// Attribute, type and channel names are short; a longer one is damage.
const SLONG slExrMaxNameLength = 255;
// These numbers are stored in the file: the parser compares them raw and the writer puts them out,
// so they cannot be renumbered.
enum ExrPixelType { EPT_UINT = 0, EPT_HALF = 1, EPT_FLOAT = 2 };

void RefuseEXR(CExceptionContext &ec, CStream &strm, const char *strReason) {
  ec.SetErrorF("%1: EXR error: %2", strm.GetDescription(), strReason);
}

// Works byte by byte, so pub needs no alignment. The casts come before the shifts, which keeps a
// top byte of 128 or more out of a signed int.
ULONG ReadLittleULONG(const UBYTE *pub) {
  return (ULONG)pub[0] | (ULONG)pub[1] << 8 | (ULONG)pub[2] << 16 | (ULONG)pub[3] << 24;
}

// The header as read: the channel types in list order and the data window.
struct SExrHeader {
  INDEX eh_ctChannels = 0;
  INDEX eh_aiTypes[ctExrMaxChannels] = {};
  // Zero until a data window is read. 64 bits, because a window between two 32-bit corners can be
  // up to 2^32 wide.
  SQUAD eh_sqWidth = 0, eh_sqHeight = 0;
};

// Reads a name; the reason of a refusal, null when it was read (a pending
// read error is the caller's to see).
const char *ReadExrName(CExceptionContext &ec, CStream &strm, CString &strName) {
  strName = strm.ReadNullTerminatedString_t(ec, slExrMaxNameLength);
  if (ec.HasException()) return nullptr;
  if ((SLONG)strlen(strName.ConstData()) > slExrMaxNameLength) return "A name in the header is too long.";
  return nullptr;
}

// The channel list's entries, each within the attribute's declared size.
const char *ParseExrChannels(const UBYTE *pub, SLONG slSize, SExrHeader &eh) {
  SLONG slAt = 0;
  for (;;) {
    const UBYTE *pubName = pub + slAt;
    const SLONG slLeft = slSize - slAt;
    if (slLeft < 1) return "Invalid channels' list in header.";
    // The search covers at most 256 bytes, a 255-character name and its terminator, and never goes
    // past the attribute's value.
    const UBYTE *pubEnd = (const UBYTE *)memchr(pubName, 0, (size_t)std::min(slLeft, slExrMaxNameLength + 1));
    if (pubEnd == nullptr) return "Invalid channels' list in header.";
    // An empty name ends the list; whatever follows it in the value is ignored.
    if (pubEnd == pubName) return nullptr;
    // The name, its terminator and 16 bytes of fields: a channel named "R" takes 1 + 1 + 16 = 18
    // bytes. Checking this against slLeft is what allows the field reads below.
    const SLONG slEntry = (SLONG)(pubEnd - pubName) + 1 + 16;
    if (slEntry > slLeft) return "Invalid channels' list in header.";
    if (eh.eh_ctChannels >= ctExrMaxChannels) return "More than 4 channels are not supported.";
    const UBYTE *pubFields = pubEnd + 1;
    // The type is at byte 0 of the fields and the two sampling steps at bytes 8 and 12; bytes 4 to
    // 7 are not looked at.
    const ULONG ulType = ReadLittleULONG(pubFields);
    if (ulType != EPT_HALF && ulType != EPT_FLOAT) return "Only channel formats half and float are supported.";
    if (ReadLittleULONG(pubFields + 8) != 1 || ReadLittleULONG(pubFields + 12) != 1) {
      return "Channel subsampling is not supported.";
    }
    eh.eh_aiTypes[eh.eh_ctChannels++] = (INDEX)ulType;
    slAt += slEntry;
  }
}

// The attributes up to the empty name; the reason of a refusal, or null.
const char *ReadExrAttributes(CExceptionContext &ec, CStream &strm, SExrHeader &eh) {
  std::vector<UBYTE> aubValue;
  for (;;) {
    CString strName, strType;
    const char *strError = ReadExrName(ec, strm, strName);
    if (strError != nullptr || ec.HasException()) return strError;
    if (strName.IsEmpty()) return nullptr;
    strError = ReadExrName(ec, strm, strType);
    if (strError != nullptr || ec.HasException()) return strError;
    UBYTE aubSize[4];
    strm.Read_t(ec, aubSize, 4);
    if (ec.HasException()) return nullptr;
    const ULONG ulSize = ReadLittleULONG(aubSize);
    // Compared in 64 bits and before the resize, so a damaged size cannot allocate more than the
    // file has left.
    if ((SQUAD)ulSize > (SQUAD)strm.GetSize() - strm.GetPos()) return "An attribute runs past the end of the file.";
    aubValue.resize(ulSize);
    // The value is read even for an attribute that no branch below wants, since that is what
    // brings the stream to the next name.
    if (ulSize > 0) strm.Read_t(ec, aubValue.data(), (SLONG)ulSize);
    if (ec.HasException()) return nullptr;
    const UBYTE *pub = aubValue.data();
    auto Is = [&](const CString &str, const char *strWanted) { return strCompareNoCase(str, strWanted) == 0; };
    if (Is(strName, "channels")) {
      if (!Is(strType, "chlist")) return "Invalid channels' list in header.";
      strError = ParseExrChannels(pub, (SLONG)ulSize, eh);
      if (strError != nullptr) return strError;
    } else if (Is(strName, "compression")) {
      if (!Is(strType, "compression")) return "Compression header is not valid.";
      if (ulSize != 1) return "Wrong size for compression type.";
      if (pub[0] != 0) return "Compressed formats are not supported.";
    } else if (Is(strName, "dataWindow")) {
      if (!Is(strType, "box2i")) return "Invalid dimensions info in header.";
      if (ulSize != 16) return "Invalid size for image dimensions.";
      // The cast to SLONG restores the sign before widening, as corners may be negative. Both
      // corners belong to the picture: from -2 to 5 is 5 + 2 + 1 = 8 pixels. An inverted window
      // gives less than 1, which texLoadEXR refuses.
      const SQUAD sqMinX = (SLONG)ReadLittleULONG(pub), sqMinY = (SLONG)ReadLittleULONG(pub + 4);
      const SQUAD sqMaxX = (SLONG)ReadLittleULONG(pub + 8), sqMaxY = (SLONG)ReadLittleULONG(pub + 12);
      eh.eh_sqWidth = sqMaxX - sqMinX + 1;
      eh.eh_sqHeight = sqMaxY - sqMinY + 1;
    } else if (Is(strName, "lineOrder")) {
      if (!Is(strType, "lineOrder")) return "Line ordering header is not valid.";
      if (ulSize != 1) return "Wrong size for line ordering type.";
      if (pub[0] != 0) return "Flipped line ordering is not supported.";
    }
  }
}

// Engine pixels of one row's block of samples.
class CExrRowConverter {
public:
  CExrRowConverter(const SExrHeader &eh, PIX pixWidth, PIX pixHeight)
    : erc_pixWidth(pixWidth), erc_ke((SQUAD)pixWidth * pixHeight) {
    // The last channel of the list is red, the one before it green, then
    // blue; alpha is not kept.
    SQUAD sqOffset = 0;
    // A row holds all samples of one channel, then all of the next. For A, B, G, R halves 10
    // pixels wide, iComponent runs 3, 2, 1, 0: A is passed over, B starts at byte 20, G at 40 and
    // R at 60.
    for (INDEX iChannel = 0; iChannel < eh.eh_ctChannels; iChannel++) {
      const INDEX iComponent = eh.eh_ctChannels - 1 - iChannel;
      if (iComponent < 3) {
        erc_aiTypes[iComponent] = eh.eh_aiTypes[iChannel];
        erc_asqOffsets[iComponent] = sqOffset;
      }
      // Outside the test above, since a channel that is not kept still takes up room in the row.
      sqOffset += (SQUAD)pixWidth * (eh.eh_aiTypes[iChannel] == EPT_HALF ? 2 : 4);
    }
    erc_bAllHalf = TRUE;
    // A missing component counts as half because ConvertHalves can feed it zeros. The type of the
    // alpha channel has no say, so float alpha beside half colours still takes the table path.
    for (INDEX i = 0; i < 3; i++) erc_bAllHalf &= erc_aiTypes[i] == EPT_HALF || erc_aiTypes[i] < 0;
  }

  // pubSamples points past the 8 bytes that head a block, and pulRow has room for a full row.
  void Convert(const UBYTE *pubSamples, ULONG *pulRow) {
    if (erc_bAllHalf) {
      ConvertHalves(pubSamples, pulRow);
      return;
    }
    // Reached when at least one colour is float; each component is still read by its own type, so
    // mixed files work.
    for (PIX x = 0; x < erc_pixWidth; x++) {
      FLOAT af[3];
      for (INDEX i = 0; i < 3; i++) af[i] = Sample(pubSamples, i, x);
      pulRow[x] = gfxEncodeRGBE8(af[0], af[1], af[2]);
    }
  }

private:
  PIX erc_pixWidth;
  INDEX erc_aiTypes[3] = {-1, -1, -1};  // -1: the file has no such component
  SQUAD erc_asqOffsets[3] = {0, 0, 0};
  BOOL erc_bAllHalf = FALSE;
  CRGBE8KeyedEncoder erc_ke;
  std::vector<UWORD> erc_auwZeros;

  FLOAT Sample(const UBYTE *pubSamples, INDEX iComponent, PIX x) const {
    const UBYTE *pub = pubSamples + erc_asqOffsets[iComponent];
    switch (erc_aiTypes[iComponent]) {
      case EPT_HALF: return texHalfToFloat((UWORD)(pub[x * 2] | pub[x * 2 + 1] << 8));
      case EPT_FLOAT: {
        const ULONG ul = ReadLittleULONG(pub + (SQUAD)x * 4);
        FLOAT f;
        memcpy(&f, &ul, 4);
        return f;
      }
      default: return 0.0f;
    }
  }
  // Half pixels: the largest component's half value decides exponent and
  // scale, so they are worked out once per value; each half's clamped float
  // comes from a table.
  void ConvertHalves(const UBYTE *pubSamples, ULONG *pulRow) {
    // Indexed by a raw 16-bit sample, which cannot pass the end of its 65536 entries.
    const std::vector<FLOAT> &afClamped = ClampedHalves();
    // A component the file lacks reads zeros.
    erc_auwZeros.resize((size_t)erc_pixWidth);
    const UWORD *apuw[3];
    for (INDEX i = 0; i < 3; i++) {
      apuw[i] = erc_aiTypes[i] < 0 ? erc_auwZeros.data() : (const UWORD *)(pubSamples + erc_asqOffsets[i]);
    }
    for (PIX x = 0; x < erc_pixWidth; x++) {
      UWORD uwR, uwG, uwB;
      // memcpy makes no demand on the alignment of the samples in the file's bytes.
      memcpy(&uwR, apuw[0] + x, 2);
      memcpy(&uwG, apuw[1] + x, 2);
      memcpy(&uwB, apuw[2] + x, 2);
      const FLOAT fR = afClamped[uwR], fG = afClamped[uwG], fB = afClamped[uwB];
      // The key is the half of the largest component, chosen without
      // branches (which component it is varies from pixel to pixel). Its
      // clamped value is that largest component, so it decides it alone.
      const UWORD uwKeyRG = fG > fR ? uwG : uwR;
      // On a tie the earlier component stays: with R 1, G 2 and B 2 the key is G's half. Tied
      // components have the same clamped value, so either key would lead to the same result.
      const UWORD uwKey = fB > std::max(fR, fG) ? uwB : uwKeyRG;
      pulRow[x] = erc_ke.Encode(uwKey, fR, fG, fB);
    }
  }
  // Every half value as a float clamped for encoding, made once.
  static const std::vector<FLOAT> &ClampedHalves(void) {
    // A function-local static: built on the first call, with the language making other threads
    // wait until it is complete.
    static const std::vector<FLOAT> afTable = [] {
      std::vector<FLOAT> af(65536);
      // The counter is wider than UWORD, which would wrap to 0 and never reach 65536.
      for (ULONG ul = 0; ul < 65536; ul++) af[ul] = gfxClampRGBE8Component(texHalfToFloat((UWORD)ul));
      return af;
    }();
    return afTable;
  }
};

}  // namespace

// Rebuilds the number with the float's exponent bias of 127 in place of the half's 15, and moves
// the 10 mantissa bits to the top of the float's 23.
FLOAT texHalfToFloat(UWORD uwHalf) {
  const ULONG ulSign = (ULONG)(uwHalf & 0x8000) << 16;
  SLONG slExponent = (uwHalf >> 10) & 31;
  ULONG ulMantissa = uwHalf & 1023;
  ULONG ulBits;
  // Zero must be taken out first, as the shifting loop below would never end on an empty mantissa.
  // The sign is kept, so 0x8000 becomes -0.
  if (slExponent == 0 && ulMantissa == 0) {
    ulBits = ulSign;
  } else {
    if (slExponent == 0) {
      // Denormal: shifted until the hidden bit shows.
      slExponent = 1;
      // For 0x0001 the loop shifts 10 times and leaves the exponent at 1 - 10 = -9; the float's
      // exponent field is then -9 - 15 + 127 = 103, which is 2^-24.
      while (!(ulMantissa & 1024)) {
        ulMantissa <<= 1;
        slExponent--;
      }
      ulMantissa &= 1023;
    }
    ulBits = ulSign | (ULONG)(slExponent - 15 + 127) << 23 | ulMantissa << 13;
  }
  FLOAT f;
  memcpy(&f, &ulBits, 4);
  return f;
}

// On success the caller owns the returned block and frees it with memFree. On refusal the result
// is null, both sizes are 0 and ec holds the error.
ULONG *texLoadEXR(CExceptionContext &ec, CStream &strm, PIX &pixWidth, PIX &pixHeight) {
  pixWidth = pixHeight = 0;
  UBYTE aubStart[8];
  if (strm.GetSize() - strm.GetPos() < 8) {
    RefuseEXR(ec, strm, "Not an EXR file.");
    return nullptr;
  }
  strm.Read_t(ec, aubStart, 8);
  if (ec.HasException()) return nullptr;
  if (memcmp(aubStart, aubExrMagic, 4) != 0) {
    RefuseEXR(ec, strm, "Not an EXR file.");
    return nullptr;
  }
  const ULONG ulVersion = ReadLittleULONG(aubStart + 4);
  // The low byte is the version; the bits above it are feature flags, and any one of them set is
  // refused below.
  if ((ulVersion & 0xFF) != 2) {
    RefuseEXR(ec, strm, "Unsupported version of EXR file.");
    return nullptr;
  }
  // Tiled, long-name and multi-part files alike.
  if (ulVersion & ~0xFFUL) {
    RefuseEXR(ec, strm, "Tiled EXR files are not supported.");
    return nullptr;
  }
  SExrHeader eh;
  const char *strError = ReadExrAttributes(ec, strm, eh);
  if (ec.HasException()) return nullptr;
  // Only the data window and at least one channel are required; the defaults of 0 in SExrHeader
  // reveal that either was missing. Each check from here on runs only while strError is null, so
  // the first reason is the one reported.
  if (strError == nullptr && (eh.eh_sqWidth < 1 || eh.eh_sqHeight < 1 || eh.eh_ctChannels < 1)) {
    strError = "EXR header is incomplete.";
  }
  if (strError == nullptr && (eh.eh_sqWidth > TEX_EXR_MAX_SIDE || eh.eh_sqHeight > TEX_EXR_MAX_SIDE)) {
    strError = "Invalid image dimensions.";
  }
  // The line offset table and every row's block must be there before the
  // picture is made.
  SQUAD sqRowSamples = 0;
  for (INDEX i = 0; i < eh.eh_ctChannels; i++) sqRowSamples += eh.eh_sqWidth * (eh.eh_aiTypes[i] == EPT_HALF ? 2 : 4);
  const SQUAD sqBlock = 8 + sqRowSamples;
  // Each row needs an 8-byte table entry and its block. Ten pixels of four half channels make 80
  // bytes of samples, a block of 88 and 96 in all. The sides are already bounded when this product
  // is worked out.
  if (strError == nullptr && (SQUAD)strm.GetSize() - strm.GetPos() < eh.eh_sqHeight * (8 + sqBlock)) {
    strError = "The file is cut short.";
  }
  if (strError != nullptr) {
    RefuseEXR(ec, strm, strError);
    return nullptr;
  }
  CImageFileBytes ifb;
  if (!ifb.TakeRest_t(ec, strm)) return nullptr;
  const PIX pixW = (PIX)eh.eh_sqWidth, pixH = (PIX)eh.eh_sqHeight;
  // Allocated after the last possible refusal, so no early return has to free it.
  ULONG *pulPicture = (ULONG *)memAllocate((size_t)pixW * pixH * 4, nullptr);
  // One converter serves all rows, so its offsets and its encoder are set up once.
  CExrRowConverter erc(eh, pixW, pixH);
  // The offset table is stepped over, not followed: rows are taken as lying one after another from
  // the top, and the y and size at the head of each block are skipped too.
  const UBYTE *pubBlocks = ifb.ifb_pubBytes + (size_t)pixH * 8;
  for (PIX y = 0; y < pixH; y++) erc.Convert(pubBlocks + (size_t)y * sqBlock + 8, pulPicture + (size_t)y * pixW);
  pixWidth = pixW;
  pixHeight = pixH;
  return pulPicture;
}

namespace {

// Little-endian fields of the header being written.
class CExrHeaderWriter {
public:
  std::vector<UBYTE> ehw_aub;
  void Bytes(const void *pv, size_t ct) {
    ehw_aub.insert(ehw_aub.end(), (const UBYTE *)pv, (const UBYTE *)pv + ct);
  }
  void Name(const char *str) { Bytes(str, strlen(str) + 1); }
  void Long(ULONG ul) {
    const UBYTE aub[4] = {(UBYTE)ul, (UBYTE)(ul >> 8), (UBYTE)(ul >> 16), (UBYTE)(ul >> 24)};
    Bytes(aub, 4);
  }
  void Float(FLOAT f) {
    ULONG ul;
    memcpy(&ul, &f, 4);
    Long(ul);
  }
  void Attribute(const char *strName, const char *strType, ULONG ulSize) {
    Name(strName);
    Name(strType);
    Long(ulSize);
  }
  // Corners are inclusive, so a width of 64 is written as 0 to 63, which the loader turns back
  // into 64.
  void Box(PIX pixWidth, PIX pixHeight) {
    Long(0);
    Long(0);
    Long((ULONG)(pixWidth - 1));
    Long((ULONG)(pixHeight - 1));
  }
};

}  // namespace

void texSaveEXR(CExceptionContext &ec, CStream &strm, const void *pvPixels, PIX pixWidth, PIX pixHeight,
                GfxColorFormat gcfFormat) {
  if (gcfFormat != GFX_RGBA16F && gcfFormat != GFX_RGBA32F) {
    RefuseEXR(ec, strm, "Color formats other than RGBA 16 or 32-bit float are not supported for saving.");
    return;
  }
  const SQUAD sqSample = gcfFormat == GFX_RGBA16F ? 2 : 4;
  const SQUAD sqLine = (SQUAD)pixWidth * 4 * sqSample;
  // The blocks go in one write, whose size must fit the stream's count.
  if (pvPixels == nullptr || pixWidth < 1 || pixHeight < 1 || pixWidth > TEX_EXR_MAX_SIDE ||
      pixHeight > TEX_EXR_MAX_SIDE || (SQUAD)pixHeight * (8 + sqLine) > 0x7FFFFFFF) {
    RefuseEXR(ec, strm, "The picture cannot be saved at this size.");
    return;
  }
  const ULONG ulPixelType = gcfFormat == GFX_RGBA16F ? EPT_HALF : EPT_FLOAT;
  CExrHeaderWriter ehw;
  ehw.Bytes(aubExrMagic, 4);
  ehw.Long(2);
  // Four channels of 18 bytes each and one closing byte: 4 * 18 + 1 = 73. Other channel names or
  // another count would change it.
  ehw.Attribute("channels", "chlist", 73);
  // The order matters twice: the loader takes the last channel as red, and the sample loop below
  // writes the rows in this same order.
  for (const char *strChannel : {"A", "B", "G", "R"}) {
    ehw.Name(strChannel);
    ehw.Long(ulPixelType);
    ehw.Long(0);  // pLinear and the reserved bytes
    ehw.Long(1);
    ehw.Long(1);
  }
  ehw.Name("");
  ehw.Attribute("compression", "compression", 1);
  ehw.Bytes("", 1);
  ehw.Attribute("dataWindow", "box2i", 16);
  ehw.Box(pixWidth, pixHeight);
  ehw.Attribute("displayWindow", "box2i", 16);
  ehw.Box(pixWidth, pixHeight);
  ehw.Attribute("lineOrder", "lineOrder", 1);
  ehw.Bytes("", 1);
  ehw.Attribute("pixelAspectRatio", "float", 4);
  ehw.Float(1.0f);
  ehw.Attribute("screenWindowCenter", "v2f", 8);
  ehw.Float(0.0f);
  ehw.Float(0.0f);
  ehw.Attribute("screenWindowWidth", "float", 4);
  ehw.Float(1.0f);
  ehw.Name("");

  std::vector<UBYTE> aubTable((size_t)pixHeight * 8);
  for (PIX y = 0; y < pixHeight; y++) {
    // Offsets count from the first byte of the header and hold only while
    // TEX_EXR_SAVED_HEADER_BYTES equals the length of ehw_aub, so a change to any attribute above
    // must be matched there. For 10 half pixels a line is 80 bytes, and successive rows lie 88
    // apart.
    const UQUAD ullOffset = TEX_EXR_SAVED_HEADER_BYTES + (UQUAD)pixHeight * 8 + (UQUAD)y * (8 + sqLine);
    for (INDEX i = 0; i < 8; i++) aubTable[(size_t)y * 8 + i] = (UBYTE)(ullOffset >> (i * 8));
  }
  // Each block: y, the line size, then the A, B, G and R samples of the row.
  std::vector<UBYTE> aubBlocks((size_t)pixHeight * (8 + sqLine));
  const UBYTE *pubSource = (const UBYTE *)pvPixels;
  for (PIX y = 0; y < pixHeight; y++) {
    UBYTE *pub = aubBlocks.data() + (size_t)y * (8 + sqLine);
    const ULONG aulFields[2] = {(ULONG)y, (ULONG)sqLine};
    // i / 4 picks the field and i % 4 its byte, lowest first.
    for (INDEX i = 0; i < 8; i++) pub[i] = (UBYTE)(aulFields[i / 4] >> (i % 4 * 8));
    pub += 8;
    // Source rows are tightly packed RGBA, with no padding between them.
    const UBYTE *pubRow = pubSource + (size_t)y * pixWidth * 4 * sqSample;
    // Counting down from 3 turns interleaved R, G, B, A into separate runs of A, B, G and R.
    for (INDEX iComponent = 3; iComponent >= 0; iComponent--) {
      for (PIX x = 0; x < pixWidth; x++, pub += sqSample) {
        // Samples are copied as they lie in memory, which gives the file's byte order only on a
        // little-endian host, as asserted at the top.
        memcpy(pub, pubRow + ((size_t)x * 4 + iComponent) * sqSample, (size_t)sqSample);
      }
    }
  }
  strm.Write_t(ec, ehw.ehw_aub.data(), (SLONG)ehw.ehw_aub.size());
  // Each later part is written only if the one before it succeeded, since the offsets assume all
  // three follow each other without a gap.
  if (!ec.HasException()) strm.Write_t(ec, aubTable.data(), (SLONG)aubTable.size());
  if (!ec.HasException()) strm.Write_t(ec, aubBlocks.data(), (SLONG)aubBlocks.size());
}
