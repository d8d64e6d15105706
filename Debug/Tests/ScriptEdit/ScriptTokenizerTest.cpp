// The least Lua tokenizer of the script editing interface: names by where
// they stand, comments, and what it must skip.

#include "Debug/ScriptEdit/ScriptSourceEditInterface.h"
#include "Debug/Fuzz/ScriptTokenizerFuzzing.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The tokens as "type:text" joined by " | ".
std::string TokenizerShow(const char *strText) {
  CStaticStackArray<SScriptToken> ast;
  scrTokenizeLua(strText, ast);
  std::string str;
  // With no tokens the loop adds nothing, so the result is the empty string that the last case of
  // the table expects.
  for (INDEX i = 0; i < ast.Count(); i++) {
    if (i > 0) str += " | ";
    str += std::to_string(ast[i].st_slType) + ":" + ast[i].st_strText.ConstData();
  }
  return str;
}

// In the expected strings 49 marks a name standing alone, 50 one after a single dot, 51 one after
// a colon and 54 a comment. The two dots of a concatenation do not count as a field access, so b
// in "a..b" stays 49. An unclosed quote ends at its line, while an unclosed block comment runs to
// the end of the text.
TEST(ScriptTokenizer, NamesCommentsAndWhatIsSkipped) {
  const struct {
    const char *strText;
    const char *strTokens;
  } acases[] = {
    {"a.b:c()", "49:a | 50:b | 51:c"},
    {"local x = y -- note y\nz", "49:x | 49:y | 54:-- note y | 49:z"},
    {"if not done then return end", "49:done"},
    {"s = 'q.w' .. \"e\\\"r\" .. t", "49:s | 49:t"},
    {"s = [[long\nname]] .. [==[x]]y]==] .. after", "49:s | 49:after"},
    {"--[[ block\nname ]] after", "54:--[[ block\nname ]] | 49:after"},
    {"--[==[ a ]] b ]==] c", "54:--[==[ a ]] b ]==] | 49:c"},
    {"n = 1.5e+10 + 0x1F + .5 + e", "49:n | 49:e"},
    {"f(...) g = a..b", "49:f | 49:g | 49:a | 49:b"},
    {"obj. field", "49:obj | 50:field"},
    {"--[[ never closed", "54:--[[ never closed"},
    {"x = 'never closed\ny", "49:x | 49:y"},
    {"End = endx or nil_", "49:End | 49:endx | 49:nil_"},
    {"", ""},
  };
  for (const auto &c : acases) EXPECT_EQ(TokenizerShow(c.strText), c.strTokens) << c.strText;
}

TEST(ScriptTokenizer, TokensKnowTheirLineAndOffset) {
  CStaticStackArray<SScriptToken> ast;
  scrTokenizeLua("--[[a\nb]]\n  name", ast);
  ASSERT_EQ(ast.Count(), 2);
  EXPECT_EQ(ast[0].st_iLine, 1);
  EXPECT_EQ(ast[1].st_iLine, 3);
  // Offsets count from 0: 9 characters of comment, with its inner line break, then one more break
  // and two spaces make 12.
  EXPECT_EQ(ast[1].st_iOffset, 12);
  // The editing interface tokenizes the same way.
  CScriptSourceEditInterface ssei;
  CStaticStackArray<SScriptToken> astInterface;
  ssei.Tokenize("--[[a\nb]]\n  name", astInterface);
  EXPECT_EQ(astInterface.Count(), 2);
}

// Letters, digits and the underscore next to a match make it part of a longer word. In "doors and
// door." the first match is rejected and the search must go on to the second. An empty word is not
// found.
TEST(ScriptTokenizer, WholeWordsOnly) {
  const struct {
    const char *strText;
    const char *strWord;
    BOOL bIgnoreCase;
    BOOL bFound;
  } acases[] = {
    {"-- uses door here", "door", FALSE, TRUE},
    {"-- uses door_2 here", "door", FALSE, FALSE},
    {"-- uses mydoor", "door", FALSE, FALSE},
    {"-- door2", "door", FALSE, FALSE},
    {"--door", "door", FALSE, TRUE},
    {"-- Door", "door", FALSE, FALSE},
    {"-- Door", "door", TRUE, TRUE},
    {"-- doors and door.", "door", FALSE, TRUE},
    {"-- x", "", FALSE, FALSE},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(scrTextHasWord(c.strText, c.strWord, c.bIgnoreCase), c.bFound) << c.strText << " / " << c.strWord;
  }
}

}  // namespace

TEST(ScriptTokenizerFuzz, TheSeedsPassTheBody) {
  // The seed with a zero byte is built with an explicit length, since the constructor from a plain
  // literal would stop at that byte.
  const std::string astrSeeds[] = {
    "",
    "local a = b.c:d() -- x\n--[==[ long\n]==] e",
    "s = 'open\n\"also open",
    "--[[ never closed",
    "[=[ x ]] ]=] y .. ... z.",
    std::string("a\0b c", 5),
    "\xFF\xFE end End 1e+ .5 0x",
  };
  for (const std::string &str : astrSeeds) {
    SCOPED_TRACE(str);
    // No tokens are compared; the seeds only have to get through the fuzzing body, odd bytes and
    // unclosed strings included.
    dbgfuzzTokenizeScript(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
}
