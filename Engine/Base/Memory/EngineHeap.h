#pragma once
// The engine heap: the one general-purpose allocator of the process.
//
// Chunks carry boundary tags. Freed small chunks wait in exact-size fast bins
// without merging; other free chunks are merged with free neighbours and wait
// in an unsorted bin until a request sorts them into exact-size small bins or
// size-sorted large bins, found through a bitmap. New memory is cut from the
// top chunk, which grows over reserved address space; large requests that the
// top cannot serve get a mapping of their own. Memory is never given back to
// the system except for those mappings.
//
// There is no lock: the memory manager holds the heap lock across every call.
// Arguments are not checked: freeing a block twice or a foreign pointer
// corrupts the heap.

#include "Engine/Base/Types.h"

// A chunk is {previous size (8 bytes), size word (8 bytes), user memory}; the
// user pointer is the chunk plus 16 and is 16-aligned, chunk sizes are
// multiples of 16 and at least 32. The previous-size word is valid only while
// the previous chunk is free; otherwise it belongs to that chunk's user memory.
#define DL_CHUNKHEADER  16
#define DL_MINCHUNK     32
// Bits of the size word.
#define DLC_PREVINUSE   0x1ULL  // the previous chunk is in use
#define DLC_MAPPED      0x2ULL  // the chunk is a mapping of its own
#define DLC_HANDLEMARK  0x4ULL  // the memory manager's; kept through every rewrite
#define DLC_FLAGS       0x7ULL
// Requests of this size and more are refused.
#define DL_MAXREQUEST   0xFFFFFFE0ULL
// Requests from this size up get a mapping of their own when the top chunk
// cannot serve them. Freeing a mapped chunk raises the threshold to its size,
// up to the ceiling, so blocks that grow or come and go in steps soon live in
// the heap rather than being mapped and unmapped each time.
#define DL_MAPTHRESHOLD        4096ULL
#define DL_MAPTHRESHOLDCEILING (32ULL << 20)

// The chunk size that serves a request: the request and one size word,
// rounded up to 16, at least DL_MINCHUNK.
constexpr UQUAD dlChunkSizeFor(size_t ctBytes) {
  const UQUAD uq = ((UQUAD)ctBytes + 8 + 15) & ~15ULL;
  return uq < DL_MINCHUNK ? DL_MINCHUNK : uq;
}

// Null (errno ENOMEM) when the request is refused or the system has no memory.
void *dlMalloc(size_t ctBytes);
// Null is ignored.
void dlFree(void *pvBlock);
// Up to ctWanted blocks of the chunk size that serves the request, written to
// apvOut: first the exact fits that wait in the bins, then one run of
// neighbouring chunks cut from a single free area (never a mapping of its
// own). Returns how many; 0 when the heap has no memory for even one. The
// blocks' handle marks are undefined, as with dlMalloc.
INDEX dlMallocRun(size_t ctBytes, INDEX ctWanted, void **apvOut);
// Resizes in place when it can, else moves the contents to a new block and
// frees the old one. Null block: dlMalloc. On failure (null, errno ENOMEM) the
// old block is left as it was.
void *dlRealloc(void *pvBlock, size_t ctBytes);

// The figures of the heap; the highest values never fall.
struct SHeapInfo {
  UQUAD hi_uqArena;          // bytes obtained by growing the heap
  UQUAD hi_ctFreeChunks;     // free chunks in the bins, the top chunk included
  UQUAD hi_ctFastChunks;     // free chunks waiting in the fast bins
  UQUAD hi_ctMappedChunks;
  UQUAD hi_uqMappedBytes;
  UQUAD hi_uqHighestTotal;   // highest sum of grown and mapped bytes
  UQUAD hi_uqFastFreeBytes;  // bytes in the fast bins
  UQUAD hi_uqUsedBytes;      // grown bytes not free
  UQUAD hi_uqFreeBytes;      // free grown bytes, fast bins and top included
  UQUAD hi_uqTopSize;        // size of the top chunk
};
SHeapInfo dlGetHeapInfo(void);
// Checks the process heap's free chunks, bins and top (see CEngineHeap::Check).
BOOL dlCheckHeap(void);
// The process heap calls this before it asks the system for memory, with the
// chunk size it needs and the most memory it has held so far (grown and
// mapped). TRUE means blocks were given back to it, and the request is tried
// on the bins once more first.
typedef BOOL (*FHeapReclaim)(UQUAD uqNeed, UQUAD uqHighestTotal);
void dlSetReclaimHook(FHeapReclaim pfReclaim);

// The size word of a block's chunk. The owner of a block reads its own word
// and its neighbour's without the heap lock, while the heap, under the lock,
// rewrites the flag bits of both (the in-use bit of a chunk follows the chunk
// before it). The bits such a reader relies on never change while its block
// is in use, so relaxed atomic access is enough: it only keeps each read and
// each write whole. Every write of a size word goes through it.
inline UQUAD dlSizeWord(const void *pvBlock) {
  return __atomic_load_n(&((const UQUAD *)pvBlock)[-1], __ATOMIC_RELAXED);
}
inline void dlSetSizeWord(void *pvBlock, UQUAD uqWord) {
  __atomic_store_n(&((UQUAD *)pvBlock)[-1], uqWord, __ATOMIC_RELAXED);
}

// Bytes the caller may use: the chunk size minus 8 for a chunk in use (the
// next chunk's previous-size word is part of the block), minus 16 for a
// mapped chunk, 0 for a chunk that is not in use.
inline size_t dlUsableSize(const void *pvBlock) {
  const UQUAD uqWord = dlSizeWord(pvBlock);
  const UQUAD uqSize = uqWord & ~DLC_FLAGS;
  if (uqWord & DLC_MAPPED) return uqSize - DL_CHUNKHEADER;
  // the next chunk's size word says whether this one is in use
  const UQUAD uqNextWord = dlSizeWord((const UBYTE *)pvBlock + uqSize);
  return (uqNextWord & DLC_PREVINUSE) ? uqSize - 8 : 0;
}

struct SHeapChunk;

// One heap. The process has one (behind the functions above); further ones
// share its system memory and exist for tests. All-zero is the initial state,
// so a heap needs no constructor to run before it is used.
class CEngineHeap {
public:
  void *Malloc(size_t ctBytes);
  void Free(void *pvBlock);
  void *Realloc(void *pvBlock, size_t ctBytes);
  // See dlMallocRun.
  INDEX MallocRun(size_t ctBytes, INDEX ctWanted, void **apvOut);
  SHeapInfo GetInfo(void);
  // Walks every free chunk (fast bins, bins, top): links, sizes, bins,
  // boundary tags and in-use bits must agree, and the free bytes must fit in
  // the grown memory. FALSE at the first disagreement.
  BOOL Check(void);
  // Size from which a request that the top cannot serve gets its own mapping.
  UQUAD GetMapThreshold(void) const { return eh_uqMapThreshold != 0 ? eh_uqMapThreshold : DL_MAPTHRESHOLD; }
  FHeapReclaim eh_pfReclaim = nullptr;

  enum { FASTBINS = 4, BINS = 96, MAPWORDS = BINS / 32 };

private:
  BOOL eh_bInitialised = FALSE;
  BOOL eh_bAnyChunks = FALSE;     // the bins may hold free chunks
  BOOL eh_bFastChunks = FALSE;    // the fast bins may hold chunks
  SHeapChunk *eh_apFastBins[FASTBINS] = {};
  SHeapChunk *eh_pTop = nullptr;
  SHeapChunk *eh_pLastRemainder = nullptr;
  // {forward, backward} per bin; bin 0 is unused, bin 1 is the unsorted bin
  SHeapChunk *eh_apBins[BINS * 2] = {};
  ULONG eh_aulBinMap[MAPWORDS] = {};
  INDEX eh_ctMapped = 0;
  INDEX eh_ctHighestMapped = 0;
  UQUAD eh_uqMappedBytes = 0;
  UQUAD eh_uqGrownBytes = 0;
  UQUAD eh_uqHighestMappedBytes = 0;
  UQUAD eh_uqHighestGrownBytes = 0;
  UQUAD eh_uqHighestTotal = 0;
  size_t eh_ctPageSize = 0;
  UQUAD eh_uqMapThreshold = 0;    // 0 until initialised
  UQUAD eh_uqTrimThreshold = 0;   // kept beside it; the heap never trims
  BOOL eh_bReclaiming = FALSE;
  BOOL eh_bNoMapping = FALSE;     // a run is being cut: it must come from heap memory

  SHeapChunk *Bin(INDEX iBin);
  void Initialise(void);
  void Consolidate(void);
  void Unlink(SHeapChunk *pch);
  void PutUnsorted(SHeapChunk *pch);
  void *Carve(SHeapChunk *pch, UQUAD uqSize, UQUAD uqNeed, BOOL bLastRemainder);
  void *MallocFromBins(UQUAD uqNeed);
  void FreeChunk(SHeapChunk *pch, UQUAD uqSize);
  void *FromTop(UQUAD uqNeed);
  void *FromSystem(UQUAD uqNeed);
  void *FromSystemMemory(UQUAD uqNeed);
  UQUAD MergeFree(SHeapChunk *pch, UQUAD uqSize);
  void ReleaseMapping(SHeapChunk *pch);
  void KeepSteppedGrowthInHeap(UQUAD uqOld, UQUAD uqNeed);
  void NoteHighest(void);
};
