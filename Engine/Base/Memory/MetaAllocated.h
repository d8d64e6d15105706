#pragma once
// Allocation operators of the reflection's own records and of every object
// (CObject): each lives at the start of a block of the memory manager charged
// to the data type that accounts for its class (null: the unknown type), or
// is constructed in a block made by memAllocate.
//
//   CDataType_Struct *pdt = new (md_pdtCDataType_Struct) CDataType_Struct;
//   ...
//   mdDeleteDataType(pdt);   // uncounts with mdGetDataType, then deletes
//   CThing *pth = new (pvBlock) CThing;
//
// Plain `new` is not offered, so nothing comes from the C heap.

#include "Engine/Base/Memory/Memory.h"
#include <cstddef>

class CMetaAllocated {
public:
  static void *operator new(size_t size, CDataType *pdt) { return memAllocate(size, pdt); }
  static void *operator new(size_t size, std::nullptr_t) { return memAllocate(size, nullptr); }
  static void *operator new(size_t, void *pvBlock) noexcept { return pvBlock; }
  static void operator delete(void *pvBlock, CDataType *pdt) noexcept { memFreeCounted(pvBlock, pdt); }
  static void operator delete(void *pvBlock, std::nullptr_t) noexcept { memFreeCounted(pvBlock, nullptr); }
  static void operator delete(void *, void *) noexcept {}
  // Frees only (the deleting destructor too): whoever deletes uncounts the
  // block first.
  static void operator delete(void *pvBlock) noexcept { memFree(pvBlock); }
};
