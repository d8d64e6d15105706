// Include expansion: every include opened is listed and enters the CRC, the
// text keeps its lines through #line frames, and the depth and size limits
// end the text with an error line.
#include "Engine/Graphics/Shader/Programs/IncludeHandler.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Test includes live in the embedded table (program texts must be the
// program's own), registered once per process.
void RegisterIncTestFiles(void) {
  // SetUp calls this before each test, while the embedded table outlives them all; the flag turns
  // the later calls into no-ops.
  static BOOL bRegistered = FALSE;
  if (bRegistered) return;
  bRegistered = TRUE;
  filRegisterEmbeddedFile("Sources/Inc/A.hs", "float a;\n#include <Inc/C.hs>\n");
  filRegisterEmbeddedFile("Sources/Inc/C.hs", "float c;");  // the cache adds the line feed
  filRegisterEmbeddedFile("Sources/Inc/B.hs", "float b;\n");
  filRegisterEmbeddedFile("Sources/Inc/D.hs", "d\n");
  // Includes itself twice, so the depth test can tell a full stop at the limit from one that
  // merely skips the deepest include and goes on with the second line.
  filRegisterEmbeddedFile("Sources/Inc/Self.hs", "s\n#include <Inc/Self.hs>\n#include <Inc/Self.hs>\n");
  // Static, so that the text lives as long as the literals registered above. A line has 26 bytes,
  // so the loop ends after 40330 lines with 1048580 bytes, 4 more than 1 MiB.
  static std::string strBig;
  while (strBig.size() < 1024 * 1024) strBig += "float f_big_padding_line;\n";
  filRegisterEmbeddedFile("Sources/Inc/Big.hs", strBig.c_str());
}

class IncludeHandler : public testing::Test {
protected:
  CFileTestRoot ih_ftr;
  void SetUp() override {
    RegisterIncTestFiles();
    // Sources cached by an earlier test must not answer for this one; TearDown clears them again
    // for whatever runs next.
    shaClearSourceCache();
  }
  void TearDown() override { shaClearSourceCache(); }
};

// Takes the texts joined in the order they were opened. For no text at all crc32 gives 0, the
// value expected when nothing was included.
ULONG IncTestCRC(const std::string &strTexts) {
  return (ULONG)crc32(0, (const Bytef *)strTexts.data(), (uInt)strTexts.size());
}

TEST_F(IncludeHandler, ExpandsWithLineFramesListsEveryOpenAndFoldsTheTexts) {
  CIncludeHandler ih;
  const CString strOut = ih.Expand("void f();\n#include <Inc/A.hs>\n  # include \"Inc/B.hs\" // b\n"
                                   "#include <Inc/A.hs>\nvoid g();");
  EXPECT_EQ(std::string(strOut),
            "#line 1 0\n"
            "void f();\n"
            "#line 1 1\nfloat a;\n#line 1 2\nfloat c;\n#line 3 1\n#line 3 0\n"
            "#line 1 3\nfloat b;\n#line 4 0\n"
            "#line 1 4\nfloat a;\n#line 1 5\nfloat c;\n#line 3 4\n#line 5 0\n"
            "void g();\n");
  EXPECT_EQ(std::string(ih.ih_strIncludeList), "Inc/A.hs\nInc/C.hs\nInc/B.hs\nInc/A.hs\nInc/C.hs\n");
  EXPECT_EQ(ih.ih_ctOpened, 5);
  const std::string strA = "float a;\n#include <Inc/C.hs>\n", strC = "float c;\n";
  // The CRC covers the raw texts, with A.hs's own include line and without the #line frames, and a
  // file opened twice counts twice.
  EXPECT_EQ(ih.GetIncludeCRC(), IncTestCRC(strA + strC + "float b;\n" + strA + strC));
  EXPECT_FALSE(ih.ih_bFailed);
}

TEST_F(IncludeHandler, ATextWithoutIncludesHasCRCZeroAndOtherDirectivesStay) {
  CIncludeHandler ih;
  const char *strSource = "#define X 1\n#include Inc/Bare.hs\n#includes <x>\nvoid main() {}\n";
  // An include without quotes or angle brackets and a longer word such as #includes are passed
  // through as they stand.
  EXPECT_EQ(std::string(ih.Expand(strSource)), std::string("#line 1 0\n") + strSource);
  EXPECT_EQ(ih.GetIncludeCRC(), 0u);
  EXPECT_TRUE(ih.ih_strIncludeList.IsEmpty());
  // A second expansion starts afresh.
  ih.Expand("#include <Inc/D.hs>\n");
  ih.Expand("x\n");
  EXPECT_EQ(ih.GetIncludeCRC(), 0u);
  EXPECT_EQ(ih.ih_ctOpened, 0);
}

TEST_F(IncludeHandler, AnUnreadableIncludeIsLoggedListedAndEmpty) {
  // The file exists, so the empty result for the second include comes from its path leading out of
  // the sources folder.
  ih_ftr.Write("Secret.txt", "secret");
  CLogLines ll(LL_ERROR);
  CIncludeHandler ih;
  const CString strOut = ih.Expand("#include <Inc/Missing.hs>\n#include <../Secret.txt>\nx\n");
  EXPECT_EQ(std::string(strOut), "#line 1 0\n#line 1 1\n#line 2 0\n#line 1 2\n#line 3 0\nx\n");
  EXPECT_EQ(std::string(ih.ih_strIncludeList), "Inc/Missing.hs\n../Secret.txt\n");
  EXPECT_EQ(ih.GetIncludeCRC(), 0u);
  ASSERT_EQ(ll.Lines().size(), 2u);
  EXPECT_NE(ll.Lines()[0].find("Inc/Missing.hs"), std::string::npos);
  EXPECT_FALSE(ih.ih_bFailed);
}

TEST_F(IncludeHandler, NestingStopsAtSixteenWithAnErrorLine) {
  CLogLines ll(LL_ERROR);
  CIncludeHandler ih;
  const std::string strOut = ih.Expand("#include <Inc/Self.hs>\nafter\n").ConstData();
  EXPECT_TRUE(ih.ih_bFailed);
  // Exactly 16 opens: after the limit is hit, the second include line of each open level is not
  // followed.
  EXPECT_EQ(ih.ih_ctOpened, SHA_MAX_INCLUDE_DEPTH);
  const std::string strTail = "#error Includes nest deeper than 16 levels\n";
  // Guards the subtraction below, which would wrap around if the output were shorter than the
  // tail.
  ASSERT_GE(strOut.size(), strTail.size());
  EXPECT_EQ(strOut.substr(strOut.size() - strTail.size()), strTail);
  EXPECT_EQ(strOut.find("after"), std::string::npos);
  EXPECT_TRUE(ll.Has("CIncludeHandler::Expand(): Includes nest deeper than 16 levels at \"Inc/Self.hs\".\n"));
}

TEST_F(IncludeHandler, TextPastFourMiBStopsWithAnErrorLine) {
  const size_t ctBig = strlen(filFindEmbeddedFile("Sources/Inc/Big.hs"));
  CLogLines ll(LL_ERROR);
  CIncludeHandler ih;
  std::string strSource;
  // Six copies exceed 6 MiB, so the limit is met well before the source ends. Four copies come to
  // 4194320 bytes, 16 past 4 MiB even without the frames.
  for (INDEX i = 0; i < 6; i++) strSource += "#include <Inc/Big.hs>\n";
  const std::string strOut = ih.Expand(strSource.c_str()).ConstData();
  EXPECT_TRUE(ih.ih_bFailed);
  // Three copies fit whole, the fourth is cut.
  EXPECT_EQ(ih.ih_ctOpened, 4);
  // The 64 bytes leave room for the error line, which is added after the cut.
  EXPECT_LE(strOut.size(), (size_t)SHA_MAX_EXPANDED_TEXT + 64);
  // Less than one copy is lost, so the fourth was cut at a line and not dropped whole.
  EXPECT_GT(strOut.size(), (size_t)SHA_MAX_EXPANDED_TEXT - ctBig);
  // Compiled as far as it got: whole lines, then the error.
  const std::string strTail = "\n#error Program text grows past 4 MiB\n";
  EXPECT_EQ(strOut.substr(strOut.size() - strTail.size()), strTail);
  EXPECT_TRUE(ll.Has("CIncludeHandler::Expand(): Program text grows past 4 MiB.\n"));
}

}  // namespace
