#pragma once
// Lists that a parse of hostile text can fill with very many entries (error
// records, markers, statements) grow by doubling once they are past their
// step, so filling them stays linear.

#include "Engine/Base/Containers/StaticStackArray.h"

template<class T> inline void macMakeRoomForOne(CStaticStackArray<T> &a) {
  if (a.sa_ctCount < a.sa_ctCapacity) return;
  a.Reserve(a.sa_ctCount > a.sa_ctAllocationStep ? a.sa_ctCount : 1);
}
