// A server and a client interface in one process over the test socket
// layer: the handshake, refusals, kicks, bans, time-outs and pausing.

#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Interfaces/ServerCommands.h"
#include "Network/Interfaces/ConnectAcceptance.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Interfaces/BanList.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/NetworkConstants.h"
#include "Network/NetworkState.h"
#include "Network/Tests/Interfaces/InProcessGame.h"
#include "Game/Admin/ServerAdmin.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A client that notes the world it is told to load.
class CWorldNotingClient : public CClientInterface {
public:
  std::vector<std::string> wnc_astrWorlds;
  // Only notes the name and loads nothing, so a test can count the orders and see that none came.
  void ChangeToServerWorld(const CString &strWorld) override { wnc_astrWorlds.push_back(strWorld.ConstData()); }
};

// The server's simulation, named for the world its clients load.
class CServerSimulation : public CSimulation {
public:
  // A test sets this to hold the client in its loading state for as long as it likes.
  BOOL ss_bLoading = FALSE;
  // SetUp writes a file of this name, because a client that lacks the server's world leaves.
  CServerSimulation() { sim_strName = "Content/Joined.wld"; }
  BOOL IsLoadingWorld(void) override { return ss_bLoading; }
};

// Holds one server and at most one client at a time, and moves both on only when a test calls
// Frames. A test makes time pass by giving a frame its length in seconds, so a wait of 15 s takes
// a single call. The connect password and the pause setting are shared by the process, and by
// server and client alike, so they are saved and restored here.
class Connections : public ::testing::Test {
protected:
  CFileTestRoot cn_ftr;
  // Declared ahead of cn_ipg, which is given its address, so that it is built first and destroyed
  // last.
  CServerSimulation cn_sim;
  // Its application state is the one whose connection data the server sends.
  CInProcessGame cn_ipg{&cn_sim};
  std::unique_ptr<CServerInterface> cn_psi;
  std::unique_ptr<CWorldNotingClient> cn_pci;
  CString cn_strPassword;
  INDEX cn_bMayPause = 0;

  void SetUp() override {
    cn_ftr.Write("Content/Joined.wld", "world");
    cn_strPassword = net_strConnectPassword;
    cn_bMayPause = net_bClientsMayPause;
    net_strConnectPassword = "";
    cn_psi = std::make_unique<CServerInterface>();
    ASSERT_TRUE(cn_ipg.StartServer(*cn_psi, nullptr));
    cn_psi->OnWorldChanged(1);
  }
  void TearDown() override {
    // Both sides are stopped while both objects still exist, and only then destroyed. The client's
    // pointer is null here in tests that made no client.
    CInProcessGame::StopAll({cn_pci.get(), cn_psi.get()});
    cn_pci.reset();
    cn_psi.reset();
    net_strConnectPassword = cn_strPassword;
    net_bClientsMayPause = cn_bMayPause;
  }
  // A new client, connecting to the server's port.
  CWorldNotingClient &NewClient(void) {
    // The new client is connected before the old one is destroyed by the assignment, so for a
    // moment both exist. A reference from an earlier call is dead afterwards.
    cn_pci = cn_ipg.Connect<CWorldNotingClient>(*cn_psi);
    return *cn_pci;
  }
  // Both sides' frames, each with its two network steps.
  void Frames(INDEX ctFrames, DOUBLE dSeconds = CInProcessGame::IPG_FRAME) {
    CInProcessGame::Frames({cn_psi.get(), cn_pci.get()}, ctFrames, dSeconds);
  }
  CNetworkConnection &Connection(INDEX i) { return cn_psi->si_ancConnections[i]; }
  static BOOL Has(const std::vector<std::string> &astr, const std::string &str) {
    return std::find(astr.begin(), astr.end(), str) != astr.end();
  }
};

TEST_F(Connections, AClientIsAcceptedTakesAPublicSlotAndLoadsTheServersWorld) {
  CLogLines ll;
  CWorldNotingClient &ci = NewClient();
  Frames(10);
  EXPECT_EQ(Connection(0).nc_iState, NCS_CONNECTED);
  EXPECT_TRUE(Has(ll.Lines(), "Server accepted connection from IP: 10.0.0.1:" +
                                  std::to_string(ci.ci_ciComm.ci_uwPort) + ", index: 0.\n"));
  EXPECT_TRUE(Has(ll.Lines(), "Connection opened succesfully!\n"));
  EXPECT_EQ(ci.wnc_astrWorlds, std::vector<std::string>{"Content/Joined.wld"});
  EXPECT_EQ(ci.GetClientIndex(), 0);
  EXPECT_TRUE(ci.IsConnected());
  // The session starts with two free public slots and the client has taken one.
  EXPECT_EQ(cn_psi->si_pnsSession->ns_ctFreePublic, 1);
  EXPECT_TRUE(cn_psi->HasPeers());
  // Both keep the link alive.
  Frames(100, 0.2);
  // 100 frames of 0.2 s are 20 s, longer than either side puts up with silence, so messages must
  // have been passing.
  EXPECT_EQ(Connection(0).nc_iState, NCS_CONNECTED);
  EXPECT_TRUE(ci.IsRunning());
}

TEST_F(Connections, AClientWithoutTheServersWorldLeaves) {
  // No file of this name is written. It is set before the client connects, so this is the world
  // the client is told to load.
  cn_sim.sim_strName = "Content/Missing.wld";
  CLogLines ll;
  CWorldNotingClient &ci = NewClient();
  Frames(10);
  EXPECT_TRUE(Has(ll.Lines(), "Client disconnected because he doesn't have the world file: Content/Missing.wld\n"));
  EXPECT_FALSE(ci.IsActive());
  // The client checks for the file first and never gets as far as changing worlds.
  EXPECT_TRUE(ci.wnc_astrWorlds.empty());
}

TEST_F(Connections, ARefusedClientHearsWhyAndTheServerLetsItGoTwoSecondsLater) {
  CLogLines ll;
  CWorldNotingClient &ci = NewClient();
  // The client asks without a password (one process: the password is the
  // server's only once the request is out).
  for (INDEX i = 0; i < 10 && ci.ni_iState != NIS_REQUESTSENT; i++) Frames(1);
  net_strConnectPassword = "sesame";
  Frames(10);
  EXPECT_TRUE(Has(ll.Lines(), "SERVER: received connect request, refused - password required.\n"));
  EXPECT_TRUE(Has(ll.Lines(), "Client  received a disconnect message.\n"));
  EXPECT_FALSE(ci.IsActive());
  // The disconnect went out; the connection waits 2 s before it goes.
  EXPECT_EQ(Connection(0).nc_iState, NCS_DISCONNECTING);
  // These frames together have to last longer than the 2 s wait.
  Frames(45);
  EXPECT_TRUE(Connection(0).IsFree());
  EXPECT_TRUE(Has(ll.Lines(), "Client 0 disconnected.\n"));
  // Both public slots are free, since a refused request takes none.
  EXPECT_EQ(cn_psi->si_pnsSession->ns_ctFreePublic, 2);
}

TEST_F(Connections, AKickedClientHearsItAndStops) {
  CWorldNotingClient &ci = NewClient();
  Frames(6);
  ASSERT_EQ(Connection(0).nc_iState, NCS_CONNECTED);
  CLogLines ll;
  // The console commands act on the interface that is current, so the server is made current just
  // for them.
  netSetNetworkInterface(cn_psi.get());
  // Index 16 is out of range and only logs a line. The log starts after the handshake, which makes
  // that line its first.
  jorrKickClient(16);
  jorrKickClient(0);
  netSetNetworkInterface(nullptr);
  Frames(4);
  EXPECT_EQ(ll.Lines().front(), "Invalid client index.\n");
  EXPECT_TRUE(Has(ll.Lines(), "Client  received a disconnect message.\n"));
  EXPECT_FALSE(ci.IsActive());
}

TEST_F(Connections, LeavingAndShuttingDownReachThePeerAtOnce) {
  CLogLines ll;
  NewClient();
  Frames(6);
  ASSERT_EQ(Connection(0).nc_iState, NCS_CONNECTED);
  // The message leaves within this call, so destroying the client on the next line does not lose
  // it. The server then frees the connection within one frame, without the 2 s wait that follows
  // its own disconnects.
  cn_pci->Disconnect();
  cn_pci.reset();
  Frames(1);
  EXPECT_TRUE(Has(ll.Lines(), "Server received a disconnect message from 10.0.0.1:40000.\n"));
  EXPECT_TRUE(Connection(0).IsFree());

  CWorldNotingClient &ci = NewClient();
  Frames(6);
  ASSERT_TRUE(ci.IsRunning());
  // The server goes on running after this call, so that its message can still go out; it becomes
  // inactive only after the wait.
  cn_psi->Disconnect();
  EXPECT_TRUE(cn_psi->IsShuttingDown());
  Frames(1);
  EXPECT_TRUE(Has(ll.Lines(), "Client  received a disconnect message.\n"));
  EXPECT_FALSE(ci.IsActive());
  // The server stops itself 2 s later.
  Frames(1, 2.5);
  EXPECT_FALSE(cn_psi->IsActive());
}

TEST_F(Connections, ABannedClientIsRefusedFromAnyPort) {
  NewClient();
  Frames(6);
  ASSERT_EQ(Connection(0).nc_iState, NCS_CONNECTED);
  netSetNetworkInterface(cn_psi.get());
  BanClient(0);
  netSetNetworkInterface(nullptr);
  // The entry is the address without its port, which is why a new port does not help the client.
  EXPECT_STREQ(ser_strBanList.ConstData(), "10.0.0.1;");
  cn_psi->TerminateClient(0);
  // The next connection comes from another port.
  CLogLines ll;
  CWorldNotingClient &ci = NewClient();
  Frames(6);
  EXPECT_TRUE(Has(ll.Lines(), "SERVER: received connect request, refused - IP banned (10.0.0.1).\n"));
  EXPECT_FALSE(ci.IsActive());
}

TEST_F(Connections, SilentClientsTimeOut) {
  // During the handshake: dropped at once, nothing sent.
  CLogLines ll;
  NewClient();
  // Steps until the server has an entry for the client and no further, so that the client can
  // vanish in the middle of the handshake.
  for (INDEX i = 0; i < 5 && Connection(0).IsFree(); i++) Frames(1);
  cn_pci.reset();
  ASSERT_FALSE(Connection(0).IsFree());
  // The states of the handshake come before NCS_CONNECTED in order, so a comparison covers them
  // all.
  ASSERT_LT(Connection(0).nc_iState, NCS_CONNECTED);
  Frames(2);  // what the client sent before it went
  ASSERT_LT(Connection(0).nc_iState, NCS_CONNECTED);
  Frames(1, 15.5);
  EXPECT_TRUE(Connection(0).IsFree());
  EXPECT_FALSE(Has(ll.Lines(), "Server sent a disconnect message to 10.0.0.1:40001.\n"));
  EXPECT_TRUE(Has(ll.Lines(), "Server terminating client 0.\n"));

  // Connected: told, and let go 2 s later.
  NewClient();
  Frames(6);
  ASSERT_EQ(Connection(0).nc_iState, NCS_CONNECTED);
  // The client goes without calling Disconnect, so the server learns of it only through the
  // silence.
  cn_pci.reset();
  // Lets the server take in what was already on its way, so that the silence is counted from here.
  Frames(2);
  Frames(1, 15.5);
  EXPECT_EQ(Connection(0).nc_iState, NCS_DISCONNECTING);
  // One second is still within the 2 s wait and the entry stays; 1.5 s more make 2.5 and it is
  // freed.
  Frames(1, 1.0);
  EXPECT_FALSE(Connection(0).IsFree());
  Frames(1, 1.5);
  EXPECT_TRUE(Connection(0).IsFree());
}

TEST_F(Connections, AClientThatHearsNothingGivesUp) {
  CLogLines ll;
  CWorldNotingClient &ci = NewClient();
  // The server stops answering.
  cn_psi->Stop();
  // The limit lies between 14 and 15.5 s. No frame ran before the server stopped, so this also
  // covers a client whose request was never answered.
  Frames(1, 14.0);
  EXPECT_TRUE(ci.IsActive());
  Frames(1, 1.5);
  EXPECT_FALSE(ci.IsActive());
  EXPECT_TRUE(Has(ll.Lines(), "Client disconnected because of timeout.\n"));
}

TEST_F(Connections, AClientLoadingItsWorldNeverTimesOut) {
  CWorldNotingClient &ci = NewClient();
  Frames(6);
  ASSERT_TRUE(ci.IsRunning());
  cn_sim.ss_bLoading = TRUE;
  // One frame lets the client notice that a world is loading and change its state.
  Frames(1);
  EXPECT_EQ(ci.ni_iState, NIS_LOADING);
  // The server goes silent while the world loads.
  cn_psi->Stop();
  // 20 s would end a running client, but the silence does not count while it loads.
  Frames(1, 20.0);
  EXPECT_EQ(ci.ni_iState, NIS_LOADING);
  cn_sim.ss_bLoading = FALSE;
  Frames(1);
  // The client does not give up on its first frame after loading, so the wait starts afresh; the
  // next 16 s of silence then end it.
  EXPECT_TRUE(ci.IsRunning());
  Frames(1, 16.0);
  EXPECT_FALSE(ci.IsActive());
}

TEST_F(Connections, ClientsPauseTheServerOnlyWhenAllowed) {
  CSimulation &sim = cn_sim;
  SSessionParams sp;
  sp.sp_bPauseRequested = TRUE;
  sp.sp_bPaused = FALSE;
  net_bClientsMayPause = 0;
  // The handler is called directly, so the test needs no connected client.
  cn_psi->OnClientSessionParams(0, sp);
  EXPECT_FALSE(sim.sim_bPaused);
  net_bClientsMayPause = 1;
  cn_psi->OnClientSessionParams(0, sp);
  EXPECT_TRUE(sim.sim_bPaused);
  // The resume request.
  sp.sp_bPauseRequested = FALSE;
  // The two flags together ask for a change: requested without paused pauses the game, and paused
  // without requested resumes it.
  sp.sp_bPaused = TRUE;
  cn_psi->OnClientSessionParams(0, sp);
  EXPECT_FALSE(sim.sim_bPaused);
}

TEST_F(Connections, SessionParametersAreEqualWithinThreeTenthsOfAUnit) {
  SSessionParams sp1 = netDefaultSessionParams(), sp2 = sp1;
  sp2.sp_afViewerPosition[0] = 0.3f;
  EXPECT_TRUE(netSameSessionParams(sp1, sp2));
  // The limit applies to the axes together, not to each alone: 0.1 by itself is well below it, but
  // added to the 0.3 on the first axis it goes over.
  sp2.sp_afViewerPosition[1] = 0.1f;
  EXPECT_FALSE(netSameSessionParams(sp1, sp2));
  // Starting again from an equal copy leaves the flag as the only difference, and a flag has no
  // tolerance.
  sp2 = sp1;
  sp2.sp_bInvitable = TRUE;
  EXPECT_FALSE(netSameSessionParams(sp1, sp2));
}

}  // namespace
