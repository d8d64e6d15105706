#pragma once
// Creating and deleting single objects through the memory manager, so that
// every object the program makes is counted in the memory statistics and
// nothing comes from the C heap.
//
//   CThing *pth = memNewObject<CThing>(iArg);      // charged to no data type
//   memDeleteObject(pth);                          // uncounts, destroys, frees
//   obDeleteObject(penEntity);                     // uncounts with its own type
//
// Deleting always uncounts first with the type the object was charged to,
// then runs the (virtual) destructor and frees the block. Null is ignored.

#include "Engine/Base/Memory/Memory.h"
#include <new>
#include <type_traits>
#include <utility>

// Classes whose objects outside code makes with plain `new` (project
// instances, streams, threads, devices) derive from this, so such objects
// come from the memory manager too; they are deleted with memDeleteObject.
class CMemoryObject {
public:
  static void *operator new(size_t size) { return memAllocate(size, nullptr); }
  static void *operator new(size_t, void *pvBlock) noexcept { return pvBlock; }
  static void operator delete(void *pvBlock) noexcept { memFree(pvBlock); }
  static void operator delete(void *, void *) noexcept {}
};

// An object constructed in a block of memAllocate charged to the type (null:
// unknown).
template<class T, class... Args> T *memNewTypedObject(CDataType *pdt, Args &&...args) {
  void *pvBlock = memAllocate(sizeof(T), pdt);
  return ::new (pvBlock) T(std::forward<Args>(args)...);
}
template<class T, class... Args> T *memNewObject(Args &&...args) {
  return memNewTypedObject<T>(nullptr, std::forward<Args>(args)...);
}

// The start of the block an object lives in: for a polymorphic object the
// most derived object's address, which a base pointer need not be.
template<class T> inline void *memGetObjectBlock(T *pObject) {
  if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<void *>(pObject);
  else return (void *)pObject;
}

// Uncounts the object's block with the type, destroys the object (through its
// virtual destructor when it has one) and frees the block.
template<class T> void memDeleteTypedObject(T *pObject, CDataType *pdt) {
  if (pObject == nullptr) return;
  void *pvBlock = memGetObjectBlock(pObject);
  memUncount(pvBlock, pdt);
  pObject->~T();
  memFree(pvBlock);
}

// An object charged to no data type.
template<class T> inline void memDeleteObject(T *pObject) { memDeleteTypedObject(pObject, nullptr); }
// An object charged to its own data type (its mdGetDataType).
template<class T> inline void obDeleteObject(T *pObject) {
  if (pObject == nullptr) return;
  memDeleteTypedObject(pObject, pObject->mdGetDataType());
}
// The object in a slot, with its own type; the slot is not cleared.
template<class T> inline void obDeleteTyped(T *const &pSlot) { obDeleteObject(pSlot); }
// The object in a slot, with no type; the slot is not cleared.
template<class T> inline void obDeleteUntyped(T *const &pSlot) { memDeleteObject(pSlot); }
