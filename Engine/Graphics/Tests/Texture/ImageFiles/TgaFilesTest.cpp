// TGA files: orientation, run-length packets, grey and 24 and 32 bits, the writer,
// and damaged files refused before the picture is allocated.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<UBYTE> TgaHeader(UBYTE ubType, PIX pixW, PIX pixH, UBYTE ubBits, UBYTE ubDescriptor) {
  return {0, 0, ubType, 0, 0, 0, 0, 0, 0, 0, 0, 0, (UBYTE)pixW, (UBYTE)(pixW >> 8), (UBYTE)pixH, (UBYTE)(pixH >> 8),
          ubBits, ubDescriptor};
}

// The result of reading the bytes: pixels, or the error text.
struct STgaRead {
  std::vector<ULONG> tr_aul;
  PIX tr_pixW = 0, tr_pixH = 0;
  BOOL tr_bAlpha = FALSE;
  std::string tr_strError;
};

STgaRead TgaRead(const std::vector<UBYTE> &aub) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  STgaRead tr;
  ULONG *pul = texLoadTGA(ec, strm, tr.tr_pixW, tr.tr_pixH, tr.tr_bAlpha);
  tr.tr_strError = ec.GetText();
  if (pul != nullptr) {
    tr.tr_aul.assign(pul, pul + (size_t)tr.tr_pixW * tr.tr_pixH);
    memFree(pul);
  }
  return tr;
}

std::vector<UBYTE> TgaWrite(const std::vector<ULONG> &aul, PIX pixW, PIX pixH, BOOL bAlpha) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  texSaveTGA(ec, strm, aul.data(), pixW, pixH, bAlpha);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  strm.SetPos_t(ec, 0);
  if (!aub.empty()) strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  return aub;
}

TEST(TgaFiles, OriginCornersAndDepths) {
  // 2 x 2, 24 bits, file rows: (1, 2) then (3, 4) as blue bytes.
  const struct {
    UBYTE ubDescriptor;
    ULONG aulTopFirst[4];
  } acase[] = {
    {0x00, {3, 4, 1, 2}},  // bottom-left: the last file row comes first
    {0x10, {4, 3, 2, 1}},  // bottom-right
    {0x20, {1, 2, 3, 4}},  // top-left
    {0x30, {2, 1, 4, 3}},  // top-right
  };
  for (const auto &c : acase) {
    std::vector<UBYTE> aub = TgaHeader(2, 2, 2, 24, c.ubDescriptor);
    for (UBYTE ub = 1; ub <= 4; ub++) aub.insert(aub.end(), {ub, 0, 0});
    const STgaRead tr = TgaRead(aub);
    ASSERT_EQ(tr.tr_strError, "");
    EXPECT_FALSE(tr.tr_bAlpha);
    for (INDEX i = 0; i < 4; i++) EXPECT_EQ(tr.tr_aul[i], 0xFF000000UL | c.aulTopFirst[i]) << (int)c.ubDescriptor;
  }
  // 32 bits keep alpha; an identification field is skipped.
  std::vector<UBYTE> aub = TgaHeader(2, 1, 1, 32, 0x28);
  aub[0] = 3;
  aub.insert(aub.end(), {'a', 'b', 'c', 0x10, 0x20, 0x30, 0x40});
  const STgaRead tr = TgaRead(aub);
  ASSERT_EQ(tr.tr_strError, "");
  EXPECT_TRUE(tr.tr_bAlpha);
  EXPECT_EQ(tr.tr_aul[0], 0x40302010u);
}

TEST(TgaFiles, RunLengthPackets) {
  for (UBYTE ubBits : {24, 32}) {
    const INDEX ctBytes = ubBits / 8;
    std::vector<UBYTE> aub = TgaHeader(10, 5, 1, ubBits, 0x20);
    // A run of three, then two raw pixels.
    aub.push_back(0x82);
    for (INDEX i = 0; i < ctBytes; i++) aub.push_back((UBYTE)(0x11 * (i + 1)));
    aub.push_back(0x01);
    for (INDEX i = 0; i < 2 * ctBytes; i++) aub.push_back((UBYTE)(0xA0 + i));
    const STgaRead tr = TgaRead(aub);
    ASSERT_EQ(tr.tr_strError, "");
    const ULONG ulRun = ubBits == 32 ? 0x44332211u : 0xFF332211u;
    const ULONG ulA = ubBits == 32 ? 0xA3A2A1A0u : 0xFFA2A1A0u, ulB = ubBits == 32 ? 0xA7A6A5A4u : 0xFFA5A4A3u;
    EXPECT_EQ(tr.tr_aul, (std::vector<ULONG>{ulRun, ulRun, ulRun, ulA, ulB})) << (int)ubBits;
  }
}

// Grey files (types 3 and 11), plain and run-length, from either vertical
// origin: each byte becomes an opaque grey pixel.
TEST(TgaFiles, GreyPicturesPlainAndRunLength) {
  // 3 x 2; file rows (10, 20, 30) then (40, 50, 60).
  const std::vector<UBYTE> aubPlainRows = {10, 20, 30, 40, 50, 60};
  const std::vector<UBYTE> aubPackedRows = {0x00, 10, 0x81, 20, 0x02, 40, 50, 60};  // 10, then 20 twice, then raw
  const struct {
    UBYTE ubType, ubDescriptor;
    const std::vector<UBYTE> &aubBody;
    UBYTE aubTopFirst[6];
  } atc[] = {
    {3, 0x20, aubPlainRows, {10, 20, 30, 40, 50, 60}},
    {3, 0x00, aubPlainRows, {40, 50, 60, 10, 20, 30}},
    {11, 0x20, aubPackedRows, {10, 20, 20, 40, 50, 60}},
    {11, 0x00, aubPackedRows, {40, 50, 60, 10, 20, 20}},
    {11, 0x30, aubPackedRows, {20, 20, 10, 60, 50, 40}},
  };
  for (const auto &tc : atc) {
    std::vector<UBYTE> aub = TgaHeader(tc.ubType, 3, 2, 8, tc.ubDescriptor);
    aub.insert(aub.end(), tc.aubBody.begin(), tc.aubBody.end());
    const STgaRead tr = TgaRead(aub);
    ASSERT_EQ(tr.tr_strError, "") << (int)tc.ubType;
    EXPECT_FALSE(tr.tr_bAlpha);
    ASSERT_EQ(tr.tr_pixW, 3);
    ASSERT_EQ(tr.tr_pixH, 2);
    for (INDEX i = 0; i < 6; i++) {
      const ULONG ulGrey = tc.aubTopFirst[i];
      EXPECT_EQ(tr.tr_aul[i], 0xFF000000UL | ulGrey << 16 | ulGrey << 8 | ulGrey)
        << (int)tc.ubType << " " << (int)tc.ubDescriptor << " " << i;
    }
  }
  // A run-length colour file from the bottom-left corner, as most tools
  // write them, with runs that cross rows.
  std::vector<UBYTE> aub = TgaHeader(10, 2, 2, 24, 0);
  aub.insert(aub.end(), {0x82, 1, 2, 3, 0x00, 7, 8, 9});
  const STgaRead tr = TgaRead(aub);
  ASSERT_EQ(tr.tr_strError, "");
  EXPECT_EQ(tr.tr_aul, (std::vector<ULONG>{0xFF030201u, 0xFF090807u, 0xFF030201u, 0xFF030201u}));
}

TEST(TgaFiles, DamagedAndUnsupportedFilesAreRefused) {
  std::vector<UBYTE> aubTooLong = TgaHeader(10, 2, 1, 24, 0);
  aubTooLong.insert(aubTooLong.end(), {0x82, 1, 2, 3});  // a run of 3 into 2 pixels
  std::vector<UBYTE> aubPastEnd = TgaHeader(10, 2, 1, 24, 0);
  aubPastEnd.insert(aubPastEnd.end(), {0x01, 1, 2, 3, 4});  // two raw pixels, one and a bit there
  std::vector<UBYTE> aubCut = TgaHeader(2, 2, 2, 24, 0);
  aubCut.resize(aubCut.size() + 11);  // one pixel byte short
  std::vector<UBYTE> aubHuge = TgaHeader(2, 65535, 65535, 32, 0);
  aubHuge.resize(1000);
  // Big enough to allocate a gigabyte, with too few packets for it.
  std::vector<UBYTE> aubSparse = TgaHeader(10, 16384, 16384, 32, 0);
  aubSparse.resize(aubSparse.size() + 1000, 0xFF);
  std::vector<UBYTE> aubId = TgaHeader(2, 1, 1, 24, 0);
  aubId[0] = 200;
  std::vector<UBYTE> aubMapped = TgaHeader(1, 1, 1, 8, 0);
  aubMapped[1] = 1;
  aubMapped.push_back(0);
  std::vector<UBYTE> aubColourMap = TgaHeader(2, 1, 1, 24, 0);
  aubColourMap[1] = 1;
  aubColourMap[5] = 1;
  aubColourMap[7] = 24;
  aubColourMap.insert(aubColourMap.end(), {9, 9, 9, 1, 2, 3});
  std::vector<UBYTE> aubDepth = TgaHeader(2, 1, 1, 16, 0);
  aubDepth.insert(aubDepth.end(), {0, 0});
  std::vector<UBYTE> aubGreyDepth = TgaHeader(11, 1, 1, 16, 0);
  aubGreyDepth.insert(aubGreyDepth.end(), {0, 0, 0});
  std::vector<UBYTE> aubGreyCut = TgaHeader(3, 3, 1, 8, 0);
  aubGreyCut.insert(aubGreyCut.end(), {1, 2});
  const struct {
    const std::vector<UBYTE> &aub;
    const char *strMessage;
  } acase[] = {
    {aubTooLong, "TGA run-length data is damaged."},
    {aubPastEnd, "TGA run-length data is damaged."},
    {aubCut, "TGA file is cut short."},
    {aubHuge, "TGA picture size is out of range."},
    {aubSparse, "TGA file is cut short."},
    {aubId, "TGA header is cut short."},
    {std::vector<UBYTE>(10, 0), "TGA header is cut short."},
    {aubMapped, "Unsupported TGA format."},
    {aubColourMap, "Unsupported TGA format."},
    {aubDepth, "Unsupported BitsPerPixel in TGA format."},
    {aubGreyDepth, "Unsupported BitsPerPixel in TGA format."},
    {aubGreyCut, "TGA file is cut short."},
  };
  for (const auto &c : acase) {
    const STgaRead tr = TgaRead(c.aub);
    EXPECT_TRUE(tr.tr_aul.empty());
    // The message names the stream.
    EXPECT_EQ(tr.tr_strError.rfind(std::string(c.strMessage) + " (", 0), 0u) << tr.tr_strError;
  }
}

TEST(TgaFiles, WriterStoresBottomUpAndReadsBack) {
  const std::vector<ULONG> aul3 = {0x80112233, 0x80445566, 0x80778899};
  const std::vector<UBYTE> aub24 = TgaWrite(aul3, 3, 1, FALSE);
  ASSERT_EQ(aub24.size(), 27u);
  EXPECT_EQ(std::vector<UBYTE>(aub24.begin(), aub24.begin() + 18), TgaHeader(2, 3, 1, 24, 0));
  EXPECT_EQ(std::vector<UBYTE>(aub24.begin() + 18, aub24.end()),
            (std::vector<UBYTE>{0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77}));
  // Round trips: 2 x 3 with alpha, and without it (alpha comes back 255).
  const std::vector<ULONG> aul = {0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10, 0x11121314, 0x15161718};
  const std::vector<UBYTE> aub32 = TgaWrite(aul, 2, 3, TRUE);
  ASSERT_EQ(aub32.size(), 18u + 24u);
  EXPECT_EQ(aub32[17], 8);
  EXPECT_EQ(aub32[18], 0x14);  // the bottom row is stored first
  EXPECT_EQ(TgaRead(aub32).tr_aul, aul);
  const STgaRead tr = TgaRead(TgaWrite(aul, 2, 3, FALSE));
  for (size_t i = 0; i < aul.size(); i++) EXPECT_EQ(tr.tr_aul[i], aul[i] | 0xFF000000UL) << i;
  // Sizes a header cannot hold fail before anything is written.
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  texSaveTGA(ec, strm, aul.data(), 0, 2, FALSE);
  EXPECT_TRUE(ec.HasException());
  EXPECT_EQ(strm.GetSize(), 0);
}

}  // namespace
