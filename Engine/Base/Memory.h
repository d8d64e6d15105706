#pragma once
// The memory manager: every block the program's own code allocates comes from
// here. Blocks are charged to data types for the memory statistics; running
// out of memory is always fatal, so no allocating call returns null.

#include "Engine/Base/Types.h"

class CDataType;
class CSyncMutex;

// Counted allocation of one object, charged to a data type (null: unknown).
void *memAllocate(size_t size, CDataType *pdt);
void *memAllocateCounted(size_t size, CDataType *pdt);
// Counted allocation of an array; the block ends in an 8-byte-aligned trailer
// {data type, count | 0x80000000} at usable size minus the trailer size.
void *memAllocateArray(size_t size, INDEX ctCount, CDataType *pdt);
void *memAllocateArrayCounted(size_t size, INDEX ctCount, CDataType *pdt);
// Allocation charged to no data type.
void *memAllocateRaw(size_t size);
// Resizes a block charged to no data type (string, stream and script buffers).
void *memReallocate(void *pvBlock, size_t size);
void memFree(void *pvBlock);
void memFreeCounted(void *pvBlock, CDataType *pdt);
void memFreeArray(void *pvBlock);
void memUncount(void *pvBlock, CDataType *pdt);
void memDelete(void *pvBlock);
size_t memGetUsableSize(const void *pvBlock);

BOOL memHasHandleMark(const void *pvBlock);
void memSetHandleMark(void *pvBlock);
void memClearHandleMark(void *pvBlock);

// The heap lock: guards the heap, the statistics, the handle marks and the
// handle table. Set up on first use.
CSyncMutex &memGetHeapLock(void);

// Called with the requested size before the fatal out-of-memory error.
typedef void (*FOutOfMemory)(size_t size);
extern FOutOfMemory mem_pfOutOfMemory;
