// The completion list of the identifier at a cursor, spelling suggestions,
// command help and the character tests completion is built on.

#include "Console/Completion/CompletionCharacters.h"
#include "Console/Completion/CompletionList.h"
#include "Console/Fuzz/CompletionListFuzzing.h"
#include "Console/Tests/Completion/CompletionTestSupport.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CompletionList : public ::testing::Test {
protected:
  void SetUp(void) override { cmpt::DeclareOnce(); }
  void TearDown(void) override {
    cmpt::cmpt_strSecret = "";
    cmpt::cmpt_eLevel = cmpt::CMPTL_HIGH;
  }
  static CRConInputChoices Build(const char *strText, INDEX iCursor, std::string *pstrWord = nullptr) {
    CRConInputChoices rcic;
    CString strWord = "stale";
    BuildChoices(strText, iCursor, rcic, strWord);
    if (pstrWord != nullptr) *pstrWord = strWord.ConstData();
    return rcic;
  }
};

TEST_F(CompletionList, APrefixListsEveryVariableSortedThenSuggestionsOfLowPriority) {
  std::string strWord;
  const CRConInputChoices rcic = Build("cmpt_iAl", 8, &strWord);
  EXPECT_EQ(strWord, "cmpt_iAl");
  const std::vector<std::string> astr = cmpt::Described(rcic);
  ASSERT_GE(astr.size(), 3u);
  EXPECT_EQ(astr[0], "cmpt_iAlbum|cmpt_iAlbum|11|CvarType.Variable|1");
  EXPECT_EQ(astr[1], "cmpt_iAlpha|cmpt_iAlpha|11|CvarType.Variable|1");
  EXPECT_EQ(astr[2], "cmpt_iAlpine|cmpt_iAlpine|12|CvarType.Variable|1");
  // The rest are suggestions: at most 20, none repeating a candidate.
  EXPECT_LE(rcic.Count() - 3, 20);
  EXPECT_GT(rcic.Count(), 3);
  for (INDEX i = 3; i < rcic.Count(); i++) {
    EXPECT_FALSE(rcic[i].rcci_bHighPriority) << astr[(size_t)i];
    for (INDEX j = 0; j < i; j++) EXPECT_NE(strCompareNoCase(rcic[i].rcci_strName, rcic[j].rcci_strName), 0);
  }
  // A variable that is not for the console is never offered.
  const CRConInputChoices rcicHidden = Build("cmpt_iHid", 9);
  for (INDEX i = 0; i < rcicHidden.Count(); i++) {
    EXPECT_STRNE(rcicHidden[i].rcci_strName, "cmpt_iHidden");
    EXPECT_FALSE(rcicHidden[i].rcci_bHighPriority);
  }
}

TEST_F(CompletionList, SpellingSuggestionsNeedThreeCharactersAndStopAtTwenty) {
  // Two letters: prefix candidates only.
  const CRConInputChoices rcicShort = Build("vo", 2);
  ASSERT_GE(rcicShort.Count(), 2);
  for (INDEX i = 0; i < rcicShort.Count(); i++) {
    EXPECT_TRUE(rcicShort[i].rcci_bHighPriority);
    EXPECT_TRUE(strHasPrefixNoCase(rcicShort[i].rcci_strName, "vo")) << rcicShort[i].rcci_strName;
  }
  // A misspelt five-letter name: no candidate begins with it, its nearest
  // names lead the suggestions.
  const std::vector<std::string> astrMisspelt = cmpt::Described(Build("vortz", 5));
  ASSERT_GE(astrMisspelt.size(), 2u);
  EXPECT_EQ(astrMisspelt[0], "vortx|vortx|5|CvarType.Variable|0");
  EXPECT_EQ(astrMisspelt[1], "vortex_iDepth|vortex_iDepth|13|CvarType.Variable|0");
  // Twenty-four close names: twenty suggestions.
  const CRConInputChoices rcicMany = Build("cmptn_iValuX", 12);
  EXPECT_EQ(rcicMany.Count(), 20);
  for (INDEX i = 0; i < rcicMany.Count(); i++) EXPECT_FALSE(rcicMany[i].rcci_bHighPriority);
}

TEST_F(CompletionList, TheCandidateReplacesTheWholeIdentifierAndKeepsTheRestOfTheLine) {
  struct SCase {
    const char *strText;
    INDEX iCursor;
    const char *strWord;
    const char *strFirst;  // the first choice
  } acases[] = {
    // The cursor inside an identifier: its end goes with it.
    {"print(cmpt_iAlph) + 1", 14, "cmpt_iAl", "cmpt_iAlbum|print(cmpt_iAlbum) + 1|17|CvarType.Variable|1"},
    // A function: "()" and the cursor between the brackets.
    {"x = cmptRu; y", 10, "cmptRu", "cmptRun()|x = cmptRun(); y|12|CvarType.Function|1"},
    // Members of the variable's type, by name or alias.
    {"cmpt_bxCrate.bx_iH = 4", 18, "cmpt_bxCrate.bx_iH", "bx_iHeight|cmpt_bxCrate.bx_iHeight = 4|23|CvarType.Member|1"},
    {"cmptcrate.bx_f", 14, "cmptcrate.bx_f", "bx_fDepth|cmptcrate.bx_fDepth|19|CvarType.Member|1"},
    // A cursor past the end is taken at the end.
    {"cmpt_eLev", 99, "cmpt_eLev", "cmpt_eLevel|cmpt_eLevel|11|CvarType.Variable|1"},
  };
  for (const SCase &c : acases) {
    std::string strWord;
    const std::vector<std::string> astr = cmpt::Described(Build(c.strText, c.iCursor, &strWord));
    EXPECT_EQ(strWord, c.strWord) << c.strText;
    ASSERT_FALSE(astr.empty()) << c.strText;
    EXPECT_EQ(astr[0], c.strFirst) << c.strText;
  }
  // Every member that begins with the prefix, sorted, nothing else.
  const std::vector<std::string> astrMembers = cmpt::Described(Build("cmpt_bxCrate.bx_i", 17));
  EXPECT_EQ(astrMembers, (std::vector<std::string>{
                           "bx_iHeight|cmpt_bxCrate.bx_iHeight|23|CvarType.Member|1",
                           "bx_iWidth|cmpt_bxCrate.bx_iWidth|22|CvarType.Member|1",
                         }));
  // A path that names no console variable, or one whose type has no
  // members, gives nothing; nor do suggestions follow a path.
  for (const char *str : {"nothing.bx_i", "cmpt_iHidden.x", "cmpt_iAlpha.x", ".bx_i"}) {
    EXPECT_EQ(Build(str, (INDEX)strlen(str)).Count(), 0) << str;
  }
}

TEST_F(CompletionList, HelpOfDeclaredNamesOnly) {
  EXPECT_STREQ(CommandHelp("cmpt_nothing"), "");
  EXPECT_STREQ(CommandHelp(""), "");
  EXPECT_STREQ(CommandHelp("cmpt_iHidden"), "");  // not a console variable

  cmpt::cmpt_eLevel = cmpt::CMPTL_EXTREME;
  const std::string strEnum = CommandHelp("CMPT_ELEVEL").ConstData();
  const size_t iValues = strEnum.find("Valid values:\n");
  ASSERT_NE(iValues, std::string::npos) << strEnum;
  EXPECT_NE(strEnum.find("Valid values:\n  CMPTL_LOW = 0\n  CMPTL_HIGH = 1\n  CMPTL_EXTREME = 2\n"), std::string::npos)
    << strEnum;
  // One line per value and no more.
  size_t ctLines = 0;
  for (size_t i = strEnum.find("  CMPTL_"); i != std::string::npos; i = strEnum.find("  CMPTL_", i + 1)) ctLines++;
  EXPECT_EQ(ctLines, 3u) << strEnum;
  EXPECT_NE(strEnum.find("(none)"), std::string::npos) << strEnum;  // no description
  // A trailing "()" goes; a function has help too.
  EXPECT_EQ(std::string(CommandHelp("cmpt_eLevel()")), strEnum);
  const std::string strFunction = CommandHelp("cmptRun()").ConstData();
  EXPECT_NE(strFunction.find("cmptRun("), std::string::npos) << strFunction;
  EXPECT_NE(strFunction.find("Current value: (none)  Default value: (none)"), std::string::npos) << strFunction;
  // A variable's values.
  cmpt::cmpt_iAlpha = 42;
  EXPECT_NE(std::string(CommandHelp("cmpt_iAlpha")).find("Current value: 42  Default value: 0"), std::string::npos);
  cmpt::cmpt_iAlpha = 0;
}

TEST_F(CompletionList, ASecretsHelpNeverHoldsItsValue) {
  cmpt::cmpt_strSecret = "swordfish";
  const std::string strHelp = CommandHelp("cmpt_strSecret").ConstData();
  EXPECT_FALSE(strHelp.empty());
  EXPECT_EQ(strHelp.find("swordfish"), std::string::npos) << strHelp;
}

TEST(CompletionCharacters, SevenBitClassesAndSetSearchesWithoutCase) {
  for (SLONG ch = 128; ch < 256; ch++) {
    EXPECT_FALSE(strIsLetter(ch)) << ch;
    EXPECT_FALSE(strIsPrintable(ch)) << ch;
    EXPECT_FALSE(conIsIdentifierChar(ch)) << ch;
    EXPECT_FALSE(conIsIdentifierChar((SLONG)(signed char)ch)) << ch;
  }
  EXPECT_TRUE(strIsLetter('q') && strIsPrintable(' ') && !strIsPrintable('\t'));
  EXPECT_TRUE(conIsIdentifierChar('.') && conIsIdentifierChar('_') && conIsIdentifierChar('7'));
  EXPECT_FALSE(conIsIdentifierChar(' ') || conIsIdentifierChar('(') || conIsIdentifierChar('-'));

  struct SCase {
    const char *strText;
    const char *strSet;
    INDEX iLastNotIn;
    INDEX iFirstIn;
  } acases[] = {
    {"say cmpt_iAl", CON_IDENTIFIER_CHARS, 3, 0},
    {"ABC", "abc", -1, 0},        // letters without case
    {"x = 1", "=", 4, 2},
    {"", "abc", -1, -1},
    {"\xC3\xA9t\xC3\xA9", CON_IDENTIFIER_CHARS, 4, 2},  // bytes above 127 are in no set of letters
    {"hello", "", 4, -1},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(conLastNotInSet(c.strText, c.strSet), c.iLastNotIn) << c.strText;
    EXPECT_EQ(conFirstInSet(c.strText, c.strSet), c.iFirstIn) << c.strText;
  }
}

}  // namespace

namespace {

TEST_F(CompletionList, TheFuzzEntryHoldsOnItsSeeds) {
  const std::vector<std::string> astrSeeds = {
    std::string(),
    std::string("\x08\x00\x00\x00" "cmpt_iAl", 12),
    std::string("\xff\xff\xff\x7f" "cmpt_bxCrate.bx_i = 1", 25),
    std::string("\xff\xff\xff\xff" "cmptRu", 10),
    std::string("\x05\x00\x00\x00" "say \xC3\xA9" "cmpt.\x01", 16),
    std::string("\x03\x00\x00\x00" "a\0b.c", 9),
    std::string("\x10\x00\x00\x00" "cmpt_shShelf.sh_bxTop.", 26),
  };
  for (const std::string &str : astrSeeds) confuzzBuildChoices(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace
