#include "Engine/Base/Memory/EngineHeap.h"
#include "Platform/VirtualMemory.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

// Every test works on a heap of its own, so that the layout of its chunks
// follows from its own requests alone.
class EngineHeap : public ::testing::Test {
protected:
  std::unique_ptr<CEngineHeap> m_peh{new CEngineHeap()};
  CEngineHeap &Heap(void) { return *m_peh; }

  static UQUAD ChunkSize(const void *pv) { return dlSizeWord(pv) & ~DLC_FLAGS; }
  static UBYTE *At(void *pv, SQUAD sqOffset) { return (UBYTE *)pv + sqOffset; }
};

TEST_F(EngineHeap, RequestsGetChunksOfTheDesignedSize) {
  // request, usable size of a chunk cut from the top (chunk size minus 8)
  const struct { size_t ctRequest, ctUsable; } atc[] = {
    {0, 24}, {1, 24}, {8, 24}, {24, 24}, {25, 40}, {40, 40}, {41, 56},
    {64, 72}, {100, 104}, {496, 504}, {4000, 4008},
  };
  void *pvPrev = nullptr;
  for (const auto &tc : atc) {
    void *pv = Heap().Malloc(tc.ctRequest);
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ((uintptr_t)pv % 16, 0u) << tc.ctRequest;
    EXPECT_EQ(dlUsableSize(pv), tc.ctUsable) << tc.ctRequest;
    EXPECT_EQ(ChunkSize(pv), tc.ctUsable + 8) << tc.ctRequest;
    // consecutive requests are cut from the top one after the other
    if (pvPrev != nullptr) {
      EXPECT_EQ(pv, At(pvPrev, ChunkSize(pvPrev)));
    }
    pvPrev = pv;
  }
}

TEST_F(EngineHeap, RefusesRequestsFromTheCeilingUp) {
  void *pv = Heap().Malloc(100);
  memset(pv, 0x5A, 100);
  for (size_t ct : {(size_t)0xFFFFFFE0ULL, (size_t)0xFFFFFFFFULL, (size_t)-1}) {
    errno = 0;
    EXPECT_EQ(Heap().Malloc(ct), nullptr) << ct;
    EXPECT_EQ(errno, ENOMEM);
    errno = 0;
    EXPECT_EQ(Heap().Realloc(pv, ct), nullptr) << ct;
    EXPECT_EQ(errno, ENOMEM);
  }
  // a refused reallocation leaves the block as it was
  EXPECT_EQ(dlUsableSize(pv), 104u);
  EXPECT_EQ(((UBYTE *)pv)[99], 0x5A);
}

TEST_F(EngineHeap, FastChunksAreReusedUnmergedAndLastInFirstOut) {
  void *apv[4];
  for (void *&pv : apv) pv = Heap().Malloc(64);
  Heap().Free(apv[1]);
  Heap().Free(apv[2]);
  // still marked in use: neighbours do not merge with them
  EXPECT_EQ(dlUsableSize(apv[1]), 72u);
  SHeapInfo hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_ctFastChunks, 2u);
  EXPECT_EQ(hi.hi_uqFastFreeBytes, 160u);
  EXPECT_EQ(Heap().Malloc(60), apv[2]);
  EXPECT_EQ(Heap().Malloc(64), apv[1]);
  EXPECT_EQ(Heap().GetInfo().hi_ctFastChunks, 0u);
}

TEST_F(EngineHeap, FreedNeighboursMergeIntoOneChunk) {
  void *pvA = Heap().Malloc(200), *pvB = Heap().Malloc(200), *pvC = Heap().Malloc(200);
  void *pvGuard = Heap().Malloc(200);
  ASSERT_EQ(ChunkSize(pvA), 208u);
  Heap().Free(pvA);
  Heap().Free(pvC);
  Heap().Free(pvB);  // merges with both sides
  SHeapInfo hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_ctFreeChunks, 2u);  // the merged chunk and the top
  EXPECT_EQ(hi.hi_uqFreeBytes, 3 * 208 + hi.hi_uqTopSize);
  // an exact fit for the merged chunk is the merged chunk
  void *pv = Heap().Malloc(616);
  EXPECT_EQ(pv, pvA);
  EXPECT_EQ(ChunkSize(pv), 624u);
  EXPECT_EQ(At(pv, 624), pvGuard);
}

TEST_F(EngineHeap, FreeingNextToTheTopGrowsTheTopAndKeepsTheMemory) {
  void *pvA = Heap().Malloc(100);
  const SHeapInfo hiBefore = Heap().GetInfo();
  void *pvB = Heap().Malloc(1000);
  Heap().Free(pvB);
  SHeapInfo hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_uqTopSize, hiBefore.hi_uqTopSize);
  EXPECT_EQ(hi.hi_uqArena, hiBefore.hi_uqArena);
  EXPECT_EQ(Heap().Malloc(1000), pvB);
  Heap().Free(pvA);
  Heap().Free(pvB);
  hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_uqUsedBytes, 0u);
  EXPECT_EQ(hi.hi_uqArena, hiBefore.hi_uqArena);  // never given back
  EXPECT_EQ(hi.hi_uqTopSize, hi.hi_uqArena);
}

TEST_F(EngineHeap, SmallRequestsSplitLargerChunksAndUseTheLastRemainder) {
  void *pvA = Heap().Malloc(200);
  Heap().Malloc(200);  // keeps pvA away from the top
  Heap().Free(pvA);
  // no chunk of 112 bytes: the 208-byte chunk is found through the bitmap
  void *pvB = Heap().Malloc(100);
  EXPECT_EQ(pvB, pvA);
  EXPECT_EQ(ChunkSize(pvB), 112u);
  // the rest (96 bytes) is the last remainder and serves the next small request
  void *pvC = Heap().Malloc(40);
  EXPECT_EQ(pvC, At(pvB, 112));
  EXPECT_EQ(ChunkSize(pvC), 48u);
  // a rest smaller than a chunk stays with the block: 48 left, 40 wanted
  void *pvD = Heap().Malloc(24);
  EXPECT_EQ(pvD, At(pvC, 48));
  EXPECT_EQ(ChunkSize(pvD), 48u);
  EXPECT_EQ(dlUsableSize(pvD), 40u);
}

TEST_F(EngineHeap, LargeRequestsTakeTheSmallestFittingChunk) {
  // three free chunks of one large bin (1024 to 1279 bytes), kept apart
  const size_t actRequest[] = {1032, 1192, 1096};  // chunks 1040, 1200, 1104
  void *apv[3];
  for (INDEX i = 0; i < 3; i++) {
    apv[i] = Heap().Malloc(actRequest[i]);
    Heap().Malloc(16);
  }
  for (void *pv : apv) Heap().Free(pv);
  void *pv = Heap().Malloc(1080);  // 1088: the 1104 chunk, too small to split
  EXPECT_EQ(pv, apv[2]);
  EXPECT_EQ(dlUsableSize(pv), 1096u);
  EXPECT_EQ(Heap().Malloc(1032), apv[0]);  // exact
  pv = Heap().Malloc(1100);  // 1120 out of 1200: split
  EXPECT_EQ(pv, apv[1]);
  EXPECT_EQ(ChunkSize(pv), 1120u);
}

TEST_F(EngineHeap, HandleMarkSurvivesEveryHeaderRewrite) {
  void *pvA = Heap().Malloc(200), *pvB = Heap().Malloc(200), *pvC = Heap().Malloc(200);
  Heap().Malloc(200);
  dlSetSizeWord(pvB, dlSizeWord(pvB) | DLC_HANDLEMARK);
  Heap().Free(pvA);  // clears pvB's in-use bit for its predecessor
  EXPECT_EQ(dlSizeWord(pvB) & DLC_PREVINUSE, 0u);
  EXPECT_TRUE(dlSizeWord(pvB) & DLC_HANDLEMARK);
  EXPECT_EQ(Heap().Realloc(pvB, 100), pvB);  // shrinks, splitting off 96 bytes
  EXPECT_EQ(ChunkSize(pvB), 112u);
  EXPECT_TRUE(dlSizeWord(pvB) & DLC_HANDLEMARK);
  EXPECT_EQ(Heap().Realloc(pvB, 200), pvB);  // grows back into the freed rest
  EXPECT_EQ(ChunkSize(pvB), 208u);
  EXPECT_TRUE(dlSizeWord(pvB) & DLC_HANDLEMARK);
  EXPECT_EQ(Heap().Malloc(200), pvA);  // sets pvB's in-use bit again
  EXPECT_EQ(dlSizeWord(pvB) & DLC_FLAGS, DLC_PREVINUSE | DLC_HANDLEMARK);
  // the mark of a freed chunk stays in its header and shows on a block cut
  // from it: clearing it is the memory manager's work
  dlSetSizeWord(pvC, dlSizeWord(pvC) | DLC_HANDLEMARK);
  Heap().Free(pvC);
  void *pv = Heap().Malloc(50);
  EXPECT_EQ(pv, pvC);
  EXPECT_TRUE(dlSizeWord(pv) & DLC_HANDLEMARK);
}

TEST_F(EngineHeap, ReallocationGrowsInPlaceWhereItCan) {
  void *pvA = Heap().Malloc(100);
  memset(pvA, 0x11, 104);
  // the last block grows into the top
  EXPECT_EQ(Heap().Realloc(pvA, 2000), pvA);
  EXPECT_EQ(ChunkSize(pvA), 2016u);
  void *pvB = Heap().Malloc(100), *pvC = Heap().Malloc(300);
  Heap().Malloc(10);
  memset(pvB, 0x22, 104);
  Heap().Free(pvC);
  // into the free chunk behind it (112 + 320 bytes)
  EXPECT_EQ(Heap().Realloc(pvB, 420), pvB);
  EXPECT_EQ(ChunkSize(pvB), 432u);
  // the same size, or smaller with too little to split off, keeps the block
  EXPECT_EQ(Heap().Realloc(pvB, 420), pvB);
  EXPECT_EQ(Heap().Realloc(pvB, 400), pvB);
  EXPECT_EQ(ChunkSize(pvB), 432u);
  // no room behind: moved, the contents copied
  void *pvMoved = Heap().Realloc(pvA, 3000);
  EXPECT_NE(pvMoved, pvA);
  EXPECT_EQ(((UBYTE *)pvMoved)[0], 0x11);
  EXPECT_EQ(((UBYTE *)pvMoved)[103], 0x11);
  EXPECT_EQ(((UBYTE *)pvB)[103], 0x22);
  EXPECT_EQ(dlUsableSize(pvA), 0u);  // freed and merged
  void *pvNew = Heap().Realloc(nullptr, 10);
  EXPECT_EQ(dlUsableSize(pvNew), 24u);
}

TEST_F(EngineHeap, LargeRequestsGetMappingsOfTheirOwn) {
  const UQUAD uqPage = vmGetPageSize();
  void *pv = Heap().Malloc(100000);
  ASSERT_NE(pv, nullptr);
  EXPECT_EQ((uintptr_t)pv % 16, 0u);
  EXPECT_TRUE(dlSizeWord(pv) & DLC_MAPPED);
  const UQUAD uqChunk = ChunkSize(pv);
  EXPECT_EQ(uqChunk % uqPage, 0u);
  EXPECT_EQ(dlUsableSize(pv), uqChunk - 16);
  SHeapInfo hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_ctMappedChunks, 1u);
  EXPECT_EQ(hi.hi_uqMappedBytes, uqChunk);
  EXPECT_EQ(hi.hi_uqArena, 0u);
  memset(pv, 0x33, dlUsableSize(pv));
  // large enough already: unchanged, even when much smaller
  EXPECT_EQ(Heap().Realloc(pv, 50000), pv);
  EXPECT_EQ(Heap().Realloc(pv, uqChunk - 24), pv);
  // too small: a new mapping with the contents, the old one released
  void *pvNew = Heap().Realloc(pv, 300000);
  EXPECT_NE(pvNew, pv);
  EXPECT_EQ(((UBYTE *)pvNew)[uqChunk - 17], 0x33);
  const UQUAD uqNewChunk = ChunkSize(pvNew);
  hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_ctMappedChunks, 1u);
  EXPECT_EQ(hi.hi_uqMappedBytes, uqNewChunk);
  Heap().Free(pvNew);
  hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_ctMappedChunks, 0u);
  EXPECT_EQ(hi.hi_uqMappedBytes, 0u);
  EXPECT_GE(hi.hi_uqHighestTotal, uqChunk + uqNewChunk);
}

TEST_F(EngineHeap, GrowthThatDoesNotFollowTheTopClosesItWithFences) {
  if (vmGetPageSize() != 4096) GTEST_SKIP() << "sizes below assume 4 KB pages";
  // Two heaps grow one after the other out of the same address space, so
  // the second growth of the first does not follow its top.
  CEngineHeap ehOther;
  void *pvA1 = Heap().Malloc(3000);      // 3008 of the first page
  ehOther.Malloc(3000);
  void *pvA2 = Heap().Malloc(3000);      // 1088 left: not enough
  EXPECT_EQ(Heap().GetInfo().hi_uqArena, 8192u);
  EXPECT_NE(pvA2, At(pvA1, 3008));
  // the old top, less its fences, was freed and serves the next request
  void *pvA3 = Heap().Malloc(1000);
  EXPECT_EQ(pvA3, At(pvA1, 3008));
  EXPECT_EQ(dlUsableSize(pvA3), 1000u);
  // nothing ever merges across the fences
  Heap().Free(pvA3);
  Heap().Free(pvA1);
  SHeapInfo hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_uqArena, 8192u);
  EXPECT_EQ(hi.hi_uqUsedBytes, 3008u + 32u);  // pvA2 and the fences
  EXPECT_EQ(Heap().Malloc(4040), pvA1);       // the whole first page less the fences
}

TEST_F(EngineHeap, RandomWorkKeepsEveryBlockIntact) {
  struct SBlock { UBYTE *pub; size_t ct; UBYTE ubFill; };
  std::vector<SBlock> ablk(600, SBlock{nullptr, 0, 0});
  std::mt19937 rng(1234);
  auto RandomSize = [&](void) -> size_t {
    const ULONG ul = rng() % 100;
    if (ul < 70) return rng() % 600;
    if (ul < 97) return 600 + rng() % 5000;
    return 5000 + rng() % 200000;
  };
  auto Check = [&](const SBlock &blk) {
    if (blk.pub == nullptr) return;
    ASSERT_GE(dlUsableSize(blk.pub), blk.ct);
    for (size_t i = 0; i < blk.ct; i += 7) ASSERT_EQ(blk.pub[i], blk.ubFill);
    if (blk.ct != 0) {
      ASSERT_EQ(blk.pub[blk.ct - 1], blk.ubFill);
    }
  };
  UQUAD uqArena = 0;
  INDEX ctGrowths = 0;
  for (INDEX iStep = 0; iStep < 40000; iStep++) {
    SBlock &blk = ablk[rng() % ablk.size()];
    Check(blk);
    const ULONG ulAction = rng() % 4;
    if (blk.pub != nullptr && ulAction == 0) {
      Heap().Free(blk.pub);
      blk = SBlock{nullptr, 0, 0};
    } else {
      const size_t ct = RandomSize();
      const size_t ctKeep = blk.ct < ct ? blk.ct : ct;
      UBYTE *pub = (UBYTE *)(ulAction == 1 ? Heap().Realloc(blk.pub, ct)
                                            : (Heap().Free(blk.pub), Heap().Malloc(ct)));
      ASSERT_NE(pub, nullptr);
      ASSERT_EQ((uintptr_t)pub % 16, 0u);
      if (ulAction == 1) {
        for (size_t i = 0; i < ctKeep; i += 7) ASSERT_EQ(pub[i], blk.ubFill);
      }
      blk = SBlock{pub, ct, (UBYTE)rng()};
      memset(pub, blk.ubFill, ct);
    }
    const UQUAD uqNow = Heap().GetInfo().hi_uqArena;
    if (uqNow != uqArena) ctGrowths++;
    uqArena = uqNow;
  }
  for (SBlock &blk : ablk) {
    Check(blk);
    Heap().Free(blk.pub);
  }
  SHeapInfo hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_ctMappedChunks, 0u);
  EXPECT_EQ(hi.hi_uqMappedBytes, 0u);
  // all that stays in use are fences, where growth did not follow the top
  EXPECT_LE(hi.hi_uqUsedBytes, 40u * ctGrowths);
  EXPECT_EQ(hi.hi_uqUsedBytes + hi.hi_uqFreeBytes, hi.hi_uqArena);
}

// Freeing a mapped block raises the mapping threshold to its size, so the
// next block of that size lives in the heap; the ceiling keeps huge blocks
// mapped. A block that grows in small steps therefore stops being mapped,
// copied and unmapped on every step.
TEST_F(EngineHeap, MappingThresholdFollowsFreedMappings) {
  void *pv = Heap().Malloc(5000);
  EXPECT_EQ(Heap().GetMapThreshold(), DL_MAPTHRESHOLD);
  ASSERT_TRUE(dlSizeWord(pv) & DLC_MAPPED);
  const UQUAD uqChunk = ChunkSize(pv);
  Heap().Free(pv);
  EXPECT_EQ(Heap().GetMapThreshold(), uqChunk);
  pv = Heap().Malloc(5000);
  EXPECT_FALSE(dlSizeWord(pv) & DLC_MAPPED);
  Heap().Free(pv);
  // growth by steps: at most a few mappings on the way to 64 KB
  void *pvGrowing = nullptr;
  INDEX ctMoves = 0;
  for (size_t ct = 16; ct <= 65536; ct += 48) {
    void *pvNew = Heap().Realloc(pvGrowing, ct);
    ASSERT_NE(pvNew, nullptr);
    if (pvGrowing != nullptr && pvNew != pvGrowing && (dlSizeWord(pvNew) & DLC_MAPPED)) ctMoves++;
    pvGrowing = pvNew;
  }
  EXPECT_LE(ctMoves, 20);
  Heap().Free(pvGrowing);
  EXPECT_TRUE(Heap().Check());
  // the ceiling
  const UQUAD uqBefore = Heap().GetMapThreshold();
  void *pvHuge = Heap().Malloc(DL_MAPTHRESHOLDCEILING + 4096);
  ASSERT_TRUE(dlSizeWord(pvHuge) & DLC_MAPPED);
  Heap().Free(pvHuge);
  EXPECT_EQ(Heap().GetMapThreshold(), uqBefore);
}

// Buffers that grow in small steps in turns, as strings and streams do, each
// move when the other stands behind it; past the mapping threshold they move
// within the heap, not into mappings of their own made and released at once.
TEST_F(EngineHeap, BuffersGrowingInStepsStayInTheHeap) {
  void *apv[2] = {};
  for (size_t ct = 16; ct <= 32768; ct += 40) {
    for (void *&pv : apv) {
      pv = Heap().Realloc(pv, ct);
      ASSERT_NE(pv, nullptr);
      ((UBYTE *)pv)[ct - 1] = 1;
    }
  }
  // nothing was ever mapped: the highest total is all grown memory
  const SHeapInfo hi = Heap().GetInfo();
  EXPECT_EQ(hi.hi_uqHighestTotal, hi.hi_uqArena);
  EXPECT_GT(Heap().GetMapThreshold(), DL_MAPTHRESHOLD);
  for (void *pv : apv) Heap().Free(pv);
  EXPECT_TRUE(Heap().Check());
}

// The heap check passes a heap after random work and finds a damaged free
// chunk, a broken link and a fast chunk in the wrong bin.
TEST_F(EngineHeap, CheckFindsDamage) {
  EXPECT_TRUE(Heap().Check());
  std::mt19937 rng(9);
  std::vector<void *> apv;
  for (INDEX i = 0; i < 2000; i++) {
    if (!apv.empty() && rng() % 3 == 0) {
      const size_t iAt = rng() % apv.size();
      Heap().Free(apv[iAt]);
      apv[iAt] = apv.back();
      apv.pop_back();
    } else {
      apv.push_back(Heap().Malloc(rng() % 3000));
    }
  }
  EXPECT_TRUE(Heap().Check());
  for (void *pv : apv) Heap().Free(pv);
  EXPECT_TRUE(Heap().Check());

  // a free chunk between two blocks in use, and a fast chunk
  void *pvA = Heap().Malloc(300);
  void *pvB = Heap().Malloc(300);
  void *pvC = Heap().Malloc(300);
  void *pvFast = Heap().Malloc(40);
  Heap().Malloc(40);
  Heap().Free(pvB);
  Heap().Free(pvFast);
  ASSERT_TRUE(Heap().Check());
  UQUAD &uqFoot = *(UQUAD *)At(pvC, -16);  // pvB's chunk size, kept in pvC's header
  const UQUAD uqFootWas = uqFoot;
  uqFoot += 16;
  EXPECT_FALSE(Heap().Check());
  uqFoot = uqFootWas;
  void *&pvLink = *(void **)pvB;  // the free chunk's forward link
  void *pvLinkWas = pvLink;
  pvLink = pvA;
  EXPECT_FALSE(Heap().Check());
  pvLink = pvLinkWas;
  const UQUAD uqFastWas = dlSizeWord(pvFast);
  dlSetSizeWord(pvFast, uqFastWas + 16);
  EXPECT_FALSE(Heap().Check());
  dlSetSizeWord(pvFast, uqFastWas);
  EXPECT_TRUE(Heap().Check());
}

namespace {
void *eh_pvHeld = nullptr;
CEngineHeap *eh_pehReclaiming = nullptr;
INDEX eh_ctReclaims = 0;
BOOL GiveBackHeld(UQUAD, UQUAD) {
  eh_ctReclaims++;
  if (eh_pvHeld == nullptr) return FALSE;
  eh_pehReclaiming->Free(eh_pvHeld);
  eh_pvHeld = nullptr;
  return TRUE;
}
}  // namespace

// Before the heap asks the system for memory, blocks held outside it come
// back, and a request they can serve needs no new memory.
TEST_F(EngineHeap, ReclaimsBeforeAskingTheSystem) {
  eh_pehReclaiming = &Heap();
  void *pvFirst = Heap().Malloc(1000);
  const UQUAD uqArena = Heap().GetInfo().hi_uqArena;
  Heap().eh_pfReclaim = &GiveBackHeld;
  // use up the top
  while (Heap().GetInfo().hi_uqTopSize >= 1000 + 64) Heap().Malloc(1000);
  eh_pvHeld = pvFirst;
  eh_ctReclaims = 0;
  EXPECT_EQ(Heap().Malloc(1000), pvFirst);
  EXPECT_EQ(eh_ctReclaims, 1);
  EXPECT_EQ(Heap().GetInfo().hi_uqArena, uqArena);
  // nothing more to give: the heap grows
  EXPECT_NE(Heap().Malloc(1000), nullptr);
  EXPECT_EQ(eh_ctReclaims, 2);
  EXPECT_GT(Heap().GetInfo().hi_uqArena, uqArena);
  EXPECT_TRUE(Heap().Check());
}

// A run takes the exact fits that wait in the bins first, then cuts the rest as one
// stretch of neighbouring chunks, each in use and of exactly the asked size,
// never from a mapping of its own however large the run; what the heap sees
// stays sound, and freeing the blocks gives every byte back.
TEST_F(EngineHeap, RunsTakeWaitingFitsThenCutNeighbours) {
  for (size_t ctRequest : {(size_t)40, (size_t)200, (size_t)1000}) {
    const UQUAD uqChunk = dlChunkSizeFor(ctRequest);
    void *pvWaiting = Heap().Malloc(ctRequest);
    void *pvFence = Heap().Malloc(ctRequest);
    Heap().Free(pvWaiting);
    void *apv[64];
    ASSERT_EQ(Heap().MallocRun(ctRequest, 64, apv), 64) << ctRequest;
    // a small freed chunk waits in its fast bin (the others in the unsorted bin)
    if (ctRequest == 40) EXPECT_EQ(apv[0], pvWaiting);
    for (INDEX i = 0; i < 64; i++) {
      EXPECT_EQ(ChunkSize(apv[i]), uqChunk) << ctRequest << " " << i;
      EXPECT_EQ(dlUsableSize(apv[i]), uqChunk - 8) << ctRequest << " " << i;
      EXPECT_FALSE(dlSizeWord(apv[i]) & DLC_MAPPED);
      if (i >= 2) EXPECT_EQ(apv[i], At(apv[i - 1], uqChunk)) << ctRequest << " " << i;
      memset(apv[i], (int)i, ctRequest);
    }
    EXPECT_EQ(Heap().GetInfo().hi_ctMappedChunks, 0u);
    EXPECT_TRUE(Heap().Check());
    for (INDEX i = 0; i < 64; i++) {
      EXPECT_EQ(((UBYTE *)apv[i])[0], (UBYTE)i);
      EXPECT_EQ(((UBYTE *)apv[i])[ctRequest - 1], (UBYTE)i);
    }
    for (void *pv : apv) Heap().Free(pv);
    Heap().Free(pvFence);
    EXPECT_TRUE(Heap().Check());
    // nothing is in use any more
    const SHeapInfo hi = Heap().GetInfo();
    EXPECT_EQ(hi.hi_uqFreeBytes, hi.hi_uqArena) << ctRequest;
  }
  // nothing asked, nothing given; a refused size gives nothing
  void *apv[1];
  EXPECT_EQ(Heap().MallocRun(100, 0, apv), 0);
  EXPECT_EQ(Heap().MallocRun(DL_MAXREQUEST, 1, apv), 0);
}

TEST(EngineHeapProcess, ServesTheProcess) {
  void *pv = dlMalloc(0);
  ASSERT_NE(pv, nullptr);
  EXPECT_GE(dlUsableSize(pv), 24u);
  pv = dlRealloc(pv, 5000);
  EXPECT_GE(dlUsableSize(pv), 5000u);
  dlFree(pv);
  dlFree(nullptr);
  SHeapInfo hi = dlGetHeapInfo();
  EXPECT_EQ(hi.hi_uqUsedBytes + hi.hi_uqFreeBytes, hi.hi_uqArena);
}
