/*
 * Links and unlinks nodes in constant time, relying on the sentinels so that no end needs its own
 * branch.
 */
#include "Engine/Base/Containers/ListNode.h"

void CListNode::Remove(void) {
  if (!IsLinked()) return;
  ln_plnNext->ln_plnPrevious = ln_plnPrevious;
  ln_plnPrevious->ln_plnNext = ln_plnNext;
  ln_plnNext = nullptr;
  ln_plnPrevious = nullptr;
}

CListNode *CListHead::AddTail(CListNode *pln) {
  CListNode *plnLast = lh_plnLast;
  pln->ln_plnNext = plnLast->ln_plnNext;  // the tail sentinel
  pln->ln_plnPrevious = plnLast;
  // In an empty list plnLast is the head sentinel, so this write sets lh_plnFirst.
  plnLast->ln_plnNext = pln;
  lh_plnLast = pln;
  return plnLast;
}

void CListHead::AddHead(CListNode *pln) {
  CListNode *plnFirst = lh_plnFirst;
  pln->ln_plnNext = plnFirst;
  pln->ln_plnPrevious = HeadSentinel();
  plnFirst->ln_plnPrevious = pln;  // the tail sentinel's link is the last node
  lh_plnFirst = pln;
}
