#pragma once
// The memory manager: every block the program's own code allocates comes from
// here. Blocks are charged to data types for the memory statistics; running
// out of memory is always fatal, so no allocating call returns null.
//
// Every operation may be called from any thread, and before main (static
// constructors allocate): the heap and its lock set themselves up on first use.

#include "Engine/Base/Types.h"

class CDataType;
class CSyncMutex;
struct SHeapInfo;

// One request may not reach this many bytes (the array trailer included);
// larger ones end in the out-of-memory error.
#define MEM_MAXREQUEST 0xFFFFFFE0ULL

// Counted allocation of one object, charged to a data type (null: unknown).
void *memAllocate(size_t size, CDataType *pdt);
void *memAllocateCounted(size_t size, CDataType *pdt);
// Counted allocation of an array: charges the element count and one array
// block, and ends the block in a trailer (SArrayTrailer) at usable size minus
// MEM_ARRAYTRAILER. memAllocateArrayCounted is the same without writing the
// trailer. A negative count is refused like an oversized request.
void *memAllocateArray(size_t size, INDEX ctCount, CDataType *pdt);
void *memAllocateArrayCounted(size_t size, INDEX ctCount, CDataType *pdt);
// Allocation charged to no data type. A thread switched to the C heap takes
// the block from it (and must free it while still switched).
void *memAllocateRaw(size_t size);
// The per-thread switch to the C heap for raw blocks, for code that frees
// what it got through the engine with the C library; returns the previous
// setting so the caller can restore it.
BOOL memSetThreadUsesCHeap(BOOL bCHeap);
BOOL memThreadUsesCHeap(void);
// Resizes a block charged to no data type (string, stream and script buffers).
// Null allocates; the contents up to the smaller size are kept; reallocating
// to exactly the usable size keeps the block.
void *memReallocate(void *pvBlock, size_t size);
// The same, but a request the heap cannot serve gives null (the block, when
// given, stays as it was) instead of the fatal out-of-memory error.
void *memTryReallocate(void *pvBlock, size_t size);
// Frees without touching the statistics; a block that has a handle releases
// it. To the C heap while the calling thread is switched to it.
void memFree(void *pvBlock);
// Uncounts one object of the type, then frees.
void memFreeCounted(void *pvBlock, CDataType *pdt);
// Frees a block of memAllocateArray, uncounting it by its trailer.
void memFreeArray(void *pvBlock);
// Uncounts one object and the block's bytes without freeing.
void memUncount(void *pvBlock, CDataType *pdt);
// Uncounts without a type, then frees (plain blocks of memAllocate(size, null)).
void memDelete(void *pvBlock);
// Bytes the caller may use; 0 for null and for a block that is not in use.
size_t memGetUsableSize(const void *pvBlock);

// The handle mark: set once the object in the block has a handle.
BOOL memHasHandleMark(const void *pvBlock);
void memSetHandleMark(void *pvBlock);
void memClearHandleMark(void *pvBlock);

// The heap lock: guards the heap, the statistics, the handle marks and the
// handle table. Set up on first use; never destroyed.
CSyncMutex &memGetHeapLock(void);

// Called with the requested size before the fatal out-of-memory error. The
// initial callback raises that error itself.
typedef void (*FOutOfMemory)(size_t size);
extern FOutOfMemory mem_pfOutOfMemory;

// The array trailer: the last 16 bytes of the usable size of every array
// block, so that it is found from the block alone.
struct SArrayTrailer {
  CDataType *at_pdtType;  // may be null
  ULONG at_ulCount;       // element count | MEM_ARRAYCOUNTBIT
  ULONG at_ulPadding;
};
#define MEM_ARRAYTRAILER  16
#define MEM_ARRAYCOUNTBIT 0x80000000UL
static_assert(sizeof(SArrayTrailer) == MEM_ARRAYTRAILER, "trailer keeps elements aligned");

// Four counters of the memory statistics, as every data type keeps them.
struct SMemoryCounters {
  SLONG mc_slLiveObjects;
  SLONG mc_slLiveArrayBlocks;
  SLONG mc_slMemoryOperations;
  SLONG mc_slLiveBytes;
};
// A data type's account: every data type record holds its counters right
// after its virtual table pointer, so the memory manager charges a type
// without knowing the record's class (which checks the place where it is
// defined). Threads charge their own shares without a lock, which are folded
// into the accounts under the heap lock: read an account through
// memGetTypeCounters, or under the heap lock after memFoldTypeCounters.
#define MEM_TYPEACCOUNTOFFSET sizeof(void *)
// The type's counters with every thread's charges in them (null: the unknown
// data type, or the start-up totals before it exists).
SMemoryCounters memGetTypeCounters(CDataType *pdt);
// Folds every thread's charges into the accounts; a holder of the heap lock
// then reads the accounts as they stand.
void memFoldTypeCounters(void);
// A data type record that goes away calls this first: no thread's share may
// still name it.
void memForgetTypeCounters(CDataType *pdt);
// The type that charges without a data type go to, once the reflection has
// registered its "Unknown" type here at start-up; the start-up totals move
// into it with the next such charge. Null before.
extern CDataType *mem_pdtUnknownType;
// Charges made without a data type before the unknown data type existed; all
// 0 once a later charge has moved them into it.
SMemoryCounters memGetStartUpTotals(void);
// Sum of the usable sizes of all live blocks (free blocks kept in the thread
// caches are not live).
UQUAD memGetHeapByteTotal(void);
// The engine heap's figures, read under the heap lock. Blocks kept in the
// thread caches count as used.
SHeapInfo memGetHeapInfo(void);
// Gives the thread caches' blocks back to the heap, folds the threads'
// charges into the accounts, and checks the heap's free chunks and the heap
// byte total against it; FALSE on any fault.
BOOL memCheckHeap(void);
