#include "Engine/Base/Containers/KeywordTrie.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// The state a word leads to from the root (adding what is missing).
INDEX StateOf(CKeywordTrie &kt, const char *strWord) {
  kt.kt_iCurrentState = 0;
  for (const char *pch = strWord; *pch != 0; pch++) kt.Step(*pch);
  return kt.kt_iCurrentState;
}

SLONG Find(const CKeywordTrie &kt, const char *strWord) { return kt.FindWord(strWord, (INDEX)strlen(strWord)); }

}  // namespace

TEST(KeywordTrie, StartsWithTheRootOnly) {
  CKeywordTrie kt(FALSE);
  EXPECT_EQ(kt.kt_ctStates, 1);
  EXPECT_EQ(kt.kt_ctNodes, 0);
  EXPECT_EQ(kt.kt_iNextState, 1);
  EXPECT_EQ(kt.kt_iCurrentState, 0);
  EXPECT_EQ(kt.kt_aktsStates[0].kts_iFirstNode, -1);
  EXPECT_EQ(kt.kt_aktsStates[0].kts_slValue, -1);
  EXPECT_EQ(Find(kt, ""), -1);
  EXPECT_EQ(Find(kt, "a"), -1);
}

TEST(KeywordTrie, WithoutTheExactFlagCaseMakesOneWordWithItTwo) {
  const struct {
    BOOL bExact;
    INDEX ctStates;
    SLONG slBegin;
  } aCases[] = {{FALSE, 6, 2}, {TRUE, 10, 1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bExact);
    CKeywordTrie kt(c.bExact);
    kt.AddWord("Begin", 1);
    kt.AddWord("BEGIN", 2);  // exact: only the "B" is shared
    EXPECT_EQ(StateOf(kt, "Begin") == StateOf(kt, "BEGIN"), !c.bExact);
    EXPECT_EQ(kt.kt_ctStates, c.ctStates);
    EXPECT_EQ(kt.kt_ctNodes, c.ctStates - 1);
    EXPECT_EQ(Find(kt, "Begin"), c.slBegin);
    EXPECT_EQ(Find(kt, "BEGIN"), 2);
    EXPECT_EQ(Find(kt, "begin"), c.bExact ? -1 : 2);
  }
  // An edge keeps the character it was added with.
  CKeywordTrie kt(FALSE);
  kt.AddWord("Ab", 0);
  EXPECT_EQ(kt.kt_aktnNodes[0].ktn_chChar, 'A');
}

TEST(KeywordTrie, PrefixesKeepTheirOwnValuesAndAWordAddedAgainOverwrites) {
  CKeywordTrie kt(TRUE);
  kt.AddWord("elseif", 10);
  kt.AddWord("else", 20);
  kt.AddWord("end", 30);
  kt.AddWord("", 40);
  EXPECT_EQ(Find(kt, "elseif"), 10);
  EXPECT_EQ(Find(kt, "else"), 20);
  EXPECT_EQ(Find(kt, "end"), 30);
  EXPECT_EQ(Find(kt, ""), 40);
  // Prefixes that are no word, and longer names, have no value.
  for (const char *str : {"e", "els", "elsei", "ends", "x"}) EXPECT_EQ(Find(kt, str), -1) << str;
  // "else" walked the states "elseif" had made; "end" branched after "e".
  EXPECT_EQ(kt.kt_ctStates, 1 + 6 + 2);
  const INDEX ctStates = kt.kt_ctStates;
  kt.AddWord("else", 21);
  EXPECT_EQ(Find(kt, "else"), 21);
  EXPECT_EQ(Find(kt, "elseif"), 10);
  EXPECT_EQ(kt.kt_ctStates, ctStates);
  // A length shorter than the text looks at that many characters only.
  EXPECT_EQ(kt.FindWord("endless", 3), 30);
  EXPECT_EQ(kt.FindWord(nullptr, 0), -1);
}

TEST(KeywordTrie, ANewEdgeJoinsTheChainOfItsState) {
  CKeywordTrie kt(TRUE);
  for (const char *str : {"a", "b", "c"}) kt.AddWord(str, 0);
  // The root's first edge is "a"; "b" and "c" follow it in order.
  const SKeywordTrieNode *aktn = kt.kt_aktnNodes;
  EXPECT_EQ(kt.kt_aktsStates[0].kts_iFirstNode, 0);
  EXPECT_EQ(aktn[0].ktn_iNextNode, 1);
  EXPECT_EQ(aktn[1].ktn_iNextNode, 2);
  EXPECT_EQ(aktn[2].ktn_iNextNode, -1);
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(aktn[i].ktn_iState, i + 1);
  EXPECT_EQ(kt.kt_iNextNode, 3);
  EXPECT_EQ(kt.kt_iNextState, 4);
}

TEST(KeywordTrie, ListsGrowByWholeStepsAndAResizeKeepsIndicesValid) {
  CKeywordTrie kt(FALSE, 4);
  EXPECT_EQ(kt.kt_ctStateCapacity, 4);
  EXPECT_EQ(kt.kt_ctNodeCapacity, 0);
  kt.AddWord("abcd", 1);
  // Four nodes fill one step; the fifth state needed a second step.
  EXPECT_EQ(kt.kt_ctNodeCapacity, 4);
  EXPECT_EQ(kt.kt_ctStateCapacity, 8);
  kt.AddWord("abce", 2);
  EXPECT_EQ(kt.kt_ctNodeCapacity, 8);

  kt.ResizeNodes(40);
  EXPECT_EQ(kt.kt_ctNodeCapacity, 40);
  EXPECT_EQ(kt.kt_ctNodes, 5);
  EXPECT_EQ(Find(kt, "ABCD"), 1);
  EXPECT_EQ(Find(kt, "abce"), 2);
  kt.AddWord("abcf", 3);
  EXPECT_EQ(kt.kt_ctNodeCapacity, 40);
  EXPECT_EQ(Find(kt, "abcf"), 3);
  EXPECT_EQ(Find(kt, "abcd"), 1);

  // Shrinking drops the last nodes: the words through them are gone, the
  // others stay, and the words can be added again.
  kt.ResizeNodes(4);
  EXPECT_EQ(kt.kt_ctNodes, 4);
  EXPECT_EQ(Find(kt, "abcd"), 1);
  EXPECT_EQ(Find(kt, "abce"), -1);
  EXPECT_EQ(Find(kt, "abcf"), -1);
  kt.AddWord("abcf", 4);
  EXPECT_EQ(Find(kt, "abcf"), 4);
  EXPECT_EQ(Find(kt, "abcd"), 1);
  kt.ResizeNodes(0);
  EXPECT_EQ(kt.kt_aktnNodes, nullptr);
  EXPECT_EQ(Find(kt, "abcd"), -1);
  kt.AddWord("x", 5);
  EXPECT_EQ(Find(kt, "x"), 5);
}

TEST(KeywordTrie, TheLongestWordATextBeginsWithAddsNothing) {
  CKeywordTrie kt(TRUE);
  kt.AddWord(".", 1);
  kt.AddWord("..", 2);
  kt.AddWord("...", 3);
  kt.AddWord("<=", 4);
  const INDEX ctStates = kt.kt_ctStates;
  const struct {
    const char *strText;
    INDEX ctLength;
    SLONG slValue;
    INDEX ctMatched;
  } acases[] = {
    {"....", 4, 3, 3},  // the longest of three
    {"...", 2, 2, 2},   // never past the length given
    {".x", 2, 1, 1},
    {"<x", 2, -1, 0},   // a prefix of a word is no word
    {"<=", 2, 4, 2},
    {"+", 1, -1, 0},
    {"..", 0, -1, 0},
  };
  for (const auto &c : acases) {
    INDEX ctMatched = -5;
    EXPECT_EQ(kt.FindLongestPrefix(c.strText, c.ctLength, ctMatched), c.slValue) << c.strText;
    EXPECT_EQ(ctMatched, c.ctMatched) << c.strText;
  }
  INDEX ctMatched = -5;
  EXPECT_EQ(kt.FindLongestPrefix(nullptr, 3, ctMatched), -1);
  EXPECT_EQ(ctMatched, 0);
  EXPECT_EQ(kt.kt_ctStates, ctStates);
}
