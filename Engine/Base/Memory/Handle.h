#pragma once
// Handle<T>: a weak, typed reference through the handle table
// (Engine/Base/HandleTable.h). It does not keep the object alive; once the
// object's block is freed it resolves to null.
//
//   Handle<CEntity> hen = pen;            // makes the handle on first request
//   if (CEntity *pen = hen.Get()) ...     // null once the entity is gone
//
// T must sit at the start of its object (single inheritance from the class
// the object was created as), and the object at the start of its block.

#include "Engine/Base/Memory/HandleTable.h"
#include <cstddef>
#include <type_traits>

// The start of the whole object; for polymorphic types that is the most
// derived object's address, which is where its block begins.
template<class T> inline void *hndGetObjectStart(T *pt) {
  if (pt == nullptr) return nullptr;
  if constexpr (std::is_polymorphic_v<T>) {
    return const_cast<void *>(dynamic_cast<const volatile void *>(pt));
  } else {
    return const_cast<void *>((const volatile void *)pt);
  }
}

template<class T> class Handle {
public:
  ULONG h_ulValue = 0;

  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T *pt) : h_ulValue(hndHandleFromObject(hndGetObjectStart(pt))) {}
  template<class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
  Handle(const Handle<U> &other) : h_ulValue(other.h_ulValue) {}

  // A handle value as it was stored or received.
  static Handle FromValue(ULONG ulValue) {
    Handle h;
    h.h_ulValue = ulValue;
    return h;
  }
  ULONG GetValue(void) const { return h_ulValue; }
  BOOL IsNull(void) const { return h_ulValue == 0; }

  // The object, or null once it is gone.
  T *Get(void) const { return static_cast<T *>(hndObjectFromHandle(h_ulValue)); }
  T *operator->(void) const { return Get(); }
  std::add_lvalue_reference_t<T> operator*(void) const { return *Get(); }

  // Compares the values, not the objects.
  bool operator==(const Handle &other) const { return h_ulValue == other.h_ulValue; }
  bool operator!=(const Handle &other) const { return h_ulValue != other.h_ulValue; }
};

// Removes every handle that no longer resolves, keeping the order of the rest.
template<class T> void RemoveDeadHandles(CStaticStackArray<Handle<T>> &ah) {
  INDEX ctKept = 0;
  for (INDEX i = 0; i < ah.Count(); i++) {
    if (ah[i].Get() != nullptr) ah[ctKept++] = ah[i];
  }
  while (ah.Count() > ctKept) ah.Pop();
}
