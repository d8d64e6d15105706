// The small application states: blocking the simulation counts, the pause
// state's answers and its end on a new press, the custom state, the shutdown
// to the start screen and the level's end sequence.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/States/EndSequence.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Network/NetFunctionCaller.h"
#include <gtest/gtest.h>

using namespace pit;

namespace {

class AppStates : public InstanceFixture {
protected:
  // Appends the state and runs one frame of the queue.
  void RunState(CJorrState *pjs) {
    if_ppi->pi_jsqStates.Append(pjs);
    if_ppi->pi_jsqStates.ProcessFrame();
  }
};

TEST_F(AppStates, BlockingCountsAndNeverGoesBelowZero) {
  RunState(new CBlockSimState(FALSE));
  EXPECT_EQ(if_ppi->pi_ctSimulationBlocks, 0);
  RunState(new CBlockSimState(TRUE));
  RunState(new CBlockSimState(TRUE));
  RunState(new CBlockSimState(FALSE));
  EXPECT_EQ(if_ppi->pi_ctSimulationBlocks, 1);
  RunState(new CBlockSimState(FALSE));
  EXPECT_EQ(if_ppi->pi_ctSimulationBlocks, 0);
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
}

TEST_F(AppStates, TheKindsAnswerTheirQueries) {
  struct SCase {
    CJorrState *pjs;
    BOOL abAnswers[4];
  };
  CPauseAppState pas;
  CBlockSimState bss;
  CStopSimState sss;
  CShutdownState shs;
  CCustomAppState cas;
  const SCase aCases[] = {
    {&pas, {TRUE, TRUE, FALSE, TRUE}},
    {&bss, {FALSE, FALSE, FALSE, TRUE}},
    {&sss, {FALSE, FALSE, FALSE, TRUE}},
    {&shs, {FALSE, FALSE, FALSE, TRUE}},
    {&cas, {FALSE, FALSE, FALSE, TRUE}},
  };
  for (const SCase &c : aCases) {
    EXPECT_EQ(c.pjs->WantsMousePointer(), c.abAnswers[0]);
    EXPECT_EQ(c.pjs->AllowsInputCapture(), c.abAnswers[1]);
    EXPECT_EQ(c.pjs->AllowsNotifications(), c.abAnswers[2]);
    EXPECT_EQ(c.pjs->GetFrameResult(), c.abAnswers[3]);
    EXPECT_EQ(c.pjs->GetReleaseLevel(), 0);
  }
}

void NoteCall(void *pvContext, CJorrState *pjs) {
  *static_cast<std::string *>(pvContext) += dynamic_cast<CCustomAppState *>(pjs) != nullptr ? "custom" : "other";
}

TEST_F(AppStates, ACustomStateRunsItsCallbackOnceAndANullOneIsRefused) {
  prjQueueCustomState(nullptr, nullptr);
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
  std::string strCalls;
  prjQueueCustomState(NoteCall, &strCalls);
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 1);
  EXPECT_EQ(strCalls, "");  // between frames, not at once
  if_ppi->pi_jsqStates.ProcessFrame();
  EXPECT_EQ(strCalls, "custom");
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
}

TEST_F(AppStates, WithoutARunningGameNothingIsQueued) {
  prjSetProjectInstance(nullptr);
  std::string strCalls;
  prjQueueCustomState(NoteCall, &strCalls);
  prjQueueShutdown();
  prjQueueStopSimulation();
  prjSetProjectInstance(if_ppi);
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
}

TEST_F(AppStates, TheEndSequenceStopsThenShutsDownToTheStartScreen) {
  prjRunEndSequence("");
  ASSERT_EQ(if_ppi->pi_jsqStates.Count(), 2);
  EXPECT_NE(dynamic_cast<CStopSimState *>(if_ppi->pi_jsqStates.ssq_cssQueue[0]), nullptr);
  EXPECT_NE(dynamic_cast<CShutdownState *>(if_ppi->pi_jsqStates.ssq_cssQueue[1]), nullptr);
  // Stopping without a simulation trips the code guard and goes on; the
  // shutdown leaves the start screen's menu state waiting.
  if_ppi->pi_jsqStates.Step();
  if_ppi->pi_jsqStates.Step();
  EXPECT_EQ(QueuedStates(), (std::vector<std::string>{"menu CStartScreenMenu 0.500000"}));
}

// A client's network interface.
class CClientNetwork : public CNetworkInterface {
public:
  BOOL IsClient(void) const override { return TRUE; }
  BOOL IsServer(void) const override { return FALSE; }
  BOOL IsLocal(void) const override { return FALSE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
};

TEST_F(AppStates, AClientRunsTheEndSequenceOnlyAsTheServersCall) {
  CClientNetwork cn;
  netSetNetworkInterface(&cn);
  prjRunEndSequence("Outro.ogv");
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 0);
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  nfc.nfc_bExecutingReceivedCall = TRUE;
  prjRunEndSequence("Outro.ogv");
  nfc.nfc_bExecutingReceivedCall = FALSE;
  netSetNetworkInterface(nullptr);
  EXPECT_EQ(if_ppi->pi_jsqStates.Count(), 2);
}

// The pause state over the test's keyboard and pad.
class PauseState : public fid::CInputFixture {
protected:
  CProjectInstance *ps_ppi = nullptr;
  // Without a display the run keeps the background cap: above the pause
  // state's, which then decides.
  INDEX ps_iMaxInactiveSaved = gfx_iMaxFPSInactive;
  void SetUp(void) override {
    gfx_iMaxFPSInactive = 10000;
    fid::CInputFixture::SetUp();
    prjStartPauseAppState();
    ps_ppi = new CProjectInstance;
  }
  void TearDown(void) override {
    delete ps_ppi;
    prjStopPauseAppState();
    gfx_iMaxFPSInactive = ps_iMaxInactiveSaved;
    gfxUpdateFrameRateLimit(0);
    fid::CInputFixture::TearDown();
  }
  // One frame: the devices polled, then the queue.
  void Frame(void) {
    fid::AdvanceClock(0.02);
    inpPollDevices();
    ps_ppi->pi_jsqStates.ProcessFrame();
  }
};

TEST_F(PauseState, EndsOnANewPressOfEachAbortControlAndNotTwiceOnAHeldOne) {
  struct SCase {
    fid::CNamedFakeDevice *pnfd;
    const char *strControl;
  };
  const SCase aCases[] = {
    {&if_kbd, "Enter"}, {&if_kbd, "Space"},      {&if_kbd, "Escape"},
    {&if_kbd, "Mouse Button 1"}, {&if_pad, "ButtonStart"}, {&if_pad, "ButtonA"},
  };
  for (const SCase &c : aCases) {
    ps_ppi->pi_jsqStates.Append(new CPauseAppState);
    Frame();
    Frame();
    EXPECT_EQ(ps_ppi->pi_jsqStates.Count(), 1) << c.strControl;
    c.pnfd->Set(c.strControl, 1.0f);
    Frame();
    EXPECT_EQ(ps_ppi->pi_jsqStates.Count(), 0) << c.strControl;
    // Held on into the next pause: that one stays.
    ps_ppi->pi_jsqStates.Append(new CPauseAppState);
    Frame();
    Frame();
    EXPECT_EQ(ps_ppi->pi_jsqStates.Count(), 1) << c.strControl;
    c.pnfd->Set(c.strControl, 0.0f);
    Frame();
    EXPECT_EQ(ps_ppi->pi_jsqStates.Count(), 1) << c.strControl;
    ps_ppi->pi_jsqStates.Clear();
  }
  EXPECT_NEAR(gfxGetMinimumFrameTime(), 1.0f / PAS_FRAME_RATE_CAP, 1e-4f);
}

}  // namespace
