// The parser's token stream over a program text: kinds, comments that hold
// their line end, pushing back and reading again, look-ahead for calls,
// positions of offsets, and reading past the end.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Parser/MacroParser.h"

namespace {

class MacroTokenStreamTest : public MacroTest {
protected:
  CMacroProgram *mts_pmp = nullptr;
  std::string mts_strText;
  void Open(const char *strText) {
    mts_strText = strText;
    mts_pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
    ASSERT_TRUE(macSetCurrentProgram(mts_pmp));
    macBeginScanner(mts_strText.c_str(), (INDEX)mts_strText.size(), "test.mac");
  }
  void TearDown() override {
    macEndScanner();
    macSetCurrentProgram(nullptr);
    mttDelete(mts_pmp);
    MacroTest::TearDown();
  }
  std::vector<INDEX> Kinds(INDEX ct) {
    std::vector<INDEX> ai;
    CExceptionContext ec;
    for (INDEX i = 0; i < ct; i++) {
      CMacroToken *ptok = macNextToken(ec);
      ai.push_back(ptok != nullptr ? ptok->mtk_iKind : -99);
    }
    return ai;
  }
};

TEST_F(MacroTokenStreamTest, KindsOfTheMacroLanguage) {
  Open("FOR x <= 1.5 \"q\\\"\" // note\n'c' != and\n");
  EXPECT_EQ(Kinds(10), (std::vector<INDEX>{MKW_FOR, TID_IDENTIFIER, MOP_LE, TID_CONST_FLOAT, TID_CONST_STRING, TID_COMMENT,
                                           TID_CONST_CHAR, MOP_NE, MKW_AND, TID_LINE_END}));
  // The comment holds its line end; its text is what follows "//".
  macUnreadTokens(4);
  CExceptionContext ec;
  CMacroToken *ptok = macCurrentToken(ec);
  ASSERT_NE(ptok, nullptr);
  EXPECT_EQ(ptok->mtk_iKind, TID_COMMENT);
  EXPECT_STREQ(ptok->mtk_strText.ConstData(), " note");
  EXPECT_EQ(mts_strText[ptok->mtk_iEnd - 1], '\n');
  EXPECT_STREQ(macLastTokenText().ConstData(), "// note\n");
  EXPECT_EQ(ptok->mtk_iLine, 1);
  macUnreadTokens(1);
  EXPECT_STREQ(macCurrentToken(ec)->mtk_strText.ConstData(), "q\"");
  // Read again in order.
  EXPECT_EQ(Kinds(2), (std::vector<INDEX>{TID_COMMENT, TID_CONST_CHAR}));
  EXPECT_EQ(macCurrentLine(), 2);
  INDEX iLine = 0, iColumn = 0;
  macPositionOfOffset(macOffsetBefore(), iLine, iColumn);
  EXPECT_EQ(iLine, 1);
  EXPECT_EQ(iColumn, 0);
  // All the way back: the first token is read again.
  macUnreadTokens(-1);
  EXPECT_EQ(Kinds(1), (std::vector<INDEX>{MKW_FOR}));
}

TEST_F(MacroTokenStreamTest, LookAheadForCallsReadsNothingForGood) {
  Open("f (1) g + (2) h\n(");
  CExceptionContext ec;
  macNextToken(ec);
  EXPECT_TRUE(macLooksLikeCall());
  EXPECT_STREQ(macCurrentToken(ec)->mtk_strText.ConstData(), "f");
  Kinds(4);
  EXPECT_STREQ(macCurrentToken(ec)->mtk_strText.ConstData(), "g");
  EXPECT_FALSE(macLooksLikeCall());
  Kinds(5);
  EXPECT_STREQ(macCurrentToken(ec)->mtk_strText.ConstData(), "h");
  // A line end ends the look-ahead.
  EXPECT_FALSE(macLooksLikeCall());
  EXPECT_TRUE(macNextTokenIs(TID_LINE_END));
}

TEST_F(MacroTokenStreamTest, ReadingPastTheEndFails) {
  Open("x");
  EXPECT_EQ(Kinds(2), (std::vector<INDEX>{TID_IDENTIFIER, TID_END}));
  CExceptionContext ec;
  EXPECT_EQ(macNextToken(ec), nullptr);
  EXPECT_TRUE(ec.HasException());
  EXPECT_NE(std::string(ec.GetText()).find("Cannot read tokens past the end of file."), std::string::npos);
  EXPECT_FALSE(macNextTokenIs(TID_END));
  // The end stays current.
  CExceptionContext ecNow;
  EXPECT_EQ(macCurrentToken(ecNow)->mtk_iKind, TID_END);
}

}  // namespace
