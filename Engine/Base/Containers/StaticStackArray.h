#pragma once
// CStaticStackArray: a growable array whose capacity is a whole number of
// allocation steps. A small array grows one step at a time; past two steps a
// push that finds it full grows it by half its count (rounded up to steps),
// so that filling it copies each element a bounded number of times however
// small the step. Storage is a raw block of the memory manager; elements
// past the count are not constructed. Index operations do not check their
// range.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include "Engine/Base/Containers/ContainerSupport.h"
#include <new>
#include <type_traits>
#include <utility>

#define SSA_DEFAULT_STEP 16

template<class T> class CStaticStackArray {
public:
  T *sa_pItems = nullptr;
  INDEX sa_ctCount = 0;
  INDEX sa_ctCapacity = 0;
  INDEX sa_ctAllocationStep = SSA_DEFAULT_STEP;

  CStaticStackArray() = default;
  CStaticStackArray(const CStaticStackArray &other) { *this = other; }
  ~CStaticStackArray() { Clear(); }

  // Clears itself, takes the source's step and appends copies of its elements.
  CStaticStackArray &operator=(const CStaticStackArray &other) {
    if (this == &other) return *this;
    Clear();
    sa_ctAllocationStep = other.sa_ctAllocationStep;
    Reserve(other.sa_ctCount);
    for (INDEX i = 0; i < other.sa_ctCount; i++) {
      new (&sa_pItems[i]) T(other.sa_pItems[i]);
      sa_ctCount++;
    }
    return *this;
  }

  void SetAllocationStep(INDEX ctStep) { sa_ctAllocationStep = ctStep > 0 ? ctStep : 1; }

  // Moves the storage to a block for ctCapacity elements, keeping the first
  // ones that fit. A count above the new capacity is lowered to it, so no
  // element is ever left outside the block.
  void Reallocate(INDEX ctCapacity) {
    if (ctCapacity < 0) ctCapacity = 0;
    INDEX ctKeep = sa_ctCount < ctCapacity ? sa_ctCount : ctCapacity;
    T *pNew = nullptr;
    if (ctCapacity > 0) {
      pNew = (T *)memAllocateRaw(memGetArrayBlockSize(ctCapacity, sizeof(T), FALSE));
      for (INDEX i = 0; i < ctKeep; i++) new (&pNew[i]) T(std::move(sa_pItems[i]));
    }
    DestroyRange(0, sa_ctCount);
    memFree(sa_pItems);
    sa_pItems = pNew;
    sa_ctCapacity = ctCapacity;
    sa_ctCount = ctKeep;
  }

  // Makes room for ctMore further elements: step x ((count + more - 1) / step + 1).
  void Reserve(INDEX ctMore) {
    if (ctMore <= 0 || (SQUAD)sa_ctCount + ctMore <= sa_ctCapacity) return;
    GrowTo(((SQUAD)sa_ctCount + ctMore - 1) / sa_ctAllocationStep + 1);
  }

  // Appends a copy of the value.
  T &Push(const T &value) {
    if (sa_ctCount + 1 > sa_ctCapacity) {
      T valueCopy(value);  // the value may live in the block about to move
      Grow();
      return *new (&sa_pItems[sa_ctCount++]) T(std::move(valueCopy));
    }
    return *new (&sa_pItems[sa_ctCount++]) T(value);
  }
  // Appends a cleared element (zeroed for plain types) and returns it.
  T &Push(void) {
    if (sa_ctCount + 1 > sa_ctCapacity) Grow();
    return *new (&sa_pItems[sa_ctCount++]) T();
  }
  // Removes the last element and returns it.
  T Pop(void) {
    T value(std::move(sa_pItems[sa_ctCount - 1]));
    DestroyRange(sa_ctCount - 1, sa_ctCount);
    sa_ctCount--;
    return value;
  }

  // Removes by moving the last element into the place; returns the new count.
  INDEX RemoveAt(INDEX i) {
    if (i != sa_ctCount - 1) sa_pItems[i] = std::move(sa_pItems[sa_ctCount - 1]);
    DestroyRange(sa_ctCount - 1, sa_ctCount);
    return --sa_ctCount;
  }
  // Removes by moving the later elements down by one.
  void RemoveAtKeepOrder(INDEX i) {
    for (INDEX j = i; j < sa_ctCount - 1; j++) sa_pItems[j] = std::move(sa_pItems[j + 1]);
    DestroyRange(sa_ctCount - 1, sa_ctCount);
    sa_ctCount--;
  }
  // Removes the first element equal to the value (the last one takes its place).
  void RemoveValue(const T &value) {
    for (INDEX i = 0; i < sa_ctCount; i++) {
      if (sa_pItems[i] == value) { RemoveAt(i); return; }
    }
  }

  // Removes the elements from position ctKeep on (nothing when it is not
  // below the count); the storage is kept.
  void PopUntil(INDEX ctKeep) {
    if (ctKeep < 0) ctKeep = 0;
    if (ctKeep >= sa_ctCount) return;
    DestroyRange(ctKeep, sa_ctCount);
    sa_ctCount = ctKeep;
  }
  // Count 0; the storage, capacity and step are kept.
  void PopAll(void) {
    DestroyRange(0, sa_ctCount);
    sa_ctCount = 0;
  }
  // Destroys the elements, frees the storage; the step stays as set.
  void Clear(void) {
    DestroyRange(0, sa_ctCount);
    memFree(sa_pItems);
    sa_pItems = nullptr;
    sa_ctCount = 0;
    sa_ctCapacity = 0;
  }
  // For arrays of owned pointers: deletes every object, then clears.
  void DeleteAll(void) requires std::is_pointer_v<T> {
    for (INDEX i = 0; i < sa_ctCount; i++) {
      if (sa_pItems[i] != nullptr) ctrDeleteObject(sa_pItems[i]);
    }
    Clear();
  }

  INDEX Count(void) const { return sa_ctCount; }
  T GetAt(INDEX i) const { return sa_pItems[i]; }
  T &operator[](INDEX i) { return sa_pItems[i]; }
  const T &operator[](INDEX i) const { return sa_pItems[i]; }

private:
  // One step more than the count needs, or half the count more when that is
  // larger (and still addressable).
  void Grow(void) {
    const SQUAD sqStep = sa_ctAllocationStep;
    SQUAD sqSteps = (SQUAD)sa_ctCount / sqStep + 1;
    const SQUAD sqMore = ((SQUAD)sa_ctCount / 2 + sqStep - 1) / sqStep - 1;
    if (sqMore > 0 && (sqSteps + sqMore) * sqStep <= 0x7FFFFFFF) sqSteps += sqMore;
    GrowTo(sqSteps);
  }
  // Reallocates to a whole number of steps. A capacity beyond what a count
  // can address is refused as out of memory.
  void GrowTo(SQUAD ctSteps) {
    const SQUAD sqCapacity = ctSteps * sa_ctAllocationStep;
    if (sqCapacity > 0x7FFFFFFF) memAllocateRaw(memGetArrayBlockSize(-1, 1, FALSE));
    Reallocate((INDEX)sqCapacity);
  }
  // Destroys the elements of [iFirst, iEnd), last first.
  void DestroyRange(INDEX iFirst, INDEX iEnd) {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (INDEX i = iEnd - 1; i >= iFirst; i--) sa_pItems[i].~T();
    }
  }
};
