#pragma once
// Repairing a forest of nodes linked by parent, first-child and next-sibling
// pointers that came from outside (a file, a duplicate), before anything
// walks it. A well-formed forest has each node in its parent's child chain
// exactly when its parent link names that parent, and no node is its own
// ancestor. Each broken link is cut and reported once:
//
//   FC_SIBLINGLOOP  a child chain that loops: the sibling link that closes
//                   the loop is cleared (the chain ends there);
//   FC_FOREIGNCHILD a chain member whose parent is another node: the chain
//                   ends before it (what follows it is its own parent's);
//   FC_PARENTLOOP   a parent chain that loops: the node whose parent link
//                   closes the loop becomes a root;
//   FC_MISSINGCHILD a node missing from its parent's chain: becomes a root.
//
// The links class tells the template how to reach the links and what to do:
//
//   struct SLinks {
//     CNode *&Parent(CNode *p);
//     CNode *&FirstChild(CNode *p);
//     CNode *&NextSibling(CNode *p);
//     void MakeRoot(CNode *p);                // before the parent link is cleared
//     void Report(CNode *p, EForestCut fc);   // p: the node the cut link leaves
//   };
//   INDEX ctCut = frRepairForest(apNodes, links);
//
// Every node reachable from the given ones through any link is checked.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include <unordered_map>
#include <unordered_set>
#include <vector>

enum EForestCut {
  FC_SIBLINGLOOP = 0,
  FC_FOREIGNCHILD = 1,
  FC_PARENTLOOP = 2,
  FC_MISSINGCHILD = 3,
};

// Takes the node out of its parent's chain, if it is there, and clears its
// parent and sibling links.
template<class T, class TLinks> void frUnlinkFromParent(T *p, TLinks &tl) {
  T *pParent = tl.Parent(p);
  if (pParent != nullptr) {
    for (T **pp = &tl.FirstChild(pParent); *pp != nullptr; pp = &tl.NextSibling(*pp)) {
      if (*pp == p) {
        *pp = tl.NextSibling(p);
        break;
      }
    }
  }
  tl.Parent(p) = nullptr;
  tl.NextSibling(p) = nullptr;
}

template<class T, class TLinks> INDEX frRepairForest(const CStaticStackArray<T *> &apStart, TLinks &tl) {
  // Every reachable node, in a fixed order (first met first).
  std::vector<T *> ap;
  std::unordered_set<T *> setSeen;
  auto Meet = [&](T *p) {
    if (p != nullptr && setSeen.insert(p).second) ap.push_back(p);
  };
  for (INDEX i = 0; i < apStart.Count(); i++) Meet(apStart[i]);
  for (size_t i = 0; i < ap.size(); i++) {
    Meet(tl.Parent(ap[i]));
    Meet(tl.FirstChild(ap[i]));
    Meet(tl.NextSibling(ap[i]));
  }

  INDEX ctCut = 0;
  // Child chains: each ends, and holds only children of its parent.
  for (T *pParent : ap) {
    std::unordered_set<T *> setChain;
    T *pLinkOwner = pParent;
    T **ppLink = &tl.FirstChild(pParent);
    while (*ppLink != nullptr) {
      T *pChild = *ppLink;
      if (!setChain.insert(pChild).second) {
        tl.Report(pLinkOwner, FC_SIBLINGLOOP);
        *ppLink = nullptr;
        ctCut++;
        break;
      }
      if (tl.Parent(pChild) != pParent) {
        tl.Report(pChild, FC_FOREIGNCHILD);
        *ppLink = nullptr;
        ctCut++;
        break;
      }
      pLinkOwner = pChild;
      ppLink = &tl.NextSibling(pChild);
    }
  }
  // Parent chains end: 1 marks a node on the walk, 2 one known to end.
  std::unordered_map<T *, UBYTE> mapState;
  for (T *p : ap) {
    std::vector<T *> apPath;
    T *pUp = p;
    while (pUp != nullptr && mapState[pUp] == 0) {
      mapState[pUp] = 1;
      apPath.push_back(pUp);
      pUp = tl.Parent(pUp);
    }
    if (pUp != nullptr && mapState[pUp] == 1) {
      T *pCut = apPath.back();
      tl.Report(pCut, FC_PARENTLOOP);
      tl.MakeRoot(pCut);
      frUnlinkFromParent(pCut, tl);
      ctCut++;
    }
    for (T *pDone : apPath) mapState[pDone] = 2;
  }
  // Every child sits in its parent's chain.
  std::unordered_map<T *, T *> mapChainOf;
  for (T *pParent : ap) {
    for (T *pChild = tl.FirstChild(pParent); pChild != nullptr; pChild = tl.NextSibling(pChild)) {
      mapChainOf[pChild] = pParent;
    }
  }
  for (T *p : ap) {
    T *pParent = tl.Parent(p);
    if (pParent == nullptr) continue;
    auto it = mapChainOf.find(p);
    if (it != mapChainOf.end() && it->second == pParent) continue;
    tl.Report(p, FC_MISSINGCHILD);
    tl.MakeRoot(p);
    // It is in no chain now, so its sibling link leads nowhere it belongs.
    tl.Parent(p) = nullptr;
    tl.NextSibling(p) = nullptr;
    ctCut++;
  }
  return ctCut;
}
