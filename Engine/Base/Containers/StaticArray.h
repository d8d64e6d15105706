#pragma once
// CStaticArray: an array whose count is fixed when it is made. Storage is an
// array block of the memory manager charged to the element's data type, with
// the count word in front when the elements have a destructor. Elements are
// value-initialised: zero for plain records, constructors for classes.
// Index operations do not check their range.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include "Engine/Base/Containers/ContainerSupport.h"
#include <algorithm>
#include <utility>

template<class T> class CStaticArray {
public:
  INDEX sa_ctCount = 0;
  T *sa_pItems = nullptr;

  CStaticArray() = default;
  CStaticArray(const CStaticArray &other) { *this = other; }
  CStaticArray(CStaticArray &&other) noexcept { Take(other); }
  ~CStaticArray() { Clear(); }

  // A new array of the same count, assigned element by element.
  CStaticArray &operator=(const CStaticArray &other) {
    if (this == &other) return *this;
    New(other.sa_ctCount);
    for (INDEX i = 0; i < sa_ctCount; i++) sa_pItems[i] = other.sa_pItems[i];
    return *this;
  }
  CStaticArray &operator=(CStaticArray &&other) noexcept {
    if (this != &other) {
      Clear();
      Take(other);
    }
    return *this;
  }

  // Makes an array of ct elements in place of the current one; 0 or less
  // leaves it empty without allocating.
  void New(INDEX ct) {
    Clear();
    if (ct <= 0) return;
    sa_pItems = memNewArray<T>(ct, ctrGetDataType<T>());
    sa_ctCount = ct;
  }

  // Changes the count, keeping the first elements that fit (moved, or copied
  // by the element's assignment when it has no move).
  void Resize(INDEX ct) {
    if (ct < 0) ct = 0;
    if (ct == sa_ctCount) return;
    if (sa_ctCount == 0) { New(ct); return; }
    if (ct == 0) { Clear(); return; }
    CStaticArray aNew;
    aNew.New(ct);
    const INDEX ctKeep = ct < sa_ctCount ? ct : sa_ctCount;
    for (INDEX i = 0; i < ctKeep; i++) aNew.sa_pItems[i] = std::move(sa_pItems[i]);
    Clear();
    Take(aNew);
  }

  // For pools that hand out elements by index: grows by at least ctStep
  // elements and by at least the current count, so that a pool grown one
  // block at a time moves each element a bounded number of times. The new
  // elements are value-initialised; returns the old count (the first new
  // index).
  INDEX GrowPool(INDEX ctStep) {
    const INDEX ctOld = sa_ctCount;
    const SQUAD sqMore = ctStep > ctOld ? ctStep : (ctOld > 0 ? ctOld : 1);
    const SQUAD sqNew = (SQUAD)ctOld + sqMore;
    // Past what a count addresses, the step alone; beyond that, nothing.
    Resize(sqNew <= 0x7FFFFFFF ? (INDEX)sqNew : (INDEX)std::min<SQUAD>((SQUAD)ctOld + ctStep, 0x7FFFFFFF));
    return ctOld;
  }

  // Destroys the elements and frees the array.
  void Clear(void) {
    if (sa_ctCount == 0) return;
    memDeleteArray(sa_pItems);
    sa_ctCount = 0;
    sa_pItems = nullptr;
  }

  INDEX Count(void) const { return sa_ctCount; }
  T &operator[](INDEX i) { return sa_pItems[i]; }
  const T &operator[](INDEX i) const { return sa_pItems[i]; }
  T *begin(void) { return sa_pItems; }
  T *end(void) { return sa_pItems + sa_ctCount; }
  const T *begin(void) const { return sa_pItems; }
  const T *end(void) const { return sa_pItems + sa_ctCount; }

private:
  void Take(CStaticArray &other) {
    sa_ctCount = other.sa_ctCount;
    sa_pItems = other.sa_pItems;
    other.sa_ctCount = 0;
    other.sa_pItems = nullptr;
  }
};
