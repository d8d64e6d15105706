// Lua text cut into the edit interface's tokens: the kinds the tokenizer
// gives, where each token stands, and the fuzz body on its seeds.

#include "Debug/Editor/ScriptEdit/ScriptSourceEditInterface.h"
#include "Debug/Fuzz/ScriptSourceRefreshFuzzing.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The tokens as "kind:text" joined by " | ".
std::string ScriptTokensShow(const char *strText) {
  CStaticStackArray<SScriptToken> ast;
  // The length comes from strlen, so the terminating zero is not handed to the tokenizer and a
  // text ends at its first zero byte.
  scrTokenizeLuaSource(strText, (INDEX)strlen(strText), ast);
  std::string str;
  for (INDEX i = 0; i < ast.Count(); i++) {
    if (i > 0) str += " | ";
    // Number and text go into one string, so a wrong kind, a wrong cut and a missing token all
    // fail the same comparison. "x @ y" shows as "48:x | 0:@ | 48:y".
    str += std::to_string(ast[i].st_ulKind) + ":" + ast[i].st_strText.ConstData();
  }
  return str;
}

// The first four rows walk kinds 1 to 47 in order, with the numbers written out. Inserting or
// reordering a kind therefore fails here, even if the tokenizer still cuts the text correctly.
TEST(ScriptSourceTokens, KeywordsOperatorsAndTheOtherKinds) {
  const struct {
    const char *strText;
    const char *strTokens;
  } acases[] = {
    {"and break do else elseif end false for function if in", "1:and | 2:break | 3:do | 4:else | 5:elseif | 6:end | "
                                                             "7:false | 8:for | 9:function | 10:if | 11:in"},
    {"local nil not or repeat return then true until while",
     "12:local | 13:nil | 14:not | 15:or | 16:repeat | 17:return | 18:then | 19:true | 20:until | 21:while"},
    {". , : ; ( ) { } [ ] < > =", "22:. | 23:, | 24:: | 25:; | 26:( | 27:) | 28:{ | 29:} | 30:[ | 31:] | 32:< | 33:> | 34:="},
    {"+ - * / % ^ # <= >= == ~= .. ...",
     "35:+ | 36:- | 37:* | 38:/ | 39:% | 40:^ | 41:# | 42:<= | 43:>= | 44:== | 45:~= | 46:.. | 47:..."},
    // Keywords are case sensitive: these are names.
    {"End While nil_ _x", "48:End | 48:While | 48:nil_ | 48:_x"},
    {"n = 1 + 2.5 + 0x1F + .5 + 1e3", "48:n | 34:= | 55:1 | 35:+ | 55:2.5 | 35:+ | 55:0x1F | 35:+ | 55:.5 | 35:+ | 55:1e3"},
    {"s = \"a\\\"b\" .. [[long\nstring]] .. [==[x]]y]==]",
     "48:s | 34:= | 56:\"a\\\"b\" | 46:.. | 56:[[long\nstring]] | 46:.. | 56:[==[x]]y]==]"},
    {"-- line\nx --[[ block\n ]] --[=[ a ]] ]=]", "54:-- line | 48:x | 54:--[[ block\n ]] | 54:--[=[ a ]] ]=]"},
    // Single quotes are character constants: no kind of their own.
    {"c = 'a'", "48:c | 34:= | 0:'a'"},
    {"a.b:c(...)", "48:a | 22:. | 48:b | 24:: | 48:c | 26:( | 47:... | 27:)"},
    {"x @ y", "48:x | 0:@ | 48:y"},
    {"", ""},
  };
  for (const auto &c : acases) EXPECT_EQ(ScriptTokensShow(c.strText), c.strTokens) << c.strText;
}

TEST(ScriptSourceTokens, PositionsAreLinesAndColumnsWithoutCarriageReturns) {
  const char *strText = "a = 1\r\n--[[x\r\ny]] bb\n\n  ccc";
  CStaticStackArray<SScriptToken> ast;
  scrTokenizeLuaSource(strText, (INDEX)strlen(strText), ast);
  const struct {
    const char *strText;
    INDEX iStartLine, iStartColumn, iEndLine, iEndColumn;
  } aexpected[] = {
    {"a", 0, 0, 0, 1}, {"=", 0, 2, 0, 3}, {"1", 0, 4, 0, 5}, {"--[[x\ny]]", 1, 0, 2, 3}, {"bb", 2, 4, 2, 6},
    {"ccc", 4, 2, 4, 5},
  };
  // This has to stop the test on a mismatch, because the loop below indexes aexpected by the token
  // count.
  ASSERT_EQ(ast.Count(), (INDEX)(sizeof(aexpected) / sizeof(aexpected[0])));
  for (INDEX i = 0; i < ast.Count(); i++) {
    const auto &e = aexpected[i];
    EXPECT_STREQ(ast[i].st_strText.ConstData(), e.strText);
    EXPECT_EQ(ast[i].st_iStartLine, e.iStartLine) << e.strText;
    EXPECT_EQ(ast[i].st_iStartColumn, e.iStartColumn) << e.strText;
    EXPECT_EQ(ast[i].st_iEndLine, e.iEndLine) << e.strText;
    EXPECT_EQ(ast[i].st_iEndColumn, e.iEndColumn) << e.strText;
  }
}

TEST(ScriptSourceTokens, UnfinishedTextEndsWithoutErrorsInTheLog) {
  CLogLines ll;
  // An open string stops at the line's end, so y is again a name, while an open long comment runs
  // to the end of the text.
  EXPECT_EQ(ScriptTokensShow("x = \"open\ny --[[ never closed"), "48:x | 34:= | 56:\"open | 48:y | 54:--[[ never closed");
  // An open character constant takes the quote and one character; the rest is cut as usual.
  EXPECT_EQ(ScriptTokensShow("'ab"), "0:'a | 48:b");
  EXPECT_TRUE(ll.Lines().empty());
}

}  // namespace

TEST(ScriptSourceRefreshFuzz, TheSeedsPassTheBody) {
  sltDeclareScriptLua();
  // Seeds with a zero byte give their length explicitly, since a plain literal would stop at the
  // zero: "door,lamp,x" is 11 characters and the zero makes 12.
  const std::string astrSeeds[] = {
    std::string("door,lamp,x\0", 12) + "-- door : CScriptEntity\nlocal a = door.Open + door:Close() -- x\n"
                                       "--[==[ long\n]==] lamp x 'q' #t ...",
    std::string("a,bb\0", 5) + "s = 'open\n\"also open",
    "--[[ never closed",
    std::string("\0", 1) + "[=[ x ]] ]=] y .. ... z.\r\n\r\nend End 1e+ .5 0x \xFF\xFE",
    std::string("worldInfo\0", 10) + "worldInfo.x = worldInfo",
    "",
  };
  for (const std::string &str : astrSeeds) {
    SCOPED_TRACE(str);
    // Nothing is compared here: a seed passes when the body returns without a failure.
    dbgfuzzRefreshScript(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
}
