#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Memory/SmartObject.h"
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class CBase {
public:
  INDEX b_iValue = 0;
  virtual ~CBase() = default;
};
class CDerived : public CBase {
public:
  INDEX d_iOther = 0;
};

// A block of the memory manager, as every object with a handle lives in.
void *NewBlock(void) { return memAllocate(48, nullptr); }
void FreeBlock(void *pv) { memUncount(pv, nullptr); memFree(pv); }

INDEX SlotOf(ULONG ulHandle) { return (INDEX)(ulHandle & HND_INDEXMASK); }
INDEX SerialOf(ULONG ulHandle) { return (INDEX)(ulHandle >> HND_SERIALSHIFT); }

SWORD SlotSerial(INDEX iSlot) {
  CSyncLock sl(memGetHeapLock());
  return hndGetHandleTable().ht_ahsSlots[iSlot].hs_swSerial;
}

// A new block with a handle in a slot that its release recycles rather than
// retires: after earlier tests the slot on top of the free stack may be at
// its last serial. Blocks in such slots are put aside for the caller to free.
void *NewBlockInRecycledSlot(ULONG &ulHandle, std::vector<void *> &apvAside) {
  for (;;) {
    void *pv = NewBlock();
    ulHandle = hndHandleFromObject(pv);
    if (SerialOf(ulHandle) < HND_MAXSERIAL - 1) return pv;
    apvAside.push_back(pv);
  }
}

// Runs first only in a fresh process (each test is its own process under
// ctest); elsewhere the table has been used already.
TEST(HandleTable, FirstHandleIsSlotOneWithSerialZero) {
  CHandleTable &ht = hndGetHandleTable();
  if (ht.ht_ahsSlots.Count() != 0) GTEST_SKIP() << "the table was used before this test";
  void *pv = NewBlock();
  const ULONG ulHandle = hndHandleFromObject(pv);
  EXPECT_EQ(ulHandle, 1u);
  EXPECT_EQ(ht.ht_ahsSlots.Count(), 2);
  EXPECT_EQ(ht.ht_ahsSlots[0].hs_pvObject, nullptr);
  FreeBlock(pv);
  EXPECT_EQ(ht.ht_aiFreeSlots.sa_ctCapacity, 256);
}

// Slots never move, so a handle resolves without the lock while the table
// grows; the object map grows with the objects that have handles.
TEST(HandleTable, SlotsStayPutAndTheMapGrows) {
  void *pvFirst = NewBlock();
  const ULONG ulFirst = hndHandleFromObject(pvFirst);
  CHandleTable &ht = hndGetHandleTable();
  const SHandleSlot *phsFirst = &ht.ht_ahsSlots[SlotOf(ulFirst)];
  const INDEX ctMapBefore = ht.ht_ctMapSize;
  std::vector<std::pair<void *, ULONG>> aLive;
  for (INDEX i = 0; i < ctMapBefore + 3 * HND_SLOTPAGE; i++) {
    void *pv = NewBlock();
    aLive.push_back({pv, hndHandleFromObject(pv)});
  }
  EXPECT_GT(ht.ht_ctMapSize, ctMapBefore);
  EXPECT_EQ(&ht.ht_ahsSlots[SlotOf(ulFirst)], phsFirst);
  EXPECT_EQ(hndObjectFromHandle(ulFirst), pvFirst);
  INDEX ctWrong = 0;
  for (auto [pv, ul] : aLive) ctWrong += hndObjectFromHandle(ul) != pv || hndFindHandle(pv) != ul;
  EXPECT_EQ(ctWrong, 0);
  for (auto [pv, ul] : aLive) FreeBlock(pv);
  for (auto [pv, ul] : aLive) ctWrong += hndObjectFromHandle(ul) != nullptr;
  EXPECT_EQ(ctWrong, 0);
  EXPECT_EQ(hndObjectFromHandle(ulFirst), pvFirst);
  FreeBlock(pvFirst);
}

TEST(HandleTable, MakingAndResolving) {
  void *pv = NewBlock();
  const ULONG ulHandle = hndHandleFromObject(pv);
  ASSERT_NE(ulHandle, 0u);
  EXPECT_NE(SlotOf(ulHandle), 0);
  EXPECT_TRUE(memHasHandleMark(pv));
  EXPECT_EQ(hndHandleFromObject(pv), ulHandle);  // one slot per object
  EXPECT_EQ(hndFindHandle(pv), ulHandle);
  EXPECT_EQ(hndObjectFromHandle(ulHandle), pv);

  // Values that name nothing resolve to null.
  const ULONG aulNothing[] = {
    0u,
    ulHandle + (1u << HND_SERIALSHIFT),     // a later serial of the same slot
    HND_INDEXMASK,                          // past the slots
    1u << HND_SERIALSHIFT,                  // slot 0
  };
  for (ULONG ul : aulNothing) EXPECT_EQ(hndObjectFromHandle(ul), nullptr) << std::hex << ul;
  EXPECT_EQ(hndHandleFromObject(nullptr), 0u);
  EXPECT_EQ(hndFindHandle(nullptr), 0u);

  void *pvOther = NewBlock();
  EXPECT_EQ(hndFindHandle(pvOther), 0u);  // finding makes nothing
  EXPECT_FALSE(memHasHandleMark(pvOther));
  FreeBlock(pvOther);
  FreeBlock(pv);
}

// Freeing the block releases the handle; the slot comes back with the next
// serial, so the old value stays dead.
TEST(HandleTable, FreeingTheBlockKillsTheHandle) {
  std::vector<void *> apvAside;
  ULONG ulA = 0;
  void *pvA = NewBlockInRecycledSlot(ulA, apvAside);
  FreeBlock(pvA);
  EXPECT_EQ(hndObjectFromHandle(ulA), nullptr);
  EXPECT_EQ(hndFindHandle(pvA), 0u);
  EXPECT_EQ(SlotSerial(SlotOf(ulA)), SerialOf(ulA) + 1);

  void *pvB = NewBlock();   // may well be the same block again
  EXPECT_FALSE(memHasHandleMark(pvB));
  const ULONG ulB = hndHandleFromObject(pvB);
  EXPECT_EQ(SlotOf(ulB), SlotOf(ulA));
  EXPECT_EQ(SerialOf(ulB), SerialOf(ulA) + 1);
  EXPECT_EQ(hndObjectFromHandle(ulA), nullptr);
  EXPECT_EQ(hndObjectFromHandle(ulB), pvB);
  FreeBlock(pvB);
  for (void *pv : apvAside) FreeBlock(pv);
}

TEST(HandleTable, ReleasedSlotsComeBackLastInFirstOut) {
  std::vector<void *> apvAside;
  ULONG ulA = 0, ulB = 0;
  void *pvA = NewBlockInRecycledSlot(ulA, apvAside);
  void *pvB = NewBlockInRecycledSlot(ulB, apvAside);
  FreeBlock(pvA);
  FreeBlock(pvB);
  void *pvC = NewBlock();
  void *pvD = NewBlock();
  EXPECT_EQ(SlotOf(hndHandleFromObject(pvC)), SlotOf(ulB));
  EXPECT_EQ(SlotOf(hndHandleFromObject(pvD)), SlotOf(ulA));
  FreeBlock(pvC);
  FreeBlock(pvD);
  for (void *pv : apvAside) FreeBlock(pv);
}

TEST(HandleTable, SlotIsRetiredAtSerial255) {
  void *pv = NewBlock();
  const ULONG ulFirst = hndHandleFromObject(pv);
  const INDEX iSlot = SlotOf(ulFirst);
  FreeBlock(pv);
  ULONG ulLast = ulFirst;
  while (SlotSerial(iSlot) < HND_MAXSERIAL) {
    pv = NewBlock();
    ulLast = hndHandleFromObject(pv);
    ASSERT_EQ(SlotOf(ulLast), iSlot);
    FreeBlock(pv);
  }
  EXPECT_EQ(SerialOf(ulLast), 254);
  EXPECT_EQ(SlotSerial(iSlot), 255);
  EXPECT_EQ(hndObjectFromHandle(ulLast), nullptr);

  pv = NewBlock();
  const ULONG ulNext = hndHandleFromObject(pv);
  EXPECT_NE(SlotOf(ulNext), iSlot);
  FreeBlock(pv);
  EXPECT_EQ(SlotSerial(iSlot), 255);
  {
    CSyncLock sl(memGetHeapLock());
    CHandleTable &ht = hndGetHandleTable();
    for (INDEX i = 0; i < ht.ht_aiFreeSlots.Count(); i++) EXPECT_NE(ht.ht_aiFreeSlots[i], iSlot);
  }
}

// ---- death callbacks

std::vector<std::pair<int, ULONG>> _aDeaths;
BOOL _bHeapLockHeldInCallback = FALSE;
void *_pvResolvedInCallback = nullptr;
void DeathFirst(ULONG ulHandle) {
  _aDeaths.push_back({1, ulHandle});
  _bHeapLockHeldInCallback = memGetHeapLock().sm_slDepth > 0;
  _pvResolvedInCallback = hndObjectFromHandle(ulHandle);
}
void DeathSecond(ULONG ulHandle) { _aDeaths.push_back({2, ulHandle}); }

TEST(HandleTable, DeathCallbacksRunForFlaggedSlotsOnly) {
  _aDeaths.clear();
  hndRegisterDeathCallback(DeathFirst);
  hndRegisterDeathCallback(DeathSecond);

  void *pvQuiet = NewBlock();
  hndHandleFromObject(pvQuiet);
  FreeBlock(pvQuiet);
  EXPECT_TRUE(_aDeaths.empty());

  std::vector<void *> apvAside;
  ULONG ulHandle = 0;
  void *pv = NewBlockInRecycledSlot(ulHandle, apvAside);
  hndSetDeathCallbacks(ulHandle, TRUE);
  FreeBlock(pv);
  const std::vector<std::pair<int, ULONG>> aExpected = {{1, ulHandle}, {2, ulHandle}};
  EXPECT_EQ(_aDeaths, aExpected);
  EXPECT_TRUE(_bHeapLockHeldInCallback);
  EXPECT_EQ(_pvResolvedInCallback, pv);

  // The flag went with the release: the slot's next object is quiet.
  _aDeaths.clear();
  pv = NewBlock();
  EXPECT_EQ(SlotOf(hndHandleFromObject(pv)), SlotOf(ulHandle));
  FreeBlock(pv);
  EXPECT_TRUE(_aDeaths.empty());

  // Cleared flag and unregistered callbacks.
  pv = NewBlock();
  ULONG ul = hndHandleFromObject(pv);
  hndSetDeathCallbacks(ul, TRUE);
  hndSetDeathCallbacks(ul, FALSE);
  FreeBlock(pv);
  EXPECT_TRUE(_aDeaths.empty());
  hndUnregisterDeathCallback(DeathFirst);
  pv = NewBlock();
  ul = hndHandleFromObject(pv);
  hndSetDeathCallbacks(ul, TRUE);
  FreeBlock(pv);
  EXPECT_EQ(_aDeaths, (std::vector<std::pair<int, ULONG>>{{2, ul}}));
  hndUnregisterDeathCallback(DeathSecond);
  for (void *pvAside : apvAside) FreeBlock(pvAside);
}

TEST(HandleTable, ReservedHandleResolvesOnceBound) {
  const ULONG ulHandle = hndReserveHandle();
  ASSERT_NE(ulHandle, 0u);
  EXPECT_EQ(hndObjectFromHandle(ulHandle), nullptr);

  void *pvTaken = NewBlock();
  hndHandleFromObject(pvTaken);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(hndBindReservedHandle(ulHandle, pvTaken));  // already has a slot
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);   // a caller's fault: reported
  EXPECT_FALSE(hndBindReservedHandle(ulHandle, nullptr));

  void *pv = NewBlock();
  EXPECT_TRUE(hndBindReservedHandle(ulHandle, pv));
  EXPECT_EQ(hndObjectFromHandle(ulHandle), pv);
  EXPECT_EQ(hndHandleFromObject(pv), ulHandle);
  EXPECT_FALSE(hndBindReservedHandle(ulHandle, pvTaken));   // no longer reserved
  FreeBlock(pv);
  EXPECT_EQ(hndObjectFromHandle(ulHandle), nullptr);

  // A released slot waiting on the free stack is not a reserved one.
  const ULONG ulFree = (ULONG)SlotSerial(SlotOf(ulHandle)) << HND_SERIALSHIFT | (ULONG)SlotOf(ulHandle);
  EXPECT_FALSE(hndBindReservedHandle(ulFree, pvTaken));
  FreeBlock(pvTaken);
}

// ---- Handle<T>

TEST(HandleTable, TypedHandles) {
  CDerived *pd = new (memAllocate(sizeof(CDerived), nullptr)) CDerived;
  Handle<CDerived> hd = pd;
  Handle<CBase> hb = static_cast<CBase *>(pd);
  Handle<CBase> hbFromDerived = hd;
  EXPECT_EQ(hb, hbFromDerived);
  EXPECT_EQ(hb.Get(), pd);
  hd->d_iOther = 5;
  EXPECT_EQ(pd->d_iOther, 5);
  EXPECT_EQ(Handle<CDerived>::FromValue(hd.GetValue()).Get(), pd);
  EXPECT_TRUE(Handle<CBase>().IsNull());
  EXPECT_EQ(Handle<CBase>(nullptr).Get(), nullptr);

  pd->~CDerived();
  FreeBlock(pd);
  EXPECT_EQ(hd.Get(), nullptr);
  EXPECT_FALSE(hd.IsNull());
}

// A smart object deleted by its last reference frees its block, and with it
// its handle.
class CCounted : public CSmartObject {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnLastReferenceReleased(void) override { smoDeleteObject(this); }
};

TEST(HandleTable, HandleOfASmartObjectDiesWithIt) {
  CCounted *pc = new (nullptr) CCounted;
  Handle<CCounted> h = pc;
  CSmartObject::AddReference(pc);
  EXPECT_EQ(h.Get(), pc);
  CSmartObject::RemoveReference(pc);
  EXPECT_EQ(h.Get(), nullptr);
}

TEST(HandleTable, RemoveDeadHandlesKeepsOrder) {
  void *apv[3] = {NewBlock(), NewBlock(), NewBlock()};
  CStaticStackArray<Handle<void>> ah;
  for (void *pv : apv) ah.Push(Handle<void>(pv));
  const Handle<void> hFirst = ah[0], hLast = ah[2];
  FreeBlock(apv[1]);
  RemoveDeadHandles(ah);
  ASSERT_EQ(ah.Count(), 2);
  EXPECT_EQ(ah[0], hFirst);
  EXPECT_EQ(ah[1], hLast);
  FreeBlock(apv[0]);
  FreeBlock(apv[2]);
  RemoveDeadHandles(ah);
  EXPECT_EQ(ah.Count(), 0);
}

// Handles of objects freed on one thread are dead on every other one, and a
// reader that races with the freeing and the slot's reuse sees the object or
// null, never the slot's next object.
TEST(HandleTable, DeadOnEveryThreadAndNeverAnotherObject) {
  constexpr INDEX ctObjects = 64;
  std::vector<void *> apv(ctObjects);
  std::vector<ULONG> aul(ctObjects);
  for (INDEX i = 0; i < ctObjects; i++) {
    apv[i] = NewBlock();
    aul[i] = hndHandleFromObject(apv[i]);
  }
  std::atomic<INDEX> iStage{0};
  std::atomic<INDEX> ctWrong{0}, ctDeadSeen{0};
  std::vector<std::thread> athrReaders;
  for (INDEX iThread = 0; iThread < 3; iThread++) {
    athrReaders.emplace_back([&]() {
      while (iStage.load() == 0) {
        for (INDEX i = 0; i < ctObjects; i++) {
          void *pv = hndObjectFromHandle(aul[i]);
          if (pv != nullptr && pv != apv[i]) ctWrong++;
        }
      }
      // the writer has freed them all: dead here too
      for (INDEX i = 0; i < ctObjects; i++) ctDeadSeen += hndObjectFromHandle(aul[i]) == nullptr;
    });
  }
  // Frees each object and at once gives its slot to a new object (of
  // another size, so in another block), while the readers look.
  std::vector<void *> apvNew;
  for (INDEX i = 0; i < ctObjects; i++) {
    FreeBlock(apv[i]);
    void *pvNew = memAllocate(96, nullptr);
    hndHandleFromObject(pvNew);
    apvNew.push_back(pvNew);
  }
  iStage = 1;
  for (std::thread &thr : athrReaders) thr.join();
  EXPECT_EQ(ctWrong.load(), 0);
  EXPECT_EQ(ctDeadSeen.load(), 3 * ctObjects);

  // And the other way round: freed on another thread, dead here.
  void *pv = NewBlock();
  const ULONG ul = hndHandleFromObject(pv);
  std::thread([pv]() { FreeBlock(pv); }).join();
  EXPECT_EQ(hndObjectFromHandle(ul), nullptr);
  for (void *pvNew : apvNew) FreeBlock(pvNew);
}

TEST(HandleTable, ThreadsMakeResolveAndFreeTogether) {
  std::vector<std::thread> athr;
  std::atomic<INDEX> ctWrong{0};
  for (INDEX iThread = 0; iThread < 4; iThread++) {
    athr.emplace_back([&ctWrong]() {
      std::vector<std::pair<void *, ULONG>> aLive;
      for (INDEX i = 0; i < 5000; i++) {
        void *pv = NewBlock();
        const ULONG ul = hndHandleFromObject(pv);
        aLive.push_back({pv, ul});
        if (aLive.size() > 16) {
          auto [pvOld, ulOld] = aLive.front();
          aLive.erase(aLive.begin());
          if (hndObjectFromHandle(ulOld) != pvOld) ctWrong++;
          FreeBlock(pvOld);
          if (hndObjectFromHandle(ulOld) != nullptr) ctWrong++;
        }
      }
      for (auto [pv, ul] : aLive) {
        if (hndObjectFromHandle(ul) != pv) ctWrong++;
        FreeBlock(pv);
      }
    });
  }
  for (std::thread &thr : athr) thr.join();
  EXPECT_EQ(ctWrong.load(), 0);
}

}  // namespace
