#pragma once
// An intrusive doubly linked list. The head's three words {first, null, last}
// overlap as two sentinel nodes: the head sentinel at the head's address (its
// next is the first node) and the tail sentinel at the middle word (its next
// is always null, its previous is the last node). So every real node has both
// neighbours and linking never tests for the ends. A walk:
//   for (CListNode *pln = lh.lh_plnFirst; pln->ln_plnNext != nullptr; pln = pln->ln_plnNext)

#include "Engine/Base/Types.h"

class CListNode {
public:
  CListNode *ln_plnNext = nullptr;
  CListNode *ln_plnPrevious = nullptr;

  CListNode() = default;
  // A copy is a node of its own, not linked anywhere.
  CListNode(const CListNode &) {}
  CListNode &operator=(const CListNode &) { return *this; }

  BOOL IsLinked(void) const { return ln_plnNext != nullptr; }
  // Joins the neighbours and clears both links; an unlinked node stays as it is.
  void Remove(void);
};

class CListHead {
public:
  CListNode *lh_plnFirst;
  CListNode *lh_plnNull;   // always null: the tail sentinel's next
  CListNode *lh_plnLast;

  CListHead() { Clear(); }
  // The sentinels point into the head itself.
  CListHead(const CListHead &) = delete;
  CListHead &operator=(const CListHead &) = delete;

  // Makes the list empty (the nodes are not touched).
  void Clear(void) {
    lh_plnFirst = TailSentinel();
    lh_plnNull = nullptr;
    lh_plnLast = HeadSentinel();
  }
  BOOL IsEmpty(void) const { return lh_plnFirst == TailSentinel(); }
  // Links the node after the last one; returns the former last node (the
  // head sentinel when the list was empty).
  CListNode *AddTail(CListNode *pln);
  // Links the node before the first one.
  void AddHead(CListNode *pln);

  CListNode *HeadSentinel(void) const { return (CListNode *)&lh_plnFirst; }
  CListNode *TailSentinel(void) const { return (CListNode *)&lh_plnNull; }
};

static_assert(sizeof(CListNode) == 2 * sizeof(void *) && sizeof(CListHead) == 3 * sizeof(void *),
              "list sentinels overlap the head's words");
