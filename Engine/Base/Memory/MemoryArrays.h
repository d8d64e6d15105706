#pragma once
// Creating and deleting arrays of objects. Elements with a destructor get a
// count word in front of the first element (16 bytes, the count in the first
// 4, so elements stay 16-aligned); the caller keeps the address after it.
//
//   CThing *athing = memNewArray<CThing>(ctThings, pdtThing);
//   ...
//   memDeleteArray(athing);

#include "Engine/Base/Memory/Memory.h"
#include <cstring>
#include <new>
#include <type_traits>

#define MEM_COUNTWORD 16

// Bytes of an array block: count × element size, plus the count word when
// there is one. Saturates at 0xFFFFFFFF (a negative count too), which the
// allocation refuses as out of memory rather than handing out a short block.
inline size_t memGetArrayBlockSize(INDEX ctCount, size_t ctElementSize, BOOL bCountWord) {
  const UQUAD uqLimit = 0xFFFFFFFFULL;
  if (ctCount < 0) return (size_t)uqLimit;
  UQUAD uqBytes = (UQUAD)ctCount * ctElementSize;
  if (ctElementSize != 0 && uqBytes / ctElementSize != (UQUAD)ctCount) uqBytes = uqLimit;
  if (uqBytes > uqLimit) uqBytes = uqLimit;
  if (bCountWord) {
    uqBytes += MEM_COUNTWORD;
    if (uqBytes > uqLimit) uqBytes = uqLimit;
  }
  return (size_t)uqBytes;
}

// Allocates an array of ctCount default-constructed objects, charged to a
// data type (null: unknown); constructs them in index order.
template<class T> T *memNewArray(INDEX ctCount, CDataType *pdt) {
  static_assert(alignof(T) <= 16, "array blocks are 16-aligned");
  constexpr bool bCountWord = !std::is_trivially_destructible_v<T>;
  UBYTE *pub = (UBYTE *)memAllocateArray(
    memGetArrayBlockSize(ctCount, sizeof(T), bCountWord), ctCount, pdt);
  if constexpr (bCountWord) {
    memset(pub, 0, MEM_COUNTWORD);
    *(INDEX *)pub = ctCount;
    pub += MEM_COUNTWORD;
  }
  T *at = (T *)pub;
  for (INDEX i = 0; i < ctCount; i++) new (&at[i]) T();
  return at;
}

// Destroys the elements from the last to the first and frees the array.
// Null is ignored.
template<class T> void memDeleteArray(T *at) {
  if (at == nullptr) return;
  if constexpr (!std::is_trivially_destructible_v<T>) {
    UBYTE *pubBlock = (UBYTE *)at - MEM_COUNTWORD;
    const INDEX ctCount = *(const INDEX *)pubBlock;
    for (INDEX i = ctCount - 1; i >= 0; i--) at[i].~T();
    memFreeArray(pubBlock);
  } else {
    memFreeArray((void *)at);
  }
}
