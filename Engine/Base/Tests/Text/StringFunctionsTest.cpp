/*
 * Checks the free functions that read or edit C texts: character classes, case folding,
 * comparison, search, wildcards, separated lists, key and value records, hashing, similarity and
 * number grouping. Many cases sit in local tables, and a loop runs them and streams the inputs so
 * that a failure names its row. The tests share no state. Reading functions take plain pointers,
 * while strReplace, strRemoveFromList and strAppendKeyValue change a CString in place. Two rules
 * recur: case folding covers ASCII letters only, and a byte above 127 counts as a negative value.
 */
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Text/String.h"
#include <gtest/gtest.h>
#include <climits>
#include <string>

// The UTF-8 bytes of the thin space, U+2009. It has to stay a literal of its own: in one piece
// with the digits after it, "\x89" and "000" would be read as a single longer hex escape.
#define THIN "\xE2\x80\x89"

TEST(StringFunctions, ClassTableMatchesTheRanges) {
  for (INDEX ch = 0; ch < 128; ch++) {
    UBYTE ub = 0;
    // Of the codes below 32 only 0, 10 and 31 are allowed, and 127 gets no flag at all.
    if (ch == 0 || ch == 10 || ch == 31 || (ch >= 32 && ch <= 126)) ub |= CCF_ALLOWED;
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) ub |= CCF_LETTER;
    if (ch >= 'A' && ch <= 'Z') ub |= CCF_UPPER;
    if (ch >= 'a' && ch <= 'z') ub |= CCF_LOWER;
    if (ch >= '0' && ch <= '9') ub |= CCF_DIGIT;
    if (ch == 10 || ch == 32) ub |= CCF_SPACE;
    if ((ch >= 33 && ch <= 47) || (ch >= 58 && ch <= 64) || (ch >= 91 && ch <= 96) || (ch >= 123 && ch <= 126)) {
      ub |= CCF_PUNCT;
    }
    if (ch >= 32 && ch <= 126) ub |= CCF_PRINTABLE;
    EXPECT_EQ(str_aubCharClass[ch], ub) << "code " << ch;
  }
  // The loop would still pass if the flags and the table were renumbered together, so these
  // literals fix the bits themselves. Blank and '5' share 0x81, allowed plus printable, and add
  // 0x20 for space and 0x10 for digit. 'Q' adds 0x02 for letter and 0x04 for upper, 'q' adds 0x02
  // and 0x08 for lower.
  EXPECT_EQ(str_aubCharClass[' '], 0xA1);
  EXPECT_EQ(str_aubCharClass['5'], 0x91);
  EXPECT_EQ(str_aubCharClass['Q'], 0x87);
  EXPECT_EQ(str_aubCharClass['q'], 0x8B);
}

TEST(StringFunctions, ClassTestsRejectTabsAndHighBytes) {
  EXPECT_TRUE(strIsSpace(' '));
  EXPECT_TRUE(strIsSpace('\n'));
  EXPECT_FALSE(strIsSpace('\t'));
  EXPECT_FALSE(strIsSpace('\r'));
  EXPECT_TRUE(strIsDigit('7'));
  // A byte above 127 in a (signed) char belongs to no class.
  EXPECT_FALSE(strIsCharOfClass((char)0xE9, 0xFF));
  EXPECT_FALSE(strIsCharOfClass(0xE9, 0xFF));
  // Code 127 has an empty table entry, so even a mask with all bits set finds nothing.
  EXPECT_FALSE(strIsCharOfClass(127, 0xFF));
}

TEST(StringFunctions, FoldTableFoldsOnlyAsciiLetters) {
  for (INDEX i = 0; i < 256; i++) {
    // Upper and lower case lie 32 apart: 'A' is 65 and becomes 97, 'a'. Bytes from 128 up map to
    // themselves, which keeps UTF-8 sequences intact.
    const INDEX iExpected = (i >= 'A' && i <= 'Z') ? i + 32 : i;
    EXPECT_EQ(str_aubFoldCase[i], iExpected) << "byte " << i;
  }
  CString str = strToLower("AbC-\xC9z");
  EXPECT_STREQ(str, "abc-\xC9z");
}

TEST(StringFunctions, Basics) {
  EXPECT_EQ(strLength("abc"), 3);
  EXPECT_TRUE(strIsEmpty(""));
  EXPECT_FALSE(strIsEmpty("a"));
  EXPECT_STREQ(strNonNull(nullptr), "");
  const char *str = "abc";
  EXPECT_EQ(strSkipChars(str, 0), str);
  // Skipping exactly the length lands on the terminator and is still valid. One step further, or a
  // negative count, gives null, so a caller must test the result before reading from it.
  EXPECT_STREQ(strSkipChars(str, 3), "");
  EXPECT_EQ(strSkipChars(str, 4), nullptr);
  EXPECT_EQ(strSkipChars(str, -1), nullptr);
  EXPECT_EQ(strSkipChars(str, INT_MAX), nullptr);
  // The first four characters go, here "VEDO".
  EXPECT_STREQ(strSkipFileNameMarker("VEDOLevels/Demo.wld"), "Levels/Demo.wld");
  // Shorter than the marker: the empty tail, never past the terminator.
  EXPECT_STREQ(strSkipFileNameMarker("VE"), "");
  EXPECT_STREQ(strSkipFileNameMarker(""), "");
  EXPECT_STREQ(strSkipFileNameMarker(nullptr), "");
}

TEST(StringFunctions, Comparisons) {
  struct {
    const char *strA, *strB;
    // The results are exactly -1, 0 or 1, not just a sign. The two columns can disagree: '[' is 91
    // and sorts after 'A', 65, but the case-blind comparison folds 'A' to 97 and '[' then comes
    // first.
    INDEX iExact, iNoCase;
  } aCases[] = {
    {"abc", "abc", 0, 0},
    {"Abc", "aBC", -1, 0},
    {"ab", "abc", -1, -1},
    {"abc", "ab", 1, 1},
    {"", "", 0, 0},
    {"", "a", -1, -1},
    {"\xE9", "a", -1, -1},  // high bytes order before ASCII
    {"a\xE9", "aa", -1, -1},
    {"b", "A", 1, 1},
    {"[", "a", -1, -1},     // '[' sorts before 'a' but after 'A'
    {"[", "A", 1, -1},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(strCompare(c.strA, c.strB), c.iExact) << c.strA << " vs " << c.strB;
    EXPECT_EQ(strCompareCase(c.strA, c.strB), c.iExact) << c.strA << " vs " << c.strB;
    EXPECT_EQ(strCompareNoCase(c.strA, c.strB), c.iNoCase) << c.strA << " vs " << c.strB;
    EXPECT_EQ(strCompareNoCaseCore(c.strA, c.strB), c.iNoCase) << c.strA << " vs " << c.strB;
  }
}

TEST(StringFunctions, PrefixesAndSuffixes) {
  struct {
    const char *strText, *strPrefix;
    INDEX iExact, iNoCase;
  } aPrefixes[] = {
    {"abc", "ab", 0, 0},
    {"abc", "", 0, 0},
    {"", "", 0, 0},
    {"a", "ab", -1, -1},
    {"abd", "abc", 1, 1},
    {"abb", "abc", -1, -1},
    {"ABC", "ab", -1, 0},
  };
  for (const auto &c : aPrefixes) {
    // Zero means that the text begins with the prefix, whatever follows it. A text that ends
    // inside the prefix is less, so "a" against "ab" gives -1.
    EXPECT_EQ(strComparePrefix(c.strText, c.strPrefix), c.iExact) << c.strText << " / " << c.strPrefix;
    EXPECT_EQ(strComparePrefixNoCase(c.strText, c.strPrefix), c.iNoCase) << c.strText << " / " << c.strPrefix;
    EXPECT_EQ(strHasPrefix(c.strText, c.strPrefix), c.iExact == 0);
    EXPECT_EQ(strHasPrefixNoCase(c.strText, c.strPrefix), c.iNoCase == 0);
  }

  EXPECT_TRUE(strHasSuffix("Levels/Demo/Map01.WLD", ".wld"));
  EXPECT_TRUE(strHasSuffix("abc", ""));
  EXPECT_FALSE(strHasSuffix("Map01.wl", ".wld"));
  // Length decides before the characters do: "ld" is shorter than ".wld" and counts as less,
  // although 'l' sorts after '.'. A long enough text has its tail compared, so "abc" against "b"
  // compares "c" with "b" and gives 1.
  EXPECT_EQ(strCompareSuffixNoCase("ld", ".wld"), -1);
  EXPECT_EQ(strCompareSuffixNoCase("abc", "b"), 1);
  EXPECT_EQ(strCompareSuffixNoCase("abb", "c"), -1);
}

TEST(StringFunctions, Searching) {
  // strFindChar ignores case and so finds the 'l' at 2. The exact variant finds no capital 'L'.
  EXPECT_EQ(strFindChar("Hello", 'L'), 2);
  EXPECT_EQ(strFindCharExact("Hello", 'L'), -1);
  EXPECT_EQ(strFindCharExact("Hello", 'l'), 2);
  EXPECT_EQ(strFindChar("", 'a'), -1);
  EXPECT_EQ(strFindLastCharNoCase("a.b.C", 'c'), 4);
  EXPECT_EQ(strFindLastCharNoCase("a.b.C", '.'), 3);
  EXPECT_EQ(strFindLastCharNoCase("abc", 'x'), -1);

  EXPECT_EQ(strFindNoCase("Hello World", "WORLD"), 6);
  // An empty text to look for is not found, in contrast to an empty prefix or suffix, which fits
  // every text.
  EXPECT_EQ(strFindNoCase("Hello", ""), -1);
  EXPECT_EQ(strFindNoCase("Hi", "Hip"), -1);
  EXPECT_EQ(strFindNoCase("abab", "BA"), 1);
  EXPECT_EQ(strFindLastNoCase("abcABC", "bc"), 4);
  EXPECT_EQ(strFindLastNoCase("abc", ""), -1);
  EXPECT_EQ(strFindLastNoCase("abc", "abcd"), -1);
  EXPECT_EQ(strFindLastNoCase("abc", "ABC"), 0);

  // The result is the index of the first character outside the set. It is -1 when there is no such
  // character, so a text wholly inside the set and an empty text look the same to the caller.
  EXPECT_EQ(strSpanNoCase(" -+0#x", " -+0#"), 5);
  EXPECT_EQ(strSpanNoCase(" -+0#", " -+0#"), -1);
  EXPECT_EQ(strSpanNoCase("", " -+0#"), -1);
  EXPECT_EQ(strSpanNoCase("AbC1", "abc"), 3);
}

// Here the text comes first and the pattern second, the reverse of strMatchWildcardEscaped, and
// case is ignored. A backslash makes a star or question mark literal. A question mark needs a
// character, so "a*?" fails on "a". In "abcbc" against "*bc" the first "bc" leaves text over, and
// the star has to take more before the match succeeds.
TEST(StringFunctions, Wildcards) {
  struct {
    const char *strText, *strPattern;
    BOOL bMatch;
  } aCases[] = {
    {"Levels/Demo/Map_04.wld", "levels/*.WLD", TRUE},
    {"Levels/Demo/Map_04.wld", "Levels/Demo/Map_0?.wld", TRUE},
    {"Levels/Demo/Map_04.wld", "Levels/Demo/Map_1?.wld", FALSE},
    {"a*b", "a\\*b", TRUE},
    {"axb", "a\\*b", FALSE},
    {"x?y", "x\\?y", TRUE},
    {"xzy", "x\\?y", FALSE},
    {"abc", "a?c", TRUE},
    {"ac", "a?c", FALSE},
    {"abc", "*", TRUE},
    {"", "*", TRUE},
    {"", "**", TRUE},
    {"", "", TRUE},
    {"a", "", FALSE},
    {"", "a", FALSE},
    {"abcde", "a*e", TRUE},
    {"abcdf", "a*e", FALSE},
    {"abcd", "a*?", TRUE},
    {"a", "a*?", FALSE},
    {"ab", "a*?", TRUE},
    {"abcbc", "*bc", TRUE},
    {"abcbd", "*bc", FALSE},
    {"mississippi", "m*iss*ppi", TRUE},
    {"mississippi", "m*iss*ppx", FALSE},
    {"abc*", "abc\\*", TRUE},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(strMatchesWildcard(c.strText, c.strPattern), c.bMatch) << c.strText << " ~ " << c.strPattern;
  }
}

// A leading star uses up passes with the length of the text, and running out of them gives FALSE
// even where the pattern would fit. The two lengths only bracket the limit, between 150 and 300
// characters.
TEST(StringFunctions, WildcardGivesUpAfterTwoHundredPasses) {
  const std::string strShort(150, 'a');
  const std::string strLong(300, 'a');
  EXPECT_TRUE(strMatchesWildcard(strShort.c_str(), "*"));
  EXPECT_FALSE(strMatchesWildcard(strLong.c_str(), "*"));
  // A star that is not the first character takes the rest of the text at once.
  EXPECT_TRUE(strMatchesWildcard(strLong.c_str(), "a*"));
}

// An empty list matches no named text, and patterns ignore case as in strMatchesWildcard, so
// "shot*" takes "Shotgun".
TEST(StringFunctions, WildcardListMatchesAnyOfItsPatterns) {
  const struct {
    const char *strText;
    const char *strList;
    BOOL bMatch;
  } acases[] = {
    {"Shotgun", "Pistol;shot*;Rocket", TRUE},
    {"Rocket", "Pistol;shot*;Rocket", TRUE},
    {"Pistol", "Pistol", TRUE},
    {"Minigun", "Pistol;shot*;Rocket", FALSE},
    {"Armor", "", FALSE},
    {"", "a;;b", TRUE},  // an empty piece matches the empty text only
  };
  for (const auto &c : acases) {
    EXPECT_EQ(strMatchesWildcardList(c.strText, c.strList), c.bMatch) << c.strText << " ~ " << c.strList;
  }
}

// An item must fit from separator to separator, so "kicker" stays when "kick" is removed. Two
// equal items in a row check that the search does not step over the one that moves up into the
// gap. Empty items are kept.
TEST(StringFunctions, RemoveFromListDropsEveryWholeItem) {
  const struct {
    const char *strList;
    const char *strItem;
    const char *strResult;
  } acases[] = {
    {"kick;map;kick;", "KICK", "map;"},
    {"map;kick;vote;kick;", "kick", "map;vote;"},
    {"kick;map;", "kick", "map;"},
    {"kick;kick;map;", "kick", "map;"},
    {"kicker;map;", "kick", "kicker;map;"},
    {";map;", "kick", ";map;"},
    {"", "kick", ""},
  };
  for (const auto &c : acases) {
    CString str = c.strList;
    strRemoveFromList(str, c.strItem, ";");
    EXPECT_STREQ(str, c.strResult) << c.strList << " - " << c.strItem;
  }
}

TEST(StringFunctions, Hash) {
  EXPECT_EQ(strHash(""), 0u);
  EXPECT_EQ(strHash("a"), 97u);
  // For each byte the hash so far is multiplied by 65599 and the byte added: "ab" gives 97 * 65599
  // + 98 = 6363201.
  EXPECT_EQ(strHash("ab"), 97u * 65599u + 98u);
  // Bytes count as signed: 0xE9 adds -23.
  EXPECT_EQ(strHash("\xE9"), (ULONG)-23);
  // The same rule spelled out for a text long enough to overflow. Unsigned arithmetic wraps, so
  // the result stays well defined.
  ULONG ulExpected = 0;
  for (const char *pch = "Player.Health"; *pch != 0; pch++) ulExpected = ulExpected * 65599u + (ULONG)*pch;
  EXPECT_EQ(strHash("Player.Health"), ulExpected);
  // Case counts in the hash, so texts that are equal to the case-blind comparisons can still hash
  // differently.
  EXPECT_NE(strHash("Abc"), strHash("abc"));
}

TEST(StringFunctions, KeyValueRecords) {
  CString str;
  strAppendKeyValue(str, "kills", "3", ";");
  strAppendKeyValue(str, "deaths", "5", ";");
  strAppendKeyValue(str, "xkills", "9", ";");
  // A record is the key, the separator, an equals sign, the value and the separator again.
  // "kills;=3;" takes nine characters, which puts "deaths" at index 9.
  EXPECT_STREQ(str, "kills;=3;deaths;=5;xkills;=9;");

  EXPECT_EQ(strFindKeyRecord(str, "kills", ";"), 0);
  EXPECT_EQ(strFindKeyRecord(str, "deaths", ";"), 9);
  // A key must start at the beginning of the text or right after a separator, so the tail of
  // "deaths" is not a key.
  EXPECT_EQ(strFindKeyRecord(str, "aths", ";"), -1);
  EXPECT_STREQ(strGetKeyValue(str, "kills", ";"), "3");
  EXPECT_STREQ(strGetKeyValue(str, "KILLS", ";"), "3");
  EXPECT_STREQ(strGetKeyValue(str, "deaths", ";"), "5");
  EXPECT_STREQ(strGetKeyValue(str, "xkills", ";"), "9");
  EXPECT_STREQ(strGetKeyValue(str, "aths", ";"), "");
  // A missing key reads as an empty text, just like a key without a value. Where the difference
  // matters, strFindKeyRecord reports a missing key as -1.
  EXPECT_STREQ(strGetKeyValue(str, "missing", ";"), "");
  // Without a closing separator the value runs to the end.
  EXPECT_STREQ(strGetKeyValue("a;=1;b;=22", "b", ";"), "22");
  EXPECT_STREQ(strGetKeyValue("a;", "a", ";"), "");
}

// One call replaces the first occurrence only, ignoring case, and returns whether it found one. An
// empty search text finds nothing and leaves the string alone.
TEST(StringFunctions, Replace) {
  CString str("Hello World");
  EXPECT_TRUE(strReplace(str, "WORLD", "There"));
  EXPECT_STREQ(str, "Hello There");
  EXPECT_FALSE(strReplace(str, "", "x"));
  EXPECT_FALSE(strReplace(str, "absent", "x"));
  EXPECT_STREQ(str, "Hello There");
  CString strAll("abcabc");
  EXPECT_TRUE(strReplace(strAll, "abc", ""));
  EXPECT_STREQ(strAll, "abc");
  EXPECT_TRUE(strReplace(strAll, "ABC", ""));
  EXPECT_STREQ(strAll, "");
}

TEST(StringFunctions, Similarity) {
  // The score is built from windows of three characters, so a text shorter than that has none and
  // scores 0. Otherwise it is twice the number of windows of the first text found in the second,
  // divided by the windows of both: "hello" and "jello" give 2 * 2 / (3 + 3).
  EXPECT_EQ(strSimilarity("ab", "abc"), 0.0f);
  EXPECT_EQ(strSimilarity("abc", "ab"), 0.0f);
  EXPECT_EQ(strSimilarity("hello", "hello"), 1.0f);
  EXPECT_EQ(strSimilarity("HELLO", "hello"), 1.0f);
  // hel, ell, llo: two of three found in "jello".
  EXPECT_FLOAT_EQ(strSimilarity("hello", "jello"), 4.0f / 6.0f);
  // "a b" is skipped (blank in the middle after a letter); " bc" is found.
  EXPECT_FLOAT_EQ(strSimilarity("a bc", "x bc"), 2.0f / 4.0f);
  // Every window of a found in b counts, also a repeated one: "ell", "llo"
  // and "low" twice each, 12 / 15.
  EXPECT_FLOAT_EQ(strSimilarity("mellow fellow", "yellow"), 0.8f);
  // The order of the arguments matters. "yellow" has three of its four windows in the longer text,
  // which gives 2 * 3 / (4 + 11) instead of 12 / 15.
  EXPECT_FLOAT_EQ(strSimilarity("yellow", "mellow fellow"), 6.0f / 15.0f);
  // Where that would pass 1 the score is 1.
  EXPECT_EQ(strSimilarity("aaaa", "aaa"), 1.0f);
  EXPECT_FLOAT_EQ(strSimilarity("aaa", "aaaa"), 2.0f / 3.0f);
  // Repeated letters and blanks are the inputs that could push the score out of its range, so
  // every pair is tried in both orders.
  const char *const _astrTexts[] = {"aaaaaaaaaa", "aaa", "abcabcabc", "abc", "a a a a", "   ", "xyzxyz", "AaA aAa"};
  for (const char *strA : _astrTexts) {
    for (const char *strB : _astrTexts) {
      const FLOAT f = strSimilarity(strA, strB);
      EXPECT_GE(f, 0.0f) << strA << " / " << strB;
      EXPECT_LE(f, 1.0f) << strA << " / " << strB;
    }
  }
}

// Groups of three are counted from the right and the sign is not a digit, so -999 gets no
// separator. The magnitude of INT64_MIN does not fit a signed 64-bit integer, which rules out
// simply negating the number first.
TEST(StringFunctions, GroupedIntegers) {
  struct {
    SQUAD sq;
    const char *strExpected;
  } aCases[] = {
    {0, "0"},
    {999, "999"},
    {1000, "1" THIN "000"},
    {1234567, "1" THIN "234" THIN "567"},
    {-123456, "-123" THIN "456"},
    {-999, "-999"},
    {INT64_MIN, "-9" THIN "223" THIN "372" THIN "036" THIN "854" THIN "775" THIN "808"},
  };
  for (const auto &c : aCases) {
    EXPECT_STREQ(strFromIntGrouped(c.sq), c.strExpected) << c.sq;
  }
}
