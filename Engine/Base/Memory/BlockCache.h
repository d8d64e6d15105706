#pragma once
// Per-thread caches of small free blocks in front of the engine heap.
//
// A thread keeps blocks it freed in exact-size lists, one per 16-byte chunk
// size up to BC_MAXCHUNK, at most BC_CLASSBOUND per list, and takes them
// again for requests of the same chunk size, without the heap lock. The
// caches are not a second heap: every block comes from the engine heap and
// goes back to it, so a cached block is simply a chunk in use that nobody
// owns. The memory manager counts cached bytes out of the heap byte total.
//
// Blocks go back to the heap when their thread ends, and every cache's blocks
// when the heap is about to ask the system for memory, before a heap check,
// and when memory runs out (bcReclaimAll). Blocks with the handle mark,
// mapped blocks and larger blocks are never cached. After bcStopAll (a fatal
// error) no cache takes or keeps a block any more, so every memory operation
// goes through the heap lock.

#include "Engine/Base/Types.h"

// Largest chunk a cache keeps (requests up to 1016 bytes).
#define BC_MAXCHUNK   1024
// Blocks per chunk size and thread.
#define BC_CLASSBOUND 32
// Blocks that move between a cache and the heap at once, under one hold of
// the heap lock: a list that runs empty is refilled with this many, a full
// one gives this many back.
#define BC_BATCH      6

// A block of exactly the chunk size that the request gets from the heap, or
// null. The block's handle mark is clear; its contents are undefined.
void *bcTake(size_t ctBytes);
// Keeps a block that is being freed; FALSE when it must go to the heap.
BOOL bcPut(void *pvBlock);
// Under the heap lock, after a request that the cache could not serve: fills
// the calling thread's list of that size with a batch from the heap.
void bcRefill(size_t ctBytes);
// Usable bytes of a cached block (its chunk is in use and not mapped).
inline size_t bcUsableSize(UQUAD uqChunkSize) { return (size_t)uqChunkSize - 8; }

// Under the heap lock: gives every cache's blocks back to the heap; returns
// the usable bytes given back.
UQUAD bcReclaimAll(void);
// Under the heap lock: usable bytes that all caches hold.
UQUAD bcGetCachedBytes(void);
// Caches stop taking and keeping blocks for good.
void bcStopAll(void);

// Given by the memory manager, under the heap lock: a block for a cache from
// the engine heap (null when the heap has none), with its handle mark clear
// and counted as handed out; and the way back, for a block that a cache held.
void *memTakeBlockForCache(size_t ctBytes);
void memReturnCachedBlock(void *pvBlock);
