// The low-level program dialect: other texts pass unchanged, 1.x pixel
// programs become 2.0 where the device allows, platform sections and line
// prefixes keep or drop lines, and the ARB form declares what it uses.
#include "Engine/Graphics/Shader/Programs/ProgramTranslator.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/GfxDevice.h"
#include <gtest/gtest.h>

namespace {

// Pins the pixel program version at 20 so that 1.x pixel programs are raised to 2.0 whatever the
// device offers. A test that needs an older device lowers it itself, and TearDown restores the
// value found.
class ProgramTranslator : public testing::Test {
protected:
  INDEX pt_iOldVersion = 0;
  void SetUp() override { pt_iOldVersion = gfx_iPixelProgramVersion; gfx_iPixelProgramVersion = 20; }
  void TearDown() override { gfx_iPixelProgramVersion = pt_iOldVersion; }
};

// The copy into std::string lets Google Test compare and print the result; ulMask is written by
// the translator directly.
std::string TranslateForTest(const char *strText, GfxAPI ga, ULONG &ulMask) {
  return shaTranslateGPUProgram(strText, ga, ulMask).ConstData();
}

TEST_F(ProgramTranslator, OtherTextsPassUnchangedAndShortOnesGiveNothing) {
  // The last two texts are near misses: "ps.1.1" lacks the DR in front, and "DRxs" is neither DRps
  // nor DRvs.
  const char *const astrTexts[] = {
    "float4 main(float2 uv : TEXCOORD0) : COLOR { return 1; }\n", "void main() { o_vColor = vec4(1.0); }\n",
    "ps.1.1\ntex t0\n", "DRxs.1.1\nmov r0, v0\n"};
  for (const char *strText : astrTexts) {
    for (GfxAPI ga : {GFX_API_D3D, GFX_API_OGL, GFX_API_SWR}) {
      // Starts with bits set, so that the zero expected below proves the mask is written even when
      // the text passes through untouched.
      ULONG ulMask = 0xFF;
      EXPECT_EQ(TranslateForTest(strText, ga, ulMask), strText);
      EXPECT_EQ(ulMask, 0u);
    }
  }
  // A dialect text for another target passes too.
  ULONG ulMask = 0xFF;
  EXPECT_EQ(TranslateForTest("DRps.1.1\ntex t0\n", GFX_API_NULL, ulMask), "DRps.1.1\ntex t0\n");
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(TranslateForTest("DRps.1", GFX_API_D3D, ulMask), "");
  EXPECT_EQ(TranslateForTest("", GFX_API_D3D, ulMask), "");
  // A text that is too short is logged in full after the message, as the next check shows.
  EXPECT_TRUE(ll.Has(" ! GPU program too short:\n"));
  EXPECT_TRUE(ll.Has("DRps.1\n"));
}

// Covers the step from 1.1 to 2.0, where fetches name a sampler and a target register, result
// modifiers become instructions of their own and the colour is written to oC0 explicitly.
TEST_F(ProgramTranslator, PixelProgramsOneOneBecomeTwoZero) {
  ULONG ulMask = 0;
  const std::string strOut = TranslateForTest(
    "DRps.1.1\n"
    "// the base texture\n"
    "def c0, 1.0, 0.5, 0.0, 1.0\n"
    "tex t0\n"
    "tex t2, cube\n"
    "texcoord t1\n"
    "\n"
    "mul_x2_sat r0, t0, v0\n"
    "mad r1.rgb, t2, t1, -r0\n"
    "+mov r1.a, 1-t0.a\n"
    "add_x4 r0.rgb, r0, v1\n",
    GFX_API_D3D, ulMask);
  // The fetch of tN lands in register N + 4, so t0 is read as r4 and t2 as r6, while t1 from
  // texcoord stays t1. A scale becomes a second multiply by a part of c31: x2 uses b (2.0), x4
  // uses g (4.0). Saturation moves to that second step: 0.7 doubled is 1.4 and is cut to 1,
  // whereas clamping before the doubling would leave 1.4. The comment, the empty line and the
  // pairing plus sign disappear.
  EXPECT_EQ(strOut,
            "ps.2.0\n"
            "def  c31,  8.0, 4.0, 2.0, 1.0 \n"
            "dcl  v0 \n"
            "def c0, 1.0, 0.5, 0.0, 1.0\n"
            "dcl_pp t0\ndcl_2d s0\n"
            "dcl_pp t2\ndcl_cube s2\n"
            "dcl_pp t1\n"
            "dcl v1\n"
            "texld r4, t0, s0\n"
            "texld r6, t2, s2\n"
            "mul r0, r4, v0\n"
            "mul_sat r0, r0, c31.b\n"
            "mad r1.rgb, r6, t1, -r0\n"
            "mov r1.a, 1-r4.a\n"
            "add r0.rgb, r0, v1\n"
            "mul r0.rgb, r0, c31.g\n"
            "mov  oC0, r0 \n");
  // One bit for each fetched texture: t0 gives 1 and t2 gives 4. The texcoord t1 fetches nothing
  // and sets no bit.
  EXPECT_EQ(ulMask, 0x5u);
}

// Two ways to stay at 1.x: the mark after the version, which is itself removed, or a device
// version below 20. The body then passes unchanged, without declarations or a closing move.
TEST_F(ProgramTranslator, AnExclamationMarkOrAnOldDeviceKeepsOneX) {
  const char *strBody = "tex t0\ntxp t3\nmov r0, t0\n";
  ULONG ulMask = 0;
  EXPECT_EQ(TranslateForTest((std::string("DRps.1.3!\n") + strBody).c_str(), GFX_API_D3D, ulMask),
            std::string("ps.1.3\n") + strBody);
  EXPECT_EQ(ulMask, 0x1u);
  gfx_iPixelProgramVersion = 14;
  EXPECT_EQ(TranslateForTest((std::string("DRps.1.1\n") + strBody).c_str(), GFX_API_D3D, ulMask),
            std::string("ps.1.1\n") + strBody);
  // txp is no "tex": only t0 counts before 2.0.
  EXPECT_EQ(ulMask, 0x1u);
}

// One text is translated for both targets. Lines marked D3D and PP1 reach only Direct3D, OGL and
// PP2 only the ARB form, XB+ lines neither. XB- lines are kept for Direct3D, and the NKD block is
// kept for both.
TEST_F(ProgramTranslator, SectionsAndPrefixesChooseLinesPerTarget) {
  const char *strText =
    "DRvs.1.1\n"
    "D3D: mov oD0, v5\n"
    "OGL: mov oD1, v5\nOGL: mov oD1.rb, v6.rgb\n"
    "XB+: mov oT7, v0\n"
    "XB-: mov oT0, v7\n"
    "NKD {\n"
    "  raw line\n"
    "}\n"
    "D3D {\n"
    "  mov oT1, v8\n"
    "}\n"
    "PP1: mov oT2, v9\n"
    "PP2: mov oT3, v9\n";
  ULONG ulMask = 0;
  EXPECT_EQ(TranslateForTest(strText, GFX_API_D3D, ulMask),
            "vs.1.1\nmov oD0, v5\nmov oT0, v7\nraw line\nmov oT1, v8\nmov oT2, v9\n");
  const std::string strARB = TranslateForTest(strText, GFX_API_OGL, ulMask);
  EXPECT_EQ(strARB.find("oT7"), std::string::npos);
  EXPECT_EQ(strARB.find("oT1"), std::string::npos);
  EXPECT_EQ(strARB.find("oT2"), std::string::npos);
  // Moves into the colour output swap red and blue, so a plain v5 is read as zyxw. In the next
  // line .rgb is first filled up to rgbb by repeating its last letter, and the swap then makes it
  // bgrr.
  EXPECT_NE(strARB.find("MOV oD1, v5.zyxw;\n"), std::string::npos);
  EXPECT_NE(strARB.find("MOV oD1.rb, v6.bgrr;\n"), std::string::npos);
  EXPECT_NE(strARB.find("raw line;\n"), std::string::npos);
  EXPECT_NE(strARB.find("MOV oT3, v9;\n"), std::string::npos);
}

// In 1.4 the sampler follows the target register: the fetch into r0 uses s0 although it reads t1,
// and the one into r1 uses s1. The texcrd turns into a move, and phase is dropped. A fetch through
// r2 has no coordinate to declare.
TEST_F(ProgramTranslator, OneFourFetchesDeclareTheirCoordinates) {
  ULONG ulMask = 0;
  EXPECT_EQ(TranslateForTest("DRps.1.4\ntexld r0, t1\ntexcrd r2, t3\nphase\ntexld r1, r2\nadd r0, r0, r1\n",
                             GFX_API_D3D, ulMask),
            "ps.2.0\ndef  c31,  8.0, 4.0, 2.0, 1.0 \ndcl  v0 \n"
            "dcl t1\ndcl_2d s0\ndcl t3\ndcl_2d s1\n"
            "texld r0, t1, s0\nmov r2, t3\ntexld r1, r2, s1\nadd r0, r0, r1\nmov  oC0, r0 \n");
  // The bit comes from t1, the coordinate that a texld reads. Counting the samplers s0 and s1
  // would give 0x3, and t3 is only copied, so it adds nothing.
  EXPECT_EQ(ulMask, 0x2u);
}

TEST_F(ProgramTranslator, TheARBFormDeclaresOnFirstUse) {
  ULONG ulMask = 0;
  // Declarations are collected in order of first use and placed before all instructions. A matrix
  // multiply declares each row it touches, c4 to c6 for m4x3 and c0 to c3 for m4x4, and becomes
  // one DP4 per row. The relative read c[a0.x + 10] gets an array that begins at constant 10, so
  // a0.x alone indexes it. The defined c90 holds its own values and is not read from the program
  // environment.
  EXPECT_EQ(TranslateForTest("DRvs.1.1\n# note\ndef c90, 1, 2, 3, 4\nm4x3 r0, v0, c4\nmov r0.w, c90.x\n"
                             "m4x4 oPos, r0, c0\nmov a0.x, v1.x\nmov oT0.xyz, c[a0.x + 10].xyz\n",
                             GFX_API_OGL, ulMask),
            "!!ARBvp1.0\n"
            "PARAM c90 = { 1, 2, 3, 4 };\nTEMP r0;\nATTRIB v0 = vertex.attrib[0];\n"
            "PARAM c4 = program.env[4];\nPARAM c5 = program.env[5];\nPARAM c6 = program.env[6];\n"
            "OUTPUT oPos = result.position;\n"
            "PARAM c0 = program.env[0];\nPARAM c1 = program.env[1];\nPARAM c2 = program.env[2];\n"
            "PARAM c3 = program.env[3];\n"
            "ATTRIB v1 = vertex.attrib[1];\nADDRESS a0;\n"
            "PARAM _COFS_10[] = { program.env[10..95] };\nOUTPUT oT0 = result.texcoord[0];\n"
            "DP4 r0.x, v0, c4;\nDP4 r0.y, v0, c5;\nDP4 r0.z, v0, c6;\n"
            "MOV r0.w, c90.x;\n"
            "DP4 oPos.x, r0, c0;\nDP4 oPos.y, r0, c1;\nDP4 oPos.z, r0, c2;\nDP4 oPos.w, r0, c3;\n"
            "MOV a0.x, v1.x;\n"
            "MOV oT0.xyz, _COFS_10[a0.x].xyzz;\n"
            "END\n");
  const std::string strFragment =
    TranslateForTest("DRps.1.1\ntex t0\nmul_x2 r0, t0_bx2, 1-v0\n", GFX_API_OGL, ulMask);
  // Source modifiers are worked out in helper registers first: Rb holds t0 times 2 minus 1, so
  // 0.75 becomes 0.5, and Rs holds 1 minus v0. The x2 result goes through Rx before it reaches r0.
  EXPECT_EQ(strFragment,
            "!!ARBfp1.0\nOPTION ARB_precision_hint_fastest;\nOPTION ARB_fog_linear;\nOUTPUT oC0 = result.color;\n"
            "TEMP t0;\nTEMP Rb;\nATTRIB v0 = fragment.color.primary;\nTEMP Rs;\nTEMP r0;\nTEMP Rx;\n"
            "TEX t0, fragment.texcoord[0], texture[0], 2D;\n"
            "MAD Rb, t0, {2.0, 2.0, 2.0, 2.0}, {-1.0, -1.0, -1.0, -1.0};\n"
            "MOV Rs, v0;\nADD Rs, {1.0, 1.0, 1.0, 1.0}, -Rs;\n"
            "MUL Rx, Rb, Rs;\nMUL r0, Rx, {2.0, 2.0, 2.0, 2.0};\n"
            "MOV oC0, r0;\nEND\n");
  EXPECT_EQ(ulMask, 0x1u);
}

// Feeds in register numbers and offsets far out of range, a negative register, unmatched braces,
// an unclosed section, a thousand commas and instructions without operands. What is required is
// that the call returns and the mask stays within eight bits.
TEST_F(ProgramTranslator, HostileTextsStayBounded) {
  std::string strText = "DRps.1.1\n";
  strText += "tex t99999999999999\nmov r0, c[a0.x + 99999999999]\nmul r0, t-1, t7\n}\n}\nNKD {\n,,,,,,,,\n";
  strText += std::string(1000, ',') + "\n" + "texld r9, t9\ntex\ntexcoord\n+\n";
  for (GfxAPI ga : {GFX_API_D3D, GFX_API_OGL}) {
    ULONG ulMask = 0;
    // The text returned is dropped, as no particular translation of such input is expected.
    shaTranslateGPUProgram(strText.c_str(), ga, ulMask);
    EXPECT_EQ(ulMask & ~0xFFu, 0u);
    // A bare version line.
    EXPECT_EQ(std::string(shaTranslateGPUProgram("DRps.1. \n\n", ga, ulMask)), ga == GFX_API_D3D ? "ps.1.\n" : "!!ARBfp1.0\n"
              "OPTION ARB_precision_hint_fastest;\nOPTION ARB_fog_linear;\nOUTPUT oC0 = result.color;\nEND\n");
  }
}

}  // namespace
