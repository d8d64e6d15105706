/*
 * Builds a trie in two growing arrays, one of states and one of edges, that refer to each other by
 * index, so either block can move without relinking. AddWord drives Step from the root and then
 * stores the value in the state it reaches. The lookups follow the same edges through FindEdge but
 * change nothing.
 */
#include "Engine/Base/Containers/KeywordTrie.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <cstring>

namespace {

// Room for the next entry of a full list: the next whole step above the count.
INDEX GrownCapacity(INDEX ctCount, INDEX ctStep) { return ctStep * (ctCount / ctStep + 1); }

}  // namespace

// The root must exist before any Step, which starts from state 0. The node array stays null until
// the first edge, when count and capacity are both 0.
CKeywordTrie::CKeywordTrie(BOOL bExact, INDEX ctStep) : kt_bExact(bExact) {
  kt_ctNodeStep = kt_ctStateStep = std::max<INDEX>(ctStep, 1);
  ResizeStates(GrownCapacity(0, kt_ctStateStep));
  kt_aktsStates[0] = SKeywordTrieState();
  kt_ctStates = 1;
  kt_iNextState = 1;
}

CKeywordTrie::~CKeywordTrie() {
  memFree(kt_aktnNodes);
  memFree(kt_aktsStates);
}

void CKeywordTrie::ResizeNodes(INDEX ctCapacity) {
  ctCapacity = std::max<INDEX>(ctCapacity, 0);
  const INDEX ctKeep = std::min(ctCapacity, kt_ctNodes);
  SKeywordTrieNode *aktnNew = nullptr;
  if (ctCapacity > 0) {
    aktnNew = (SKeywordTrieNode *)memAllocateRaw(sizeof(SKeywordTrieNode) * (size_t)ctCapacity);
    std::fill(aktnNew, aktnNew + ctKeep, SKeywordTrieNode());
    std::copy(kt_aktnNodes, kt_aktnNodes + ctKeep, aktnNew);
  }
  memFree(kt_aktnNodes);
  kt_aktnNodes = aktnNew;
  kt_ctNodeCapacity = ctCapacity;
  kt_ctNodes = ctKeep;
  // The next node number follows the count down, so that a new node's number is again the slot it
  // is written to.
  kt_iNextNode = std::min(kt_iNextNode, ctKeep);
}

// Copies every state, so the capacity must not be below the state count.
void CKeywordTrie::ResizeStates(INDEX ctCapacity) {
  SKeywordTrieState *aktsNew = (SKeywordTrieState *)memAllocateRaw(sizeof(SKeywordTrieState) * (size_t)ctCapacity);
  std::copy(kt_aktsStates, kt_aktsStates + kt_ctStates, aktsNew);
  memFree(kt_aktsStates);
  kt_aktsStates = aktsNew;
  kt_ctStateCapacity = ctCapacity;
}

// When nothing matches, iLast is the end of the chain, which is where Step hangs the new edge.
INDEX CKeywordTrie::FindEdge(INDEX iState, char ch, INDEX &iLast) const {
  iLast = -1;
  if (iState < 0 || iState >= kt_ctStates) return -1;
  // A link past the node count (after a shrinking resize) ends the chain;
  // the count also bounds the walk should the links ever form a loop.
  INDEX iNode = kt_aktsStates[iState].kts_iFirstNode;
  // The exact compare is the tokenizers' common case: kept out of the loop's branch.
  const char chFolded = kt_bExact ? ch : strFoldChar(ch);
  for (INDEX ctWalked = 0; iNode >= 0 && iNode < kt_ctNodes && ctWalked < kt_ctNodes; ctWalked++) {
    const char chNode = kt_aktnNodes[iNode].ktn_chChar;
    if ((kt_bExact ? chNode : strFoldChar(chNode)) == chFolded) return iNode;
    iLast = iNode;
    iNode = kt_aktnNodes[iNode].ktn_iNextNode;
  }
  return -1;
}

// After "end" made nodes 0 to 2 and states 1 to 3, adding "eat" reuses node 0 for 'e'. From state
// 1 the 'a' finds only node 1, so node 3 is chained behind it and leads to state 4.
void CKeywordTrie::Step(char ch) {
  INDEX iLast = -1;
  const INDEX iMatch = FindEdge(kt_iCurrentState, ch, iLast);
  if (iMatch >= 0) {
    kt_iCurrentState = kt_aktnNodes[iMatch].ktn_iState;
    return;
  }
  if (kt_ctStates == kt_ctStateCapacity) ResizeStates(GrownCapacity(kt_ctStates, kt_ctStateStep));
  if (kt_ctNodes == kt_ctNodeCapacity) ResizeNodes(GrownCapacity(kt_ctNodes, kt_ctNodeStep));
  kt_aktsStates[kt_ctStates] = SKeywordTrieState();
  kt_ctStates++;
  // Taken only after both resizes, which would leave an earlier reference pointing into a freed
  // block.
  SKeywordTrieNode &ktn = kt_aktnNodes[kt_ctNodes];
  ktn.ktn_chChar = ch;
  ktn.ktn_iNextNode = -1;
  ktn.ktn_iState = kt_iNextState;
  if (iLast >= 0) {
    kt_aktnNodes[iLast].ktn_iNextNode = kt_iNextNode;
  } else if (kt_iCurrentState >= 0 && kt_iCurrentState < kt_ctStates) {
    kt_aktsStates[kt_iCurrentState].kts_iFirstNode = kt_iNextNode;
  }
  kt_ctNodes++;
  kt_iNextNode++;
  kt_iNextState++;
  kt_iCurrentState = kt_ctStates - 1;
}

void CKeywordTrie::AddWord(const char *strWord, SLONG slValue) {
  kt_iCurrentState = 0;
  for (const char *pch = strNonNull(strWord); *pch != 0; pch++) Step(*pch);
  // An empty word puts its value on the root. A value of -1 reads the same as no word.
  kt_aktsStates[kt_iCurrentState].kts_slValue = slValue;
}

// Reads by length, so the word needs no terminator. Length 0 gives the root's value.
SLONG CKeywordTrie::FindWord(const char *strWord, INDEX ctLength) const {
  if (strWord == nullptr || ctLength < 0) return -1;
  INDEX iState = 0;
  for (INDEX i = 0; i < ctLength; i++) {
    INDEX iLast = -1;
    const INDEX iNode = FindEdge(iState, strWord[i], iLast);
    if (iNode < 0) return -1;
    iState = kt_aktnNodes[iNode].ktn_iState;
    if (iState < 0 || iState >= kt_ctStates) return -1;
  }
  return kt_aktsStates[iState].kts_slValue;
}

// With "end" = 5 and "endif" = 6, the text "endix" records 5 at length 3, passes 'i' without a
// value and stops at 'x', returning 5 with ctMatched 3. The root's value is not looked at, so an
// empty word never matches.
SLONG CKeywordTrie::FindLongestPrefix(const char *strText, INDEX ctLength, INDEX &ctMatched) const {
  ctMatched = 0;
  if (strText == nullptr) return -1;
  SLONG slBest = -1;
  INDEX iState = 0;
  for (INDEX i = 0; i < ctLength; i++) {
    INDEX iLast = -1;
    const INDEX iNode = FindEdge(iState, strText[i], iLast);
    if (iNode < 0) break;
    iState = kt_aktnNodes[iNode].ktn_iState;
    if (iState < 0 || iState >= kt_ctStates) break;
    if (kt_aktsStates[iState].kts_slValue != -1) {
      slBest = kt_aktsStates[iState].kts_slValue;
      ctMatched = i + 1;
    }
  }
  return slBest;
}
