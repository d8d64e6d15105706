#pragma once
// The root of every reflected class. For now only its two virtual operations
// and where its memory comes from; the reflection fills in the rest.

#include "Engine/Base/Memory.h"
#include <cstddef>

class CDataType;

class CObject {
public:
  // Slot 0: the deleting destructor.
  virtual ~CObject() = default;
  // Slot 1: the object's own (most derived) data type.
  virtual CDataType *mdGetDataType(void) const = 0;

  // Objects live at the start of blocks of the memory manager, charged to a
  // data type (null: unknown):
  //   CThing *pth = new (pdtThing) CThing;
  // or are constructed in a block made by memAllocate: new (pvBlock) CThing.
  // Plain `new CThing` is not offered, so no object comes from the C heap.
  static void *operator new(size_t size, CDataType *pdt) { return memAllocate(size, pdt); }
  static void *operator new(size_t size, std::nullptr_t) { return memAllocate(size, nullptr); }
  static void *operator new(size_t, void *pvBlock) noexcept { return pvBlock; }
  static void operator delete(void *pvBlock, CDataType *pdt) noexcept { memFreeCounted(pvBlock, pdt); }
  static void operator delete(void *pvBlock, std::nullptr_t) noexcept { memFreeCounted(pvBlock, nullptr); }
  static void operator delete(void *, void *) noexcept {}
  // The deleting destructor frees the block without touching the statistics:
  // the deleter uncounts it first.
  static void operator delete(void *pvBlock) noexcept { memFree(pvBlock); }
};
