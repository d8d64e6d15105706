// The demo file the recorder writes: its header and end, one "TIME"/"MSGS"
// pair per simulation step that recorded something, the automatic names
// and the names and starts it refuses.

#include "Network/Tests/Demos/DemoTestSupport.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/NetworkConstants.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Base/Tests/LogLines.h"
#include <filesystem>
#include <fstream>

namespace {

// The path is relative to the fixture's own file root, so a test reads the result through dt_ftr
// and not from the working directory.
constexpr const char *DRT_DEMO = "Content/BrovikVimo/Demos/Test.dem";

TEST_F(DemoTest, ARecordingWithoutMessagesIsItsHeaderTheStartTimeAndItsEnd) {
  CLogLines ll;
  demStartRecording(DRT_DEMO);
  EXPECT_TRUE(demIsRecording());
  demStopRecording();
  EXPECT_FALSE(demIsRecording());
  const std::string strBytes = dt_ftr.Read(DRT_DEMO);
  // Four marks of 4 bytes (DMST, AVTR, TIME, DMEN), the 4-byte client index and the 8-byte time:
  // 16 + 4 + 8 = 28. Other tests here use the same number to show that nothing was recorded.
  ASSERT_EQ(strBytes.size(), 28u);
  // Without a client interface the recorder is nobody's client: 16.
  EXPECT_EQ(strBytes, dtsHeader(16, Time{(SQUAD)7 << 32}) + "DMEN");
  EXPECT_TRUE(ll.Has(std::string("Started recording demo to file: ") + DRT_DEMO + ".\n"));
  EXPECT_TRUE(ll.HasPrefix("Demo recording stopped. Demo duration: "));
}

TEST_F(DemoTest, MessagesOfOneStepShareOnePairAndTheNextStepStartsAnother) {
  demStartRecording(DRT_DEMO);
  CNMKeepAlive nmka;
  CNMDeleteEntity nmde;
  nmde.nmde_ulEntity = 0x01020304UL;
  // No step time has been set in this test yet, so the first pair carries the simulation's time at
  // the start, 7 << 32.
  demRecordMessage(&nmka);
  demRecordMessage(&nmde);
  // Only the low 32 bits differ from the start time, so a recorder that dropped them would fail
  // the byte comparison below.
  const Time tmNext{((SQUAD)7 << 32) + 0x1999999A};
  demSetStepTime(tmNext);
  demRecordMessage(&nmka);
  // A step without messages adds nothing.
  demSetStepTime(Time{(SQUAD)8 << 32});
  demStopRecording();
  const std::string strBytes = dt_ftr.Read(DRT_DEMO);
  EXPECT_EQ(strBytes, dtsHeader(16, Time{(SQUAD)7 << 32}) + "TIME" + dtsTime(Time{(SQUAD)7 << 32}) + "MSGS" +
                        dtsMessage(nmka) + dtsMessage(nmde) + "TIME" + dtsTime(tmNext) + "MSGS" +
                        dtsMessage(nmka) + "DMEN");
  // Reading the file back checks dtsReadDemo as well: two messages in the first run, one in the
  // second, and an end mark.
  const SDemoFile df = dtsReadDemo(strBytes);
  EXPECT_EQ(df.df_strError, "");
  ASSERT_EQ(df.df_adr.size(), 2u);
  EXPECT_EQ(df.df_adr[0].dr_apnm.size(), 2u);
  EXPECT_EQ(df.df_adr[1].dr_apnm.size(), 1u);
  EXPECT_TRUE(df.df_bEnded);
}

TEST_F(DemoTest, ASecondStartIsRefusedAndChangesNothing) {
  demStartRecording(DRT_DEMO);
  CLogLines ll(LL_ERROR);
  demStartRecording("Content/BrovikVimo/Demos/Other.dem");
  EXPECT_TRUE(ll.Has("Can't start demo recording - already in progress.\n"));
  EXPECT_FALSE(dt_ftr.Exists("Content/BrovikVimo/Demos/Other.dem"));
  // The first goes on into its own file.
  EXPECT_TRUE(demIsRecording());
  demStopRecording();
  // Still the size of an empty recording: the refused start put no second header into the running
  // file.
  EXPECT_EQ(dt_ftr.Read(DRT_DEMO).size(), 28u);
}

TEST_F(DemoTest, AGivenNameMustBeARelativeContentPathOfADemoAndIsCheckedBeforeAnyFileOpens) {
  // In turn: a step out of the root, an absolute path, a wrong extension, a colon, a backslash, a
  // dollar sign, and an extension with no name before it.
  for (const char *strName : {"../Outside.dem", "/tmp/Absolute.dem", "Content/Demo.txt", "Content/A:B.dem",
                              "Content\\Back.dem", "$Root/X.dem", ".dem"}) {
    CLogLines ll(LL_ERROR);
    demStartRecording(strName);
    EXPECT_FALSE(demIsRecording()) << strName;
    EXPECT_TRUE(ll.HasPrefix(std::string("Cannot record a demo into '") + strName + "'")) << strName;
  }
  // Nothing else in this test creates the folder, so its absence shows that the names starting
  // with "Content" were refused before any folder or file was made.
  EXPECT_FALSE(std::filesystem::exists(dt_ftr.Path("Content")));
}

TEST_F(DemoTest, AutomaticNamesTakeTheFirstFreeNumberAndTheLastWhenAllAreTaken) {
  EXPECT_EQ(CString(net_strDemoFolder), "Content/BrovikVimo/Demos/");
  demStartRecording("");
  demStopRecording();
  EXPECT_TRUE(dt_ftr.Exists("Content/BrovikVimo/Demos/Demo_0000.dem"));
  demStartRecording("");
  demStopRecording();
  EXPECT_TRUE(dt_ftr.Exists("Content/BrovikVimo/Demos/Demo_0001.dem"));
  EXPECT_EQ(demMakeFileName(net_strDemoFolder), "Content/BrovikVimo/Demos/Demo_0002.dem");

  const std::string strFolder = dt_ftr.Path("Content/BrovikVimo/Demos/");
  // Numbers 0 and 1 exist from the recordings above, so this takes the rest of the four-digit
  // range. Each file holds one byte, which lets the size check at the end tell a new recording
  // from the old file.
  for (INDEX i = 2; i < 10000; i++) {
    char achName[32];
    snprintf(achName, sizeof(achName), "Demo_%04d.dem", (int)i);
    std::ofstream(strFolder + achName) << "x";
  }
  EXPECT_EQ(demMakeFileName(net_strDemoFolder), "Content/BrovikVimo/Demos/Demo_9999.dem");
  demStartRecording("");
  demStopRecording();
  // Written over.
  EXPECT_EQ(dt_ftr.Read("Content/BrovikVimo/Demos/Demo_9999.dem").size(), 28u);
}

TEST_F(DemoTest, ANullMessageTripsTheCodeGuardAndWritesNothing) {
  demStartRecording(DRT_DEMO);
  // The counter is compared with its own earlier value, so reports from tests that ran before do
  // not matter.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  demRecordMessage(nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  demStopRecording();
  // An opened "TIME"/"MSGS" pair would add 16 bytes even without a message, so 28 shows that none
  // was begun.
  EXPECT_EQ(dt_ftr.Read(DRT_DEMO).size(), 28u);
}

TEST_F(DemoTest, TheConsoleFunctionsStartAndStopTheRecorder) {
  StartDemoRecording(DRT_DEMO);
  EXPECT_TRUE(demIsRecording());
  StopDemoRecording();
  EXPECT_FALSE(demIsRecording());
  EXPECT_FALSE(netIsRecordingDemo());
}

}  // namespace

// A program whose world still loads: the recording waits for the world (a
// demo begun now would name no world to play), starts when it runs, and a
// stop before then leaves no file.
TEST_F(DemoTest, ARecordingAskedForWhileTheWorldLoadsStartsWithTheWorld) {
  // The fixture does not restore what sysSetCurrentInstance changes, so the test does it itself
  // before npi goes out of scope. The checks are all EXPECT, which do not return early, so that
  // last line is reached.
  CNullProjectInstance npi;
  IProjectInstance *ppiBefore = sysGetCurrentInstance();
  sysSetCurrentInstance(&npi);
  CLogLines ll;
  demStartRecording(DRT_DEMO);
  EXPECT_FALSE(demIsRecording());
  EXPECT_TRUE(ll.Has(std::string("Demo recording to file ") + DRT_DEMO + " starts with the world.\n"));
  // A waiting request counts as a recording in progress: a second start gets the same refusal as
  // during a running one.
  demStartRecording(DRT_DEMO);
  EXPECT_TRUE(ll.Has("Can't start demo recording - already in progress.\n"));
  // There is no running world yet, so this call must leave the request waiting.
  demStartPendingRecording();
  EXPECT_FALSE(demIsRecording());
  // Stopping also cancels a request that has not started.
  demStopRecording();
  EXPECT_FALSE(dt_ftr.Exists(DRT_DEMO));

  demStartRecording(DRT_DEMO);
  dt_sim.sim_pwoWorld = new (mdTypeOf<CWorld>()) CWorld;
  dt_sim.sim_strWorldName = "Content/Levels/Test.wld";
  dt_sim.sim_bWorldRunning = TRUE;
  // The same call as before now starts the recording, because the world is set and running.
  demStartPendingRecording();
  EXPECT_TRUE(demIsRecording());
  demStopRecording();
  EXPECT_EQ(dt_ftr.Read(DRT_DEMO).size(), 28u);
  dt_sim.sim_bWorldRunning = FALSE;
  dt_sim.sim_pwoWorld = nullptr;
  sysSetCurrentInstance(ppiBefore);
}
