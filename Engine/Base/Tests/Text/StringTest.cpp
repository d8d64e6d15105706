/*
 * Checks CString and its helpers: who owns a text block, cutting and joining, lists, paths, string
 * arrays, raw buffers and the keys of translatable strings. The central rule is that an empty
 * string points at the one shared text str_achEmpty, while a non-empty one owns a block of its
 * own. Many tests therefore compare the str_pchText pointers as well as the characters.
 * EXPECT_STREQ is used for contents because the == of CString ignores ASCII case and would let a
 * wrong case pass. Tables of edge cases cover counts and positions that are negative, zero or past
 * the end.
 */
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>
#include <cstring>
#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// One row for the functions that take a text and one or two numbers. The meaning of i1 and i2,
// such as position or count, depends on the function under test, and i2 is 0 where it takes a
// single number.
struct SPartCase {
  const char *strText;
  INDEX i1;
  INDEX i2;
  const char *strExpected;
};

// Every empty result must use the shared text, never a block of its own.
void ExpectSharedEmpty(const CString &str) { EXPECT_EQ(str.str_pchText, str_achEmpty); }

}  // namespace

TEST(String, EmptyStringsShareOneText) {
  CString strA, strB(""), strC(nullptr);
  ExpectSharedEmpty(strA);
  ExpectSharedEmpty(strB);
  ExpectSharedEmpty(strC);

  CString strD("abc");
  // An operation that leaves nothing behind must go back to the shared text and not keep a block
  // that holds just a terminator. The steps below reach that state by length, by cutting from
  // either end and by deleting the last character.
  strD.Assign("xyz", 0);
  ExpectSharedEmpty(strD);
  strD = "abc";
  strD.RemoveRight(3);
  ExpectSharedEmpty(strD);
  strD = "abc";
  strD.RemoveLeft(5);
  ExpectSharedEmpty(strD);
  strD = "a";
  strD.DeleteChar(0);
  ExpectSharedEmpty(strD);
  ExpectSharedEmpty(strConcat("", ""));

  EXPECT_EQ(strReallocBuffer(str_achEmpty, 0), str_achEmpty);
  // The size leaves out the terminator: 3 gives room for three characters and a zero at index 3.
  // The shared text must not be resized in place, so a new block comes back.
  char *pch = strReallocBuffer(str_achEmpty, 3);
  EXPECT_NE(pch, str_achEmpty);
  EXPECT_EQ(pch[0], 0);
  EXPECT_EQ(pch[3], 0);
  EXPECT_EQ(strReallocBuffer(pch, 0), str_achEmpty);  // the block is freed
  // A stray write into the shared text would change every empty string in the program at once.
  EXPECT_EQ(str_achEmpty[0], 0);
}

TEST(String, CopiesAndAssignmentsOwnTheirBlocks) {
  CString strA("Hello");
  CString strB(strA);
  EXPECT_NE(strA.str_pchText, strB.str_pchText);
  EXPECT_STREQ(strB, "Hello");

  // Self-assignment and the calls below read from the block they are about to replace, so the
  // source must be copied before the old block goes.
  strA = strA;
  EXPECT_STREQ(strA, "Hello");
  // Assigning and appending a part of the string itself.
  strA = strA.str_pchText + 2;
  EXPECT_STREQ(strA, "llo");
  strA += strA.str_pchText;
  EXPECT_STREQ(strA, "llollo");
  // Three characters from index 1 of "llollo" are "lol".
  strA.Assign(strA.str_pchText + 1, 3);
  EXPECT_STREQ(strA, "lol");

  // Assign copies an unterminated buffer.
  const char achRaw[4] = {'w', 'x', 'y', 'z'};
  // The array has no terminator, so Assign may read only the three characters it was told to.
  strB.Assign(achRaw, 3);
  EXPECT_STREQ(strB, "wxy");

  CString strMoved(std::move(strB));
  EXPECT_STREQ(strMoved, "wxy");
  // The moved-from string falls back to the shared text and stays usable as an ordinary empty
  // string.
  ExpectSharedEmpty(strB);
}

TEST(String, Joining) {
  CString str("ab");
  EXPECT_STREQ(str + "cd", "abcd");
  EXPECT_STREQ("cd" + str, "cdab");
  EXPECT_STREQ(str + str, "abab");
  EXPECT_EQ(strConcat("ab", "cd").Length(), 4);

  const SPartCase aCases[] = {
    {"abc", 0, 0, "XYabc"}, {"abc", 1, 0, "aXYbc"}, {"abc", 3, 0, "abcXY"},
    {"abc", 9, 0, "abcXY"}, {"abc", -2, 0, "XYabc"}, {"", 0, 0, "XY"},
  };
  // Positions are clamped here: 9 appends to "abc" and -2 inserts at the front.
  for (const SPartCase &c : aCases) {
    CString strText(c.strText);
    strInsert(strText, c.i1, "XY");
    EXPECT_STREQ(strText, c.strExpected) << c.strText << " at " << c.i1;
  }
  CString strSelf("abc");
  // The inserted text is the string itself: "a" + "abc" + "bc".
  strInsert(strSelf, 1, strSelf.str_pchText);
  EXPECT_STREQ(strSelf, "aabcbc");

  CString strChars("ac");
  strChars.InsertChar(1, 'b');
  // A position equal to the length appends.
  strChars.InsertChar(3, 'd');
  EXPECT_STREQ(strChars, "abcd");
}

// The separator closes each item, so the first one gets none in front. If the list does not end
// with a separator yet, one is added before the new item, as "x" becomes "x;y;". That check
// ignores case: "xAND" already counts as closed by "and".
TEST(String, AppendToListAlwaysEndsWithSeparator) {
  CString strList;
  strAppendToList(strList, "a", ";");
  EXPECT_STREQ(strList, "a;");
  strAppendToList(strList, "b", ";");
  EXPECT_STREQ(strList, "a;b;");
  CString strOpen("x");
  strAppendToList(strOpen, "y", ";");
  EXPECT_STREQ(strOpen, "x;y;");
  CString strCase("xAND");
  strAppendToList(strCase, "y", "and");
  EXPECT_STREQ(strCase, "xANDyand");
}

TEST(String, ComparisonsIgnoreAsciiCaseOnly) {
  CString str("Textures/Wall.TEX");
  EXPECT_TRUE(str == "textures/wall.tex");
  EXPECT_TRUE(str == CString("TEXTURES/WALL.tex"));
  EXPECT_FALSE(str != "textures/wall.tex");
  EXPECT_TRUE(str != "textures/wall.te");
  EXPECT_TRUE(CString("\xC3\xA9") != "\xC3\x89");  // non-ASCII letters are not folded

  EXPECT_TRUE(strGreaterNoCase("b", "A"));
  EXPECT_FALSE(strGreaterNoCase("a", "B"));
  // The comparison is strict, so texts that differ only in case are not greater in either
  // direction.
  EXPECT_FALSE(strGreaterNoCase("abc", "ABC"));
  EXPECT_TRUE(strGreaterNoCase("abc", "ab"));
}

// strLeft and strRight clamp the count to the text, and a negative count gives an empty string.
// strMid takes a start and a count, and a start outside the text gives an empty string.
TEST(String, LeftRightMid) {
  const SPartCase aLeft[] = {{"abc", 2, 0, "ab"}, {"abc", 0, 0, ""}, {"abc", -1, 0, ""}, {"abc", 3, 0, "abc"},
                             {"abc", 9, 0, "abc"}};
  for (const SPartCase &c : aLeft) {
    EXPECT_STREQ(strLeft(c.strText, c.i1), c.strExpected) << c.i1;
    EXPECT_STREQ(CString(c.strText).Left(c.i1), c.strExpected) << c.i1;
  }
  const SPartCase aRight[] = {{"abc", 2, 0, "bc"}, {"abc", 0, 0, ""}, {"abc", -1, 0, ""}, {"abc", 3, 0, "abc"},
                              {"abc", 9, 0, "abc"}};
  for (const SPartCase &c : aRight) {
    EXPECT_STREQ(strRight(c.strText, c.i1), c.strExpected) << c.i1;
    EXPECT_STREQ(CString(c.strText).Right(c.i1), c.strExpected) << c.i1;
  }
  // The largest 32-bit count must be cut down to what is left after the start. Adding the two
  // first would overflow a 32-bit integer.
  const SPartCase aMid[] = {{"abc", 5, 2, ""},  {"abc", 1, 10, "bc"}, {"abc", 1, 1, "b"},
                            {"abc", -1, 2, ""}, {"abc", 0, 0, ""},    {"abc", 3, 1, ""},
                            {"abc", 1, 0x7FFFFFFF, "bc"}};
  for (const SPartCase &c : aMid) {
    EXPECT_STREQ(strMid(c.strText, c.i1, c.i2), c.strExpected) << c.i1 << "," << c.i2;
  }
}

TEST(String, RemovingAndCuttingInPlace) {
  // A negative count changes nothing, and one past the length empties the string.
  const SPartCase aRemoveRight[] = {{"abc", -1, 0, "abc"}, {"abc", 0, 0, "abc"}, {"abc", 1, 0, "ab"},
                                    {"abc", 3, 0, ""},     {"abc", 4, 0, ""}};
  for (const SPartCase &c : aRemoveRight) {
    CString str(c.strText);
    str.RemoveRight(c.i1);
    EXPECT_STREQ(str, c.strExpected) << c.i1;
  }
  const SPartCase aRemoveLeft[] = {{"abc", -1, 0, "abc"}, {"abc", 1, 0, "bc"}, {"abc", 3, 0, ""}, {"abc", 7, 0, ""}};
  for (const SPartCase &c : aRemoveLeft) {
    CString str(c.strText);
    str.RemoveLeft(c.i1);
    EXPECT_STREQ(str, c.strExpected) << c.i1;
  }

  CString str("abcdef");
  EXPECT_STREQ(str.CutLeft(2), "ab");
  EXPECT_STREQ(str, "cdef");
  // A negative count cuts nothing and returns an empty string.
  EXPECT_STREQ(str.CutLeft(-1), "");
  EXPECT_STREQ(str, "cdef");

  CString strLines("one\ntwo\n\nlast");
  EXPECT_STREQ(strLines.CutLine(), "one");
  EXPECT_STREQ(strLines.CutLine(), "two");
  // An empty result here is an empty line, not the end of the text. A loop over the lines has to
  // test the string that remains.
  EXPECT_STREQ(strLines.CutLine(), "");
  EXPECT_STREQ(strLines.CutLine(), "last");
  ExpectSharedEmpty(strLines);

  // Index 3 of "abc" is the terminator and must not be deleted.
  const SPartCase aDeleteChar[] = {{"abc", 1, 0, "ac"}, {"abc", 2, 0, "ab"}, {"abc", 3, 0, "abc"},
                                   {"abc", -1, 0, "abc"}};
  for (const SPartCase &c : aDeleteChar) {
    CString strDel(c.strText);
    strDel.DeleteChar(c.i1);
    EXPECT_STREQ(strDel, c.strExpected) << c.i1;
  }

  // A start outside the text leaves it unchanged, while a count that is too large is limited to
  // the rest: 10 characters from index 4 remove just "ef".
  const SPartCase aDeleteRange[] = {{"abcdef", 1, 2, "adef"}, {"abcdef", 4, 10, "abcd"}, {"abcdef", 4, 2, "abcd"},
                                    {"abcdef", -1, 2, "abcdef"}, {"abcdef", 6, 1, "abcdef"},
                                    {"abcdef", 0, 6, ""},        {"abcdef", 2, 0, "abcdef"},
                                    {"abcdef", 2, 0x7FFFFFFF, "ab"}};
  for (const SPartCase &c : aDeleteRange) {
    CString strDel(c.strText);
    strDeleteRange(strDel, c.i1, c.i2);
    EXPECT_STREQ(strDel, c.strExpected) << c.i1 << "," << c.i2;
  }
}

TEST(String, CharacterAccess) {
  CString str("aBcb");
  EXPECT_EQ(str.GetChar(1), 'B');
  // Reading outside the text gives 0 instead of touching memory beyond the block, and a negative
  // index does the same.
  EXPECT_EQ(str.GetChar(4), 0);
  EXPECT_EQ(str.GetChar(-1), 0);
  EXPECT_EQ(strGetCharAt("xy", 2), 0);
  // The search ignores case, so 'B' finds the 'b' at 3, behind the 'B' at 1.
  EXPECT_EQ(str.FindLastChar('B'), 3);
  EXPECT_EQ(str.FindLastChar('A'), 0);
  EXPECT_EQ(str.FindLastChar('z'), -1);
}

TEST(String, SplitFirstLineWalksTheLines) {
  CString str = "one\n\nthree";
  EXPECT_STREQ(strSplitFirstLine(str), "one");
  // The line feed goes together with its line. The one that now leads the rest marks an empty
  // second line.
  EXPECT_STREQ(str, "\nthree");
  EXPECT_STREQ(strSplitFirstLine(str), "");
  EXPECT_STREQ(strSplitFirstLine(str), "three");
  EXPECT_TRUE(str.IsEmpty());
  // An exhausted string keeps returning empty lines.
  EXPECT_STREQ(strSplitFirstLine(str), "");
}

// The part before the first separator is returned, the separator is dropped and the rest stays in
// the string. Separators match without regard to case. Without a match, or with an empty
// separator, the whole text is returned, and strNone shows that the source is then empty.
TEST(String, SplitAtFirst) {
  CString str("Key;Value;Rest");
  EXPECT_STREQ(CString::SplitAtFirst(str, ";"), "Key");
  EXPECT_STREQ(str, "Value;Rest");
  CString strCase("oneXtwo");
  EXPECT_STREQ(CString::SplitAtFirst(strCase, "x"), "one");
  EXPECT_STREQ(strCase, "two");
  CString strNone("alone");
  EXPECT_STREQ(CString::SplitAtFirst(strNone, ";"), "alone");
  ExpectSharedEmpty(strNone);
  CString strEmptySeparator("abc");
  EXPECT_STREQ(CString::SplitAtFirst(strEmptySeparator, ""), "abc");
}

TEST(String, SplitIntoArray) {
  struct SCase {
    const char *strText;
    std::vector<const char *> astrParts;
  } aCases[] = {
    {"a;;b", {"a", "", "b"}},
    {"word;", {"word"}},
    {";a", {"", "a"}},
    {"", {}},
    {"a;b;c", {"a", "b", "c"}},
  };
  // The array is shared by all rows and starts with a stale item, so the test fails if strSplit
  // appends to old contents instead of replacing them.
  CStaticStackArray<CString> astr;
  astr.Push("stale");
  for (const SCase &c : aCases) {
    strSplit(c.strText, ";", astr);
    // The count must stop the test when it is wrong, or the loop below would index past one of the
    // arrays. A separator at the end adds no empty piece, but leading and doubled separators do.
    ASSERT_EQ(astr.Count(), (INDEX)c.astrParts.size()) << c.strText;
    for (INDEX i = 0; i < astr.Count(); i++) EXPECT_STREQ(astr[i], c.astrParts[i]) << c.strText;
  }
}

// Tabs and carriage returns count as text and stop the trimming. In " \r\nx\r " only the outer
// blanks go, and the line feed behind the carriage return stays.
TEST(String, TrimRemovesOnlyBlanksAndLineFeeds) {
  CString str("\t text \n");
  str.Trim();
  EXPECT_STREQ(str, "\t text");
  CString strCR(" \r\nx\r ");
  strCR.Trim();
  EXPECT_STREQ(strCR, "\r\nx\r");
  CString strLeft("  a ");
  strLeft.TrimLeft();
  EXPECT_STREQ(strLeft, "a ");
  CString strAll(" \n \n");
  strAll.Trim();
  ExpectSharedEmpty(strAll);
  CString strRightOnly(" a  ");
  strRightOnly.TrimRight();
  EXPECT_STREQ(strRightOnly, " a");
}

TEST(String, PrefixAndSuffix) {
  CString str("Models/Ship.MDL");
  EXPECT_FALSE(str.RemovePrefix("Textures/"));
  EXPECT_TRUE(str.RemovePrefix("models/"));
  EXPECT_STREQ(str, "Ship.MDL");
  // An empty suffix reports FALSE because nothing is removed, although strHasSuffix accepts it.
  EXPECT_FALSE(str.RemoveSuffix(""));
  EXPECT_FALSE(str.RemoveSuffix("Ship.MDL.bak"));
  EXPECT_TRUE(str.RemoveSuffix(".mdl"));
  EXPECT_STREQ(str, "Ship");
}

TEST(String, ReplaceFindsIgnoringCase) {
  CString str("Hello World world");
  EXPECT_FALSE(str.Replace("", "x"));
  EXPECT_FALSE(str.Replace("planet", "x"));
  EXPECT_TRUE(str.Replace("WORLD", "There"));
  // Only the first match is replaced; the second "world" stays.
  EXPECT_STREQ(str, "Hello There world");

  CString strAll("a.b.c");
  EXPECT_TRUE(strAll.ReplaceAll(".", "::"));
  EXPECT_STREQ(strAll, "a::b::c");
  // The inserted text is never searched again, so this ends.
  CString strGrow("xAx");
  EXPECT_TRUE(strGrow.ReplaceAll("a", "aa"));
  EXPECT_STREQ(strGrow, "xaax");
  CString strNone("abc");
  EXPECT_FALSE(strNone.ReplaceAll("z", "y"));
  EXPECT_FALSE(strNone.ReplaceAll("", "y"));
  EXPECT_STREQ(strNone, "abc");
  CString strGone("aXbX");
  EXPECT_TRUE(strGone.ReplaceAll("x", ""));
  EXPECT_STREQ(strGone, "ab");
  // Texts taken from the string itself survive the replacement of its block.
  CString strSelf("ab-ab");
  // The search text is the "ab" at index 3 and the replacement is the whole "ab-ab". Both
  // occurrences are replaced, which gives "ab-ab" + "-" + "ab-ab".
  EXPECT_TRUE(strSelf.ReplaceAll(strSelf.str_pchText + 3, strSelf.str_pchText));
  EXPECT_STREQ(strSelf, "ab-ab-ab-ab");
}

// The directory keeps its slash and the extension its dot, so directory plus name gives the path
// again, and so does the path without extension plus the extension. The extension starts at the
// last dot of the file name, which is why the dot in "Dir.v2/" does not count.
TEST(String, PathParts) {
  struct SCase {
    const char *strPath;
    const char *strDirectory;
    const char *strName;
    const char *strBaseName;
    const char *strExtension;
    const char *strNoExtension;
  } aCases[] = {
    {"Content/Levels/Map01.WLD", "Content/Levels/", "Map01.WLD", "Map01", ".WLD", "Content/Levels/Map01"},
    {"Map01.wld", "", "Map01.wld", "Map01", ".wld", "Map01"},
    {"Dir.v2/File", "Dir.v2/", "File", "File", "", "Dir.v2/File"},
    {"Content/Levels/", "Content/Levels/", "", "", "", "Content/Levels/"},
    {"a/b.c.d", "a/", "b.c.d", "b.c", ".d", "a/b.c"},
    {"", "", "", "", "", ""},
  };
  for (const SCase &c : aCases) {
    CString str(c.strPath);
    EXPECT_STREQ(str.GetFileDirectory(), c.strDirectory) << c.strPath;
    EXPECT_STREQ(str.GetFileName(), c.strName) << c.strPath;
    EXPECT_STREQ(str.GetFileBaseName(), c.strBaseName) << c.strPath;
    EXPECT_STREQ(str.GetFileExtension(), c.strExtension) << c.strPath;
    EXPECT_STREQ(str.RemoveExtension(), c.strNoExtension) << c.strPath;
  }

  // The folders here use backslashes and are expected to end with one. The result reaches up to
  // the last but one backslash, so "C:\\Games" without a closing one has no parent, just like the
  // root.
  const char *aastrParent[][2] = {
    {"C:\\Games\\Vimo\\", "C:\\Games\\"},
    {"C:\\Games\\", "C:\\"},
    {"C:\\", ""},
    {"C:\\Games", ""},
    {"", ""},
  };
  for (const auto &astr : aastrParent) EXPECT_STREQ(strGetParentFolder(astr[0]), astr[1]) << astr[0];
}

TEST(String, IsInList) {
  // The items and the text looked for are trimmed and compared without case, but a whole item must
  // match.
  EXPECT_TRUE(strIsInList("alpha; Beta ;gamma", " beta\n", ";"));
  EXPECT_TRUE(strIsInList("alpha;beta;gamma", "GAMMA", ";"));
  EXPECT_FALSE(strIsInList("alpha;beta", "alph", ";"));
  EXPECT_FALSE(strIsInList("", "alpha", ";"));
}

TEST(String, StringArrays) {
  CStaticStackArray<CString> astr, astrOther;
  for (INDEX i = 0; i < 10; i++) astr.Push("first");
  for (INDEX i = 0; i < 10; i++) astrOther.Push("second");
  strAppendStringArray(astr, astrOther);
  ASSERT_EQ(astr.Count(), 20);
  EXPECT_EQ(astr.sa_ctCapacity, 32);  // grown once, to a multiple of the step
  EXPECT_STREQ(astr[9], "first");
  EXPECT_STREQ(astr[10], "second");
  EXPECT_NE(astr[10].str_pchText, astrOther[0].str_pchText);

  // Appending an array to itself has to work from the original 20 items, even though the target
  // grows and its storage may move meanwhile. Item 20 is then a copy of item 0, and item 39 a copy
  // of item 19.
  strAppendStringArray(astr, astr);
  ASSERT_EQ(astr.Count(), 40);
  EXPECT_STREQ(astr[20], "first");
  EXPECT_STREQ(astr[39], "second");

  astr.SetAllocationStep(5);
  // Clearing also gives the storage back, so capacity and pointer drop to zero. The allocation
  // step is a setting and survives.
  strClearStringArrays(astr, astrOther);
  EXPECT_EQ(astr.Count(), 0);
  EXPECT_EQ(astr.sa_ctCapacity, 0);
  EXPECT_EQ(astr.sa_pItems, nullptr);
  EXPECT_EQ(astr.sa_ctAllocationStep, 5);
  EXPECT_EQ(astrOther.Count(), 0);
  EXPECT_EQ(astrOther.sa_ctCapacity, 0);
}

// DeleteArray gets no count, so it must be given the pointer that NewArray returned, or null. An
// array of zero items is released the same way.
TEST(String, CountedArrays) {
  CString *astr = CString::NewArray(3);
  astr[0] = "zero";
  astr[2] = "two";
  ExpectSharedEmpty(astr[1]);
  CString::DeleteArray(astr);
  CString::DeleteArray(nullptr);
  CString::DeleteArray(CString::NewArray(0));
}

TEST(String, Buffer) {
  SStringBuffer sbEmpty(0);
  EXPECT_EQ(sbEmpty.sb_pchText, str_achEmpty);
  sbEmpty.Resize(4);
  EXPECT_NE(sbEmpty.sb_pchText, str_achEmpty);
  EXPECT_EQ(sbEmpty.sb_pchText[0], 0);
  EXPECT_EQ(sbEmpty.sb_pchText[4], 0);

  SStringBuffer sb(5);
  EXPECT_EQ(sb.sb_pchText[0], 0);
  EXPECT_EQ(sb.sb_pchText[5], 0);
  // Five characters without a terminator are copied; the zero that the buffer keeps at index 5
  // ends the text.
  memcpy(sb.sb_pchText, "hello", 5);
  // Shrinking keeps the first characters and writes a new terminator behind them.
  sb.Resize(3);
  EXPECT_STREQ(sb.sb_pchText, "hel");
  sb.Resize(0);
  EXPECT_EQ(sb.sb_pchText, str_achEmpty);
}

TEST(String, NumbersAndDescriptions) {
  EXPECT_STREQ(CString::FromInt(-42), "-42");
  EXPECT_STREQ(CString::FromInt(0), "0");
  EXPECT_STREQ(CString::FromFloat(1.5f), "1.5");
  // Whole numbers print without a decimal point. The values are exact in binary, so rounding
  // cannot disturb the text.
  EXPECT_STREQ(CString::FromWorldLocation(1.0f, -2.5f, 3.0f), "#WorldLocation(1, -2.5, 3)");
  EXPECT_STREQ(CString::FromWorldLocation(Vector3f(0.25f, 10.0f, -7.0f)), "#WorldLocation(0.25, 10, -7)");
}

TEST(String, TransStringKeys) {
  CTransString ts;
  EXPECT_TRUE(ts.ts_strValue.IsEmpty());
  CTransString tsText("Press any key");
  EXPECT_STREQ(tsText.ts_strValue, "Press any key");
  for (const CTransString *pts : {&ts, &tsText}) {
    const CString &strKey = pts->ts_strHeader;
    // The length must be right before the loop reads eight characters.
    ASSERT_EQ(strKey.Length(), 8) << strKey.ConstData();
    for (INDEX i = 0; i < 8; i++) {
      const char ch = strKey[i];
      EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')) << strKey.ConstData();
    }
  }
  // Keys made back to back, within one tick of the clock, and from several
  // threads at once never repeat.
  std::vector<std::string> astrKeys;
  std::mutex mxKeys;
  // Each run collects its keys in a vector of its own and takes the lock only to merge them.
  // Locking around the creation would keep the threads from making keys at the same time, which is
  // the case to test.
  auto MakeKeys = [&]() {
    std::vector<std::string> astrOwn;
    for (INDEX i = 0; i < 2000; i++) astrOwn.push_back(CTransString("x").ts_strHeader.ConstData());
    std::lock_guard<std::mutex> lg(mxKeys);
    astrKeys.insert(astrKeys.end(), astrOwn.begin(), astrOwn.end());
  };
  std::thread th1(MakeKeys), th2(MakeKeys);
  MakeKeys();
  // Both threads use astrKeys and mxKeys by reference, so they must have ended before the keys are
  // sorted.
  th1.join();
  th2.join();
  // Sorting puts equal keys side by side, so one pass over neighbours finds a repeat.
  std::sort(astrKeys.begin(), astrKeys.end());
  EXPECT_EQ(std::adjacent_find(astrKeys.begin(), astrKeys.end()), astrKeys.end());
  // Three runs of 2000 keys, two in threads and one here; a smaller count would mean that keys
  // were lost in the merge.
  EXPECT_EQ(astrKeys.size(), 6000u);
}

TEST(String, RealTimeRuns) {
  // 32.32 fixed point: consecutive readings never go back.
  const Time tm1 = timGetRealTime();
  const Time tm2 = timGetRealTime();
  // Two readings may be equal when they fall within one tick, so the test does not ask for a
  // strict increase.
  EXPECT_GE(tm2.value, tm1.value);
  EXPECT_GT(tm1.value, 0);
}

TEST(String, PairsHoldTwoStrings) {
  SStringPair sp{CString("key"), CString("value")};
  SStringPair spCopy(sp);
  EXPECT_STREQ(spCopy.sp_strFirst, "key");
  // Copying a pair copies its strings, and each copy owns its block.
  EXPECT_NE(spCopy.sp_strSecond.str_pchText, sp.sp_strSecond.str_pchText);
}
