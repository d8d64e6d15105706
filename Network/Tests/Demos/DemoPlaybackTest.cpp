// Playing a demo back: the header read into the playback interface, the
// recorded messages handed over as the simulation clock reaches their time
// stamps, the end of the demo, and every kind of damaged file ending the
// playback instead of stopping it for good.

#include "Network/Tests/Demos/DemoTestSupport.h"
#include "Network/Demos/DemoPlaybackInterface.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/NetworkState.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Simulation/SimulationTime.h"

namespace {

constexpr const char *DPT_DEMO = "Content/BrovikVimo/Demos/Played.dem";
// Whole units sit above a 32-bit fraction, so the two times are one unit apart and Time{1} is the
// smallest step between them.
const Time dpt_tmStart{(SQUAD)20 << 32};
const Time dpt_tmLater{(SQUAD)21 << 32};

// The keep-alive is a message every client takes and goes on after.
std::string KeepAlive(void) { return dtsMessage(CNMKeepAlive()); }

class DemoPlayback : public DemoTest {
protected:
  std::unique_ptr<CDemoPlaybackInterface> dp_pdpi;

  void SetUp() override {
    // The base fixture goes first because it provides the simulation and the file root used here.
    DemoTest::SetUp();
    dp_pdpi = std::make_unique<CDemoPlaybackInterface>();
    netSetNetworkInterface(dp_pdpi.get());
  }
  void TearDown() override {
    // Stopped while it is still the current interface. The pointer is then cleared before the
    // object goes, so it never dangles.
    if (dp_pdpi->IsActive()) dp_pdpi->Stop();
    netSetNetworkInterface(nullptr);
    dp_pdpi.reset();
    DemoTest::TearDown();
  }
  // Opens the bytes as the demo; the recorded world counts as running.
  BOOL Open(const std::string &strBytes) {
    dt_ftr.Write(DPT_DEMO, strBytes);
    CExceptionContext ec;
    demOpenPlayback_t(ec, *dp_pdpi, DPT_DEMO);
    if (ec.HasException()) return FALSE;
    // Opening leaves the state at NIS_CONNECTING; setting it here stands in for the connect
    // response that these short demos leave out.
    dp_pdpi->ni_iState = NIS_RUNNING;
    return TRUE;
  }
  // Both must hold: the playback is inactive and its stream has been released.
  BOOL Ended(void) const { return !dp_pdpi->IsActive() && dp_pdpi->dpi_pstrmDemo == nullptr; }
};

TEST_F(DemoPlayback, TheHeaderGivesTheViewersIndexAndSetsTheClockToTheDemosStart) {
  // Any value other than 0.001 will do; it shows that opening the demo replaces the tick length.
  dt_sim.sim_fLastTickLength = 0.1f;
  dt_ftr.Write(DPT_DEMO, dtsHeader(5, dpt_tmStart) + "DMEN");
  CExceptionContext ec;
  demOpenPlayback_t(ec, *dp_pdpi, DPT_DEMO);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(dp_pdpi->GetLocalClientIndex(), 5);
  EXPECT_EQ(dp_pdpi->ni_iState, NIS_CONNECTING);
  EXPECT_EQ(dt_sim.GetCurrentTime(), dpt_tmStart);
  EXPECT_EQ(dt_sim.sim_tmTarget, dpt_tmStart);
  // The previous time lies one tick of 0.001 before the start, in line with the tick length
  // checked below.
  EXPECT_EQ(dt_sim.sim_tmPrevious, dpt_tmStart - simSecondsToTime(0.001f));
  EXPECT_FLOAT_EQ(dt_sim.GetLastTickLength(), 0.001f);
}

TEST_F(DemoPlayback, AMissingFileOrOneThatIsNoDemoIsAnErrorAndLeavesThePlaybackIdle) {
  // In turn: an empty file, a start mark with nothing after it, a wrong start mark, and a header
  // cut to 20 bytes. All go through the same playback object, so a failed open must also leave it
  // fit for the next.
  for (const std::string &strBytes : {std::string(), std::string("DMST"), std::string("NOTADEMOFILEATALL"),
                                      dtsHeader(16, dpt_tmStart).substr(0, 20)}) {
    dt_ftr.Write(DPT_DEMO, strBytes);
    CExceptionContext ec;
    demOpenPlayback_t(ec, *dp_pdpi, DPT_DEMO);
    EXPECT_TRUE(ec.HasException()) << strBytes.size();
    EXPECT_EQ(dp_pdpi->dpi_pstrmDemo, nullptr);
    EXPECT_FALSE(dp_pdpi->IsActive());
  }
  CExceptionContext ec;
  demOpenPlayback_t(ec, *dp_pdpi, "Content/BrovikVimo/Demos/Missing.dem");
  EXPECT_TRUE(ec.HasException());
}

TEST_F(DemoPlayback, MessagesWaitForTheirTimeAndTheEndOfTheDemoEndsThePlayback) {
  // Two runs of messages, stamped 20 and 21. Opening sets the clock to 20, so only the first is
  // due at once.
  ASSERT_TRUE(Open(dtsHeader(16, dpt_tmStart) + "TIME" + dtsTime(dpt_tmStart) + "MSGS" + KeepAlive() + KeepAlive() +
                   "TIME" + dtsTime(dpt_tmLater) + "MSGS" + KeepAlive() + "DMEN"));
  dp_pdpi->MessageLoop();
  // The first pair is read, the second waits for its time.
  EXPECT_TRUE(dp_pdpi->IsActive());
  EXPECT_EQ(dp_pdpi->dpi_tmNextChunk, dpt_tmLater);
  // The time stamp of the second run has been read, and the next thing expected is the chunk after
  // it.
  EXPECT_TRUE(dp_pdpi->dpi_bExpectChunk);
  // One smallest step short of the stamp, so the second run still has to wait.
  dt_sim.sim_tmCurrent = dpt_tmLater - Time{1};
  dp_pdpi->MessageLoop();
  EXPECT_TRUE(dp_pdpi->IsActive());
  // A run is due as soon as the clock equals its stamp. The same loop then reads on to DMEN and
  // ends the playback.
  dt_sim.sim_tmCurrent = dpt_tmLater;
  dp_pdpi->MessageLoop();
  EXPECT_TRUE(Ended());
}

TEST_F(DemoPlayback, ADamagedDemoEndsThePlaybackWithItsReason) {
  // Ends right after MSGS, so the first byte a case adds is read as a message type.
  const std::string strRun = dtsHeader(16, dpt_tmStart) + "TIME" + dtsTime(dpt_tmStart) + "MSGS";
  struct {
    std::string strBytes;
    // Left empty where only the end of the playback and some logged line are checked, not the
    // wording.
    std::string strLine;
  } acase[] = {
    {strRun + std::string(1, '\0') + "DMEN", "Invalid message type in the demo stream.\n"},
    {strRun + std::string(1, (char)20) + "DMEN", "Invalid message type in the demo stream.\n"},
    {strRun + std::string(1, (char)-3) + "DMEN", "Invalid message type in the demo stream.\n"},
    // Type 9 is no message: read again next frame it would hold the demo.
    {strRun + std::string(1, (char)9) + "DMEN", "Received a network message of an unknown type.\n"},
    {dtsHeader(16, dpt_tmStart) + "JUNK", "Unexpected chunk ID (JUNK) encountered in the demo file.\n"},
    {dtsHeader(16, dpt_tmStart) + "TIM", ""},
    // A message cut short, and a run without its end.
    {strRun + dtsMessage(CNMDisconnect()).substr(0, 2), ""},
    {strRun + KeepAlive(), ""},
    {strRun + "TIME" + "abc", ""},
  };
  for (const auto &c : acase) {
    ASSERT_TRUE(Open(c.strBytes));
    // Created anew for each case after opening, so only lines from this playback count.
    CLogLines ll;
    dp_pdpi->MessageLoop();
    EXPECT_TRUE(Ended()) << c.strLine;
    if (!c.strLine.empty()) {
      EXPECT_TRUE(ll.Has(c.strLine)) << c.strLine;
    }
    // The reason is always given.
    EXPECT_FALSE(ll.Lines().empty());
  }
}

TEST_F(DemoPlayback, ThePlayerOfADemoIsAClientThatIsNotConnectedAndNeverTimesOut) {
  // The demo holds no messages, so what is checked below comes from the header and from the state
  // set by Open.
  ASSERT_TRUE(Open(dtsHeader(16, dpt_tmStart) + "DMEN"));
  EXPECT_TRUE(netIsClient());
  EXPECT_FALSE(netIsConnectedClient());
  EXPECT_TRUE(netIsPlayingDemo());
  EXPECT_FALSE(dp_pdpi->IsTimedOut());
  EXPECT_EQ(netGetLocalClientIndex(), 16);
  // A connection is refused.
  CExceptionContext ec;
  dp_pdpi->Connect_t(ec, netMakeConnectTarget("127.0.0.1"), FALSE, FALSE);
  EXPECT_TRUE(ec.HasException());
  // The refused connection leaves the state as it was.
  EXPECT_EQ(dp_pdpi->ni_iState, NIS_RUNNING);
}

TEST_F(DemoPlayback, RecordedSessionParametersNeitherPauseNorResumeThePlayback) {
  CNMSessionParams nmsp;
  // Both pause flags are set, so taking over either of them would show in the simulation.
  nmsp.nmsp_sp.sp_bPaused = TRUE;
  nmsp.nmsp_sp.sp_bPauseRequested = TRUE;
  ASSERT_TRUE(Open(dtsHeader(16, dpt_tmStart) + "TIME" + dtsTime(dpt_tmStart) + "MSGS" + dtsMessage(nmsp) +
                   "TIME" + dtsTime(dpt_tmLater) + "MSGS" + KeepAlive() + "DMEN"));
  dp_pdpi->MessageLoop();
  // The second run, stamped 21, is still waiting, so the pause flag is checked in the middle of a
  // playback and not after its end.
  EXPECT_TRUE(dp_pdpi->IsActive());
  EXPECT_FALSE(dt_sim.sim_bPaused);
}

TEST_F(DemoPlayback, OnlyADisconnectIsBroadcastAndItEndsThePlayback) {
  ASSERT_TRUE(Open(dtsHeader(16, dpt_tmStart) + "DMEN"));
  // The counter may already hold reports from earlier, so only the difference is compared.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  dp_pdpi->Broadcast(CNMKeepAlive());
  // A message other than a disconnect adds one report and leaves the playback running.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_TRUE(dp_pdpi->IsActive());
  dp_pdpi->Broadcast(CNMDisconnect());
  EXPECT_TRUE(Ended());
}

TEST_F(DemoPlayback, ADemoOfAnotherVersionIsRefusedAndOneOfALaterMinorPlays) {
  SVersionRecord vr = sys_vrVersion;
  // One major version above the running one, with the rest of the record unchanged.
  vr.vr_iMajor = sys_vrVersion.vr_iMajor + 1;
  CNMConnectResponse nmcr;
  nmcr.nmcr_bAccepted = TRUE;
  nmcr.nmcr_iClient = 16;
  nmcr.nmcr_strCoreVersion = sysFormatVersionString(vr);
  // The file does not exist, so a response that passes the version check fails later with a line
  // of its own. That tells the two cases apart.
  nmcr.nmcr_strWorld = "Content/Missing.wld";
  {
    ASSERT_TRUE(Open(dtsHeader(16, dpt_tmStart) + "TIME" + dtsTime(dpt_tmStart) + "MSGS" + dtsMessage(nmcr) +
                     "DMEN"));
    // Open has set NIS_RUNNING; the connect response is meant for a client that is still
    // connecting.
    dp_pdpi->ni_iState = NIS_CONNECTING;
    CLogLines ll(LL_ERROR);
    dp_pdpi->MessageLoop();
    EXPECT_TRUE(ll.Has("Can't play demo file because it was saved in some other version.\n"));
    EXPECT_FALSE(dp_pdpi->IsActive());
  }
  // Starts again from the running version, so the raised major number does not carry over and only
  // the minor one differs.
  vr = sys_vrVersion;
  vr.vr_iMinor = 70;
  nmcr.nmcr_strCoreVersion = sysFormatVersionString(vr);
  {
    ASSERT_TRUE(Open(dtsHeader(16, dpt_tmStart) + "TIME" + dtsTime(dpt_tmStart) + "MSGS" + dtsMessage(nmcr) +
                     "DMEN"));
    dp_pdpi->ni_iState = NIS_CONNECTING;
    CLogLines ll;
    dp_pdpi->MessageLoop();
    // The absent version line alone would not show that the response was handled; the world file
    // line below does.
    EXPECT_FALSE(ll.Has("Can't play demo file because it was saved in some other version.\n"));
    // Past the check the client's own handling takes it: this world is missing.
    EXPECT_TRUE(ll.Has("Client disconnected because he doesn't have the world file: Content/Missing.wld\n"));
  }
}

}  // namespace
