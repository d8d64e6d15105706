/*
 * Exercises the per-thread stack of environment sets: pushing and popping, adding, finding and
 * removing environments by class, copying sets, and handing them to pool tasks and new threads.
 * Two small environment classes record their construction and destruction in globals, so that the
 * tests can follow references from outside. Misuse is checked through the growth of the code
 * guard's report count, compared with a value taken earlier in the same test. Each test leaves the
 * main thread's stack with just its base set, which the first test takes for granted.
 */
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Core/Tests/Threads/ThreadTestUtil.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Platform/Threads/PlatformThread.h"
#include <gtest/gtest.h>
#include <atomic>

namespace {

// Counts the destructor runs of both test classes together; the tests that read it set it to 0
// first. A destructor runs on whichever thread drops the last reference, hence the atomic.
std::atomic<INDEX> g_ctDestroyed{0};
// Written by the constructor of CTestEnvironmentA, the one moment at which the set pushed by
// AddToSet() can be observed.
CExecutionEnvironmentSet *g_peesSeenAtConstruction = nullptr;

class CTestEnvironmentA : public CExecutionEnvironment {
public:
  CTestEnvironmentA() { g_peesSeenAtConstruction = GetCurrentSet(); }
  ~CTestEnvironmentA() override { g_ctDestroyed++; }
  CDataType *mdGetDataType(void) const override { return ClassDataType<CTestEnvironmentA>(); }
};

class CTestEnvironmentB : public CExecutionEnvironment {
public:
  // A plain pointer that holds no reference, so whoever sets it must keep the successor alive by
  // other means.
  CExecutionEnvironment *teb_peeSuccessor = nullptr;
  ~CTestEnvironmentB() override { g_ctDestroyed++; }
  CDataType *mdGetDataType(void) const override { return ClassDataType<CTestEnvironmentB>(); }
  CSmartObject *Resolve(void) override { return teb_peeSuccessor; }
};

// Declares the classes once per process.
struct SDeclareTestEnvironments {
  // Runs during static initialisation, before the tests look the classes up by their name strings
  // in AddToSet().
  SDeclareTestEnvironments() {
    CExecutionEnvironment::DeclareClass<CTestEnvironmentA>("CTestEnvironmentA");
    CExecutionEnvironment::DeclareClass<CTestEnvironmentB>("CTestEnvironmentB");
  }
} g_declareTestEnvironments;

// FindInSet() takes a data type where AddToSet() and RemoveFromSet() take a class name; these two
// helpers supply the type for the same classes.
CDataType *TypeA(void) { return CExecutionEnvironment::ClassDataType<CTestEnvironmentA>(); }
CDataType *TypeB(void) { return CExecutionEnvironment::ClassDataType<CTestEnvironmentB>(); }

}  // namespace

TEST(ExecutionEnvironment, StackHasABaseSetAndPopsOnlyItsTop) {
  // A reference to the thread's own stack, not a snapshot: the later counts of 3 and 1 are read
  // through it after pushes and pops.
  CStaticStackArray<CExecutionEnvironmentSet *> &apees = CExecutionEnvironment::GetThreadStack();
  ASSERT_EQ(apees.Count(), 1);
  CExecutionEnvironmentSet *peesBase = CExecutionEnvironment::GetThreadBaseEnvironment();
  EXPECT_EQ(CExecutionEnvironment::GetCurrentSet(), peesBase);
  EXPECT_EQ(peesBase->Count(), 0);

  CExecutionEnvironmentSet *pees1 = CExecutionEnvironmentSet::Create();
  CExecutionEnvironmentSet *pees2 = CExecutionEnvironmentSet::Create();
  CExecutionEnvironment::PushSet(pees1);
  CExecutionEnvironment::PushSet(pees2);
  EXPECT_EQ(CExecutionEnvironment::GetCurrentSet(), pees2);

  // Not on top: reported once, nothing popped.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CExecutionEnvironment::PopSet(pees1);
  CExecutionEnvironment::PopSet(pees1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The three are the base set, pees1 and pees2, so neither of the two refused calls took anything
  // off.
  EXPECT_EQ(apees.Count(), 3);
  EXPECT_EQ(CExecutionEnvironment::GetCurrentSet(), pees2);

  CExecutionEnvironment::PopSet(pees2);
  CExecutionEnvironment::PopSet(pees1);
  EXPECT_EQ(CExecutionEnvironment::GetCurrentSet(), peesBase);
  // The base set stays: reported once more.
  CExecutionEnvironment::PopSet(peesBase);
  CExecutionEnvironment::PopSet(peesBase);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_EQ(apees.Count(), 1);
  // The stack stores plain pointers, so the sets are destroyed after they have been popped.
  pees1->Destroy();
  pees2->Destroy();
}

TEST(ExecutionEnvironment, AddFindAndRemoveByClassName) {
  g_ctDestroyed = 0;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CExecutionEnvironmentSet *pees = CExecutionEnvironmentSet::Create();

  CExecutionEnvironment *peeA = CExecutionEnvironment::AddToSet(pees, "CTestEnvironmentA");
  ASSERT_NE(peeA, nullptr);
  EXPECT_EQ(peeA->mdGetDataType(), TypeA());
  // Made with the set as the current set, which is popped again afterwards.
  EXPECT_EQ(g_peesSeenAtConstruction, pees);
  EXPECT_EQ(CExecutionEnvironment::GetCurrentSet(), CExecutionEnvironment::GetThreadBaseEnvironment());
  CExecutionEnvironment *peeB = CExecutionEnvironment::AddToSet(pees, "CTestEnvironmentB");
  ASSERT_NE(peeB, nullptr);
  EXPECT_EQ(pees->Count(), 2);
  EXPECT_EQ(CExecutionEnvironment::FindInSet(pees, TypeA()), peeA);
  EXPECT_EQ(CExecutionEnvironment::FindInSet(pees, TypeB()), peeB);
  EXPECT_EQ(CExecutionEnvironment::FindInSet(nullptr, TypeB()), nullptr);

  // A second of a class, and a class that is not known, are refused.
  EXPECT_EQ(CExecutionEnvironment::AddToSet(pees, "CTestEnvironmentA"), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(CExecutionEnvironment::AddToSet(pees, "CNoSuchEnvironment"), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_EQ(pees->Count(), 2);

  // Removing lets go of the set's reference, which deletes the environment.
  CExecutionEnvironment::RemoveFromSet(pees, "CTestEnvironmentA");
  // The set held the sole reference, so peeA dangles from here on and is not used again.
  EXPECT_EQ(g_ctDestroyed.load(), 1);
  EXPECT_EQ(CExecutionEnvironment::FindInSet(pees, TypeA()), nullptr);
  EXPECT_EQ(CExecutionEnvironment::FindInSet(pees, TypeB()), peeB);
  // Removing a class that is no longer in the set changes nothing but adds the third report, after
  // the duplicate and the unknown class.
  CExecutionEnvironment::RemoveFromSet(pees, "CTestEnvironmentA");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 3);
  EXPECT_EQ(CExecutionEnvironment::GetCurrentSet(), CExecutionEnvironment::GetThreadBaseEnvironment());

  pees->Destroy();
  // Destroying the set releases peeB as well: one destruction from the removal plus this one makes
  // 2.
  EXPECT_EQ(g_ctDestroyed.load(), 2);
}

TEST(ExecutionEnvironment, CopiesShareEnvironmentsAndFollowReplacements) {
  g_ctDestroyed = 0;
  CExecutionEnvironmentSet *pees = CExecutionEnvironmentSet::Create();
  CTestEnvironmentB *peeOld = (CTestEnvironmentB *)CExecutionEnvironment::AddToSet(pees, "CTestEnvironmentB");
  ASSERT_NE(peeOld, nullptr);

  // Null copies the current set.
  CExecutionEnvironment::PushSet(pees);
  CExecutionEnvironmentSet *peesCopy = CExecutionEnvironment::CopySet(nullptr);
  CExecutionEnvironment::PopSet(pees);
  EXPECT_EQ(peesCopy->Count(), 1);
  EXPECT_EQ(CExecutionEnvironment::FindInSet(peesCopy, TypeB()), peeOld);
  // One reference belongs to each set. The copy took the pointer to the same environment and did
  // not clone it.
  EXPECT_EQ(peeOld->so_ctReferences, 2);

  // A replaced environment is found as its successor, and the set moves over.
  CTestEnvironmentB *peeNew = new (TypeB()) CTestEnvironmentB;
  // Keeps the successor alive beyond both sets, so that the destruction count stays at 1 for the
  // old environment until this reference is dropped at the end.
  Ptr<CTestEnvironmentB> pKeepNew = peeNew;
  peeOld->teb_peeSuccessor = peeNew;
  peeOld->so_ulFlags |= SOF_REPLACED;
  EXPECT_EQ(CExecutionEnvironment::FindInSet(pees, TypeB()), peeNew);
  // Reads the slot itself, because the result of FindInSet() would look the same if the set still
  // pointed to the old environment.
  EXPECT_EQ(pees->ees_apeeEnvironments[0].ptr_pso, peeNew);
  // The first lookup took the old environment from two references to one; this one moves the copy
  // over as well and takes it to zero, which destroys it.
  EXPECT_EQ(CExecutionEnvironment::FindInSet(peesCopy, TypeB()), peeNew);
  EXPECT_EQ(g_ctDestroyed.load(), 1);   // nobody holds the old one any more

  // A null data type is reported.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(CExecutionEnvironment::FindInSet(pees, nullptr), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);

  peesCopy->Destroy();
  pees->Destroy();
  pKeepNew = nullptr;
  EXPECT_EQ(g_ctDestroyed.load(), 2);
}

namespace {

struct SSeen {
  // Raised last in Execute(), after the plain fields are written. A reader that has seen the count
  // of 2 therefore also sees both tasks' results.
  std::atomic<INDEX> s_ctRun{0};
  CExecutionEnvironment *s_peeFound = nullptr;
  CExecutionEnvironment *s_peeFoundUncaptured = nullptr;
  // Starts at -1, which is no possible count, so a task that did not run cannot pass for a correct
  // stack.
  INDEX s_ctStackAfter = -1;
  ULONG s_ulThreadId = 0;
};

class CEnvironmentTask : public CBaseTaskEx {
public:
  SSeen *et_pseen;
  BOOL et_bLast;
  CEnvironmentTask(SSeen *pseen, BOOL bLast) : et_pseen(pseen), et_bLast(bLast) {}
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Execute(CTaskPool *) override {
    // Looks in whatever set is current on the executing thread, so the result tells whether the
    // captured set was in force there.
    CExecutionEnvironment *pee = CExecutionEnvironment::FindInSet(CExecutionEnvironment::GetCurrentSet(), TypeA());
    if (et_bLast) {
      et_pseen->s_peeFoundUncaptured = pee;
      et_pseen->s_ctStackAfter = CExecutionEnvironment::GetThreadStack().Count();
    } else {
      et_pseen->s_peeFound = pee;
      et_pseen->s_ulThreadId = pltGetCurrentThreadId();
    }
    et_pseen->s_ctRun++;
  }
};

}  // namespace

// A task made on this thread runs on the pool thread inside this thread's
// environments; one that captured nothing runs in the pool thread's own.
TEST(ExecutionEnvironment, TaskRunsInItsCreatorsEnvironmentsOnThePoolThread) {
  CExecutionEnvironmentSet *pees = CExecutionEnvironmentSet::Create();
  CExecutionEnvironment *peeA = CExecutionEnvironment::AddToSet(pees, "CTestEnvironmentA");
  CExecutionEnvironment::PushSet(pees);
  SSeen seen;
  CEnvironmentTask *ptask = new (nullptr) CEnvironmentTask(&seen, FALSE);
  // Captured while pees is on top and popped right after, before the task is queued. What the task
  // finds can thus come from the capture alone, not from this thread's stack at run time.
  ptask->CaptureEnvironment();
  CExecutionEnvironment::PopSet(pees);

  CTaskPool *ptp = new (nullptr) CTaskPool;
  ptp->Create();
  ptp->Configure("EnvPool", 1, THR_PRIORITY_NORMAL, FALSE);
  ptp->AppendTask(ptask);
  ptp->AppendTask(new (nullptr) CEnvironmentTask(&seen, TRUE));
  ASSERT_TRUE(WaitUntilTrue([&] { return seen.s_ctRun.load() == 2; }));
  ptp->Delete();

  EXPECT_EQ(seen.s_peeFound, peeA);
  EXPECT_NE(seen.s_ulThreadId, pltGetCurrentThreadId());
  EXPECT_EQ(seen.s_peeFoundUncaptured, nullptr);
  // Just the base set is left on the pool thread, so the set entered for the first task was taken
  // off again.
  EXPECT_EQ(seen.s_ctStackAfter, 1);
  pees->Destroy();
}

TEST(ExecutionEnvironment, CreatedThreadRunsInsideACopyOfTheGivenSet) {
  // Static because the thread function is a lambda without captures, which can reach static locals
  // but not ordinary ones.
  static CExecutionEnvironment *s_peeSeen = nullptr;
  static CExecutionEnvironmentSet *s_peesSeen = nullptr;
  CExecutionEnvironmentSet *pees = CExecutionEnvironmentSet::Create();
  CExecutionEnvironment *peeA = CExecutionEnvironment::AddToSet(pees, "CTestEnvironmentA");
  SThreadRecord *ptr = thrCreateThread(pees, nullptr, [](void *) {
    s_peesSeen = CExecutionEnvironment::GetCurrentSet();
    s_peeSeen = CExecutionEnvironment::FindInSet(s_peesSeen, TypeA());
  });
  // The join comes before the statics are read, and it also lets the thread's copy be released
  // before the reference count is checked.
  thrJoinThread(ptr);
  EXPECT_EQ(s_peeSeen, peeA);
  EXPECT_NE(s_peesSeen, pees);
  // The thread's copy is gone: only this set holds the environment.
  EXPECT_EQ(peeA->so_ctReferences, 1);
  pees->Destroy();
}
