#pragma once
// CKeywordTrie: a table of words, each ending in a state with a 32-bit value.
// States are the word prefixes in creation order (state 0 is the empty one);
// each edge between two states is one node holding its character, and the
// edges that leave one state are chained through their next-node indices.
// Without the exact flag, characters compare folded to lower case, so
// "Begin" and "BEGIN" reach the same state.
//
//   CKeywordTrie kt(TRUE);
//   kt.AddWord("end", 5);
//   kt.FindWord("end", 3);  // 5; "en" or "End" give -1
//
// Both lists grow by whole steps: a full list gets room for
// step * (count / step + 1) entries.

#include "Engine/Base/Types.h"

struct SKeywordTrieNode {
  char ktn_chChar = 0;
  INDEX ktn_iState = -1;     // the state this edge leads to
  INDEX ktn_iNextNode = -1;  // the next edge of the same state, -1 for none
};

struct SKeywordTrieState {
  INDEX kts_iFirstNode = -1;  // -1: no edge leaves this state
  SLONG kts_slValue = -1;     // -1: no word ends here
};

#define KT_DEFAULT_STEP 16

class CKeywordTrie {
public:
  SKeywordTrieNode *kt_aktnNodes = nullptr;
  INDEX kt_ctNodes = 0;
  INDEX kt_ctNodeCapacity = 0;
  INDEX kt_ctNodeStep = KT_DEFAULT_STEP;

  SKeywordTrieState *kt_aktsStates = nullptr;
  INDEX kt_ctStates = 0;
  INDEX kt_ctStateCapacity = 0;
  INDEX kt_ctStateStep = KT_DEFAULT_STEP;

  BOOL kt_bExact = FALSE;
  // The numbers the next new node and the next new state get.
  INDEX kt_iNextNode = 0;
  INDEX kt_iNextState = 0;
  INDEX kt_iCurrentState = 0;

  // Holds the root state from the start. A step below 1 is taken as 1.
  explicit CKeywordTrie(BOOL bExact, INDEX ctStep = KT_DEFAULT_STEP);
  ~CKeywordTrie();
  CKeywordTrie(const CKeywordTrie &) = delete;
  CKeywordTrie &operator=(const CKeywordTrie &) = delete;

  // Moves the current state along the character's edge, adding the edge
  // (and the state it leads to) when there is none.
  void Step(char ch);
  // Moves the node list to room for ctCapacity nodes, keeping the first ones
  // that fit in their places, so node indices stay valid. Fewer than the
  // count drops the nodes past it (edges to them read as missing).
  void ResizeNodes(INDEX ctCapacity);

  // From the root along the word; the state it ends in gets the value (a
  // word added again takes the new one). A null word is the empty one.
  void AddWord(const char *strWord, SLONG slValue);
  // The value of the word of ctLength characters, -1 when it is not a word
  // of the trie. Adds nothing.
  SLONG FindWord(const char *strWord, INDEX ctLength) const;
  // The value of the longest word that the text of up to ctLength
  // characters begins with, its length in ctMatched; -1 (and 0) when none.
  // Adds nothing.
  SLONG FindLongestPrefix(const char *strText, INDEX ctLength, INDEX &ctMatched) const;

private:
  void ResizeStates(INDEX ctCapacity);
  // The edge of the state that matches the character, -1 for none; the last
  // edge walked comes back in iLast (-1 when the state has none).
  INDEX FindEdge(INDEX iState, char ch, INDEX &iLast) const;
};
