// The run time itself: threads waiting for threads and for links, threads
// started during a pass, an interpreter deleted by its own macro, state as
// it is after reading, statement instances, the network client and the
// bound on re-entrance.

#include "Macro/Tests/Runtime/RuntimeTestSupport.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroInstances.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/NetworkState.h"
#include <cstring>

// A statement whose instance class exists but is no statement instance.
class CRtProbeStatement : public CMacroStatement {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRtProbeStatement>(); }
};
class CRtProbeStatementInstance : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRtProbeStatementInstance>(); }
};

namespace {
constexpr SDeclRecord _adrRuntimeProbe[] = {
  mdStruct<CRtProbeStatement>("CRtProbeStatement").Base("CMacroStatement"),
  mdStruct<CRtProbeStatementInstance>("CRtProbeStatementInstance").Base("CObject"),
};
}  // namespace
MD_DECLARE_BLOCK("RuntimeTest", "Probe", _adrRuntimeProbe);

TEST_F(MacroRuntime, RunResumesTheCallerInTheStepTheCalledThreadFinishes) {
  Set("x", 0);
  Set("after", 0);
  Run("Macro Main ?\n{\n  Run This.Sub\n  after=1\n}\nMacro Sub ?\n{\n  Wait x==1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  Step();
  EXPECT_EQ(Get("after"), 0);
  EXPECT_EQ(Threads(), 2);
  Set("x", 1);
  EXPECT_FALSE(Step());
  EXPECT_EQ(Get("after"), 1);
}

TEST_F(MacroRuntime, ExitThreadResumesItsWaiter) {
  Set("after", 0);
  Set("never", 0);
  Run("Macro Main ?\n{\n  Run This.Sub\n  after=1\n}\nMacro Sub ?\n{\n  ExitThread\n  never=1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Step());
  EXPECT_EQ(Get("after"), 1);
  EXPECT_EQ(Get("never"), 0);
}

TEST_F(MacroRuntime, ArmingAStandingWaitKeepsItsLabelAndWaiter) {
  Set("a", 0);
  Load("Macro Main ?\n{\n  Action This.Latent()\n  a=a+1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Start();
  Start();
  // The first thread waits; the second finds the wait standing, keeps its
  // label and goes on at once.
  Step();
  EXPECT_EQ(Get("a"), 1);
  EXPECT_EQ(Threads(), 1);
  const CString strLabel = m_aprt[0]->rtt_mwlLink.GetLabel();
  EXPECT_STRNE(strLabel.ConstData(), MWL_UNSET_LABEL);
  Step();
  EXPECT_EQ(Get("a"), 1);
  EXPECT_TRUE(m_aprt[0]->rtt_mwlLink.IsWaitStanding());
  // Arming from outside a macro leaves the wait as it is.
  EXPECT_STREQ(m_aprt[0]->rtt_mwlLink.Arm().ConstData(), strLabel.ConstData());
  m_aprt[0]->rtt_mwlLink.Notify();
  EXPECT_EQ(Get("a"), 2);
  EXPECT_STREQ(m_aprt[0]->rtt_mwlLink.GetLabel().ConstData(), MWL_UNSET_LABEL);
  // A second notification finds nothing armed.
  m_aprt[0]->rtt_mwlLink.Notify();
  EXPECT_EQ(Get("a"), 2);
  EXPECT_FALSE(Step());
}

TEST_F(MacroRuntime, ALabelWhoseWaiterIsGoneGivesWayToANewArming) {
  Set("a", 0);
  Load("Macro Main ?\n{\n  Action This.Latent()\n  a=a+1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Start();
  Step();
  CMacroWaitLink &mwl = m_aprt[0]->rtt_mwlLink;
  const CString strFirst = mwl.GetLabel();
  // The waiter goes on some other way: the old label stands no more.
  CMacroThread *pmt = mwl.mwl_hmtThread.Get();
  ASSERT_NE(pmt, nullptr);
  pmt->mt_bBlockedByLatent = FALSE;
  EXPECT_FALSE(mwl.IsWaitStanding());
  Start();
  Step();
  EXPECT_STRNE(mwl.GetLabel().ConstData(), strFirst.ConstData());
  EXPECT_TRUE(mwl.IsWaitStanding());
  mwl.Notify();
  EXPECT_FALSE(Step());
}

TEST(MacroWaitLink, ALabelTakenWithoutAThreadStandsUntilNotified) {
  CMacroWaitLink mwl;
  const CString strLabel = mwl.Arm();
  EXPECT_EQ(strncmp(strLabel.ConstData(), "__L", 3), 0);
  EXPECT_STRNE(strLabel.ConstData(), MWL_UNSET_LABEL);
  EXPECT_TRUE(mwl.IsWaitStanding());
  EXPECT_STREQ(mwl.Arm().ConstData(), strLabel.ConstData());
  mwl.Notify();
  EXPECT_FALSE(mwl.IsWaitStanding());
  EXPECT_STRNE(mwl.Arm().ConstData(), strLabel.ConstData());
  mwl.Unset();
}

TEST_F(MacroRuntime, OperationThatEndsInsideItsCallDoesNotSuspend) {
  Set("a", 0);
  Run("Macro Main ?\n{\n  Action This.LatentDoneAtOnce()\n  a=1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Step());
  EXPECT_EQ(Get("a"), 1);
}

TEST_F(MacroRuntime, ThreadStartedDuringAPassRunsInThatPass) {
  Set("h", 0);
  Set("after", 0);
  Load("Macro Main ?\n{\n  RunAsync This.Sub\n  Wait False\n}\nMacro Sub ?\n{\n  after=1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Start();
  Step();
  EXPECT_EQ(Get("after"), 1);
  EXPECT_EQ(Threads(), 1);
}

TEST_F(MacroRuntime, MacroThatDeletesItsInterpreterFinishesThePassFirst) {
  Run("Macro Main ?\n{\n  Action This.DropInterpreter()\n  Action This.Mark()\n  Wait False\n}\n"
      "Macro Other ?\n{\n  Action This.Mark()\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Start("Other");
  const Handle<CMacroInterpreterImp> hmii = m_pmi->mi_pmii;
  EXPECT_FALSE(Step());
  // Both threads ran to the end of the pass; then the implementation went.
  EXPECT_EQ(rtt_ctMarks, 2);
  EXPECT_EQ(rtt_pmiCurrent, nullptr);
  EXPECT_EQ(hmii.Get(), nullptr);
}

TEST_F(MacroRuntime, DisablingStopsOnlyTheThreadsThatExist) {
  Set("a", 0);
  Set("b", 0);
  Load("Macro A ?\n{\n  a=1\n}\nMacro B ?\n{\n  b=1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Start("A");
  m_pmi->DisableExecution();
  Start("B");
  Step();
  EXPECT_EQ(Get("a"), 0);
  EXPECT_EQ(Get("b"), 1);
  m_pmi->EnableExecution();
  EXPECT_FALSE(Step());
  EXPECT_EQ(Get("a"), 1);
}

TEST_F(MacroRuntime, ThreadFindsItsStatementFromItsIdentifierAfterReading) {
  struct SCase {
    bool bKnownStatement;
    INDEX iA;  // a after the condition came true
  } acs[] = {{true, 1}, {false, 0}};
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.bKnownStatement);
    Set("x", 0);
    Set("a", 0);
    Run("Macro Main ?\n{\n  Wait x==1\n  a=1\n}\n");
    ASSERT_FALSE(HasFatalFailure());
    Step();
    // What reading leaves: the identifier, no statement handle.
    CMacroThread *pmt = m_pmi->mi_pmii->mi_cThreads[0];
    pmt->mt_hmsCurrentStatement = nullptr;
    if (!cs.bKnownStatement) pmt->mt_iCurrentStatement = 10000;
    Set("x", 1);
    EXPECT_FALSE(Step());
    EXPECT_EQ(Get("a"), cs.iA);
  }
}

TEST_F(MacroRuntime, InstanceClassesThatCannotBeMadeAreReported) {
  Run("Macro Main ?\n{\n  for (i=0; ?; ?) {\n  }\n  Wait False\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  CMacroStatementBlock *pmsb = static_cast<CMacroStatementBlock *>(m_pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
  CRtProbeStatement *pmsProbe = macNewSegment<CRtProbeStatement>();
  pmsProbe->mcs_iID = 500;
  struct SCase {
    CMacroStatement *pms;
    const char *strWarning;
  } acs[] = {
    {pmsb->mp_cStatements[0], "Can't find data type for statement instance class: CMacroStatementForInstance.\n"},
    {pmsProbe, "Can't create macro statement instance of class CRtProbeStatementInstance.\n"},
  };
  CMacroContextSwitch mcs;
  mcs.SwitchToThread(m_pmi->mi_pmii->mi_cThreads[0]);
  for (const SCase &cs : acs) {
    CLogLines ll(LL_WARNING);
    BOOL bCreated = TRUE;
    EXPECT_EQ(macCreateStatementInstance(cs.pms, bCreated), nullptr);
    EXPECT_FALSE(bCreated);
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{cs.strWarning});
  }
  macDeleteSegment(pmsProbe);
}

TEST_F(MacroRuntime, NetworkClientRunsNoMacros) {
  Set("a", 0);
  Run("Macro Main ?\n{\n  a=1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  const SNetworkState nsOld = netGetState();
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  EXPECT_FALSE(Step());
  Start();
  const INDEX ctThreads = Threads();
  netSetState(nsOld);
  EXPECT_EQ(Get("a"), 0);
  EXPECT_EQ(ctThreads, 1);
  EXPECT_FALSE(Step());
  EXPECT_EQ(Get("a"), 1);
}

TEST_F(MacroRuntime, EndlessReentranceIsRefused) {
  CLogLines ll(LL_WARNING);
  Run("Macro Main ?\n{\n  Action This.StepAgain()\n  Action This.Mark()\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  EXPECT_TRUE(ll.Has("Inifinite recursion occured in macro program interpreter.\n"));
  EXPECT_GE(rtt_ctMarks, 1);
  EXPECT_FALSE(Step());
}

TEST_F(MacroRuntime, ThreadsStartingThreadsCannotHoldOnePassForever) {
  Run("Macro Main ?\n{\n  RunAsync This.Main\n  Wait False\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  // The first thread and the bounded number it led to ran; the last one
  // started waits at its RunAsync for the next step.
  EXPECT_EQ(Threads(), MAC_MAX_NEW_THREADS_PER_STEP + 1);
  // The next step goes on with it and stops the chain at the bound again.
  Step();
  EXPECT_EQ(Threads(), 2 * MAC_MAX_NEW_THREADS_PER_STEP + 1);
}

TEST_F(MacroRuntime, StartingThreadsInALoopHoldsAtTheBoundPerStep) {
  CLogLines ll(LL_WARNING);
  Set("i", 0);
  Run("Macro Main ?\n{\n  for (i=0; i<10000; i=i+1) {\n    RunAsync This.Child\n  }\n}\n"
      "Macro Child ?\n{\n  Wait False\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  // The loop waits at the start the bound refused, and goes on next step.
  EXPECT_EQ(Get("i"), MAC_MAX_NEW_THREADS_PER_STEP);
  EXPECT_EQ(Threads(), MAC_MAX_NEW_THREADS_PER_STEP + 1);
  Step();
  EXPECT_EQ(Get("i"), 2 * MAC_MAX_NEW_THREADS_PER_STEP);
  EXPECT_EQ(Threads(), 2 * MAC_MAX_NEW_THREADS_PER_STEP + 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "Macro interpreter started 1000 threads in one step; further starts wait for the next step.\n"), 1);
}

TEST_F(MacroRuntime, RunOnEachStartsAllOrWaits) {
  CLogLines ll(LL_WARNING);
  Set("n", 0);
  // More members than a step may start: refused with a warning, and the
  // thread goes on.
  CStaticStackArray<CMetaHandle> amh;
  for (INDEX i = 0; i <= MAC_MAX_NEW_THREADS_PER_STEP; i++) amh.Push() = Target(0);
  Set("big", CVariant::FromMetaHandleArray(amh));
  Run("Macro Main ?\n{\n  RunAsync each big.Child\n  n=1\n}\nMacro Child ?\n{\n  Wait False\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  EXPECT_EQ(Get("n"), 1);
  EXPECT_EQ(Threads(), 0);
  EXPECT_EQ(ll.Count(LL_WARNING, "Macro statement would start 1001 threads at once, more than 1000 per step; none is started.\n"), 1);
}

TEST_F(MacroRuntime, PassInsideAResumedThreadKeepsThatThreadUntilItsStepEnds) {
  Set("a", 0);
  Run("Macro Main ?\n{\n  Action This.Latent()\n  Action This.StepOnce()\n  a=1\n}\n");
  ASSERT_FALSE(HasFatalFailure());
  Step();
  // Resumed outside a pass; the pass its action runs finishes the thread,
  // which stays until the next pass because its step is still running.
  m_aprt[0]->rtt_mwlLink.Notify();
  EXPECT_EQ(Get("a"), 1);
  EXPECT_EQ(Threads(), 1);
  EXPECT_FALSE(Step());
  EXPECT_EQ(Threads(), 0);
}
