#pragma once
// CDynamicContainer: a growable list of pointers to objects. Removal moves the
// last pointer into the freed place unless the operation says it keeps the
// order. An owning list (bOwner) deletes its objects when it is destroyed; it
// cannot be copied pointer by pointer, since two lists would then own the same
// objects: CopyDeep clones them instead.

#include "Engine/Base/Containers/StaticStackArray.h"

template<class T, bool bOwner = false> class CDynamicContainer : public CStaticStackArray<T *> {
  typedef CStaticStackArray<T *> Base;
public:
  CDynamicContainer() = default;
  CDynamicContainer(const CDynamicContainer &other) requires(!bOwner) : Base(other) {}
  // Frees its own array (objects are not deleted), takes the source's step
  // and copies the pointers.
  CDynamicContainer &operator=(const CDynamicContainer &other) requires(!bOwner) {
    Base::operator=(other);
    return *this;
  }
  ~CDynamicContainer() {
    if constexpr (bOwner) DeleteAll();
  }

  // Appends a pointer; returns the new count.
  INDEX Add(T *p) {
    Base::Push(p);
    return this->sa_ctCount;
  }
  // Inserts at an index (clipped to 0..count), shifting the later ones up.
  void Insert(INDEX i, T *p) {
    Base::Push(nullptr);
    if (i < 0) i = 0;
    if (i > this->sa_ctCount - 1) i = this->sa_ctCount - 1;
    for (INDEX j = this->sa_ctCount - 1; j > i; j--) this->sa_pItems[j] = this->sa_pItems[j - 1];
    this->sa_pItems[i] = p;
  }

  // First index of the pointer, -1 when absent.
  INDEX IndexOf(const T *p) const {
    for (INDEX i = 0; i < this->sa_ctCount; i++) {
      if (this->sa_pItems[i] == p) return i;
    }
    return -1;
  }
  BOOL Contains(const T *p) const { return IndexOf(p) >= 0; }

  // Removes the pointer, the last one taking its place; absent is ignored.
  void Remove(const T *p) {
    const INDEX i = IndexOf(p);
    if (i >= 0) Base::RemoveAt(i);
  }
  // Removes the pointer, shifting the later ones down; returns the new count.
  INDEX RemoveKeepOrder(const T *p) {
    const INDEX i = IndexOf(p);
    if (i >= 0) Base::RemoveAtKeepOrder(i);
    return this->sa_ctCount;
  }
  // Removes the pointer and deletes its object.
  void RemoveAndDelete(T *p) {
    Remove(p);
    if (p != nullptr) ctrDeleteObject(p);
  }

  // Deletes every object and frees the array.
  void DeleteAll(void) { Base::DeleteAll(); }

  // Replaces the objects with clones of the source's objects, in order.
  void CopyDeep(const CDynamicContainer &other) requires bOwner {
    if (this == &other) return;
    DeleteAll();
    Base::Reserve(other.sa_ctCount);
    for (INDEX i = 0; i < other.sa_ctCount; i++) Base::Push(ctrCloneObject(other.sa_pItems[i]));
  }
};
