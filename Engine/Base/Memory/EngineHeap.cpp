#include "Engine/Base/Memory/EngineHeap.h"
#include "Platform/VirtualMemory.h"
#include <cerrno>
#include <cstring>

// A chunk as the heap sees it; the links exist only while the chunk is free.
struct SHeapChunk {
  UQUAD ch_uqPrevSize;
  UQUAD ch_uqSize;
  SHeapChunk *ch_pFwd;
  SHeapChunk *ch_pBck;
};

namespace {

constexpr UQUAD SIZE_WORD = 8;
constexpr UQUAD ALIGN_MASK = 15;
constexpr UQUAD MIN_CHUNK = DL_MINCHUNK;
constexpr UQUAD FAST_LIMIT = 80;              // the chunk of a 64-byte request
constexpr UQUAD MIN_LARGE = 512;              // smaller chunks are small
constexpr UQUAD CONSOLIDATE_AT = 131072;      // merged free chunk that empties the fast bins
constexpr INDEX MAX_MAPPED = 65536;
constexpr UQUAD TOP_PAD = 0;
constexpr UQUAD FALLBACK_MAPPING = 4194304;   // new heap memory when the reservation cannot grow
constexpr UQUAD RESERVE_STEP = 64ULL << 20;   // address space reserved at a time
constexpr UQUAD COMMIT_STEP = 256ULL << 10;   // address space committed at a time
constexpr INDEX UNSORTED = 1;

static_assert(sizeof(SHeapChunk) == MIN_CHUNK, "a free chunk holds its links");

inline UQUAD ChunkSize(const SHeapChunk *pch) { return pch->ch_uqSize & ~DLC_FLAGS; }
inline SHeapChunk *ChunkAt(const void *pv, UQUAD uqOffset) {
  return (SHeapChunk *)((UBYTE *)pv + uqOffset);
}
inline SHeapChunk *ChunkBefore(const void *pv, UQUAD uqOffset) {
  return (SHeapChunk *)((UBYTE *)pv - uqOffset);
}
inline void *BlockOf(SHeapChunk *pch) { return (UBYTE *)pch + DL_CHUNKHEADER; }
inline SHeapChunk *ChunkOf(void *pv) { return (SHeapChunk *)((UBYTE *)pv - DL_CHUNKHEADER); }
inline BOOL IsInUseAt(const SHeapChunk *pch, UQUAD uqOffset) {
  return (ChunkAt(pch, uqOffset)->ch_uqSize & DLC_PREVINUSE) != 0;
}
// Size words are read without the heap lock by the owners of the blocks
// around them (dlSizeWord), so every write is a whole atomic store; reads
// here, under the lock, need nothing more.
inline void StoreSizeWord(SHeapChunk *pch, UQUAD uqWord) {
  __atomic_store_n(&pch->ch_uqSize, uqWord, __ATOMIC_RELAXED);
}
inline void SetInUseAt(SHeapChunk *pch, UQUAD uqOffset) {
  SHeapChunk *pchAt = ChunkAt(pch, uqOffset);
  StoreSizeWord(pchAt, pchAt->ch_uqSize | DLC_PREVINUSE);
}
inline void ClearInUseAt(SHeapChunk *pch, UQUAD uqOffset) {
  SHeapChunk *pchAt = ChunkAt(pch, uqOffset);
  StoreSizeWord(pchAt, pchAt->ch_uqSize & ~DLC_PREVINUSE);
}
// A header written over a chunk keeps the handle mark of the word it replaces.
inline void SetHead(SHeapChunk *pch, UQUAD uqSizeAndBits) {
  StoreSizeWord(pch, (pch->ch_uqSize & DLC_HANDLEMARK) | uqSizeAndBits);
}
// A new size for a chunk keeps all of its bits.
inline void SetHeadSize(SHeapChunk *pch, UQUAD uqSize) {
  StoreSizeWord(pch, (pch->ch_uqSize & DLC_FLAGS) | uqSize);
}
inline void SetFoot(SHeapChunk *pch, UQUAD uqSize) { ChunkAt(pch, uqSize)->ch_uqPrevSize = uqSize; }

// Hands out the start of the top chunk when what stays of it can stand as a
// chunk; null otherwise.
inline void *SplitTop(SHeapChunk *&pchTop, UQUAD uqNeed) {
  SHeapChunk *pch = pchTop;
  const UQUAD uqSize = ChunkSize(pch);
  if (uqSize < uqNeed + MIN_CHUNK) return nullptr;
  pchTop = ChunkAt(pch, uqNeed);
  SetHead(pch, uqNeed | DLC_PREVINUSE);
  SetHead(pchTop, (uqSize - uqNeed) | DLC_PREVINUSE);
  return BlockOf(pch);
}

constexpr UQUAD ChunkForRequest(size_t ctBytes) { return dlChunkSizeFor(ctBytes); }
constexpr UQUAD RoundUp(UQUAD uq, UQUAD uqUnit) { return (uq + uqUnit - 1) & ~(uqUnit - 1); }

constexpr INDEX FastIndex(UQUAD uqSize) { return (INDEX)(uqSize >> 4) - 2; }
constexpr INDEX SmallIndex(UQUAD uqSize) { return (INDEX)(uqSize >> 4); }
// Four bins per doubling from 512 bytes up; everything from 32 MB in the last.
constexpr INDEX LargeIndex(UQUAD uqSize) {
  const UQUAD uqX = uqSize >> 9;
  if (uqX >= 65536) return 95;
  const INDEX iHigh = 31 - __builtin_clz((ULONG)uqX);
  return 32 + 4 * iHigh + (INDEX)((uqSize >> (iHigh + 7)) & 3);
}
constexpr INDEX BinIndex(UQUAD uqSize) {
  return uqSize < MIN_LARGE ? SmallIndex(uqSize) : LargeIndex(uqSize);
}

static_assert(FAST_LIMIT == ChunkForRequest(64), "requests up to 64 bytes stay in the fast bins");
static_assert(FastIndex(FAST_LIMIT) == CEngineHeap::FASTBINS - 1, "fast bins cover the limit");
static_assert(ChunkForRequest(0) == MIN_CHUNK && LargeIndex(MIN_LARGE) == 32, "bin layout");

// The heap's growth over reserved address space: the used part of the
// current reservation grows page by page, committed as it goes. When the
// reservation is used up, more is reserved right behind it if that range is
// free, else anywhere; only in the first case does new memory follow the old.
// Shared by every heap of the process; like the heap it has no lock.
struct SHeapRegion {
  UBYTE *hr_pubUsed;
  UBYTE *hr_pubCommitted;
  UBYTE *hr_pubReserved;
};
SHeapRegion dl_hrRegion;

void *GrowHeapMemory(UQUAD uqBytes) {
  SHeapRegion &hr = dl_hrRegion;
  const UQUAD uqGranule = vmGetAllocationGranularity();
  if (hr.hr_pubUsed == nullptr || (UQUAD)(hr.hr_pubReserved - hr.hr_pubUsed) < uqBytes) {
    BOOL bExtended = FALSE;
    if (hr.hr_pubReserved != nullptr) {
      UQUAD uqMore = RoundUp(uqBytes - (UQUAD)(hr.hr_pubReserved - hr.hr_pubUsed), uqGranule);
      if (uqMore < RESERVE_STEP) uqMore = RESERVE_STEP;
      if (vmReserve(uqMore, hr.hr_pubReserved) != nullptr) {
        hr.hr_pubReserved += uqMore;
        bExtended = TRUE;
      }
    }
    if (!bExtended) {
      const UQUAD uqReserve = RoundUp(uqBytes > RESERVE_STEP ? uqBytes : RESERVE_STEP, uqGranule);
      UBYTE *pub = (UBYTE *)vmReserve(uqReserve);
      if (pub == nullptr) return nullptr;
      // what is left of the old reservation is never used again
      if (hr.hr_pubReserved > hr.hr_pubCommitted) {
        vmRelease(hr.hr_pubCommitted, hr.hr_pubReserved - hr.hr_pubCommitted);
      }
      hr.hr_pubUsed = hr.hr_pubCommitted = pub;
      hr.hr_pubReserved = pub + uqReserve;
    }
  }
  UBYTE *pubEnd = hr.hr_pubUsed + uqBytes;
  if (pubEnd > hr.hr_pubCommitted) {
    // Commit ahead in steps: a heap that grows page by page would otherwise
    // enter the system for every page. Committed pages cost nothing until
    // they are touched, and the heap still grows by what it asked for.
    UBYTE *pubCommit = hr.hr_pubCommitted + COMMIT_STEP;
    if (pubCommit < pubEnd) pubCommit = pubEnd;
    if (pubCommit > hr.hr_pubReserved) pubCommit = hr.hr_pubReserved;
    if (!vmCommit(hr.hr_pubCommitted, pubCommit - hr.hr_pubCommitted)) return nullptr;
    hr.hr_pubCommitted = pubCommit;
  }
  void *pv = hr.hr_pubUsed;
  hr.hr_pubUsed = pubEnd;
  return pv;
}

constinit CEngineHeap dl_ehProcessHeap;

}  // namespace

// The bin is a chunk whose links are its pair of the table (its header
// overlaps the previous pair and is never used).
inline SHeapChunk *CEngineHeap::Bin(INDEX iBin) {
  return (SHeapChunk *)((UBYTE *)&eh_apBins[iBin * 2] - DL_CHUNKHEADER);
}

inline void CEngineHeap::Unlink(SHeapChunk *pch) {
  SHeapChunk *pFwd = pch->ch_pFwd;
  SHeapChunk *pBck = pch->ch_pBck;
  pFwd->ch_pBck = pBck;
  pBck->ch_pFwd = pFwd;
}

inline void CEngineHeap::PutUnsorted(SHeapChunk *pch) {
  SHeapChunk *pBin = Bin(UNSORTED);
  SHeapChunk *pFirst = pBin->ch_pFwd;
  pch->ch_pBck = pBin;
  pch->ch_pFwd = pFirst;
  pFirst->ch_pBck = pch;
  pBin->ch_pFwd = pch;
}

void CEngineHeap::Initialise(void) {
  for (INDEX iBin = 1; iBin < BINS; iBin++) {
    SHeapChunk *pBin = Bin(iBin);
    pBin->ch_pFwd = pBin->ch_pBck = pBin;
  }
  eh_bAnyChunks = FALSE;
  eh_bFastChunks = FALSE;
  // an empty top: the unsorted bin's header reads as a chunk of size 0
  eh_pTop = Bin(UNSORTED);
  eh_ctPageSize = vmGetPageSize();
  eh_uqMapThreshold = DL_MAPTHRESHOLD;
  eh_uqTrimThreshold = 2 * DL_MAPTHRESHOLD;
  eh_bInitialised = TRUE;
}

// Hands out a chunk taken from a bin, splitting off a rest that can stand as
// a chunk; the rest waits in the unsorted bin.
inline void *CEngineHeap::Carve(SHeapChunk *pch, UQUAD uqSize, UQUAD uqNeed, BOOL bLastRemainder) {
  const UQUAD uqRest = uqSize - uqNeed;
  if (uqRest < MIN_CHUNK) {
    SetInUseAt(pch, uqSize);
    return BlockOf(pch);
  }
  SHeapChunk *pchRest = ChunkAt(pch, uqNeed);
  PutUnsorted(pchRest);
  if (bLastRemainder) eh_pLastRemainder = pchRest;
  SetHead(pch, uqNeed | DLC_PREVINUSE);
  SetHead(pchRest, uqRest | DLC_PREVINUSE);
  SetFoot(pchRest, uqRest);
  return BlockOf(pch);
}

inline void *CEngineHeap::FromTop(UQUAD uqNeed) {
  void *pvBlock = SplitTop(eh_pTop, uqNeed);
  return pvBlock != nullptr ? pvBlock : FromSystem(uqNeed);
}

// The common cases, kept small: an exact fit waiting in a fast bin or in the
// small bin of the request's size.
void *CEngineHeap::Malloc(size_t ctBytes) {
  if (ctBytes >= DL_MAXREQUEST) {
    errno = ENOMEM;
    return nullptr;
  }
  const UQUAD uqNeed = ChunkForRequest(ctBytes);
  if (__builtin_expect(eh_bAnyChunks, 1)) {
    if (uqNeed <= FAST_LIMIT) {
      SHeapChunk **ppch = &eh_apFastBins[FastIndex(uqNeed)];
      SHeapChunk *pch = *ppch;
      if (pch != nullptr) {
        *ppch = pch->ch_pFwd;
        return BlockOf(pch);
      }
    }
    if (uqNeed < MIN_LARGE) {
      SHeapChunk *pBin = Bin(SmallIndex(uqNeed));
      SHeapChunk *pch = pBin->ch_pBck;
      if (pch != pBin) {
        SHeapChunk *pBck = pch->ch_pBck;
        SetInUseAt(pch, uqNeed);
        pBin->ch_pBck = pBck;
        pBck->ch_pFwd = pBin;
        return BlockOf(pch);
      }
    }
  }
  return MallocFromBins(uqNeed);
}

void *CEngineHeap::MallocFromBins(UQUAD uqNeed) {
  if (!eh_bAnyChunks) {
    if (!eh_bInitialised) Initialise();
    return FromTop(uqNeed);
  }
  const BOOL bSmall = uqNeed < MIN_LARGE;
  const INDEX iBin = bSmall ? SmallIndex(uqNeed) : LargeIndex(uqNeed);
  if (!bSmall && eh_bFastChunks) Consolidate();

  SHeapChunk *pUnsorted = Bin(UNSORTED);
  for (;;) {
    // Sort the unsorted chunks into their bins, taking an exact fit on the
    // way; a small request is cut from the last remainder when that is all
    // there is, which keeps runs of small requests together.
    SHeapChunk *pch;
    while ((pch = pUnsorted->ch_pBck) != pUnsorted) {
      SHeapChunk *pBck = pch->ch_pBck;
      const UQUAD uqSize = ChunkSize(pch);
      if (bSmall && pBck == pUnsorted && pch == eh_pLastRemainder && uqSize > uqNeed + MIN_CHUNK) {
        const UQUAD uqRest = uqSize - uqNeed;
        SHeapChunk *pchRest = ChunkAt(pch, uqNeed);
        pUnsorted->ch_pFwd = pUnsorted->ch_pBck = pchRest;
        pchRest->ch_pFwd = pchRest->ch_pBck = pUnsorted;
        eh_pLastRemainder = pchRest;
        SetHead(pch, uqNeed | DLC_PREVINUSE);
        SetHead(pchRest, uqRest | DLC_PREVINUSE);
        SetFoot(pchRest, uqRest);
        return BlockOf(pch);
      }
      pUnsorted->ch_pBck = pBck;
      pBck->ch_pFwd = pUnsorted;
      if (uqSize == uqNeed) {
        SetInUseAt(pch, uqSize);
        return BlockOf(pch);
      }
      const INDEX iTo = BinIndex(uqSize);
      SHeapChunk *pBefore = Bin(iTo);
      SHeapChunk *pAfter = pBefore->ch_pFwd;
      // large bins run from the largest chunk to the smallest
      if (uqSize >= MIN_LARGE && pAfter != pBefore) {
        if (uqSize < ChunkSize(pBefore->ch_pBck)) {
          pAfter = pBefore;
          pBefore = pBefore->ch_pBck;
        } else {
          while (uqSize < ChunkSize(pAfter)) pAfter = pAfter->ch_pFwd;
          pBefore = pAfter->ch_pBck;
        }
      }
      eh_aulBinMap[iTo >> 5] |= 1UL << (iTo & 31);
      pch->ch_pBck = pBefore;
      pch->ch_pFwd = pAfter;
      pAfter->ch_pBck = pch;
      pBefore->ch_pFwd = pch;
    }

    // A large request takes the smallest fitting chunk of its own bin.
    if (!bSmall) {
      SHeapChunk *pBin = Bin(iBin);
      for (pch = pBin->ch_pBck; pch != pBin; pch = pch->ch_pBck) {
        const UQUAD uqSize = ChunkSize(pch);
        if (uqSize >= uqNeed) {
          Unlink(pch);
          return Carve(pch, uqSize, uqNeed, FALSE);
        }
      }
    }

    // Else the smallest chunk of the next non-empty bin; bins found empty on
    // the way lose their bit.
    for (INDEX i = iBin + 1; i < BINS;) {
      const INDEX iWord = i >> 5;
      const ULONG ulMap = eh_aulBinMap[iWord] & (0xFFFFFFFFUL << (i & 31));
      if (ulMap == 0) {
        i = (iWord + 1) << 5;
        continue;
      }
      i = (iWord << 5) + __builtin_ctz(ulMap);
      SHeapChunk *pBin = Bin(i);
      pch = pBin->ch_pBck;
      if (pch == pBin) {
        eh_aulBinMap[iWord] &= ~(1UL << (i & 31));
        i++;
        continue;
      }
      SHeapChunk *pBck = pch->ch_pBck;
      pBin->ch_pBck = pBck;
      pBck->ch_pFwd = pBin;
      return Carve(pch, ChunkSize(pch), uqNeed, bSmall);
    }

    // The top chunk; failing that, the fast chunks may merge into something
    // that fits, and only then does the heap ask the system.
    pch = eh_pTop;
    const UQUAD uqTop = ChunkSize(pch);
    if (uqTop >= uqNeed + MIN_CHUNK) {
      eh_pTop = ChunkAt(pch, uqNeed);
      SetHead(pch, uqNeed | DLC_PREVINUSE);
      SetHead(eh_pTop, (uqTop - uqNeed) | DLC_PREVINUSE);
      return BlockOf(pch);
    }
    if (!eh_bFastChunks) return FromSystem(uqNeed);
    Consolidate();
  }
}

INDEX CEngineHeap::MallocRun(size_t ctBytes, INDEX ctWanted, void **apvOut) {
  if (ctBytes >= DL_MAXREQUEST || ctWanted <= 0) return 0;
  const UQUAD uqChunk = ChunkForRequest(ctBytes);
  INDEX ct = 0;
  // Exact fits that wait in the bins go first: cutting a run while they wait
  // would only leave them to fragment the heap.
  if (eh_bAnyChunks) {
    if (uqChunk <= FAST_LIMIT) {
      SHeapChunk **ppch = &eh_apFastBins[FastIndex(uqChunk)];
      while (ct < ctWanted && *ppch != nullptr) {
        SHeapChunk *pch = *ppch;
        *ppch = pch->ch_pFwd;
        apvOut[ct++] = BlockOf(pch);
      }
    }
    if (uqChunk < MIN_LARGE) {
      SHeapChunk *pBin = Bin(SmallIndex(uqChunk));
      while (ct < ctWanted && pBin->ch_pBck != pBin) {
        SHeapChunk *pch = pBin->ch_pBck;
        SHeapChunk *pBck = pch->ch_pBck;
        SetInUseAt(pch, uqChunk);
        pBin->ch_pBck = pBck;
        pBck->ch_pFwd = pBin;
        apvOut[ct++] = BlockOf(pch);
      }
    }
  }
  if (ct == ctWanted) return ct;
  // The rest as one chunk, cut into neighbours that are each in use.
  const UQUAD uqRun = uqChunk * (UQUAD)(ctWanted - ct);
  eh_bNoMapping = TRUE;
  void *pvRun = Malloc((size_t)(uqRun - SIZE_WORD));
  eh_bNoMapping = FALSE;
  if (pvRun == nullptr) return ct;
  SHeapChunk *pch = ChunkOf(pvRun);
  // a free chunk too small to split off stays with the run's last piece
  const UQUAD uqExtra = ChunkSize(pch) - uqRun;
  SetHeadSize(pch, uqChunk);
  for (UQUAD uqAt = uqChunk; uqAt < uqRun; uqAt += uqChunk) StoreSizeWord(ChunkAt(pch, uqAt), uqChunk | DLC_PREVINUSE);
  SHeapChunk *pchLast = ChunkAt(pch, uqRun - uqChunk);
  for (SHeapChunk *pchAt = pch; pchAt != pchLast; pchAt = ChunkAt(pchAt, uqChunk)) apvOut[ct++] = BlockOf(pchAt);
  if (uqExtra == 0) {
    apvOut[ct++] = BlockOf(pchLast);
  } else {
    SetHeadSize(pchLast, uqChunk + uqExtra);
    Free(BlockOf(pchLast));
  }
  return ct;
}

void CEngineHeap::NoteHighest(void) {
  if (eh_ctMapped > eh_ctHighestMapped) eh_ctHighestMapped = eh_ctMapped;
  if (eh_uqMappedBytes > eh_uqHighestMappedBytes) eh_uqHighestMappedBytes = eh_uqMappedBytes;
  if (eh_uqGrownBytes > eh_uqHighestGrownBytes) eh_uqHighestGrownBytes = eh_uqGrownBytes;
  const UQUAD uqTotal = eh_uqMappedBytes + eh_uqGrownBytes;
  if (uqTotal > eh_uqHighestTotal) eh_uqHighestTotal = uqTotal;
}

void *CEngineHeap::FromSystem(UQUAD uqNeed) {
  // Free blocks held outside the heap come back first; what they give may
  // serve the request without new memory.
  // (The second try on the bins ends here again, and then goes to the system.)
  if (eh_pfReclaim != nullptr && !eh_bReclaiming) {
    eh_bReclaiming = TRUE;
    void *pvBlock = eh_pfReclaim(uqNeed, eh_uqHighestTotal) ? MallocFromBins(uqNeed) : FromSystemMemory(uqNeed);
    eh_bReclaiming = FALSE;
    return pvBlock;
  }
  return FromSystemMemory(uqNeed);
}

void *CEngineHeap::FromSystemMemory(UQUAD uqNeed) {
  const UQUAD uqPage = eh_ctPageSize;

  // A large request gets a mapping of its own, given back when freed.
  if (uqNeed >= eh_uqMapThreshold && eh_ctMapped < MAX_MAPPED && !eh_bNoMapping) {
    const UQUAD uqMap = RoundUp(uqNeed + SIZE_WORD + ALIGN_MASK, uqPage);
    UBYTE *pub = (UBYTE *)vmMap(uqMap);
    if (pub != nullptr) {
      // a mapping starts on a page, so its first chunk's block is aligned;
      // the previous-size word keeps the distance to the mapping's start
      SHeapChunk *pch = (SHeapChunk *)pub;
      pch->ch_uqPrevSize = 0;
      StoreSizeWord(pch, uqMap | DLC_MAPPED);
      eh_ctMapped++;
      eh_uqMappedBytes += uqMap;
      NoteHighest();
      return BlockOf(pch);
    }
  }

  SHeapChunk *pchOldTop = eh_pTop;
  UQUAD uqOldSize = ChunkSize(pchOldTop);
  UBYTE *pubOldEnd = (UBYTE *)pchOldTop + uqOldSize;

  UQUAD uqGrow = RoundUp(uqNeed + TOP_PAD + MIN_CHUNK, uqPage);
  UBYTE *pubNew = (UBYTE *)GrowHeapMemory(uqGrow);
  if (pubNew == nullptr) {
    if (uqGrow < FALLBACK_MAPPING) uqGrow = FALLBACK_MAPPING;
    pubNew = (UBYTE *)vmMap(uqGrow);
    if (pubNew == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
  }
  eh_uqGrownBytes += uqGrow;

  if (pubNew == pubOldEnd && uqOldSize != 0) {
    // the new memory follows the top chunk, which simply grows
    SetHead(pchOldTop, (uqOldSize + uqGrow) | DLC_PREVINUSE);
  } else {
    eh_pTop = (SHeapChunk *)pubNew;
    SetHead(eh_pTop, uqGrow | DLC_PREVINUSE);
    if (uqOldSize != 0) {
      // Close the old top with two fence chunks that read as in use, so that
      // nothing ever merges across the gap, and free what is left of it.
      uqOldSize = (uqOldSize - 3 * SIZE_WORD) & ~ALIGN_MASK;
      SetHead(pchOldTop, uqOldSize | DLC_PREVINUSE);
      StoreSizeWord(ChunkAt(pchOldTop, uqOldSize), SIZE_WORD | DLC_PREVINUSE);
      StoreSizeWord(ChunkAt(pchOldTop, uqOldSize + SIZE_WORD), SIZE_WORD | DLC_PREVINUSE);
      if (uqOldSize >= MIN_CHUNK) Free(BlockOf(pchOldTop));
    }
  }
  NoteHighest();

  void *pvBlock = SplitTop(eh_pTop, uqNeed);
  if (pvBlock == nullptr) errno = ENOMEM;
  return pvBlock;
}

// Merges a chunk that is being freed with its free neighbours; the result
// becomes the top or waits in the unsorted bin. Returns the merged size.
inline UQUAD CEngineHeap::MergeFree(SHeapChunk *pch, UQUAD uqSize) {
  SHeapChunk *pchNext = ChunkAt(pch, uqSize);
  const UQUAD uqNextSize = ChunkSize(pchNext);
  if (!(pch->ch_uqSize & DLC_PREVINUSE)) {
    const UQUAD uqPrevSize = pch->ch_uqPrevSize;
    uqSize += uqPrevSize;
    pch = ChunkBefore(pch, uqPrevSize);
    Unlink(pch);
  }
  if (pchNext != eh_pTop) {
    const BOOL bNextInUse = IsInUseAt(pchNext, uqNextSize);
    ClearInUseAt(pchNext, 0);
    if (!bNextInUse) {
      Unlink(pchNext);
      uqSize += uqNextSize;
    }
    PutUnsorted(pch);
    SetHead(pch, uqSize | DLC_PREVINUSE);
    SetFoot(pch, uqSize);
  } else {
    uqSize += uqNextSize;
    SetHead(pch, uqSize | DLC_PREVINUSE);
    eh_pTop = pch;
  }
  return uqSize;
}

void CEngineHeap::Consolidate(void) {
  if (!eh_bInitialised) {
    Initialise();
    return;
  }
  eh_bFastChunks = FALSE;
  for (INDEX iFast = 0; iFast < FASTBINS; iFast++) {
    SHeapChunk *pch = eh_apFastBins[iFast];
    eh_apFastBins[iFast] = nullptr;
    while (pch != nullptr) {
      SHeapChunk *pchNextInBin = pch->ch_pFwd;
      MergeFree(pch, ChunkSize(pch));
      pch = pchNextInBin;
    }
  }
}

void CEngineHeap::ReleaseMapping(SHeapChunk *pch) {
  const UQUAD uqOffset = pch->ch_uqPrevSize;
  const UQUAD uqTotal = ChunkSize(pch) + uqOffset;
  // Blocks of this size come and go: from now on they live in the heap.
  if (ChunkSize(pch) > eh_uqMapThreshold && ChunkSize(pch) <= DL_MAPTHRESHOLDCEILING) {
    eh_uqMapThreshold = ChunkSize(pch);
    eh_uqTrimThreshold = 2 * eh_uqMapThreshold;
  }
  eh_ctMapped--;
  eh_uqMappedBytes -= uqTotal;
  vmRelease((UBYTE *)pch - uqOffset, uqTotal);
}

void CEngineHeap::Free(void *pvBlock) {
  if (pvBlock == nullptr) return;
  SHeapChunk *pch = ChunkOf(pvBlock);
  const UQUAD uqSize = ChunkSize(pch);
  // Small chunks wait unmerged, still marked in use.
  if (uqSize <= FAST_LIMIT) {
    eh_bAnyChunks = TRUE;
    eh_bFastChunks = TRUE;
    SHeapChunk **ppch = &eh_apFastBins[FastIndex(uqSize)];
    pch->ch_pFwd = *ppch;
    *ppch = pch;
    return;
  }
  FreeChunk(pch, uqSize);
}

void CEngineHeap::FreeChunk(SHeapChunk *pch, UQUAD uqSize) {
  if (pch->ch_uqSize & DLC_MAPPED) {
    ReleaseMapping(pch);
    return;
  }
  eh_bAnyChunks = TRUE;
  const UQUAD uqMerged = MergeFree(pch, uqSize);
  // A large free area empties the fast bins, so their chunks can merge too.
  if (uqMerged >= CONSOLIDATE_AT && eh_bFastChunks) Consolidate();
}

// A block that must move because it grows by a small step raises the
// threshold past its new size: a block that grows in steps (strings, streams)
// then stays in the heap instead of moving into a mapping of its own, or into
// a new one at every page, each made, touched and released again at once.
void CEngineHeap::KeepSteppedGrowthInHeap(UQUAD uqOld, UQUAD uqNeed) {
  if (uqNeed >= GetMapThreshold() && uqNeed < DL_MAPTHRESHOLDCEILING && uqNeed - uqOld < uqOld / 2) {
    eh_uqMapThreshold = uqNeed + SIZE_WORD;
    eh_uqTrimThreshold = 2 * eh_uqMapThreshold;
  }
}

void *CEngineHeap::Realloc(void *pvBlock, size_t ctBytes) {
  if (ctBytes >= DL_MAXREQUEST) {
    errno = ENOMEM;
    return nullptr;
  }
  if (pvBlock == nullptr) return Malloc(ctBytes);

  const UQUAD uqNeed = ChunkForRequest(ctBytes);
  SHeapChunk *pch = ChunkOf(pvBlock);
  const UQUAD uqOld = ChunkSize(pch);

  if (pch->ch_uqSize & DLC_MAPPED) {
    if (uqOld >= uqNeed + SIZE_WORD) return pvBlock;
    KeepSteppedGrowthInHeap(uqOld, uqNeed);
    void *pvNew = Malloc(ctBytes);
    if (pvNew == nullptr) return nullptr;
    memcpy(pvNew, pvBlock, uqOld - DL_CHUNKHEADER);
    ReleaseMapping(pch);
    return pvNew;
  }

  UQUAD uqNew = uqOld;
  if (uqOld < uqNeed) {
    SHeapChunk *pchNext = ChunkAt(pch, uqOld);
    const UQUAD uqNextSize = ChunkSize(pchNext);
    if (pchNext == eh_pTop) {
      // grow into the top chunk
      if (uqOld + uqNextSize >= uqNeed + MIN_CHUNK) {
        SetHeadSize(pch, uqNeed);
        eh_pTop = ChunkAt(pch, uqNeed);
        SetHead(eh_pTop, (uqOld + uqNextSize - uqNeed) | DLC_PREVINUSE);
        return pvBlock;
      }
    } else if (!IsInUseAt(pchNext, uqNextSize) && uqOld + uqNextSize >= uqNeed) {
      // grow into the free chunk that follows
      Unlink(pchNext);
      uqNew = uqOld + uqNextSize;
    }
    if (uqNew < uqNeed) {
      KeepSteppedGrowthInHeap(uqOld, uqNeed);
      void *pvNew = Malloc(ctBytes);
      if (pvNew == nullptr) return nullptr;
      SHeapChunk *pchNew = ChunkOf(pvNew);
      if (pchNew == pchNext) {
        // the new block is the chunk right behind: keep the old one, larger
        uqNew = uqOld + ChunkSize(pchNew);
      } else {
        memcpy(pvNew, pvBlock, uqOld - SIZE_WORD);
        Free(pvBlock);
        return pvNew;
      }
    }
  }

  // The chunk is large enough: what it does not need goes back to the heap.
  const UQUAD uqRest = uqNew - uqNeed;
  if (uqRest < MIN_CHUNK) {
    SetHeadSize(pch, uqNew);
    SetInUseAt(pch, uqNew);
  } else {
    SHeapChunk *pchRest = ChunkAt(pch, uqNeed);
    SetHeadSize(pch, uqNeed);
    SetHead(pchRest, uqRest | DLC_PREVINUSE);
    SetInUseAt(pchRest, uqRest);
    Free(BlockOf(pchRest));
  }
  return pvBlock;
}

BOOL CEngineHeap::Check(void) {
  if (!eh_bInitialised) return TRUE;
  // more chunks in one list than the memory could hold means a cycle
  const UQUAD ctMost = eh_uqGrownBytes / MIN_CHUNK + 1;
  UQUAD uqFree = 0;
  for (INDEX iFast = 0; iFast < FASTBINS; iFast++) {
    UQUAD ct = 0;
    for (SHeapChunk *pch = eh_apFastBins[iFast]; pch != nullptr; pch = pch->ch_pFwd) {
      const UQUAD uqSize = ChunkSize(pch);
      // fast chunks keep their exact size and stay marked in use
      if (++ct > ctMost || FastIndex(uqSize) != iFast || (uqSize & ALIGN_MASK) != 0) return FALSE;
      if ((pch->ch_uqSize & DLC_MAPPED) || !IsInUseAt(pch, uqSize)) return FALSE;
      uqFree += uqSize;
    }
  }
  for (INDEX iBin = UNSORTED; iBin < BINS; iBin++) {
    SHeapChunk *pBin = Bin(iBin);
    const BOOL bMapped = (eh_aulBinMap[iBin >> 5] & (1UL << (iBin & 31))) != 0;
    UQUAD ct = 0;
    UQUAD uqPrevSize = ~0ULL;
    for (SHeapChunk *pch = pBin->ch_pFwd; pch != pBin; pch = pch->ch_pFwd) {
      if (++ct > ctMost) return FALSE;
      if (pch->ch_pFwd->ch_pBck != pch || pch->ch_pBck->ch_pFwd != pch) return FALSE;
      const UQUAD uqSize = ChunkSize(pch);
      if (uqSize < MIN_CHUNK || (uqSize & ALIGN_MASK) != 0 || (pch->ch_uqSize & DLC_MAPPED)) return FALSE;
      if (iBin != UNSORTED) {
        if (BinIndex(uqSize) != iBin || !bMapped) return FALSE;
        // large bins run from the largest chunk to the smallest
        if (uqSize > uqPrevSize) return FALSE;
        uqPrevSize = uqSize;
      }
      // The next chunk knows this one is free; a free neighbour would have
      // been merged, and so would the top.
      SHeapChunk *pchNext = ChunkAt(pch, uqSize);
      if ((pchNext->ch_uqSize & DLC_PREVINUSE) || pchNext->ch_uqPrevSize != uqSize) return FALSE;
      if (!(pch->ch_uqSize & DLC_PREVINUSE) || pchNext == eh_pTop) return FALSE;
      uqFree += uqSize;
    }
  }
  if (eh_pTop != Bin(UNSORTED) && !(eh_pTop->ch_uqSize & DLC_PREVINUSE)) return FALSE;
  uqFree += ChunkSize(eh_pTop);
  return uqFree <= eh_uqGrownBytes;
}

SHeapInfo CEngineHeap::GetInfo(void) {
  if (!eh_bInitialised) Initialise();
  SHeapInfo hi = {};
  UQUAD uqFree = ChunkSize(eh_pTop);
  UQUAD ctFree = 1;
  for (INDEX iFast = 0; iFast < FASTBINS; iFast++) {
    for (SHeapChunk *pch = eh_apFastBins[iFast]; pch != nullptr; pch = pch->ch_pFwd) {
      hi.hi_ctFastChunks++;
      hi.hi_uqFastFreeBytes += ChunkSize(pch);
    }
  }
  uqFree += hi.hi_uqFastFreeBytes;
  for (INDEX iBin = 1; iBin < BINS; iBin++) {
    SHeapChunk *pBin = Bin(iBin);
    for (SHeapChunk *pch = pBin->ch_pBck; pch != pBin; pch = pch->ch_pBck) {
      ctFree++;
      uqFree += ChunkSize(pch);
    }
  }
  hi.hi_uqArena = eh_uqGrownBytes;
  hi.hi_ctFreeChunks = ctFree;
  hi.hi_ctMappedChunks = (UQUAD)eh_ctMapped;
  hi.hi_uqMappedBytes = eh_uqMappedBytes;
  hi.hi_uqHighestTotal = eh_uqHighestTotal;
  hi.hi_uqUsedBytes = eh_uqGrownBytes - uqFree;
  hi.hi_uqFreeBytes = uqFree;
  hi.hi_uqTopSize = ChunkSize(eh_pTop);
  return hi;
}

void dlSetReclaimHook(FHeapReclaim pfReclaim) { dl_ehProcessHeap.eh_pfReclaim = pfReclaim; }
BOOL dlCheckHeap(void) { return dl_ehProcessHeap.Check(); }
void *dlMalloc(size_t ctBytes) { return dl_ehProcessHeap.Malloc(ctBytes); }
void dlFree(void *pvBlock) { dl_ehProcessHeap.Free(pvBlock); }
INDEX dlMallocRun(size_t ctBytes, INDEX ctWanted, void **apvOut) {
  return dl_ehProcessHeap.MallocRun(ctBytes, ctWanted, apvOut);
}
void *dlRealloc(void *pvBlock, size_t ctBytes) { return dl_ehProcessHeap.Realloc(pvBlock, ctBytes); }
SHeapInfo dlGetHeapInfo(void) { return dl_ehProcessHeap.GetInfo(); }
