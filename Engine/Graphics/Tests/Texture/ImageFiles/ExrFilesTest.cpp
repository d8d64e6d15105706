// OpenEXR files: header refusals, half values, channel order, the writer's
// layout, and OpenEXR's own library reading what we write.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include "Engine/Graphics/Tests/Texture/ImageFiles/PictureFileTestUtil.h"
#include <ImfArray.h>
#include <ImfRgbaFile.h>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds the bytes of an EXR file field by field.
struct SExrFileBuilder {
  // The file so far. The methods append to it in call order, so a test must call Start, the
  // attributes, End and Rows in that sequence.
  std::vector<UBYTE> efb_aub;
  // A count of 0 appends nothing, which lets Attribute write a value without bytes.
  void Bytes(const void *pv, size_t ct) { efb_aub.insert(efb_aub.end(), (const UBYTE *)pv, (const UBYTE *)pv + ct); }
  // Least significant byte first, whatever the host: 0x402 becomes 02 04 00 00.
  void Long(ULONG ul) {
    for (INDEX i = 0; i < 4; i++) efb_aub.push_back((UBYTE)(ul >> (i * 8)));
  }
  // The extra byte is the terminating zero, by which a reader finds the end of the name.
  void Name(const std::string &str) { Bytes(str.c_str(), str.size() + 1); }
  // Magic and version take 4 bytes each, which is why the version cases can overwrite bytes 4 to 7
  // of a finished file.
  void Start(ULONG ulVersion = 2) {
    Bytes("\x76\x2F\x31\x01", 4);
    Long(ulVersion);
  }
  // The size field is taken from the value, so it agrees with the bytes that follow. A test that
  // needs a size beyond the file writes the name, type and size by hand.
  void Attribute(const std::string &strName, const std::string &strType, const std::vector<UBYTE> &aubValue) {
    Name(strName);
    Name(strType);
    Long((ULONG)aubValue.size());
    Bytes(aubValue.data(), aubValue.size());
  }
  // A channel list of (name, type) entries with the given sampling.
  void Channels(const std::vector<std::pair<std::string, ULONG>> &aChannels, ULONG ulSampling = 1) {
    // The list is collected apart because its size has to be written ahead of it.
    SExrFileBuilder efbList;
    for (const auto &ch : aChannels) {
      efbList.Name(ch.first);
      efbList.Long(ch.second);
      // Four bytes of the entry that these tests leave at zero. With type and both samplings an
      // entry takes 16 bytes after its name, so "R" needs 18 in all.
      efbList.Long(0);
      efbList.Long(ulSampling);
      efbList.Long(ulSampling);
    }
    efbList.Name("");
    Attribute("channels", "chlist", efbList.efb_aub);
  }
  // Both corners belong to the picture: a window of 0, 0, 1, 0 is 2 pixels wide and 1 high.
  void Window(SLONG slMinX, SLONG slMinY, SLONG slMaxX, SLONG slMaxY) {
    SExrFileBuilder efbBox;
    for (SLONG sl : {slMinX, slMinY, slMaxX, slMaxY}) efbBox.Long((ULONG)sl);
    Attribute("dataWindow", "box2i", efbBox.efb_aub);
  }
  void Compression(UBYTE ub) { Attribute("compression", "compression", {ub}); }
  // Must come after the last attribute and before Rows, since the reader goes on looking for
  // attributes until this end mark.
  void End(void) { Name(""); }
  // The offset table (its values unread) and blocks of the given samples.
  void Rows(PIX pixHeight, const std::vector<UBYTE> &aubRowSamples) {
    // An offset has 8 bytes, hence two Longs for each row.
    for (PIX y = 0; y < pixHeight * 2; y++) Long(0);
    for (PIX y = 0; y < pixHeight; y++) {
      // A block is the row number, the byte count and the samples. Numbers start at 0 and all rows
      // get the same samples.
      Long((ULONG)y);
      Long((ULONG)aubRowSamples.size());
      Bytes(aubRowSamples.data(), aubRowSamples.size());
    }
  }
};

// Low byte first, so 0x3C00 (1.0) is stored as 00 3C.
std::vector<UBYTE> HalfSamples(const std::vector<UWORD> &auw) {
  std::vector<UBYTE> aub;
  for (UWORD uw : auw) {
    aub.push_back((UBYTE)uw);
    aub.push_back((UBYTE)(uw >> 8));
  }
  return aub;
}

// A refusal does not end the test: its message arrives in pr_strError beside the size and the
// pixels.
SPictureRead ExrRead(const std::vector<UBYTE> &aub) { return pftReadPicture(aub, texLoadEXR); }

// The bytes written so far are returned even when saving fails, so a caller that expects a refusal
// must pass pstrError to see it.
std::vector<UBYTE> ExrWrite(const void *pv, PIX pixW, PIX pixH, GfxColorFormat gcf, std::string *pstrError = nullptr) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  texSaveEXR(ec, strm, pv, pixW, pixH, gcf);
  if (pstrError != nullptr) *pstrError = ec.GetText();
  return pftStreamBytes(strm);
}

// A 2 x 1 half file with channels B, G, R around the given attributes.
std::vector<UBYTE> ExrOneRow(const std::function<void(SExrFileBuilder &)> &fnHeader) {
  SExrFileBuilder efb;
  efb.Start();
  fnHeader(efb);
  efb.End();
  // Two pixels of three channels make six halves, 12 bytes. The rows stay the same whatever the
  // header says, so a refusal comes from the header alone.
  efb.Rows(1, HalfSamples({0x3C00, 0x3C00, 0x3C00, 0x3C00, 0x3C00, 0x3C00}));
  return efb.efb_aub;
}

// Type 1 is half. The names stand in alphabetical order, as the format stores them, which puts
// blue first in every row.
const std::vector<std::pair<std::string, ULONG>> aExrBGR = {{"B", 1}, {"G", 1}, {"R", 1}};

TEST(ExrFiles, HeaderRefusals) {
  using FnHeader = std::function<void(SExrFileBuilder &)>;
  // The "owner" attribute means nothing to a picture reader and has to be skipped by its size
  // without spoiling the read.
  const FnHeader fnGood = [](SExrFileBuilder &efb) {
    efb.Channels(aExrBGR);
    efb.Compression(0);
    efb.Window(0, 0, 1, 0);
    efb.Attribute("lineOrder", "lineOrder", {0});
    efb.Attribute("owner", "string", {'m', 'e'});
  };
  // Several rows leave out the window or the channels and still expect a more specific message
  // than "EXR header is incomplete.", so such faults have to be reported while their attribute is
  // read, before the check for completeness. A window from 5 to 4 has width 0 and counts as
  // incomplete; one from 0 to 16384 is 16385 wide and is refused as too large.
  struct { FnHeader fn; const char *strError; } atc[] = {
    {fnGood, ""},
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR); efb.Compression(3); efb.Window(0, 0, 1, 0); },
     "Compressed formats are not supported."},
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR); efb.Attribute("compression", "compression", {0, 0}); },
     "Wrong size for compression type."},
    {[](SExrFileBuilder &efb) { efb.Channels({{"A", 1}, {"B", 1}, {"G", 1}, {"R", 1}, {"Z", 1}}); },
     "More than 4 channels are not supported."},
    {[](SExrFileBuilder &efb) { efb.Channels({{"B", 1}, {"G", 0}, {"R", 1}}); },
     "Only channel formats half and float are supported."},
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR, 2); }, "Channel subsampling is not supported."},
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR); efb.Compression(0); }, "EXR header is incomplete."},
    {[](SExrFileBuilder &efb) { efb.Window(0, 0, 1, 0); }, "EXR header is incomplete."},
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR); efb.Window(5, 0, 4, 0); }, "EXR header is incomplete."},
    // The sides are worked out in 64 bits: no wrap makes this small.
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR); efb.Window(-2147483647 - 1, 0, 2147483647, 0); },
     "Invalid image dimensions."},
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR); efb.Window(0, 0, 16384, 0); }, "Invalid image dimensions."},
    // More rows than the file holds: refused before the picture is made.
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR); efb.Window(0, 0, 1, 9999); }, "The file is cut short."},
    {[](SExrFileBuilder &efb) { efb.Channels(aExrBGR); efb.Window(0, 0, 1, 0); efb.Attribute("lineOrder", "lineOrder", {1}); },
     "Flipped line ordering is not supported."},
    {[](SExrFileBuilder &efb) { efb.Attribute("channels", "text", {0}); }, "Invalid channels' list in header."},
    {[](SExrFileBuilder &efb) { efb.Attribute("dataWindow", "box2f", std::vector<UBYTE>(16)); },
     "Invalid dimensions info in header."},
    {[](SExrFileBuilder &efb) { efb.Attribute("dataWindow", "box2i", std::vector<UBYTE>(8)); },
     "Invalid size for image dimensions."},
    // A channel entry past the list's declared size.
    {[](SExrFileBuilder &efb) { efb.Attribute("channels", "chlist", {'R', 0, 1, 0, 0, 0, 0, 0}); },
     "Invalid channels' list in header."},
    {[](SExrFileBuilder &efb) { efb.Attribute("channels", "chlist", {}); }, "Invalid channels' list in header."},
    {[](SExrFileBuilder &efb) { efb.Name(std::string(300, 'n')); }, "A name in the header is too long."},
    {[](SExrFileBuilder &efb) { efb.Name("owner"); efb.Name("string"); efb.Long(100000); },
     "An attribute runs past the end of the file."},
  };
  for (size_t i = 0; i < sizeof(atc) / sizeof(atc[0]); i++) {
    // All cases share the ending of ExrOneRow; the index printed on failure tells which header it
    // was.
    const SPictureRead er = ExrRead(ExrOneRow(atc[i].fn));
    // An empty message marks the header that must be accepted.
    if (atc[i].strError[0] == 0) {
      EXPECT_EQ(er.pr_strError, "") << i;
      EXPECT_EQ(er.pr_pixW, 2);
    } else {
      EXPECT_EQ(er.pr_strError, std::string("<memory stream>: EXR error: ") + atc[i].strError) << i;
    }
  }
  // The version field: the version in the low byte, any flag refused.
  struct { ULONG ulVersion; const char *strError; } atcVersion[] = {
    {0x402, "Tiled EXR files are not supported."},
    {0x202, "Tiled EXR files are not supported."},
    {1, "Unsupported version of EXR file."},
  };
  for (const auto &tc : atcVersion) {
    std::vector<UBYTE> aub = ExrOneRow(fnGood);
    // Patches the four version bytes behind the magic of an otherwise good file. 0x402 and 0x202
    // both have version 2 in the low byte, so they are refused for the flag above it.
    for (INDEX i = 0; i < 4; i++) aub[4 + i] = (UBYTE)(tc.ulVersion >> (i * 8));
    EXPECT_EQ(ExrRead(aub).pr_strError, std::string("<memory stream>: EXR error: ") + tc.strError);
  }
  EXPECT_EQ(ExrRead({'P', '6', 0, 0, 0, 0, 0, 0}).pr_strError, "<memory stream>: EXR error: Not an EXR file.");
  // Agrees with the start of the magic but ends halfway through it; the result must be the same
  // refusal, with no read past the end.
  EXPECT_EQ(ExrRead({0x76, 0x2F}).pr_strError, "<memory stream>: EXR error: Not an EXR file.");
}

// Covers the smallest subnormal 0x0001 (2 to the power -24), a larger one, the largest finite half
// 0x7BFF and the top exponent. That exponent is treated like the others: 0x7C00 gives 65536, and
// 0x7C01 gives 65536 * (1 + 1/1024) = 65600.
TEST(ExrFiles, HalfValues) {
  struct { UWORD uw; FLOAT f; } atc[] = {
    {0x3C00, 1.0f}, {0xC000, -2.0f}, {0x0000, 0.0f}, {0x0001, 5.9604645e-8f}, {0x0200, 3.0517578e-5f},
    {0x7BFF, 65504.0f},
    // The format's infinity and NaNs read as finite values.
    {0x7C00, 65536.0f}, {0x7C01, 65600.0f},
  };
  // Exact comparison is right here, as a float can hold each of these values without rounding.
  for (const auto &tc : atc) EXPECT_EQ(texHalfToFloat(tc.uw), tc.f) << tc.uw;
  // Minus zero compares equal to zero, so its sign needs a check of its own.
  EXPECT_TRUE(std::signbit(texHalfToFloat(0x8000)));
}

TEST(ExrFiles, ChannelsAreTakenInReverseListOrder) {
  // A, B, G, R halves of two pixels: red is the last channel.
  SExrFileBuilder efb;
  efb.Start();
  efb.Channels({{"A", 1}, {"B", 1}, {"G", 1}, {"R", 1}});
  // The window does not start at the origin, yet the picture must come out as 2 x 1 pixels.
  efb.Window(10, 20, 11, 20);
  efb.End();
  // A: 1, 1; B: 0.25, 0; G: 0.5, 0; R: 2, 65504
  efb.Rows(1, HalfSamples({0x3C00, 0x3C00, 0x3400, 0x0000, 0x3800, 0x0000, 0x4000, 0x7BFF}));
  SPictureRead er = ExrRead(efb.efb_aub);
  ASSERT_EQ(er.pr_strError, "");
  // Alpha is read past and dropped, as the RGBE8 pixel has no place for it.
  EXPECT_EQ(er.pr_aul, (std::vector<ULONG>{gfxEncodeRGBE8(2.0f, 0.5f, 0.25f), gfxEncodeRGBE8(65504.0f, 0, 0)}));
  // One channel gives a red-only picture; float channels read as floats.
  SExrFileBuilder efbOne;
  efbOne.Start();
  // Type 2 is a 32-bit float.
  efbOne.Channels({{"Y", 2}});
  efbOne.Window(0, 0, 0, 1);
  efbOne.End();
  const FLOAT fValue = 3.75f;
  std::vector<UBYTE> aubFloat(4);
  memcpy(aubFloat.data(), &fValue, 4);
  // The window is 1 wide and 2 high, so the one float fills each row and the result has two equal
  // pixels.
  efbOne.Rows(2, aubFloat);
  er = ExrRead(efbOne.efb_aub);
  ASSERT_EQ(er.pr_strError, "");
  EXPECT_EQ(er.pr_aul, std::vector<ULONG>(2, gfxEncodeRGBE8(3.75f, 0, 0)));
}

TEST(ExrFiles, LargeHalfPicturesEncodeAsThePlainEncoder) {
  // Enough pixels for the reader's table of exponents; halves of every kind,
  // ties between channels among them.
  const PIX pixSide = 256;
  SExrFileBuilder efb;
  efb.Start();
  efb.Channels(aExrBGR);
  efb.Window(0, 0, pixSide - 1, pixSide - 1);
  efb.End();
  // The table is written by hand since Rows would repeat one set of samples, while here every row
  // differs.
  for (PIX y = 0; y < pixSide * 2; y++) efb.Long(0);
  std::vector<ULONG> aulExpected;
  // A fixed start value makes the same pixels in each run.
  ULONG ulNoise = 5;
  for (PIX y = 0; y < pixSide; y++) {
    std::vector<UWORD> auw(pixSide * 3);
    for (PIX x = 0; x < pixSide; x++) {
      ulNoise = ulNoise * 1664525u + 1013904223u;
      // In every fifth column green equals red, which provides the ties for the largest channel.
      const UWORD uwR = (UWORD)(ulNoise >> 16), uwG = (x % 5 == 0) ? uwR : (UWORD)ulNoise;
      // Runs from 0 to 65535 over the picture, so blue takes each possible half once, infinities
      // and NaNs included.
      const UWORD uwB = (UWORD)(y * 256 + x);
      // A row is stored channel after channel, not pixel after pixel: 256 blues, then 256 greens,
      // then 256 reds.
      auw[x] = uwB;
      auw[pixSide + x] = uwG;
      auw[2 * pixSide + x] = uwR;
      aulExpected.push_back(gfxEncodeRGBE8(texHalfToFloat(uwR), texHalfToFloat(uwG), texHalfToFloat(uwB)));
    }
    efb.Long((ULONG)y);
    // Three channels of 2 bytes for 256 pixels: 1536 bytes.
    efb.Long(pixSide * 6);
    efb.Bytes(auw.data(), auw.size() * 2);
  }
  const SPictureRead er = ExrRead(efb.efb_aub);
  ASSERT_EQ(er.pr_strError, "");
  // Compared as a whole, so a failure says that the pictures differ but not where.
  EXPECT_TRUE(er.pr_aul == aulExpected);
}

// Pixels of a float picture and the bytes of the file written from them.
struct SExrSaved {
  // Four floats for each pixel in the order R, G, B, A, unlike the file, which keeps each channel
  // of a row together.
  std::vector<FLOAT> es_af;
  std::vector<UBYTE> es_aub;
};
// The channels follow different rules so that a swap shows up: pixel 3 is 1.625, 250, 0 and 0.5.
// ExrWrite is called without an error string, so a failed save shows only in the checks of the
// bytes.
SExrSaved ExrSaveGradient(PIX pixW, PIX pixH) {
  SExrSaved es;
  for (PIX i = 0; i < pixW * pixH; i++) {
    for (FLOAT f : {i * 0.5f + 0.125f, 1000.0f / (i + 1), (FLOAT)(i % 3), 0.5f}) es.es_af.push_back(f);
  }
  es.es_aub = ExrWrite(es.es_af.data(), pixW, pixH, GFX_RGBA32F);
  return es;
}

TEST(ExrFiles, TheWriterLaysOutHeaderTableAndBlocks) {
  const PIX pixW = 3, pixH = 2;
  const SExrSaved es = ExrSaveGradient(pixW, pixH);
  const SQUAD sqLine = pixW * 4 * 4;
  // For 3 x 2 pixels a row has 48 bytes, and the file 331 + 16 + 2 * 56 = 459.
  ASSERT_EQ(es.es_aub.size(), (size_t)(TEX_EXR_SAVED_HEADER_BYTES + pixH * 8 + pixH * (8 + sqLine)));
  EXPECT_EQ(TEX_EXR_SAVED_HEADER_BYTES, 331);
  // The header ends with the empty name, the offsets point at the blocks.
  EXPECT_EQ(es.es_aub[330], 0);
  UQUAD uqOffset1 = 0;
  // Assembles the second entry of the offset table, the 8 bytes after the first entry, low byte
  // first.
  for (INDEX i = 0; i < 8; i++) uqOffset1 |= (UQUAD)es.es_aub[331 + 8 + i] << (i * 8);
  // Behind the header, the table of 16 bytes and the first block of 56: 403.
  EXPECT_EQ(uqOffset1, (UQUAD)(331 + pixH * 8 + 8 + sqLine));
  // The second row's block: y 1, the line size, the A samples first.
  const UBYTE *pubBlock = es.es_aub.data() + uqOffset1;
  EXPECT_EQ(pubBlock[0], 1);
  // Looks at the lowest byte of the size alone, which is enough while a row stays under 256 bytes.
  EXPECT_EQ(pubBlock[4], sqLine);
  FLOAT fA = 0, fR = 0;
  memcpy(&fA, pubBlock + 8, 4);
  // Channels are stored as A, B, G, R, so red begins after three runs of 12 bytes.
  memcpy(&fR, pubBlock + 8 + 3 * pixW * 4, 4);
  EXPECT_EQ(fA, 0.5f);
  // The second row begins with pixel 3, whose red is float 12 of the source.
  EXPECT_EQ(fR, es.es_af[(size_t)pixW * 4]);
  // Read back, red, green and blue hold to the RGBE8 precision.
  const SPictureRead er = ExrRead(es.es_aub);
  ASSERT_EQ(er.pr_strError, "");
  for (PIX i = 0; i < pixW * pixH; i++) {
    EXPECT_EQ(er.pr_aul[i], gfxEncodeRGBE8(es.es_af[i * 4], es.es_af[i * 4 + 1], es.es_af[i * 4 + 2])) << i;
  }
  std::string strError;
  // The format is refused before the pixels matter, so the float data can be passed as it is.
  ExrWrite(es.es_af.data(), pixW, pixH, GFX_RGBA8, &strError);
  EXPECT_EQ(strError,
            "<memory stream>: EXR error: Color formats other than RGBA 16 or 32-bit float are not supported for saving.");
}

TEST(ExrFiles, OpenEXRReadsTheFilesWeWrite) {
  CTempFolder tf;
  const PIX pixW = 5, pixH = 4;
  const SExrSaved es = ExrSaveGradient(pixW, pixH);
  // The same picture as halves.
  std::vector<UWORD> auwHalves;
  // Imf::Rgba holds halves, so the float file is converted on reading too. Rounding the source
  // with the library's own type gives one set of expected bits for both files.
  for (FLOAT f : es.es_af) auwHalves.push_back(Imath::half(f).bits());
  const std::vector<UBYTE> aubHalf = ExrWrite(auwHalves.data(), pixW, pixH, GFX_RGBA16F);
  for (const auto &[strName, paub] : {std::pair{std::string("Float.exr"), &es.es_aub}, std::pair{std::string("Half.exr"), &aubHalf}}) {
    const std::string strPath = tf.tf_strPath + "/" + strName;
    // The temporary stream closes at the end of the statement, so the file is complete before
    // OpenEXR opens it.
    std::ofstream(strPath, std::ios::binary).write((const char *)paub->data(), (std::streamsize)paub->size());
    Imf::RgbaInputFile file(strPath.c_str());
    const Imath::Box2i box = file.dataWindow();
    ASSERT_EQ(box.max.x - box.min.x + 1, pixW);
    ASSERT_EQ(box.max.y - box.min.y + 1, pixH);
    Imf::Array2D<Imf::Rgba> aPixels(pixH, pixW);
    // OpenEXR addresses the buffer by window coordinates, so passing the first element fits a
    // window that starts at 0, 0. The strides count pixels: 1 to the right, pixW down.
    file.setFrameBuffer(&aPixels[0][0], 1, pixW);
    file.readPixels(box.min.y, box.max.y);
    for (PIX y = 0; y < pixH; y++) {
      for (PIX x = 0; x < pixW; x++) {
        const Imf::Rgba &rgba = aPixels[y][x];
        const UWORD *puw = &auwHalves[((size_t)y * pixW + x) * 4];
        // Compares bits, not values, so any deviation in a sample counts.
        EXPECT_EQ(rgba.r.bits(), puw[0]) << strName << " " << x << "," << y;
        EXPECT_EQ(rgba.g.bits(), puw[1]);
        EXPECT_EQ(rgba.b.bits(), puw[2]);
        EXPECT_EQ(rgba.a.bits(), puw[3]);
      }
    }
  }
}

}  // namespace
