/*
 * Drives the profiler's tree of timing nodes and checks what the scopes leave behind. Beginning a
 * scope moves the calling thread's current node down to a child, ending it moves back up, and
 * ticks, sample counts and sums gather on the nodes. The fixture installs fake clocks, so expected
 * ticks are plain differences of the stamps a test sets; the threaded tests and
 * RealCounterTimesAScope run on the real counters. Turning profiling on or off takes two calls in
 * order, prfRequestProfiling and then prfUpdateProfilingSwitch.
 */
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Text/String.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counters the tests move by hand.
SQUAD _sqFakeStamp = 0;
SQUAD _sqFakeCounter = 0;
SQUAD FakeStamp(void) { return _sqFakeStamp; }
SQUAD FakeCounter(void) { return _sqFakeCounter; }

// Each test works under a node of its own below the root, with profiling on
// and hand-driven counters.
class ProfilerFixture : public ::testing::Test {
protected:
  CProfileTimer *m_pptBase = nullptr;
  std::string m_strBase;  // the base node's name

  // The request alone does not turn profiling on; the update applies it. Making the base current
  // sends the test's scopes under it instead of under the root.
  void SetUp() override {
    _sqFakeStamp = 1000;
    _sqFakeCounter = 1000;
    prfSetCounters(FakeStamp, FakeCounter);
    prfRequestProfiling(TRUE);
    prfUpdateProfilingSwitch();
    // Nodes stay in the tree for the life of the process: each run of a test
    // gets a node of its own.
    static INDEX iRun = 0;
    // iRun is shared by the fixture's tests: if ScopesNestAndTime runs first its node is
    // "Test.ScopesNestAndTime.0", and a repeat of it gets a higher number, so counts left by the
    // earlier run cannot add in.
    const ::testing::TestInfo *pti = ::testing::UnitTest::GetInstance()->current_test_info();
    m_strBase = std::string("Test.") + pti->name() + "." + std::to_string(iRun++);
    m_pptBase = prfGetChildNode(prfGetRootNode(), IDENT(m_strBase.c_str()));
    prfSetCurrentNode(m_pptBase);
  }
  void TearDown() override {
    prfRequestProfiling(FALSE);
    prfUpdateProfilingSwitch();
    // Clears the thread's node so that later tests without the fixture, such as
    // RealCounterTimesAScope, find their scopes under the root.
    prfSetCurrentNode(nullptr);
    prfStopFrameSections();
    prfSetCounters(nullptr, nullptr);
  }
  static void At(SQUAD sq) { _sqFakeStamp = sq; }
  static std::vector<std::string> ChildNames(const CProfileTimer *ppt) {
    std::vector<std::string> astr;
    for (CProfileTimer *pptChild = ppt->GetFirstChild(); pptChild != nullptr; pptChild = pptChild->GetNextSibling()) {
      astr.push_back(pptChild->pt_idName.GetName());
    }
    return astr;
  }
};

TEST(Profiler, RootAndGlobalsExist) {
  CProfileTimer *pptRoot = prfGetRootNode();
  EXPECT_STREQ(pptRoot->pt_idName.GetName(), "Root");
  EXPECT_EQ(pptRoot->pt_pptParent, nullptr);
  CProfileTimer *pptGlobals = pptRoot->FindChild(IDENT("globals:"));
  ASSERT_NE(pptGlobals, nullptr);
  EXPECT_EQ(pptGlobals->pt_pptParent, pptRoot);
  // A thread that never set its scope starts at the root.
  CProfileTimer *pptSeen = nullptr;
  // A new thread is needed because this one may already have had a node set; join makes the write
  // to pptSeen visible before it is read.
  std::thread([&]() { pptSeen = prfGetCurrentNode(); }).join();
  EXPECT_EQ(pptSeen, pptRoot);
}

TEST_F(ProfilerFixture, ScopesNestAndTime) {
  const IDENT idOuter("Prepare scene"), idInner("Swap buffers");
  At(0);
  prfBeginScope(idOuter);
  At(10);
  prfBeginScope(idInner, 2.5f);
  At(30);
  prfEndScope();
  At(35);
  prfBeginScope(idInner);
  At(40);
  prfEndScope();
  At(50);
  prfEndScope();

  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
  CProfileTimer *pptOuter = m_pptBase->FindChild(idOuter);
  ASSERT_NE(pptOuter, nullptr);
  CProfileTimer *pptInner = pptOuter->FindChild(idInner);
  ASSERT_NE(pptInner, nullptr);
  EXPECT_EQ(pptInner->pt_pptParent, pptOuter);
  // Outer ran from 0 to 50 with the inner time included. Inner ran 10 to 30 and 35 to 40, so 20 +
  // 5 = 25 ticks over two samples, and only the first carried a value.
  EXPECT_EQ(pptOuter->pt_sqTicks, 50);
  EXPECT_EQ(pptOuter->pt_ctSamples, 1);
  EXPECT_EQ(pptInner->pt_sqTicks, 25);
  EXPECT_EQ(pptInner->pt_ctSamples, 2);
  EXPECT_FLOAT_EQ(pptInner->pt_fSampleSum, 2.5f);
  EXPECT_TRUE(pptInner->pt_ulFlags & PTF_USED);
  EXPECT_EQ(pptInner->pt_ctDepth, 0);
  // The inner scope lives only under the outer one.
  EXPECT_EQ(m_pptBase->FindChild(idInner), nullptr);
}

TEST_F(ProfilerFixture, SameNameNestsIntoItselfAndCountsTimeOnce) {
  const IDENT idScope("Puppet::OnStep()");
  At(0);
  prfBeginScope(idScope);
  CProfileTimer *ppt = prfGetCurrentNode();
  At(5);
  prfBeginScope(idScope);
  // The second begin finds its name on the current node and raises pt_ctDepth to 2 instead of
  // making a child.
  EXPECT_EQ(prfGetCurrentNode(), ppt);
  EXPECT_EQ(ppt->GetFirstChild(), nullptr);
  EXPECT_EQ(ppt->pt_ctDepth, 2);
  At(10);
  prfEndScope();
  EXPECT_EQ(prfGetCurrentNode(), ppt);
  At(20);
  prfEndScope();
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
  // Only the outermost end adds time: 20 - 0. Charging the inner run of 5 to 10 as well would give
  // 25. Both begins still count as samples.
  EXPECT_EQ(ppt->pt_sqTicks, 20);
  EXPECT_EQ(ppt->pt_ctSamples, 2);
}

TEST_F(ProfilerFixture, ChildOrderAndLookupByIdentifier) {
  for (const char *strName : {"A", "B", "C"}) {
    prfBeginScope(IDENT(strName));
    prfEndScope();
  }
  // Scopes put new children in front; owners' look-ups append.
  EXPECT_EQ(ChildNames(m_pptBase), (std::vector<std::string>{"C", "B", "A"}));
  CProfileTimer *pptOwned = prfGetChildNode(m_pptBase, IDENT("Thread01"));
  EXPECT_EQ(ChildNames(m_pptBase), (std::vector<std::string>{"C", "B", "A", "Thread01"}));
  EXPECT_EQ(prfGetChildNode(m_pptBase, IDENT("B")), m_pptBase->FindChild(IDENT("B")));
  EXPECT_EQ(prfGetChildNode(m_pptBase, IDENT("Thread01")), pptOwned);
  EXPECT_EQ(pptOwned->pt_sqTicks, 0);
  EXPECT_EQ(pptOwned->pt_ctSamples, 0);
  EXPECT_EQ(pptOwned->GetFirstChild(), nullptr);
  // A node of an empty parent is its only child.
  CProfileTimer *pptOnly = prfGetChildNode(pptOwned, IDENT("x"));
  EXPECT_EQ(pptOwned->GetFirstChild(), pptOnly);
  EXPECT_EQ(pptOnly->GetNextSibling(), nullptr);
}

TEST_F(ProfilerFixture, RootScopeInsideDeepChainIsNotChargedToIt) {
  // The node under the root gets the run's own name in front, so a repeated run still sees one
  // sample on it.
  const IDENT idA("A"), idB("B"), idC("C"), idMisc((m_strBase + ".Misc").c_str());
  At(0);
  prfBeginScope(idA);
  prfBeginScope(idB);
  At(10);
  prfBeginScope(idC);
  CProfileTimer *pptC = prfGetCurrentNode();
  At(100);
  // Returns the node that was current; the same pointer must go to prfEndRootScope, which makes it
  // current again.
  CProfileTimer *pptPrevious = prfBeginRootScope(idMisc, 3.0f);
  EXPECT_EQ(pptPrevious, pptC);
  CProfileTimer *pptMisc = prfGetCurrentNode();
  EXPECT_EQ(pptMisc->pt_pptParent, prfGetRootNode());
  At(400);
  prfEndRootScope(pptPrevious);
  EXPECT_EQ(prfGetCurrentNode(), pptC);
  At(450);
  prfEndScope();
  prfEndScope();
  prfEndScope();
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);

  CProfileTimer *pptA = m_pptBase->FindChild(idA);
  CProfileTimer *pptB = pptA->FindChild(idB);
  // The root scope ran from 100 to 400, and those 300 ticks come off every running node of the
  // chain: A and B have 450 - 300 = 150, and C, begun at 10, has 440 - 300 = 140.
  EXPECT_EQ(pptA->pt_sqTicks, 450 - 300);
  EXPECT_EQ(pptB->pt_sqTicks, 450 - 300);
  EXPECT_EQ(pptC->pt_sqTicks, 440 - 300);
  EXPECT_EQ(pptMisc->pt_sqTicks, 300);
  EXPECT_EQ(pptMisc->pt_ctSamples, 1);
  EXPECT_FLOAT_EQ(pptMisc->pt_fSampleSum, 3.0f);
  // The root that is not running is not disturbed by the pause.
  EXPECT_EQ(prfGetRootNode()->pt_sqTicks, 0);
  EXPECT_EQ(prfGetRootNode()->pt_ctDepth, 0);

  // "Root" names the root itself.
  CProfileTimer *pptBefore = prfBeginRootScope(IDENT("Root"));
  EXPECT_EQ(prfGetCurrentNode(), prfGetRootNode());
  prfEndRootScope(pptBefore);
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
  EXPECT_EQ(prfGetRootNode()->pt_ctDepth, 0);
}

TEST_F(ProfilerFixture, AddToScopeSamplesWithoutTiming) {
  const IDENT idCounter("Frustum rejected");
  prfAddToScope(idCounter, 4.0f);
  prfAddToScope(idCounter, 1.0f);
  // Adding makes the child if needed but does not enter it, so the current node stays and no time
  // is charged.
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
  CProfileTimer *ppt = m_pptBase->FindChild(idCounter);
  ASSERT_NE(ppt, nullptr);
  EXPECT_EQ(ppt->pt_ctSamples, 2);
  EXPECT_FLOAT_EQ(ppt->pt_fSampleSum, 5.0f);
  EXPECT_EQ(ppt->pt_sqTicks, 0);
  EXPECT_EQ(ppt->pt_ctDepth, 0);

  // The current node's own name samples the current node.
  prfBeginScope(idCounter);
  prfAddToScope(idCounter, 2.0f);
  EXPECT_EQ(prfGetCurrentNode(), ppt);
  EXPECT_EQ(ppt->GetFirstChild(), nullptr);
  EXPECT_FLOAT_EQ(ppt->pt_fSampleSum, 7.0f);
  prfAdjustScopeCount(1);
  EXPECT_EQ(ppt->pt_ctSamples, 3);
  prfEndScope();
}

TEST_F(ProfilerFixture, SwitchActsOnlyAtFrameBoundaryAndOffCostsNothing) {
  prfRequestProfiling(FALSE);
  EXPECT_TRUE(prfIsProfilingActive());
  prfUpdateProfilingSwitch();
  EXPECT_FALSE(prfIsProfilingActive());

  prfBeginScope(IDENT("Off"));
  prfAddToScope(IDENT("OffCounter"), 1.0f);
  // While off a root scope returns null, and ending with null must leave the current node alone;
  // prfEndScope must not climb from the base to the root either.
  EXPECT_EQ(prfBeginRootScope(IDENT("OffRoot")), nullptr);
  prfEndRootScope(nullptr);
  prfEndScope();
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
  EXPECT_EQ(m_pptBase->GetFirstChild(), nullptr);
  EXPECT_EQ(prfGetRootNode()->FindChild(IDENT("OffRoot")), nullptr);

  // Held scopes end what they began, whichever way the switch goes between.
  {
    // Made while off, destroyed while on: ending it anyway would climb from the base to the root.
    CProfileScope ps(IDENT("NotBegun"));
    prfRequestProfiling(TRUE);
    prfUpdateProfilingSwitch();
  }
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
  {
    // The other way round: skipping the end because profiling is now off would leave Begun current
    // with a depth of 1.
    CProfileScope ps(IDENT("Begun"));
    prfRequestProfiling(FALSE);
    prfUpdateProfilingSwitch();
  }
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
  EXPECT_EQ(ChildNames(m_pptBase), (std::vector<std::string>{"Begun"}));
  EXPECT_EQ(m_pptBase->GetFirstChild()->pt_ctDepth, 0);

  // A root scope begun before the switch went off still restores the chain.
  prfRequestProfiling(TRUE);
  prfUpdateProfilingSwitch();
  CProfileTimer *pptPrevious = prfBeginRootScope(IDENT("Test.Switch.Misc"));
  prfRequestProfiling(FALSE);
  prfUpdateProfilingSwitch();
  // The non-null node decides here, not the switch, which is already off.
  prfEndRootScope(pptPrevious);
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
}

TEST_F(ProfilerFixture, ResetClearsAccumulatorsAndRunningScopesStayBounded) {
  const IDENT idRunning("Running"), idDone("Done");
  At(0);
  prfBeginScope(idDone, 1.0f);
  At(5);
  prfEndScope();
  prfBeginScope(idRunning);
  At(100);
  prfResetNodes();
  CProfileTimer *pptDone = m_pptBase->FindChild(idDone);
  EXPECT_EQ(pptDone->pt_sqTicks, 0);
  EXPECT_EQ(pptDone->pt_ctSamples, 0);
  EXPECT_EQ(pptDone->pt_fSampleSum, 0.0f);
  EXPECT_FALSE(pptDone->pt_ulFlags & PTF_USED);
  At(150);
  prfEndScope();
  CProfileTimer *pptRunning = m_pptBase->FindChild(idRunning);
  // Neither the full 145 ticks nor the 50 since the reset are charged: a run cut by a reset is
  // dropped, while its end still moves the current node back.
  EXPECT_EQ(pptRunning->pt_sqTicks, 0);
  EXPECT_EQ(prfGetCurrentNode(), m_pptBase);
  // The next interval counts normally.
  At(200);
  prfBeginScope(idRunning);
  At(230);
  prfEndScope();
  EXPECT_EQ(pptRunning->pt_sqTicks, 30);
  // Stopping a node that is not running changes nothing.
  EXPECT_FALSE(pptRunning->Stop());
  EXPECT_EQ(pptRunning->pt_ctDepth, 0);
  EXPECT_EQ(pptRunning->pt_sqTicks, 30);
}

TEST_F(ProfilerFixture, FrameSectionsChargeTheTimeBetweenSwitches) {
  // Off: switching records nothing.
  prfSetFrameSection(2);
  EXPECT_EQ(prfGetFrameSection(), 0);

  _sqFakeCounter = 1000;
  // Counting begins in section 0; each switch charges the time since the last one to the section
  // being left.
  prfStartFrameSections();
  _sqFakeCounter = 1100;
  prfSetFrameSection(1);
  _sqFakeCounter = 1150;
  prfSetFrameSection(1);
  _sqFakeCounter = 1200;
  prfSetFrameSection(4);
  _sqFakeCounter = 1230;
  // Reading the running section adds the time since it was entered, 1230 - 1200, without closing
  // it.
  EXPECT_EQ(prfGetFrameSectionTicks(4), 30);
  _sqFakeCounter = 1260;
  prfSetFrameSection(0);
  _sqFakeCounter = 1300;
  prfStopFrameSections();
  // Section 0 has 1000 to 1100 and 1260 to 1300, so 140. Section 1 has 1100 to 1200, its repeated
  // switch at 1150 losing nothing. Section 4 has 1200 to 1260.
  const SQUAD asqExpected[PRF_FRAMESECTIONS] = {140, 100, 0, 0, 60};
  for (INDEX i = 0; i < PRF_FRAMESECTIONS; i++) EXPECT_EQ(prfGetFrameSectionTicks(i), asqExpected[i]) << i;
  EXPECT_EQ(prfGetFrameSectionTicks(-1), 0);
  EXPECT_EQ(prfGetFrameSectionTicks(PRF_FRAMESECTIONS), 0);
}

// Real counters, real threads: each thread keeps its own chain, and names
// made by many threads at once under the root exist once each.
TEST(Profiler, ThreadsKeepTheirOwnChainsAndShareRootChildren) {
  // On before the threads start and off only after they are joined, so no chain is cut by the
  // switch.
  prfRequestProfiling(TRUE);
  prfUpdateProfilingSwitch();
  const INDEX ctThreads = 4, ctNames = 8;
  std::vector<std::thread> athr;
  std::vector<BOOL> abChainOK(ctThreads, FALSE);
  for (INDEX iThread = 0; iThread < ctThreads; iThread++) {
    athr.emplace_back([&, iThread]() {
      BOOL bOK = prfGetCurrentNode() == prfGetRootNode();
      for (INDEX iRound = 0; iRound < 50; iRound++) {
        for (INDEX iName = 0; iName < ctNames; iName++) {
          const CString strName = CString::PrintF("Shared%1", fmtOption(iName, "02"));
          CProfileTimer *pptPrevious = prfBeginRootScope(IDENT(strName.ConstData()));
          const CString strOwn = CString::PrintF("Own%1", iThread);
          prfBeginScope(IDENT(strOwn.ConstData()));
          // Own sits under Shared, and Shared under the root, so two steps up must be the root.
          bOK = bOK && prfGetCurrentNode()->pt_pptParent->pt_pptParent == prfGetRootNode();
          prfEndScope();
          prfEndRootScope(pptPrevious);
          bOK = bOK && prfGetCurrentNode() == prfGetRootNode();
        }
      }
      abChainOK[iThread] = bOK;
    });
  }
  for (std::thread &thr : athr) thr.join();
  prfRequestProfiling(FALSE);
  prfUpdateProfilingSwitch();

  for (INDEX i = 0; i < ctThreads; i++) EXPECT_TRUE(abChainOK[i]) << i;
  // A multiset, so that a name made twice by racing threads shows as a count of 2.
  std::multiset<std::string> setNames;
  for (CProfileTimer *ppt = prfGetRootNode()->GetFirstChild(); ppt != nullptr; ppt = ppt->GetNextSibling()) {
    setNames.insert(ppt->pt_idName.GetName());
  }
  for (INDEX iName = 0; iName < ctNames; iName++) {
    const CString strName = CString::PrintF("Shared%1", fmtOption(iName, "02"));
    EXPECT_EQ(setNames.count(strName.ConstData()), 1u) << strName.ConstData();
  }
}

TEST(Profiler, RealCounterTimesAScope) {
  prfRequestProfiling(TRUE);
  prfUpdateProfilingSwitch();
  const IDENT idScope("RealCounterScope");
  prfBeginScope(idScope);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  prfEndScope();
  prfRequestProfiling(FALSE);
  prfUpdateProfilingSwitch();
  CProfileTimer *ppt = prfGetRootNode()->FindChild(idScope);
  ASSERT_NE(ppt, nullptr);
  // Only above zero: the real ticks depend on the machine, and sleep_for may run longer than
  // asked.
  EXPECT_GT(ppt->pt_sqTicks, 0);
  EXPECT_EQ(prfGetCurrentNode(), prfGetRootNode());
}

}  // namespace

// Threads that open a root scope of the same name share its node; every
// start and sample of every thread is counted.
TEST(Profiler, SharedRootScopeCountsEverySample) {
  prfRequestProfiling(TRUE);
  prfUpdateProfilingSwitch();
  const IDENT idShared("SharedCounted");
  CProfileTimer *pptShared = prfGetChildNode(prfGetRootNode(), idShared);
  // Clears what an earlier run in the same process left on the node, as the count is checked
  // exactly.
  pptShared->Reset();
  const INDEX ctThreads = 4, ctRounds = 20000;
  std::vector<std::thread> athr;
  for (INDEX iThread = 0; iThread < ctThreads; iThread++) {
    athr.emplace_back([&]() {
      for (INDEX iRound = 0; iRound < ctRounds; iRound++) {
        CProfileTimer *pptPrevious = prfBeginRootScope(idShared, 1.0f);
        prfEndRootScope(pptPrevious);
      }
    });
  }
  for (std::thread &thr : athr) thr.join();
  prfRequestProfiling(FALSE);
  prfUpdateProfilingSwitch();
  EXPECT_EQ(pptShared->pt_ctSamples, ctThreads * ctRounds);
  // Exact equality holds: 4 * 20000 = 80000 ones stay below 2^24, so each partial sum fits a FLOAT
  // without rounding, and a lost update would show.
  EXPECT_EQ(pptShared->pt_fSampleSum, (FLOAT)(ctThreads * ctRounds));
  EXPECT_EQ(pptShared->pt_ctDepth, 0);
}
