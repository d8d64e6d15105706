// Temporary memory manager over the C heap, until the engine heap lands.
#include "Engine/Base/Memory.h"
#include "Engine/Base/Sync.h"
#include <cstdlib>
#include <cstdio>
#include <malloc.h>

FOutOfMemory mem_pfOutOfMemory = nullptr;

static void *Check(void *pv, size_t size) {
  if (pv == nullptr) { fprintf(stderr, "Not enough memory (%zu bytes needed)!\n", size); exit(1); }
  return pv;
}
// malloc(0) may return null, which Check would take for exhausted memory and end the process, so
// an empty request asks for 1 byte.
void *memAllocate(size_t size, CDataType *) { return Check(malloc(size ? size : 1), size); }
void *memAllocateCounted(size_t size, CDataType *pdt) { return memAllocate(size, pdt); }
void *memAllocateArray(size_t size, INDEX, CDataType *pdt) { return memAllocate(size + 16, pdt); }
void *memAllocateArrayCounted(size_t size, INDEX ct, CDataType *pdt) { return memAllocateArray(size, ct, pdt); }
void *memAllocateRaw(size_t size) { return memAllocate(size, nullptr); }
// A null pv starts a new block, and size 0 keeps a 1-byte block. The old pointer must not be used
// afterwards, as the block may have moved.
void *memReallocate(void *pv, size_t size) { return Check(realloc(pv, size ? size : 1), size); }
void memFree(void *pv) { free(pv); }
void memFreeCounted(void *pv, CDataType *) { free(pv); }
void memFreeArray(void *pv) { free(pv); }
void memUncount(void *, CDataType *) {}
// Releases the storage only; no destructor runs here.
void memDelete(void *pv) { free(pv); }
// May exceed the size asked for, since malloc rounds blocks up.
size_t memGetUsableSize(const void *pv) { return pv ? malloc_usable_size((void *)pv) : 0; }
BOOL memHasHandleMark(const void *) { return FALSE; }
void memSetHandleMark(void *) {}
void memClearHandleMark(void *) {}
CSyncMutex &memGetHeapLock(void) { static CSyncMutex sm; return sm; }
