// A server run of the program on the sample level answers a search of the
// local network: the search, made by this test through the engine's
// default environment, finds it with the session properties of its game
// and a measured ping. The server runs as Vimo does, in a process, an
// application folder, a user's data folder and a log of its own, on the
// sample content and key of this build; the machines that run the tests
// have no broadcast route, so both sides send their broadcasts to 127.0.0.1.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/Discovery/LocalSessionSearch.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/NetworkState.h"
#include "Network/Tests/Discovery/DiscoveryTestSupport.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr const char *DSC_LEVEL = "Content/BrovikVimo/Levels/Sample/Sample.wld";
// The server runs until the test is done with it, or these seconds at most.
constexpr double DSC_SERVER_LONGEST = 90.0;
// How long the test waits for the server's world, and searches for it.
constexpr double DSC_WAIT_FOR_WORLD = 60.0;
constexpr double DSC_SEARCH_LONGEST = 20.0;
constexpr const char *DSC_PORT = "/Port.txt";
constexpr const char *DSC_DONE = "/Done.txt";

double SecondsNow(void) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- the server's run

struct SDiscoveryServer {
  std::string ds_strFolder;
  double ds_dStart = -1.0;
  BOOL ds_bPortWritten = FALSE;
};
SDiscoveryServer dsc_ds;
CLoopbackBroadcastSockets dsc_lbsServer;

void OnDiscoveryServerFrame(void *) {
  SDiscoveryServer &ds = dsc_ds;
  const double dNow = SecondsNow();
  if (ds.ds_dStart < 0.0) ds.ds_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (dNow - ds.ds_dStart > DSC_SERVER_LONGEST || std::filesystem::exists(ds.ds_strFolder + DSC_DONE)) {
    if (ppi != nullptr) ppi->RequestQuit();
    return;
  }
  CServerInterface *psi = dynamic_cast<CServerInterface *>(netGetNetworkInterface());
  if (psi == nullptr || psi->si_ciComm.ci_uwPort == 0) return;
  // The server's answers go to 127.0.0.1 in place of the broadcast address.
  psi->si_ciComm.ci_psaSockets = &dsc_lbsServer;
  if (ds.ds_bPortWritten || wldGetWorldInfo() == nullptr) return;
  std::ofstream os(ds.ds_strFolder + "/Port.tmp");
  os << psi->si_ciComm.ci_uwPort << "\n";
  os.close();
  std::filesystem::rename(ds.ds_strFolder + "/Port.tmp", ds.ds_strFolder + DSC_PORT);
  ds.ds_bPortWritten = TRUE;
}

std::string MakeDiscoveryRoot(const std::string &strFolder) {
  const std::string strRoot = strFolder + "/Root";
  std::error_code ec;
  std::filesystem::create_directories(strRoot, ec);
  std::filesystem::create_directory_symlink(std::string(VIMO_TEST_CONTENT_ROOT) + "/Content", strRoot + "/Content", ec);
  return strRoot;
}

pid_t StartDiscoveryServer(const std::string &strFolder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("HOME", strFolder.c_str(), 1);
  dsc_ds.ds_strFolder = strFolder;
  prg::RunProgram(strFolder.c_str(), "Server",
                  std::string("+sfx_iAPI 0 +windowless 1 +prj_server 1 +maxfps 30 +level ") + DSC_LEVEL,
                  OnDiscoveryServerFrame, MakeDiscoveryRoot(strFolder));
  _exit(0);
}

// Whether the child ended by itself with 0 within the seconds; one that runs
// on is killed.
bool ReapDiscoveryServer(pid_t pid, double dSeconds) {
  int iStatus = -1;
  const double dEnd = SecondsNow() + dSeconds;
  while (SecondsNow() < dEnd) {
    if (waitpid(pid, &iStatus, WNOHANG) == pid) return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &iStatus, 0);
  return false;
}

std::string Describe(const CEnumeratedSession &es) {
  std::ostringstream os;
  os << "port " << es.es_naAddress.na_uwPort << ", ping " << es.es_ulPing << ":";
  for (INDEX i = 0; i < es.es_smProperties.Count(); i++) {
    os << " " << es.es_smProperties.sm_astrKeys[i].ConstData() << "=" << es.es_smProperties.sm_astrValues[i].ConstData();
  }
  return os.str();
}

// Searches (3 s each) until the server of the port answered with its level,
// at most the seconds given; the last answer of that server, null for none.
std::unique_ptr<CEnumeratedSession> SearchForServer(UWORD uwPort, double dSeconds) {
  CLoopbackBroadcastSockets lbs;
  CDiscoveryTestEnv dte(&lbs);
  // The search asks the game port first: here the one the server got, the
  // only one its requests reach.
  dte.dte_uwGamePort = uwPort;
  lbs.lbs_uwOnlyServerPort = uwPort;
  CGameEnvInterface *pgeiBefore = genvGetCurrent();
  const BOOL bSocketsStarted = netAreSocketsStarted();
  genvSetCurrent(&dte);
  std::unique_ptr<CEnumeratedSession> pesFound;
  const double dEnd = SecondsNow() + dSeconds;
  BOOL bHasLevel = FALSE;
  while (!bHasLevel && SecondsNow() < dEnd) {
    dte.StartSessionEnumeration(CStringMap());
    while (!bHasLevel && !dte.IsEnumerationFinished()) {
      dte.Update();
      while (CEnumeratedSession *pes = dte.TakeEnumeratedSession()) {
        if (pes->es_naAddress.na_uwPort != uwPort) {
          delete pes;
          continue;
        }
        pesFound.reset(pes);
        bHasLevel = !pes->es_smProperties.GetValueOf("Level").IsEmpty();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    dte.StopSessionEnumeration();
  }
  if (!bSocketsStarted && netAreSocketsStarted()) CSocketsAPI().Shutdown();
  genvSetCurrent(nullptr);
  if (genvGetCurrent() != pgeiBefore) genvSetCurrent(pgeiBefore);
  return pesFound;
}

TEST(ProgramSessionDiscovery, AServerOnTheSampleLevelAnswersASearchWithItsSessionProperties) {
  char strFolder[] = "/tmp/VimoDiscoveryServerXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const pid_t pidServer = StartDiscoveryServer(strFolder);
  ASSERT_GT(pidServer, 0);
  std::string strPort;
  const double dGiveUp = SecondsNow() + DSC_WAIT_FOR_WORLD;
  while (strPort.empty() && SecondsNow() < dGiveUp) {
    std::ifstream is(std::string(strFolder) + DSC_PORT);
    if (!(is >> strPort)) strPort.clear();
    if (strPort.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::unique_ptr<CEnumeratedSession> pes;
  if (!strPort.empty()) pes = SearchForServer((UWORD)std::stoi(strPort), DSC_SEARCH_LONGEST);
  std::ofstream(std::string(strFolder) + DSC_DONE) << "\n";
  const bool bServerEnded = ReapDiscoveryServer(pidServer, DSC_SERVER_LONGEST + 10.0);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/Server.log");
  ASSERT_FALSE(strPort.empty()) << "The server's world never ran:\n" << strLog;
  EXPECT_TRUE(bServerEnded) << strLog;
  ASSERT_NE(pes, nullptr) << "No answer from the server on port " << strPort << ":\n" << strLog;
  // The properties of the game it hosts, and a ping measured.
  const CStringMap &sm = pes->es_smProperties;
  EXPECT_STREQ(sm.GetValueOf("Level").ConstData(), "Sample") << Describe(*pes);
  EXPECT_STREQ(sm.GetValueOf("GameType").ConstData(), "Standard") << Describe(*pes);
  EXPECT_STREQ(sm.GetValueOf("GameMode").ConstData(), "Cooperative") << Describe(*pes);
  EXPECT_NE(sm.FindKey("Presence"), -1) << Describe(*pes);
  EXPECT_NE(sm.FindKey("Difficulty"), -1) << Describe(*pes);
  EXPECT_NE(sm.FindKey("DifficultyCustomized"), -1) << Describe(*pes);
  EXPECT_NE(sm.FindKey("Scoremultiplier"), -1) << Describe(*pes);
  EXPECT_LT(pes->es_ulPing, 999u) << Describe(*pes);
  EXPECT_EQ(pes->es_naAddress.na_ulIP, DTS_LOOPBACK_IP);
  for (const char *str : {"ERR:", "WRN:"}) {
    EXPECT_EQ(strLog.find(str), std::string::npos) << "The server logged \"" << str << "\":\n" << strLog;
  }
  if (!::testing::Test::HasFailure()) {
    std::error_code ec;
    std::filesystem::remove_all(strFolder, ec);
  } else {
    std::printf("The run's folder: %s\n", strFolder);
  }
}

}  // namespace
