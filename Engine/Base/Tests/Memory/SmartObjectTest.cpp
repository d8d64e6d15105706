#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include "Engine/Files/Resources/ResourceServices.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Records what happened to the objects of one test.
struct SEvents {
  std::vector<INDEX> aiReleased;   // ids, in the order of their last references
  INDEX ctLockHeldAtRelease = 0;
};

class CTestObject : public CSmartObject {
public:
  INDEX to_iID;
  SEvents *to_pev;
  CSmartObject *to_psoSuccessor = nullptr;
  BOOL to_bDeleteOnRelease;
  Ptr<CTestObject> to_pHeld;       // released by the destructor

  CTestObject(INDEX iID, SEvents *pev, BOOL bDeleteOnRelease)
    : to_iID(iID), to_pev(pev), to_bDeleteOnRelease(bDeleteOnRelease) {}

  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnLastReferenceReleased(void) override {
    if (__atomic_load_n(&GetLock().sm_ulOwner, __ATOMIC_RELAXED) != 0) to_pev->ctLockHeldAtRelease++;
    to_pev->aiReleased.push_back(to_iID);
    if (to_bDeleteOnRelease) smoDeleteObject(this);
  }
  CSmartObject *Resolve(void) override { return to_psoSuccessor; }

  // Replaced by a successor: readers move over to it.
  void ReplaceBy(CSmartObject *pso) {
    to_psoSuccessor = pso;
    so_ulFlags |= SOF_REPLACED;
  }
};

class SmartObjectTest : public ::testing::Test {
protected:
  SEvents ev;
  std::vector<CTestObject *> apKept;

  // Kept objects are deleted by the fixture, so their counts stay readable.
  CTestObject *NewKept(INDEX iID) {
    apKept.push_back(new (nullptr) CTestObject(iID, &ev, FALSE));
    return apKept.back();
  }
  CTestObject *NewSelfDeleting(INDEX iID) {
    return new (nullptr) CTestObject(iID, &ev, TRUE);
  }
  void TearDown() override {
    for (CTestObject *p : apKept) smoDeleteObject(p);
  }
};

TEST_F(SmartObjectTest, CopyAssignAndDestroyCountReferences) {
  CTestObject *pA = NewKept(1);
  CTestObject *pB = NewKept(2);
  EXPECT_EQ(pA->so_ctReferences, 0);
  EXPECT_EQ(pA->so_ulFlags, 0u);
  {
    Ptr<CTestObject> p1 = pA;
    Ptr<CTestObject> p2 = p1;
    EXPECT_EQ(pA->so_ctReferences, 2);
    p2 = pB;
    EXPECT_EQ(pA->so_ctReferences, 1);
    EXPECT_EQ(pB->so_ctReferences, 1);
    Ptr<CTestObject> p3 = std::move(p2);  // the reference moves, the count stays
    EXPECT_EQ(p2.Get(), nullptr);
    EXPECT_EQ(p3.Get(), pB);
    EXPECT_EQ(pB->so_ctReferences, 1);
    p3 = nullptr;
    EXPECT_EQ(pB->so_ctReferences, 0);
    EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({2}));
  }
  EXPECT_EQ(pA->so_ctReferences, 0);
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({2, 1}));
}

TEST_F(SmartObjectTest, AssigningTheHeldObjectKeepsItAlive) {
  CTestObject *pA = NewSelfDeleting(1);
  Ptr<CTestObject> p = pA;
  p = pA;
  EXPECT_EQ(pA->so_ctReferences, 1);
  p = p;
  Ptr<CTestObject> &pSame = p;
  p = std::move(pSame);
  EXPECT_EQ(pA->so_ctReferences, 1);
  EXPECT_TRUE(ev.aiReleased.empty());
  p = nullptr;
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({1}));
}

TEST_F(SmartObjectTest, NullIsIgnoredEverywhere) {
  CSmartObject::AddReference(nullptr);
  CSmartObject::RemoveReference(nullptr);
  smoDeleteObject(nullptr);
  Ptr<CTestObject> p;
  EXPECT_EQ(p.Get(), nullptr);
  p = nullptr;
  Ptr<CTestObject> pCopy = p;
  EXPECT_EQ(pCopy.Get(), nullptr);
}

// The last reference runs the operation once, with the lock free; the
// operation may delete the object, whose destructor drops further references.
TEST_F(SmartObjectTest, LastReferenceRunsOnceOutsideTheLock) {
  CTestObject *pOuter = NewSelfDeleting(1);
  CTestObject *pInner = NewSelfDeleting(2);
  pOuter->to_pHeld = pInner;
  {
    Ptr<CTestObject> p = pOuter;
    CSmartObject::AddReference(pOuter);
    CSmartObject::RemoveReference(pOuter);
    EXPECT_TRUE(ev.aiReleased.empty());
  }
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({1, 2}));
  EXPECT_EQ(ev.ctLockHeldAtRelease, 0);
}

// Releasing from a thread that already holds the smart-object lock: the
// operation still runs once (the lock is recursive), after the removal's own
// hold is given back.
TEST_F(SmartObjectTest, LastReferenceUnderAnOuterHoldOfTheLock) {
  CTestObject *pA = NewSelfDeleting(1);
  Ptr<CTestObject> p = pA;
  {
    CSyncLock sl(CSmartObject::GetLock());
    p = nullptr;
  }
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({1}));
  EXPECT_EQ(CSmartObject::GetLock().sm_slCounter, -1);
}

TEST_F(SmartObjectTest, ReadingAReplacedObjectMovesToItsSuccessor) {
  CTestObject *pOld = NewKept(1);
  CTestObject *pNew = NewKept(2);
  Ptr<CTestObject> p1 = pOld;
  Ptr<CTestObject> p2 = pOld;
  pOld->ReplaceBy(pNew);
  EXPECT_EQ(pOld->so_ctReferences, 2);  // nothing moves until a read

  EXPECT_EQ(p1.Get(), pNew);
  EXPECT_EQ(pOld->so_ctReferences, 1);
  EXPECT_EQ(pNew->so_ctReferences, 1);
  EXPECT_TRUE(ev.aiReleased.empty());

  EXPECT_EQ(p2->to_iID, 2);
  EXPECT_EQ(pNew->so_ctReferences, 2);
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({1}));  // the old one lost its last holder

  // A copy reads its source first: the source moves on, the copy takes the
  // successor.
  Ptr<CTestObject> p3 = pOld;
  Ptr<CTestObject> p4 = p3;
  EXPECT_EQ(p3.ptr_pso, pNew);
  EXPECT_EQ(p4.ptr_pso, pNew);
  EXPECT_EQ(pOld->so_ctReferences, 0);
  EXPECT_EQ(pNew->so_ctReferences, 4);
}

TEST_F(SmartObjectTest, OneReadFollowsOneReplacement) {
  CTestObject *pA = NewKept(1);
  CTestObject *pB = NewKept(2);
  CTestObject *pC = NewKept(3);
  Ptr<CTestObject> p = pA;
  pA->ReplaceBy(pB);
  pB->ReplaceBy(pC);
  EXPECT_EQ(p.Get(), pB);
  EXPECT_EQ(pB->so_ctReferences, 1);
  EXPECT_EQ(p.Get(), pC);
  EXPECT_EQ(pB->so_ctReferences, 0);
  EXPECT_EQ(pC->so_ctReferences, 1);

  // A replaced object without a successor leaves the Ptr empty.
  pC->ReplaceBy(nullptr);
  EXPECT_EQ(p.Get(), nullptr);
  EXPECT_EQ(pC->so_ctReferences, 0);
}

// Arrays of Ptr release their elements from the last to the first.
TEST_F(SmartObjectTest, PtrArraysReleaseLastToFirst) {
  Ptr<CTestObject> *ap = memNewArray<Ptr<CTestObject>>(3, nullptr);
  for (INDEX i = 0; i < 3; i++) ap[i] = NewSelfDeleting(i);
  memDeleteArray(ap);
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({2, 1, 0}));

  Ptr<CTestObject> *apEmpty = memNewArray<Ptr<CTestObject>>(0, nullptr);
  memDeleteArray(apEmpty);
  EXPECT_EQ(ev.aiReleased.size(), 3u);
}

// Live objects and bytes charged without a data type.
static SMemoryCounters UntypedCharges(void) {
  if (mem_pdtUnknownType == nullptr) return memGetStartUpTotals();
  return mem_pdtUnknownType->dt_mcMemory;
}

TEST_F(SmartObjectTest, DeletingUncountsTheBlock) {
  const SMemoryCounters mcBefore = UntypedCharges();
  const UQUAD uqBefore = memGetHeapByteTotal();
  CTestObject *pA = NewSelfDeleting(1);
  EXPECT_EQ(UntypedCharges().mc_slLiveObjects, mcBefore.mc_slLiveObjects + 1);
  {
    Ptr<CTestObject> p = pA;
  }
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({1}));
  EXPECT_EQ(memGetHeapByteTotal(), uqBefore);
  const SMemoryCounters mcAfter = UntypedCharges();
  EXPECT_EQ(mcAfter.mc_slLiveObjects, mcBefore.mc_slLiveObjects);
  EXPECT_EQ(mcAfter.mc_slLiveBytes, mcBefore.mc_slLiveBytes);
}

// Tracking only hands objects to the stock; the counts are unchanged by it.
TEST_F(SmartObjectTest, TrackingKeepsCountsAndLastReference) {
  CTestObject *pA = NewSelfDeleting(1);
  resSetReleaseTracking(TRUE);
  {
    Ptr<CTestObject> p1 = pA;
    Ptr<CTestObject> p2 = pA;
    p2 = nullptr;
    EXPECT_EQ(pA->so_ctReferences, 1);
  }
  resSetReleaseTracking(FALSE);
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({1}));
}

TEST_F(SmartObjectTest, CountsStayExactAcrossThreads) {
  CTestObject *pA = NewSelfDeleting(1);
  std::atomic<INDEX> ctReleases{0};
  {
    Ptr<CTestObject> pRoot = pA;
    std::vector<std::thread> athr;
    for (INDEX iThread = 0; iThread < 4; iThread++) {
      athr.emplace_back([&pRoot]() {
        for (INDEX i = 0; i < 20000; i++) {
          Ptr<CTestObject> pCopy = pRoot;
          Ptr<CTestObject> pSecond = pCopy;
          pCopy = nullptr;
        }
      });
    }
    for (std::thread &thr : athr) thr.join();
    EXPECT_EQ(pA->so_ctReferences, 1);
    ctReleases = (INDEX)ev.aiReleased.size();
  }
  EXPECT_EQ(ctReleases.load(), 0);
  EXPECT_EQ(ev.aiReleased, std::vector<INDEX>({1}));
}

}  // namespace
