// Radiance files: the header rules, run-length and flat rows, refusals of
// damaged files before and while decoding, and the writer's rows.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include "Engine/Graphics/Tests/Texture/ImageFiles/PictureFileTestUtil.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<UBYTE> HdrBytes(const std::string &strHeader, const std::vector<UBYTE> &aubBody = {}) {
  std::vector<UBYTE> aub(strHeader.begin(), strHeader.end());
  aub.insert(aub.end(), aubBody.begin(), aubBody.end());
  return aub;
}

SPictureRead HdrRead(const std::vector<UBYTE> &aub) { return pftReadPicture(aub, texLoadHDR); }

std::vector<UBYTE> HdrWrite(const std::vector<ULONG> &aul, PIX pixW, PIX pixH) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  texSaveHDR(ec, strm, aul.data(), pixW, pixH);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  return pftStreamBytes(strm);
}

// The engine pixel of a file pixel.
ULONG HdrEnginePixel(UBYTE ubR, UBYTE ubG, UBYTE ubB, UBYTE ubE) {
  const FLOAT f = std::ldexp(1.0f, ubE - 136);
  return gfxEncodeRGBE8(ubR * f, ubG * f, ubB * f);
}

// The two pixel formats round differently (the file's exponent steps by 2,
// the engine's by 2^(32/255)), so a pixel that crosses both may move by a
// step of each, relative to its largest component.
void ExpectHdrPixelsClose(const std::vector<ULONG> &aulRead, const std::vector<ULONG> &aulWritten) {
  ASSERT_EQ(aulRead.size(), aulWritten.size());
  for (size_t i = 0; i < aulRead.size(); i++) {
    FLOAT afRead[3], afWritten[3];
    gfxDecodeRGBE8(aulRead[i], afRead[0], afRead[1], afRead[2]);
    gfxDecodeRGBE8(aulWritten[i], afWritten[0], afWritten[1], afWritten[2]);
    const FLOAT fMax = std::max({afWritten[0], afWritten[1], afWritten[2]});
    for (INDEX c = 0; c < 3; c++) EXPECT_NEAR(afRead[c], afWritten[c], fMax * 0.012f + 1e-6f) << i << " " << c;
  }
}

const char *const strHdrHead = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";

TEST(HdrFiles, HeaderRules) {
  const std::vector<UBYTE> aubPixel8 = {1, 2, 3, 130, 1, 2, 3, 130, 1, 2, 3, 130, 1, 2, 3, 130};
  struct { std::string strHeader; const char *strError; } atc[] = {
    {"#?RADIANCE\nFORMAT=32-BIT_RLE_RGBE\n\n-Y 1 +X 4\n", ""},
    {"#?radiance\nGAMMA=2.2\nEXPOSURE=1.5\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 4\n", ""},
    {"#?RADIANCE\r\nFORMAT=32-bit_rle_rgbe\r\n\r\n-Y 1 +X 4\r\n", ""},
    {"#?RADIANCE\nGAMMA=1\n\n-Y 1 +X 4\n", "RLE format not specified by the header."},
    {"P6\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 4\n", "Not a Radiance file."},
    {"", "Not a Radiance file."},
    {std::string(strHdrHead) + "+Y 1 +X 4\n", "Only -Y,+X orientation is supported!"},
    {std::string(strHdrHead) + "-Y 1 -X 4\n", "Only -Y,+X orientation is supported!"},
    {std::string(strHdrHead) + "-Y 1\n", "Only -Y,+X orientation is supported!"},
    {std::string(strHdrHead) + "Y 1 +X 4\n", "Image dimensions not specified by the header."},
    {std::string(strHdrHead) + "-Y 1 +X 16385\n", "Invalid image dimensions"},
    {std::string(strHdrHead) + "-Y 0 +X 4\n", "Invalid image dimensions"},
    {std::string(strHdrHead) + "-Y 1 +X four\n", "Invalid image dimensions"},
    // Far more pixels than the bytes left could encode: refused before any
    // picture is allocated.
    {std::string(strHdrHead) + "-Y 16384 +X 16384\n", "Invalid image dimensions"},
    {"#?RADIANCE\n" + std::string(2000, 'x') + "\n", "A header line is too long."},
  };
  for (const auto &tc : atc) {
    const SPictureRead hr = HdrRead(HdrBytes(tc.strHeader, aubPixel8));
    if (tc.strError[0] == 0) {
      EXPECT_EQ(hr.pr_strError, "") << tc.strHeader;
      EXPECT_EQ(hr.pr_pixW, 4);
      EXPECT_EQ(hr.pr_pixH, 1);
    } else {
      EXPECT_EQ(hr.pr_strError, std::string("<memory stream>: HDR loader error: ") + tc.strError) << tc.strHeader;
    }
  }
  std::string strMany = "#?RADIANCE\n";
  for (INDEX i = 0; i < 1000; i++) strMany += "COMMENT=x\n";
  EXPECT_EQ(HdrRead(HdrBytes(strMany + "\n-Y 1 +X 4\n", aubPixel8)).pr_strError,
            "<memory stream>: HDR loader error: The header has too many lines.");
}

TEST(HdrFiles, FlatPicturesAndTheFlatFallback) {
  // Narrow pictures are flat. The first red byte is a CR, which must not be
  // taken as part of the line end before it.
  std::vector<UBYTE> aubBody;
  std::vector<ULONG> aulExpected;
  for (INDEX i = 0; i < 8 * 2; i++) {
    const UBYTE aub[4] = {(UBYTE)(i == 0 ? 13 : 10 + i), (UBYTE)(200 - i), (UBYTE)(i * 3), (UBYTE)(120 + i)};
    aubBody.insert(aubBody.end(), aub, aub + 4);
    aulExpected.push_back(HdrEnginePixel(aub[0], aub[1], aub[2], aub[3]));
  }
  SPictureRead hr = HdrRead(HdrBytes(std::string(strHdrHead) + "-Y 4 +X 4\n", aubBody));
  EXPECT_EQ(hr.pr_strError, "");
  EXPECT_EQ(hr.pr_aul, aulExpected);
  // Rows of 8 without run-length headers read flat through the fallback.
  hr = HdrRead(HdrBytes(std::string(strHdrHead) + "-Y 2 +X 8\n", aubBody));
  EXPECT_EQ(hr.pr_strError, "");
  EXPECT_EQ(hr.pr_aul, aulExpected);
  // A run-length first row, then flat pixels for the rest.
  std::vector<UBYTE> aubMixed = {2, 2, 0, 8};
  for (INDEX iComponent = 0; iComponent < 4; iComponent++) {
    aubMixed.push_back(8);
    for (INDEX x = 0; x < 8; x++) aubMixed.push_back(aubBody[x * 4 + iComponent]);
  }
  aubMixed.insert(aubMixed.end(), aubBody.begin() + 32, aubBody.end());
  hr = HdrRead(HdrBytes(std::string(strHdrHead) + "-Y 2 +X 8\n", aubMixed));
  EXPECT_EQ(hr.pr_strError, "");
  EXPECT_EQ(hr.pr_aul, aulExpected);
}

TEST(HdrFiles, LargePicturesConvertEveryPixelAlike) {
  // Enough pixels for the reader's table of exponents; the first byte makes
  // the whole picture flat.
  const PIX pixSide = 256;
  std::vector<UBYTE> aubBody;
  std::vector<ULONG> aulExpected;
  ULONG ulNoise = 7;
  for (PIX i = 0; i < pixSide * pixSide; i++) {
    ulNoise = ulNoise * 1664525u + 1013904223u;
    const UBYTE aub[4] = {(UBYTE)(i == 0 ? 1 : ulNoise >> 24), (UBYTE)(ulNoise >> 16), (UBYTE)(ulNoise >> 8),
                          (UBYTE)(100 + (ulNoise >> 3) % 60)};
    aubBody.insert(aubBody.end(), aub, aub + 4);
    aulExpected.push_back(HdrEnginePixel(aub[0], aub[1], aub[2], aub[3]));
  }
  const SPictureRead hr = HdrRead(HdrBytes(std::string(strHdrHead) + "-Y 256 +X 256\n", aubBody));
  EXPECT_EQ(hr.pr_strError, "");
  EXPECT_TRUE(hr.pr_aul == aulExpected);
}

TEST(HdrFiles, RunLengthRowsAndDamagedCounts) {
  const std::string strHeader = std::string(strHdrHead) + "-Y 1 +X 10\n";
  // Red: a repeat of 6 and 4 literals; green, blue and exponent: one run each.
  const std::vector<UBYTE> aubRow = {2, 2, 0, 10, 128 + 6, 50, 4, 1, 2, 3, 4, 128 + 10, 7, 10, 0, 1, 2, 3, 4, 5, 6, 7,
                                     8, 9, 128 + 10, 140};
  SPictureRead hr = HdrRead(HdrBytes(strHeader, aubRow));
  ASSERT_EQ(hr.pr_strError, "");
  for (INDEX x = 0; x < 10; x++) {
    EXPECT_EQ(hr.pr_aul[x], HdrEnginePixel(x < 6 ? 50 : x - 5, 7, x, 140)) << x;
  }
  struct { std::vector<UBYTE> aub; const char *strError; } atc[] = {
    // A literal run longer than the rest of its component.
    {{2, 2, 0, 10, 128 + 6, 50, 5, 1, 2, 3, 4, 5, 128 + 10, 7, 128 + 10, 7, 128 + 10, 140}, "Bad RLE copy counter."},
    {{2, 2, 0, 10, 0, 50, 128 + 10, 7, 128 + 10, 7, 128 + 10, 140, 0, 0}, "Bad RLE copy counter."},
    {{2, 2, 0, 10, 128 + 11, 50, 128 + 10, 7, 128 + 10, 7, 128 + 10, 140}, "Bad RLE repeat counter."},
    {{2, 2, 0, 9, 128 + 10, 50, 128 + 10, 7, 128 + 10, 7, 128 + 10, 140}, "Bad RLE scanline width."},
    {{2, 2, 0, 10, 128 + 10, 50, 128 + 10, 7, 128 + 10, 7, 128 + 5, 140, 5, 1, 2}, "Unexpected end of file."},
  };
  for (const auto &tc : atc) {
    hr = HdrRead(HdrBytes(strHeader, tc.aub));
    EXPECT_EQ(hr.pr_strError, std::string("<memory stream>: HDR loader error: ") + tc.strError);
  }
}

TEST(HdrFiles, TheWriterWritesLiteralRunsOfAtMost127) {
  const ULONG ulPixel = gfxEncodeRGBE8(0.5f, 0.25f, 2.0f);
  const std::vector<UBYTE> aub = HdrWrite(std::vector<ULONG>(200, ulPixel), 200, 1);
  const std::string strHeader = "#?RADIANCE\nGAMMA=1\nEXPOSURE=1\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 200\n";
  ASSERT_EQ(aub.size(), strHeader.size() + 4 + 4 * (2 + 200));
  EXPECT_EQ(std::string(aub.begin(), aub.begin() + strHeader.size()), strHeader);
  const UBYTE *pub = aub.data() + strHeader.size();
  EXPECT_EQ(std::vector<UBYTE>(pub, pub + 4), (std::vector<UBYTE>{2, 2, 0, 200}));
  pub += 4;
  for (INDEX iComponent = 0; iComponent < 4; iComponent++) {
    EXPECT_EQ(pub[0], 127);
    EXPECT_EQ(pub[1 + 127], 73);
    pub += 2 + 200;
  }
  ExpectHdrPixelsClose(HdrRead(aub).pr_aul, std::vector<ULONG>(200, ulPixel));
}

TEST(HdrFiles, WrittenPicturesReadBackEqual) {
  // Narrow pictures are written flat, wider ones in runs; both read back.
  for (PIX pixW : {1, 5, 8, 300}) {
    const PIX pixH = 3;
    std::vector<ULONG> aul;
    for (PIX i = 0; i < pixW * pixH; i++) {
      aul.push_back(gfxEncodeRGBE8(i * 0.37f, (i % 7) * 3.0f + 0.001f, i == 2 ? 0.0f : 1000.0f / (i + 1)));
    }
    const std::vector<UBYTE> aub = HdrWrite(aul, pixW, pixH);
    const SPictureRead hr = HdrRead(aub);
    ASSERT_EQ(hr.pr_strError, "") << pixW;
    EXPECT_EQ(hr.pr_pixW, pixW);
    EXPECT_EQ(hr.pr_pixH, pixH);
    ExpectHdrPixelsClose(hr.pr_aul, aul);
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  texSaveHDR(ec, strm, nullptr, 0, 0);
  EXPECT_TRUE(ec.HasException());
}

}  // namespace
