// Key lists: reading them, merging the used programs into them, and
// recording per level.
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderRecording.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(PretouchList, OnlyLinesOfEightHexDigitsAreKeys) {
  struct SCase {
    const char *c_strText;
    std::vector<ULONG> c_aulKeys;
  };
  // The first line has 108 characters and is no key although trimming would leave eight digits;
  // the line after it must still be read. The string is named because its case stores just a
  // pointer into it.
  const std::string strLong = "0000000A" + std::string(100, ' ') + "\n0000000B\n";
  // CR, LF and both together end a line, and blanks around a key are ignored. "-1234567" and
  // "0x123456" are eight characters long and would pass a general number parser, so they check
  // that each character is a hex digit.
  const std::vector<SCase> acCases = {
    {"0000000A\r\n0000000B\r\n", {0xA, 0xB}},
    {"deadBEEF\n  12345678\t\n", {0xDEADBEEF, 0x12345678}},
    {"0000000A\r0000000B", {0xA, 0xB}},
    {"1234567\n123456789\n1234567G\n0x123456\n\n", {}},
    {"-1234567\n+1234567\n 1234 5678\n", {}},
    {strLong.c_str(), {0xB}},
    {"", {}},
  };
  for (const SCase &c : acCases) {
    std::vector<ULONG> aulKeys;
    shaParseKeyList(c.c_strText, strlen(c.c_strText), aulKeys);
    EXPECT_EQ(aulKeys, c.c_aulKeys) << c.c_strText;
  }
  EXPECT_EQ(std::string(shaFormatKeyList({0xA, 0xDEADBEEF}).ConstData()), "0000000A\r\nDEADBEEF\r\n");
}

class PretouchRecording : public testing::Test {
protected:
  void SetUp() override {
    std::error_code ec;
    // With an error code a missing folder raises no exception. Lists left by an earlier test would
    // otherwise be merged into the new ones or upset the checks that a file does not exist.
    std::filesystem::remove_all(Path("temp:/ShaderCache/"), ec);
    GfxTestForgetTables();
  }
  void TearDown() override {
    // A test that ended early may leave recording on. It is stopped before the tables are
    // forgotten, because stopping collects the used programs from them.
    if (shaIsRecordingShaders()) shaStopShaderRecording("");
    GfxTestForgetTables();
  }
  static std::string Path(const char *strEnginePath) { return filGetSystemPath(strEnginePath).ConstData(); }
  // Binary mode keeps the CR LF pairs the tests compare. A missing file reads as an empty string.
  static std::string ReadText(const char *strEnginePath) {
    std::ifstream is(Path(strEnginePath), std::ios::binary);
    std::stringstream ss;
    ss << is.rdbuf();
    return ss.str();
  }
  // A compiled program record with the key.
  static INDEX AddProgram(ULONG ulKey) {
    // Nothing is compiled: the state and the key are set by hand, which is enough for the lists.
    const INDEX iProgram = gfxDeclareProgram(nullptr, GFX_PIXEL_PROG, "main", nullptr);
    TGfxProgram *ppr = gfxGetProgram(iProgram);
    ppr->gp_ubState = GFXPS_OBJECT;
    ppr->gp_ulCompiler = ulKey;
    return iProgram;
  }
  static void Use(INDEX iProgram) { gfxGetProgram(iProgram)->gp_ulFlags |= GFXPF_USED; }
};

TEST_F(PretouchRecording, MergingKeepsTheListsKeysAndAddsTheUsedOnesSorted) {
  filMakeDirectoryTree("temp:/ShaderCache/");
  // The temporary stream is closed at the end of this statement, so the merge finds the complete
  // file.
  std::ofstream(Path("temp:/ShaderCache/Level.txt"), std::ios::binary) << "0000000A\r\n00000003\r\nrubbish\r\n";
  Use(AddProgram(0x5));
  Use(AddProgram(0xA));
  Use(AddProgram(0x1));
  // Never marked as used, so 00000007 must not appear in the list.
  AddProgram(0x7);
  shaMergeShaderList("temp:/ShaderCache/Level.txt");
  // A and 3 from the file join 5, A and 1 from the programs: A appears once, and the rubbish line
  // is gone.
  EXPECT_EQ(ReadText("temp:/ShaderCache/Level.txt"), "00000001\r\n00000003\r\n00000005\r\n0000000A\r\n");
}

TEST_F(PretouchRecording, StoppingUnderAnotherNameWritesUnderTheNameGiven) {
  const INDEX iUsedBefore = AddProgram(0x11);
  Use(iUsedBefore);
  const INDEX iUsed = AddProgram(0x22);
  CLogLines ll(LL_ERROR);
  shaStartShaderRecording("LevelA");
  // Starting clears the marks of programs used earlier, which keeps 00000011 out of both lists
  // below.
  EXPECT_EQ(gfxGetProgram(iUsedBefore)->gp_ulFlags & GFXPF_USED, 0u);
  // The second start is just logged; the recording goes on, as the stop below still writes its
  // key.
  shaStartShaderRecording("LevelA");
  EXPECT_TRUE(ll.Has("Shader recording started twice!\n"));
  Use(iUsed);
  shaStopShaderRecording("LevelB");
  EXPECT_TRUE(ll.Has("Inconsistent shader recording resource!\n"));
  EXPECT_FALSE(shaIsRecordingShaders());
  EXPECT_EQ(ReadText("temp:/ShaderCache/LevelB.txt"), "00000022\r\n");
  EXPECT_EQ(ReadText("temp:/ShaderCache/AllLevels.txt"), "00000022\r\n");
  EXPECT_FALSE(std::filesystem::exists(Path("temp:/ShaderCache/LevelA.txt")));
  // Not recording: a stop does nothing.
  shaStopShaderRecording("LevelC");
  EXPECT_FALSE(std::filesystem::exists(Path("temp:/ShaderCache/LevelC.txt")));
}

TEST_F(PretouchRecording, LevelNamesNameNoFileOutsideTheCacheFolder) {
  // The name is the last part of the path without its extension, so folders and ".." before it
  // have no effect.
  EXPECT_EQ(std::string(shaGetLevelListFile("Content/Levels/Forest.wld").ConstData()),
            "temp:/ShaderCache/Forest.txt");
  EXPECT_EQ(std::string(shaGetLevelListFile("../../etc/passwd.wld").ConstData()), "temp:/ShaderCache/passwd.txt");
  for (const char *strName : {"", "..", ".hidden", "a:b", "a\\b", "bad\nname", "$HOME"}) {
    EXPECT_TRUE(shaGetLevelListFile(strName).IsEmpty()) << strName;
  }
  const INDEX iProgram = AddProgram(0x33);
  CLogLines ll(LL_ERROR);
  shaStartShaderRecording("a:b");
  Use(iProgram);
  shaStopShaderRecording("a:b");
  EXPECT_TRUE(ll.HasPrefix("Cannot record shaders under the level name "));
  // An unusable level name costs the level's own list, but the keys still reach the common one.
  EXPECT_EQ(ReadText("temp:/ShaderCache/AllLevels.txt"), "00000033\r\n");
}

}  // namespace
