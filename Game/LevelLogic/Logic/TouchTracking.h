#pragma once
// Touchers tracked step by step, for entities that react once per entry:
// each keeps two lists, this step's touchers and the previous step's, and
// swaps them every step. An entity enters only after a step in which it
// did not touch.
//
// Main thread only.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"

template <class Type>
BOOL tchHolds(const CStaticStackArray<Handle<Type>> &ahen, const Handle<Type> &hen) {
  for (INDEX i = 0; i < ahen.Count(); i++) {
    if (ahen[i] == hen) return TRUE;
  }
  return FALSE;
}

// Notes a toucher of this step once.
template <class Type>
void tchNoteToucher(CStaticStackArray<Handle<Type>> &aActive, const Handle<Type> &hen) {
  if (!tchHolds(aActive, hen)) aActive.Push(hen);
}

// Whether the toucher touched in the previous step too; if so it leaves
// that list: in order when bKeepOrder, else the last entry takes its place.
template <class Type>
BOOL tchTakeFromPrevious(CStaticStackArray<Handle<Type>> &aPrevious, const Handle<Type> &hen, BOOL bKeepOrder) {
  for (INDEX i = 0; i < aPrevious.Count(); i++) {
    if (aPrevious[i] != hen) continue;
    if (bKeepOrder) {
      aPrevious.RemoveAtKeepOrder(i);
    } else {
      aPrevious.RemoveAt(i);
    }
    return TRUE;
  }
  return FALSE;
}

// Drops the handles of entities that are gone, keeping the order.
template <class Type>
void tchDropVanished(CStaticStackArray<Handle<Type>> &aActive) {
  for (INDEX i = aActive.Count() - 1; i >= 0; i--) {
    if (aActive[i].Get() == nullptr) aActive.RemoveAtKeepOrder(i);
  }
}
