// The surface map's chunk readers: what a layer takes from its chunks, how
// far each reader moves, and damaged or lying sizes.

#include "Debug/Fuzz/SurfaceChunksFuzzing.h"
#include "Engine/Base/Tests/DamagedBytes.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

void ScFill(CStream &strm, const std::string &str) {
  // The size is passed along, so zero bytes inside the string reach the stream.
  fuzzFillStream(strm, (const uint8_t *)str.data(), str.size());
}

// ulSize is written as given and never checked against strData, which lets a test build a chunk
// that lies about its size. No padding is added either; callers append it.
std::string ScChunk(const char *strID, ULONG ulSize, const std::string &strData = "") {
  std::string str;
  dbgPutChunkHeader(str, strID, ulSize);
  return str + strData;
}

// Builds 14 bytes: the 8-byte header and three 16-bit words, low byte first. 300 is 0x012C and
// becomes 2C 01; -5 is 0xFFFB and becomes FB FF.
std::string ScDifc(SWORD swRed, SWORD swGreen, SWORD swBlue) {
  std::string str = ScChunk("DIFC", 6);
  for (SWORD sw : {swRed, swGreen, swBlue}) {
    str.push_back((char)(sw & 0xFF));
    str.push_back((char)((UWORD)sw >> 8));
  }
  return str;
}

// The largest room a parent can give, so that only the stream's own end limits the reader.
constexpr ULONG _ulScAnyRoom = 0xFFFFFFFFu;

}  // namespace

TEST(SurfaceChunks, LayerChunksCountTheirBytesAndTakeTheColour) {
  struct SCase {
    const char *strName;
    std::string strFile;
    ULONG ulTaken;   // the answer
    COLOR colAfter;  // from 0x12345678
  };
  // The components clamp to a byte: 300 becomes FF, -5 becomes 00 and 128 is 80, which with full
  // alpha gives 0xFFFF0080.
  const std::string strDifc = ScDifc(300, -5, 128);
  // An unknown chunk of 8 + 5 bytes and 3 of padding, 16 in all.
  const std::string strSlop = ScChunk("SLOP", 5, "abcde") + std::string(3, '\0');
  const SCase acs[] = {
    {"empty", ScChunk("TERM", 0) + "more", 8, 0x12345678},
    {"colour", ScChunk("TERM", 16, strDifc + std::string(2, '\0')), 8 + 16, 0xFFFF0080},
    {"unknown", ScChunk("TERM", 16, strSlop), 8 + 16, 0x12345678},
    {"both", ScChunk("TERM", 32, strDifc + std::string(2, '\0') + strSlop), 8 + 32, 0xFFFF0080},
    // the last padding would pass the chunk's end: it stops there
    {"odd size", ScChunk("TERM", 14, strDifc), 8 + 14, 0xFFFF0080},
    // a longer colour chunk is taken whole
    {"long colour", ScChunk("TERM", 16, ScChunk("DIFC", 8) + strDifc.substr(8) + "zz"), 8 + 16, 0xFFFF0080},
  };
  for (const SCase &cs : acs) {
    CStream strm;
    ScFill(strm, cs.strFile);
    CExceptionContext ec;
    CTerrainLayer tl;
    tl.tl_colColor = 0x12345678;
    EXPECT_EQ(ReadTERMChunk_t(ec, strm, tl, _ulScAnyRoom), cs.ulTaken) << cs.strName << ": " << ec.GetText();
    EXPECT_FALSE(ec.HasException()) << cs.strName;
    // The position must agree with the answer, as the next chunk is read from where this one
    // stops. In the "empty" case "more" stays unread.
    EXPECT_EQ(strm.GetPos(), (SLONG)cs.ulTaken) << cs.strName;
    EXPECT_EQ(tl.tl_colColor, cs.colAfter) << cs.strName;
  }
}

TEST(SurfaceChunks, SkippingCountsTheChunkAndItsPaddingWithinItsParent) {
  CStream strm;
  ScFill(strm, ScChunk("SLOP", 5, "abcde") + std::string(3, '\0') + ScChunk("NEXT", 0));
  CExceptionContext ec;
  // Starting at 4 rather than 0 shows that the reader adds to the caller's count instead of
  // replacing it.
  ULONG ulCount = 4;
  SkipChunk_t(ec, strm, ulCount, _ulScAnyRoom);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // 13 for the chunk, 3 of padding
  EXPECT_EQ(ulCount, 4u + 16u);
  EXPECT_EQ(strm.GetPos(), 16);
  EXPECT_STREQ(strm.ReadID_t(ec), "NEXT");

  // Padding only where the count needs it, and no further than the room.
  const struct {
    // The count is padded to a multiple of four. 5 would need three bytes to reach 8, but a room
    // of 2 stops it at 7, and 6 with no room stays 6.
    ULONG ulCount, ulRoom, ulAfter;
  } acs[] = {{0, 9, 0}, {1, 9, 4}, {2, 9, 4}, {3, 9, 4}, {4, 9, 4}, {5, 2, 7}, {6, 0, 6}};
  for (const auto &cs : acs) {
    CStream strmPad;
    ScFill(strmPad, "abcdefgh");
    ULONG ulPadded = cs.ulCount;
    SkipChunkPadding_t(ec, strmPad, ulPadded, cs.ulRoom);
    EXPECT_EQ(ulPadded, cs.ulAfter) << cs.ulCount;
    // The stream moves by exactly what the count gained; otherwise the two would drift apart over
    // later chunks.
    EXPECT_EQ(strmPad.GetPos(), (SLONG)(ulPadded - cs.ulCount)) << cs.ulCount;
  }
}

TEST(SurfaceChunks, SizesPastTheirParentOrTheFileAreRefused) {
  CLogLines ll;
  // Sizes that pass the end of the stream, whatever their top bit.
  for (ULONG ulSize : {5u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    // Four data bytes follow the header, so a size of 5 is the smallest that is too large.
    for (const char *strID : {"TERM", "SLOP"}) {
      CStream strm;
      ScFill(strm, ScChunk(strID, ulSize, "abcd"));
      CExceptionContext ec;
      CTerrainLayer tl;
      ULONG ulCount = 0;
      if (strcmp(strID, "TERM") == 0) {
        EXPECT_EQ(ReadTERMChunk_t(ec, strm, tl, _ulScAnyRoom), 0u) << ulSize;
      } else {
        SkipChunk_t(ec, strm, ulCount, _ulScAnyRoom);
        EXPECT_EQ(ulCount, 0u);
      }
      EXPECT_TRUE(ec.HasException()) << strID << " " << ulSize;
      // The text is checked as well, so that a failure for some other reason does not pass.
      EXPECT_NE(std::string(ec.GetText()).find("passes the end of"), std::string::npos) << ec.GetText();
      EXPECT_LE(strm.GetPos(), strm.GetSize());
    }
  }
  // A running count that would pass 32 bits fails rather than wraps.
  {
    CStream strm;
    ScFill(strm, ScChunk("SLOP", 4, "abcd"));
    CExceptionContext ec;
    // The chunk itself is whole, 8 + 4 bytes, so only the sum can fail: 0xFFFFFFF8 + 12 would wrap
    // to 4.
    ULONG ulCount = 0xFFFFFFF8u;
    SkipChunk_t(ec, strm, ulCount, _ulScAnyRoom);
    EXPECT_TRUE(ec.HasException());
    EXPECT_EQ(ulCount, 0xFFFFFFF8u);
  }
  // Sub-chunks that claim more than the layer's chunk holds are refused,
  // the colour kept when it came first.
  const std::string astrInside[] = {
    ScDifc(1, 2, 3) + std::string(2, '\0') + ScChunk("SLOP", 0xFFFFFFF0u, "abcdefgh"),
    ScDifc(1, 2, 3) + std::string(2, '\0') + ScChunk("SLOP", 9, "abcdefgh"),
    ScDifc(1, 2, 3) + std::string(2, '\0') + "DIF",
    ScDifc(1, 2, 3) + std::string(2, '\0') + ScChunk("DIFC", 6, "\x01\x00"),
    ScDifc(1, 2, 3) + std::string(2, '\0') + ScChunk("DIFC", 2, "\x01\x00"),
  };
  for (const std::string &strInside : astrInside) {
    // The outer size is true and another chunk follows it. A SLOP of 9 bytes would find its ninth
    // in the NEXT header, so the stream's end cannot refuse it; only the layer chunk's limit can.
    const std::string strFile = ScChunk("TERM", (ULONG)strInside.size(), strInside) + ScChunk("NEXT", 0);
    CStream strm;
    ScFill(strm, strFile);
    CExceptionContext ec;
    CTerrainLayer tl;
    EXPECT_EQ(ReadTERMChunk_t(ec, strm, tl, _ulScAnyRoom), 0u);
    EXPECT_TRUE(ec.HasException());
    EXPECT_EQ(tl.tl_colColor, 0xFF010203u);
  }
  // A chunk larger than the room its parent gives is refused before it is read.
  {
    CStream strm;
    ScFill(strm, ScChunk("TERM", 16, ScDifc(1, 2, 3) + std::string(2, '\0')));
    CExceptionContext ec;
    CTerrainLayer tl;
    // The chunk needs 8 + 16 = 24 bytes and the room is 20. The colour stays that of a new layer,
    // which shows that the DIFC inside was not applied.
    EXPECT_EQ(ReadTERMChunk_t(ec, strm, tl, 20), 0u);
    EXPECT_NE(std::string(ec.GetText()).find("passes the end of its parent"), std::string::npos) << ec.GetText();
    EXPECT_EQ(tl.tl_colColor, 0xFFFFFFFFu);
  }
  // A truncated layer or a truncated header fails.
  for (const std::string &str : {ScChunk("TERM", 16, ScDifc(1, 2, 3)), std::string("TER"), std::string("TERM\x01")}) {
    // The three inputs lack, in turn, the last two bytes of the layer's data, the last letter of
    // the ID, and three of the four size bytes.
    CStream strm;
    ScFill(strm, str);
    CExceptionContext ec;
    CTerrainLayer tl;
    EXPECT_EQ(ReadTERMChunk_t(ec, strm, tl, _ulScAnyRoom), 0u);
    EXPECT_TRUE(ec.HasException());
  }
  // A reader given another chunk fails with the stream's chunk validation.
  {
    CStream strm;
    ScFill(strm, ScChunk("TERM", 0));
    CExceptionContext ec;
    CTerrainLayer tl;
    EXPECT_EQ(ReadNAMEChunk_t(ec, strm, tl, _ulScAnyRoom), 0u);
    EXPECT_NE(std::string(ec.GetText()).find("Chunk ID validation failed."), std::string::npos) << ec.GetText();
  }
}

TEST(SurfaceChunks, NamesEndAtTheirFirstZeroAndStayInsideTheirChunk) {
  const struct {
    const char *strName;
    std::string strChunk;
    const char *strLayer;  // null: refused
  } acs[] = {
    {"plain", ScChunk("NAME", 9, dbgSurfaceWord(5) + "Stone"), "Stone"},
    {"zero inside", ScChunk("NAME", 10, dbgSurfaceWord(6) + std::string("Ro\0ck!", 6)), "Ro"},
    {"empty", ScChunk("NAME", 4, dbgSurfaceWord(0)), ""},
    {"spare bytes", ScChunk("NAME", 8, dbgSurfaceWord(2) + "Icex"), "Ic"},
    {"length past the chunk", ScChunk("NAME", 9, dbgSurfaceWord(6) + "Stone") + "!!!", nullptr},
    {"huge length", ScChunk("NAME", 9, dbgSurfaceWord(0xFFFFFFFFu) + "Stone"), nullptr},
    {"no length", ScChunk("NAME", 2, "ab"), nullptr},
  };
  // A name chunk holds a 4-byte length and then the characters, so "Stone" makes 9. In "length
  // past the chunk" the length claims 6 and the file does go on with "!!!", so the chunk's end has
  // to be the limit.
  for (const auto &cs : acs) {
    CStream strm;
    ScFill(strm, cs.strChunk);
    CExceptionContext ec;
    CTerrainLayer tl;
    // A name set beforehand shows that a refused chunk leaves the layer's name alone.
    tl.tl_strName = "Before";
    const ULONG ulTaken = ReadNAMEChunk_t(ec, strm, tl, _ulScAnyRoom);
    if (cs.strLayer == nullptr) {
      EXPECT_TRUE(ec.HasException()) << cs.strName;
      EXPECT_EQ(ulTaken, 0u) << cs.strName;
      EXPECT_STREQ(tl.tl_strName.ConstData(), "Before") << cs.strName;
    } else {
      EXPECT_FALSE(ec.HasException()) << cs.strName << ": " << ec.GetText();
      // The whole chunk counts as taken even when the name ends early: "Ic" uses 6 of the 8 data
      // bytes, and the answer is still 16.
      EXPECT_EQ(ulTaken, (ULONG)cs.strChunk.size()) << cs.strName;
      EXPECT_EQ(strm.GetPos(), (SLONG)ulTaken) << cs.strName;
      EXPECT_STREQ(tl.tl_strName.ConstData(), cs.strLayer) << cs.strName;
    }
  }
}

TEST(SurfaceChunks, DamagedFilesAreReadWithinTheirBytes) {
  const std::vector<std::string> astrSeeds = dbgSurfaceChunkSeeds();
  // The undamaged seeds have fixed answers. The damaged copies below are only required to come
  // back, as their answers depend on the damage.
  EXPECT_EQ(dbgFuzzSurfaceChunks((const uint8_t *)astrSeeds[0].data(), astrSeeds[0].size()), 1);
  EXPECT_EQ(dbgFuzzSurfaceChunks((const uint8_t *)astrSeeds[1].data(), astrSeeds[1].size()), 3);
  CLogLines ll;
  CDamagedBytes db;
  for (INDEX iRound = 0; iRound < 600; iRound++) {
    // The round picks the seed in turn and is also passed to the copy, so one seed comes up with
    // many round numbers.
    const std::string str = db.Copy(astrSeeds[iRound % astrSeeds.size()], iRound);
    dbgFuzzSurfaceChunks((const uint8_t *)str.data(), str.size());
  }
  EXPECT_EQ(dbgFuzzSurfaceChunks(nullptr, 0), 1);
}

TEST(SurfaceChunks, SlopesBecomeAShareOfEightyDegrees) {
  // The ratio is the slope's angle over 80 degrees: a slope of 1 is 45 degrees and gives 0.5625,
  // and 20 degrees give 0.25. Negative slopes and NaN become 0, and anything steeper than 80
  // degrees becomes 1.
  const FLOAT fTan80 = tanf(80.0f * 3.1415927f / 180.0f);
  const struct {
    FLOAT fSlope;
    FLOAT fRatio;
  } acs[] = {
    {0.0f, 0.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 0.5625f}, {fTan80, 1.0f}, {fTan80 * 2.0f, 1.0f},
    {INFINITY, 1.0f}, {tanf(20.0f * 3.1415927f / 180.0f), 0.25f},
  };
  for (const auto &cs : acs) EXPECT_NEAR(SlopeToAngleRatio(cs.fSlope), cs.fRatio, 1e-5f) << cs.fSlope;
  // 0.5625 is 9/16 and exact in binary, so this value is compared without the loop's tolerance.
  EXPECT_EQ(SlopeToAngleRatio(1.0f), 0.5625f);
}
