// Program keys and macro sets.
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"
#include "Engine/Graphics/GfxDevice.h"
#include <gtest/gtest.h>
#include <cstring>
#include <zlib.h>

// Carries more than on and off: the tests set it to 1 and to 2 and expect different macro lines,
// so it must not be reduced to a plain true or false.
extern BOOL gfx_bHDRRendering;

namespace {

// The settings that enter keys and macros, put back after each test.
class ProgramKey : public testing::Test {
protected:
  // These initializers read the settings while the fixture is built, before a test body can change
  // them.
  BOOL pk_bOptimize = d3d_bOptimizeShaders, pk_bPartial = d3d_bForcePixelProgramPartialPrecision;
  INDEX pk_iFlow = d3d_iShaderFlowControl, pk_iDebug = d3d_iDebugShaders;
  BOOL pk_bHDR = gfx_bHDRRendering;
  void TearDown() override {
    d3d_bOptimizeShaders = pk_bOptimize;
    d3d_bForcePixelProgramPartialPrecision = pk_bPartial;
    d3d_iShaderFlowControl = pk_iFlow;
    d3d_iDebugShaders = pk_iDebug;
    gfx_bHDRRendering = pk_bHDR;
  }
  // The fixed macros go in first and the string's pairs after them, an order that matters because
  // a later pair can redefine an earlier name.
  static CGPUMacroSet Macros(BOOL bVertex, const char *strEntry, const char *strMacros) {
    CGPUMacroSet ams;
    shaAddFixedMacros(ams, bVertex, strEntry);
    shaAddStringMacros(ams, strMacros);
    return ams;
  }
};

// Takes the running CRC so that calls can be chained. The closing zero is not counted, so the
// fields follow each other with nothing between them.
ULONG KeyCRC(ULONG ulCRC, const char *str) { return (ULONG)crc32(ulCRC, (const Bytef *)str, (uInt)strlen(str)); }

// Rebuilds the key with zlib and compares. The order is format version, flags, source, macro
// string, entry, profile, platform and configuration; note that the macro string comes before the
// entry, the reverse of the argument order of shaGetProgramKey. A change of order or content gives
// all programs new keys.
TEST_F(ProgramKey, IsTheZipCRCOfItsFieldsInOrder) {
  struct SCase {
    BOOL c_bOptimize, c_bPartial;
    INDEX c_iFlow, c_iDebug;
    ULONG c_ulFlags;
    const char *c_strConfig;
  };
  // The debug levels 7 and -1 lie outside the valid range on purpose; the checks at the end of the
  // loop expect them brought back into it.
  for (const SCase &c : {SCase{TRUE, FALSE, 0, 1, 0x002, "CONFIG_RELEASE"},
                         SCase{FALSE, TRUE, 1, 7, 0x426, "CONFIG_DEBUG"},
                         SCase{TRUE, FALSE, -3, -1, 0x202, "CONFIG_RELEASE"}}) {
    d3d_bOptimizeShaders = c.c_bOptimize;
    d3d_bForcePixelProgramPartialPrecision = c.c_bPartial;
    d3d_iShaderFlowControl = c.c_iFlow;
    d3d_iDebugShaders = c.c_iDebug;
    ASSERT_EQ(shaGetCompileFlags(), c.c_ulFlags);
    // The flags enter the CRC highest byte first, whatever the machine's byte order: 0x426 becomes
    // 00 00 04 26.
    const UBYTE aubFlags[4] = {(UBYTE)(c.c_ulFlags >> 24), (UBYTE)(c.c_ulFlags >> 16), (UBYTE)(c.c_ulFlags >> 8),
                               (UBYTE)c.c_ulFlags};
    ULONG ulExpected = (ULONG)crc32(0, sha_aubProgramFormatVersion, 6);
    ulExpected = (ULONG)crc32(ulExpected, aubFlags, 4);
    for (const char *str : {"void main() {}\n", "A=1;", "mainPS", "ps_glsl330", "PLATFORM_LINUX", c.c_strConfig}) {
      ulExpected = KeyCRC(ulExpected, str);
    }
    EXPECT_EQ(shaGetProgramKey(FALSE, "void main() {}\n", "mainPS", "A=1;"), ulExpected) << c.c_ulFlags;
    // The setting itself is corrected as a side effect of asking for flags and key, so 7 and -1
    // must both have become a value from 0 to 2 here.
    EXPECT_GE(d3d_iDebugShaders, 0);
    EXPECT_LE(d3d_iDebugShaders, 2);
  }
  // Vertex programs key with their own profile.
  EXPECT_NE(shaGetProgramKey(TRUE, "x", "m", ""), shaGetProgramKey(FALSE, "x", "m", ""));
}

// The key follows the arguments as given, while the macros follow their meaning. A null entry and
// an empty one share a key that differs from the key of "main", yet a null entry yields the same
// macro lines as "main".
TEST_F(ProgramKey, BlanksAndAMissingEntryChangeTheKeyButNotTheMacros) {
  EXPECT_NE(shaGetProgramKey(FALSE, "src", "main", "A=1;B=2"), shaGetProgramKey(FALSE, "src", "main", "A=1; B=2"));
  const CGPUMacroSet amsTight = Macros(FALSE, "main", "A=1;B=2");
  EXPECT_EQ(shaGetMacroLines(amsTight, 2, FALSE), shaGetMacroLines(Macros(FALSE, "main", " A = 1;\tB=2 "), 2, FALSE));
  EXPECT_NE(shaGetProgramKey(FALSE, "src", nullptr, ""), shaGetProgramKey(FALSE, "src", "main", ""));
  EXPECT_EQ(shaGetProgramKey(FALSE, "src", nullptr, ""), shaGetProgramKey(FALSE, "src", "", ""));
  EXPECT_EQ(shaGetMacroLines(Macros(FALSE, nullptr, ""), 2, FALSE),
            shaGetMacroLines(Macros(FALSE, "main", ""), 2, FALSE));
  // The HDR precision is a macro, not part of the key.
  gfx_bHDRRendering = 1;
  const ULONG ulKey = shaGetProgramKey(FALSE, "src", "main", "");
  const CString strLines = shaGetMacroLines(Macros(FALSE, "main", ""), 2, FALSE);
  gfx_bHDRRendering = 2;
  EXPECT_EQ(shaGetProgramKey(FALSE, "src", "main", ""), ulKey);
  EXPECT_NE(shaGetMacroLines(Macros(FALSE, "main", ""), 2, FALSE), strLines);
}

// The string is cut at semicolons and each piece at its first equals sign. "C=x=y" gives C the
// value "x=y", "B" gets an empty value, and the empty piece and the nameless "=5" are dropped,
// which leaves three pairs after the four fixed ones.
TEST_F(ProgramKey, MacroSetsHoldTheFixedMacrosThenTheStringsPairs) {
  d3d_iDebugShaders = 0;
  // At 1 the HDR setting adds no macro of its own, so the lists expected below can be exact.
  gfx_bHDRRendering = 1;
  const CGPUMacroSet ams = Macros(TRUE, "mainVS", "A=1;B;C=x=y;;=5;");
  std::vector<std::pair<std::string, std::string>> astrExpected = {
    {"run_mainVS", "1"}, {"CONFIG_RELEASE", "1"}, {"PLATFORM_LINUX", "1"},
    {"VS_VER", std::to_string(gfx_iVertexProgramVersion)}, {"A", "1"}, {"B", ""}, {"C", "x=y"}};
  ASSERT_EQ(ams.size(), astrExpected.size());
  for (size_t i = 0; i < ams.size(); i++) {
    EXPECT_EQ(std::string(ams[i].first), astrExpected[i].first);
    EXPECT_EQ(std::string(ams[i].second), astrExpected[i].second);
  }
  EXPECT_EQ(shaGetMacroLines(Macros(FALSE, "m", "A=1;B"), SHA_CF_SKIPVALIDATION | SHA_CF_SKIPOPTIMIZATION, TRUE),
            CString::PrintF("#define run_m 1\n#define CONFIG_RELEASE 1\n#define PLATFORM_LINUX 1\n#define PS_VER %1\n"
                            "#define A 1\n#define B\n#pragma optimize(off)\n#pragma debug(on)\n",
                            gfx_iPixelProgramVersion));
  // A pair of a name already defined redefines it.
  const std::string strRedefined = shaGetMacroLines(Macros(FALSE, "m", "PS_VER=30"), 2, FALSE).ConstData();
  // The old definition is removed first, because a preprocessor does not accept a second
  // definition with a different value.
  const std::string strTail = "#undef PS_VER\n#define PS_VER 30\n";
  // Guards the subtraction below, which would wrap around for a shorter text and make substr
  // throw.
  ASSERT_GT(strRedefined.size(), strTail.size());
  EXPECT_EQ(strRedefined.substr(strRedefined.size() - strTail.size()), strTail);
  // No more than 96 pairs, whatever the string holds.
  std::string strMany;
  for (INDEX i = 0; i < 200; i++) strMany += "M" + std::to_string(i) + "=1;";
  // The limit covers the whole set: with four fixed macros in front, only the first 92 of the 200
  // pairs find room.
  EXPECT_EQ(Macros(FALSE, "main", strMany.c_str()).size(), (size_t)SHA_MAX_MACROS);
}

}  // namespace
