/*
 * Feeds short texts to the tokenizer and checks the ids, texts, values and line numbers of the
 * tokens, and the errors that are logged. Most tests use a fixture that sets up the delimiters,
 * one keyword and three operators, then pull tokens one by one, so the checks stand in the order
 * of the source text. Where errors matter, a CLogLines object is created before the first read and
 * compared afterwards. Two tests build the tokenizer themselves because they need other tables or
 * another keyword setting.
 */
#include "Engine/Base/Text/TextTokenizer.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The row of null pointers ends the table, as no count is handed to the tokenizer along with it.
// The single-line comment has no end text because it runs to the end of the line.
const STokenDelimiter _atdC[] = {
  {TDF_COMMENT | TDF_MULTILINE, "/*", "*/"},
  {TDF_COMMENT | TDF_SINGLELINE, "//", nullptr},
  {TDF_STRING, "\"", "\""},
  {0, nullptr, nullptr},
};

#define TID_KW_IF 1
#define TID_OP_PLUS 2
#define TID_OP_PLUSPLUS 3
#define TID_OP_PLUSEQ 4

// The tokenizer is given a pointer into strSource, so strSource must stay declared before tt:
// members are initialised in the order of their declaration.
struct STokenizerFixture {
  std::string strSource;
  CTextTokenizer tt;
  explicit STokenizerFixture(const std::string &str) : strSource(str), tt(strSource.c_str(), "test.mac") {
    tt.tt_atdDelimiters = _atdC;
    tt.AddKeyword(TID_KW_IF, "if");
    tt.AddOperator(TID_OP_PLUS, "+");
    tt.AddOperator(TID_OP_PLUSPLUS, "++");
    tt.AddOperator(TID_OP_PLUSEQ, "+=");
  }
  // Returns a copy of the next token, so repeated calls walk through the text. The exception
  // context is local and its content is lost to the caller; a null result becomes a default token.
  // Tests of exceptions or token addresses call NextToken themselves.
  CToken First(void) {
    CExceptionContext ec;
    CToken *ptok = tt.NextToken(ec);
    return ptok != nullptr ? *ptok : CToken();
  }
};

}  // namespace

TEST(TextTokenizer, IntegerConstantsInFourBases) {
  // "0x1Fu" is 1 * 16 + 15 = 31 and "017" is 8 + 7 = 15. "08" counts as decimal 8 in spite of its
  // leading zero, while "018" is an error in the test of lexical errors. Values above 32 bits are
  // held at 0xFFFFFFFF, without a message.
  struct { const char *str; ULONG ulValue; } aCases[] = {
    {"0x1Fu", 31}, {"017", 15}, {"0b101", 5}, {"0", 0}, {"08", 8}, {"123UL", 123},
    {"4294967295", 0xFFFFFFFFUL}, {"99999999999", 0xFFFFFFFFUL}, {"0x123456789", 0xFFFFFFFFUL},
  };
  for (const auto &c : aCases) {
    CLogLines ll(LL_ERROR);
    STokenizerFixture f(c.str);
    const CToken tok = f.First();
    EXPECT_EQ(tok.tok_iID, TID_CONST_INT) << c.str;
    EXPECT_EQ(tok.tok_ulValue, c.ulValue) << c.str;
    EXPECT_TRUE(ll.Lines().empty()) << c.str;
  }
}

TEST(TextTokenizer, FloatConstants) {
  // The comparison is exact, so the tokenizer must arrive at the same float as the compiler does
  // for the literal, even for 0.1 and 0.015.
  struct { const char *str; FLOAT f; } aCases[] = {{".5", 0.5f}, {"1e3", 1000.0f}, {"2.5f", 2.5f}, {"0.1", 0.1f}, {"1.5e-2", 0.015f}};
  for (const auto &c : aCases) {
    STokenizerFixture f(c.str);
    const CToken tok = f.First();
    EXPECT_EQ(tok.tok_iID, TID_CONST_FLOAT) << c.str;
    EXPECT_EQ(tok.tok_fValue, c.f) << c.str;
  }
}

TEST(TextTokenizer, LexicalErrorsAreReportedWithFileAndLine) {
  struct { const char *str; const char *strMessage; } aCases[] = {
    {"\n1e3.", "test.mac(2) : error : floating point exponent must be integral\n"},
    {"12ab", "test.mac(1) : error : a non-decimal digit in a decimal number.\n"},
    {"0x1g", "test.mac(1) : error : a non-hexadecimal digit in a hexadecimal number.\n"},
    {"018", "test.mac(1) : error : a non Oct digit in an Oct number.\n"},
    {"0b102", "test.mac(1) : error : a non-binary digit in a binary number.\n"},
    {"1.5x", "test.mac(1) : error : illegal character in a floating point number.\n"},
    {"\"abc", "test.mac(1) : error : EOF encountered while parsing a string constant.\n"},
    {"'a", "test.mac(1) : error : unterminated character constant.\n"},
    {"/* a\n\n", "test.mac(3) : error : EOF encountered while parsing a comment.\n"},
    {"/*\n*/ \"x\\q\"", "test.mac(2) : error : Unknown escape sequence \\q.\n"},
  };
  for (const auto &c : aCases) {
    CLogLines ll(LL_ERROR);
    STokenizerFixture f(c.str);
    CExceptionContext ec;
    // Reads on to the end because the bad token need not be the first. The loop must stop at
    // TID_END, since one more read raises an exception.
    while (CToken *ptok = f.tt.NextToken(ec)) {
      if (ptok->tok_iID == TID_END) break;
    }
    // Comparing the whole list also proves that one mistake gives a single message.
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{c.strMessage}) << c.str;
  }
}

TEST(TextTokenizer, ErrorsAreSilentWhenReportingIsOff) {
  CLogLines ll(LL_ERROR);
  STokenizerFixture f("1e3.");
  f.tt.tt_bReportErrors = FALSE;
  EXPECT_EQ(f.First().tok_iID, TID_CONST_FLOAT);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST(TextTokenizer, StringEscapes) {
  CLogLines ll(LL_ERROR);
  // The tokenizer sees a\nb\q\"\x between the quotes. An unknown escape loses its backslash and
  // keeps its letter, so \q gives q and \x gives x.
  STokenizerFixture f("\"a\\nb\\q\\\"\\x\"");
  const CToken tok = f.First();
  EXPECT_EQ(tok.tok_iID, TID_CONST_STRING);
  EXPECT_STREQ(tok.tok_strText, "a\nbq\"x");
  EXPECT_TRUE(ll.Has("test.mac(1) : error : Unknown escape sequence \\q.\n"));
}

TEST(TextTokenizer, AdjacentStringsJoinOnlyWhenAsked) {
  {
    STokenizerFixture f("\"ab\"\n  \"cd\" x");
    // Joining reaches across the line feed and the blanks, and stops at the identifier, which must
    // still come out as the next token.
    f.tt.tt_bJoinStrings = TRUE;
    EXPECT_STREQ(f.First().tok_strText, "abcd");
    EXPECT_EQ(f.First().tok_iID, TID_IDENTIFIER);
  }
  {
    STokenizerFixture f("\"ab\"\n\"cd\"");
    EXPECT_STREQ(f.First().tok_strText, "ab");
    EXPECT_STREQ(f.First().tok_strText, "cd");
  }
}

TEST(TextTokenizer, IdentifiersKeywordsAndOperators) {
  const std::string strLong(2000, 'a');
  STokenizerFixture f("if iffy ++ += + +- # " + strLong);
  CToken tok = f.First();
  EXPECT_EQ(tok.tok_iID, TID_KW_IF);
  ASSERT_NE(tok.tok_ptwWord, nullptr);
  EXPECT_STREQ(tok.tok_ptwWord->tw_strName, "if");
  tok = f.First();
  EXPECT_EQ(tok.tok_iID, TID_IDENTIFIER);
  EXPECT_STREQ(tok.tok_strText, "iffy");
  EXPECT_EQ(f.First().tok_iID, TID_OP_PLUSPLUS);
  EXPECT_EQ(f.First().tok_iID, TID_OP_PLUSEQ);
  EXPECT_EQ(f.First().tok_iID, TID_OP_PLUS);
  EXPECT_EQ(f.First().tok_iID, TID_OP_PLUS);    // the longest operator, then step back
  EXPECT_EQ(f.First().tok_iID, TID_INVALID);    // "-" is no operator here
  EXPECT_EQ(f.First().tok_iID, TID_INVALID);    // "#"
  tok = f.First();
  EXPECT_EQ(tok.tok_iID, TID_IDENTIFIER);
  // The stored text is cut at TOKEN_MAX_TEXT, but the whole identifier is consumed: the start and
  // end positions still span all 2000 characters.
  EXPECT_EQ(tok.tok_strText.Length(), TOKEN_MAX_TEXT);
  EXPECT_EQ(tok.tok_iEnd - tok.tok_iStart, 2000);
}

TEST(TextTokenizer, LineEndsAndCommentsAsTokens) {
  STokenizerFixture f("a // note\n/* x\ny */b");
  f.tt.tt_bLineEndTokens = TRUE;
  EXPECT_EQ(f.First().tok_iID, TID_IDENTIFIER);
  CToken tok = f.First();
  EXPECT_EQ(tok.tok_iID, TID_COMMENT);
  EXPECT_STREQ(tok.tok_strText, "// note");
  EXPECT_EQ(f.First().tok_iID, TID_LINE_END);
  EXPECT_EQ(f.First().tok_iID, TID_COMMENT);
  tok = f.First();
  EXPECT_EQ(tok.tok_iID, TID_IDENTIFIER);
  EXPECT_EQ(f.tt.GetLine(), 3);
}

TEST(TextTokenizer, ReadingPastTheEndLeavesAnException) {
  STokenizerFixture f("x");
  CExceptionContext ec;
  EXPECT_EQ(f.tt.NextToken(ec)->tok_iID, TID_IDENTIFIER);
  EXPECT_EQ(f.tt.NextToken(ec)->tok_iID, TID_END);
  // The end token is handed out once; the read after it returns null and fills the exception
  // context.
  EXPECT_EQ(f.tt.NextToken(ec), nullptr);
  EXPECT_STREQ(ec.GetText(), "Cannot read tokens past the end of file. File: \"test.mac\"\n");
}

TEST(TextTokenizer, PushBackListModeAndStepBack) {
  STokenizerFixture f("a\nb c");
  // In list mode earlier tokens are kept, so ptokA still holds "a" after the second read.
  f.tt.tt_bListMode = TRUE;
  CExceptionContext ec;
  CToken *ptokA = f.tt.NextToken(ec);
  CToken *ptokB = f.tt.NextToken(ec);
  EXPECT_NE(ptokA, ptokB);
  EXPECT_STREQ(ptokA->tok_strText, "a");
  f.tt.PushBack(*ptokA);
  EXPECT_STREQ(f.tt.NextToken(ec)->tok_strText, "a");
  // The three entries are a, b and the pushed back a. The line stays 2 because pushing back a
  // token does not move the cursor.
  EXPECT_EQ(f.tt.GetTokenList().Count(), 3);
  EXPECT_EQ(f.tt.GetLine(), 2);
  // Stepping back further than the text goes stops at its start, and the line number goes back
  // with the cursor.
  f.tt.StepBack(100);
  EXPECT_EQ(f.tt.GetCursor(), 0);
  EXPECT_EQ(f.tt.GetLine(), 1);
  EXPECT_TRUE(f.tt.MatchText("a\nb"));
  // The first match moved the cursor behind "b", where " c" is left. The longer " cd" must fail at
  // the terminator.
  EXPECT_FALSE(f.tt.MatchText(" cd"));
  EXPECT_EQ(f.tt.GetLine(), 2);
}

TEST(TextTokenizer, TraceNamesIds) {
  CLogLines ll;
  const STokenWord atwNames[] = {{TID_OP_PLUS, "TID_MOP_PLUS"}};
  STokenizerFixture f("+ ++ 0x10");
  // The name table knows just the plus, so "++" is traced under the name for unknown ids. The
  // integer constant is named without the table.
  f.tt.tt_bTrace = TRUE;
  f.tt.tt_atwNames = atwNames;
  f.tt.tt_ctNames = 1;
  f.First(); f.First(); f.First();
  EXPECT_TRUE(ll.Has("1: TID_MOP_PLUS\n"));
  EXPECT_TRUE(ll.Has("1: VELMORA_UNKNOWN\n"));
  EXPECT_TRUE(ll.Has("1: TID_CONST_INT(hex) 16\n"));
}

TEST(TextTokenizer, KeywordsFoldLetterCaseOnlyWhenTheTableIsNotExact) {
  for (const BOOL bExact : {TRUE, FALSE}) {
    SCOPED_TRACE(bExact);
    const std::string strSource = "IF iF if Iffy /* if */ \"if\"";
    CTextTokenizer tt(strSource.c_str(), "test.mac");
    tt.tt_atdDelimiters = _atdC;
    // Set before the keyword is added, so that the table is already in its final mode when the
    // word goes in.
    tt.tt_ktKeywords.kt_bExact = bExact;
    tt.AddKeyword(TID_KW_IF, "if");
    CExceptionContext ec;
    std::vector<INDEX> aiIDs;
    for (CToken *ptok = tt.NextToken(ec); ptok != nullptr && ptok->tok_iID != TID_END; ptok = tt.NextToken(ec)) {
      aiIDs.push_back(ptok->tok_iID);
      if (ptok->tok_iID == TID_KW_IF) EXPECT_NE(ptok->tok_ptwWord, nullptr);
    }
    // The "if" in the comment gives no token and the one in quotes is a string, so five ids are
    // expected in both modes.
    const INDEX iFolded = bExact ? TID_IDENTIFIER : TID_KW_IF;
    EXPECT_EQ(aiIDs, (std::vector<INDEX>{iFolded, iFolded, TID_KW_IF, TID_IDENTIFIER, TID_CONST_STRING}));
  }
}

TEST(TextTokenizer, OneCharacterOperatorsAndTheLongestOfSeveral) {
  // "<<" begins like "<<=", so the tokenizer has to fall back to "<" when the third character does
  // not fit. "<" is added before "<<=", which shows that length decides and not the order of
  // adding.
  const std::string strSource = "; <<= << < ;;";
  CTextTokenizer tt(strSource.c_str(), "test.mac");
  tt.AddOperator(5, ";");
  tt.AddOperator(6, "<");
  tt.AddOperator(7, "<<=");
  tt.AddOperator(8, ";");  // added again: the later id holds
  CExceptionContext ec;
  std::vector<std::pair<INDEX, std::string>> atok;
  for (CToken *ptok = tt.NextToken(ec); ptok != nullptr && ptok->tok_iID != TID_END; ptok = tt.NextToken(ec)) {
    atok.emplace_back(ptok->tok_iID, ptok->tok_strText.ConstData());
    if (ptok->tok_iID > 0) EXPECT_NE(ptok->tok_ptwWord, nullptr) << ptok->tok_strText;
  }
  // "<<" is no operator: "<" twice.
  EXPECT_EQ(atok, (std::vector<std::pair<INDEX, std::string>>{
                    {8, ";"}, {7, "<<="}, {6, "<"}, {6, "<"}, {6, "<"}, {8, ";"}, {8, ";"}}));
}
