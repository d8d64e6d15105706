// One game played by two processes on 127.0.0.1: a dedicated server on the
// sample level and a client that joins it. The server accepts client 0 and
// makes its player; the client opens the connection, loads the level, binds
// every static entity of it by the server's remap list and draws the level
// from its player's eye; when the server moves that player, the client's
// replica of it goes where the server put it. The server kicks client 0
// (the admin's console function), and the client hears the disconnect and
// stops its game. Neither run logs an error or a warning. Each process runs the
// program as Vimo does, in an application folder, a user's data folder and
// a log of its own, on the sample content and key of this build, under
// SDL's offscreen driver on Mesa's software renderer; the server listens on
// the game port or the next free one, and the client is told which.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/Network/TwoProcessRuns.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Instance/ProjectInstance.h"
#include "Network/Interfaces/ServerCommands.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr PIX TPG_WIDTH = 640, TPG_HEIGHT = 360;
constexpr const char *TPG_LEVEL = "Content/BrovikVimo/Levels/Sample/Sample.wld";
// Open floor of the sample level, away from the chapter's start, where the
// server moves client 0's player, facing the way the start faces.
const Vector3f tpg_vMovedTo(6.0f, 0.0f, -2.0f);
// The two runs go step by step, however slow the machine: the client tells
// the server (by files in its folder) that it saw the player at the start,
// and that it took its picture where the server moved it; the server moves
// the player on the first and kicks the client on the second, or at the
// latest these seconds after the join.
constexpr const char *TPG_SAW_START = "/SawStart.txt";
constexpr const char *TPG_SAW_MOVE = "/SawMove.txt";
constexpr double TPG_KICK_LATEST = 50.0;
// Seconds after the kick the server still runs (the disconnect message goes
// out for 2 s), and the longest either run may take.
constexpr double TPG_SERVER_AFTER_KICK = 3.0;
constexpr double TPG_SERVER_LONGEST = 100.0;
constexpr double TPG_CLIENT_LONGEST = 95.0;
// How far the replica may be from the server's player (metres, a coordinate).
constexpr FLOAT TPG_TOLERANCE = 0.05f;

using prg::ExpectNoFaults;
using prg::MakeRoot;
using prg::RealSeconds;
using prg::Reap;

CPlayerPuppetEntity *PlayerOfClient0(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr ? pgie->GetPlayerPuppet(0) : nullptr;
}

// The static entities of the current world that a remap list names, and
// how many of them the client's replica table binds to a server entity.
void CountStatics(INDEX &ctStatic, INDEX &ctBound) {
  ctStatic = ctBound = 0;
  CWorld *pwo = wldGetCurrentWorld();
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pwo == nullptr) return;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (pen == nullptr || pen->en_ulEntityID == 0xFFFFFFFFUL || pen->GetNetBehavior() != NEB_STATIC) continue;
    ctStatic++;
    if (pni != nullptr && pni->IsClient() && pni->GetServerHandleOf(pen->GetHandle().GetValue()) != 0) ctBound++;
  }
}

std::string Coordinates(const Vector3f &v) {
  std::ostringstream os;
  os << v.x << " " << v.y << " " << v.z;
  return os.str();
}

FLOAT Off(const Vector3f &vA, const Vector3f &vB) {
  return std::max({std::fabs(vA.x - vB.x), std::fabs(vA.y - vB.y), std::fabs(vA.z - vB.z)});
}

// ---- the server's run

struct SServerRun {
  std::string sr_strFolder;
  std::string sr_strClientFolder;
  BOOL sr_bPortWritten = FALSE;
  double sr_dStart = -1.0;
  double sr_dJoin = -1.0;
  BOOL sr_bMoved = FALSE;
  double sr_dKick = -1.0;
  Vector3f sr_vAtKick{0, 0, 0};
  INDEX sr_ctStatic = 0;
};
SServerRun tpg_sr;

void OnServerFrame(void *) {
  SServerRun &sr = tpg_sr;
  const double dNow = RealSeconds();
  if (sr.sr_dStart < 0.0) sr.sr_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (dNow - sr.sr_dStart > TPG_SERVER_LONGEST) {
    if (ppi != nullptr) ppi->RequestQuit();
    return;
  }
  CServerInterface *psi = dynamic_cast<CServerInterface *>(netGetNetworkInterface());
  // The client is started once the server's world runs and its port is known.
  if (!sr.sr_bPortWritten) {
    if (psi == nullptr || psi->si_ciComm.ci_uwPort == 0 || wldGetWorldInfo() == nullptr) return;
    INDEX ctBound = 0;
    CountStatics(sr.sr_ctStatic, ctBound);
    prg::WritePort(sr.sr_strFolder, psi->si_ciComm.ci_uwPort);
    sr.sr_bPortWritten = TRUE;
    return;
  }
  if (sr.sr_dKick >= 0.0) {
    if (dNow - sr.sr_dKick > TPG_SERVER_AFTER_KICK && ppi != nullptr) ppi->RequestQuit();
    return;
  }
  CPlayerPuppetEntity *ppup = PlayerOfClient0();
  if (ppup == nullptr) return;
  if (sr.sr_dJoin < 0.0) sr.sr_dJoin = dNow;
  if (!sr.sr_bMoved && std::filesystem::exists(sr.sr_strClientFolder + TPG_SAW_START)) {
    const QuatVect qvStart = ppup->GetPlacement();
    ppup->Teleport(QuatVect(qvStart.q, tpg_vMovedTo), FALSE);
    sr.sr_bMoved = TRUE;
  } else if (sr.sr_bMoved && Off(ppup->GetPlacement().v, tpg_vMovedTo) > 0.01f) {
    // Held there until the kick: on a slow machine the level's monsters and
    // projectiles have time to carry the player off before the client has
    // drawn its frames there.
    const QuatVect qvNow = ppup->GetPlacement();
    ppup->Teleport(QuatVect(qvNow.q, tpg_vMovedTo), FALSE);
  }
  if ((sr.sr_bMoved && std::filesystem::exists(sr.sr_strClientFolder + TPG_SAW_MOVE)) ||
      dNow - sr.sr_dJoin >= TPG_KICK_LATEST) {
    sr.sr_vAtKick = ppup->GetPlacement().v;
    sr.sr_dKick = dNow;
    jorrKickClient(0);
  }
}

// ---- the client's run

struct SClientRun {
  std::string cr_strFolder;
  double cr_dStart = -1.0;
  BOOL cr_bConnected = FALSE;  // the client's interface was seen
  BOOL cr_bStopped = FALSE;    // and then gone
  INDEX cr_ctFramesWithPlayer = 0;
  BOOL cr_bShotTaken = FALSE;
  BOOL cr_bSawPlayer = FALSE;
  Vector3f cr_vFirst{0, 0, 0};
  std::vector<Vector3f> cr_avPlaces;  // the replica's places, a frame each
  INDEX cr_ctStatic = 0;
  INDEX cr_ctBound = 0;
  INDEX cr_ctFramesAfterStop = 0;
};
SClientRun tpg_cr;
std::vector<ULONG> tpg_aulShot;
// Where the client's free camera looks down from.
struct SLook {
  const char *lk_strName;
  Vector3f lk_vEye;
};
// The level's crates (props) and its grunt (a legged puppet) are dynamic:
// the client sees them as the server makes them, with their models. The
// crates' floor is the same pattern of tiles, 10 m and 20 m away, bare.
const SLook tpg_alk[] = {
  {"crates", Vector3f(4.7f, 5.0f, -7.9f)},
  {"crates' floor", Vector3f(-5.3f, 5.0f, -27.9f)},
  {"grunt", Vector3f(-2.5f, 3.0f, -6.0f)},
};
// The tops of two of the crates (0.6 m and 0.7 m high) where they rest.
const Vector3f tpg_vCrateB(5.4f, 0.6f, -7.1f), tpg_vCrateC(5.2f, 0.7f, -8.3f);
std::vector<ULONG> tpg_aaulLooks[std::size(tpg_alk)];

void OnClientFrame(void *) {
  SClientRun &cr = tpg_cr;
  const double dNow = RealSeconds();
  if (cr.cr_dStart < 0.0) cr.cr_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (dNow - cr.cr_dStart > TPG_CLIENT_LONGEST) {
    if (ppi != nullptr) ppi->RequestQuit();
    return;
  }
  if (cr.cr_bStopped) {
    // A few frames of what the stop left, then the end of the run.
    if (++cr.cr_ctFramesAfterStop == 10 && ppi != nullptr) ppi->RequestQuit();
    return;
  }
  const BOOL bClient = netGetNetworkInterface() != nullptr && netGetNetworkInterface()->IsClient();
  if (!bClient) {
    if (cr.cr_bConnected) cr.cr_bStopped = TRUE;
    return;
  }
  cr.cr_bConnected = TRUE;
  CPlayerPuppetEntity *ppup = wldGetWorldInfo() != nullptr ? PlayerOfClient0() : nullptr;
  if (ppup == nullptr) return;
  const Vector3f v = ppup->GetPlacement().v;
  if (!cr.cr_bSawPlayer) {
    cr.cr_bSawPlayer = TRUE;
    cr.cr_vFirst = v;
    std::ofstream(cr.cr_strFolder + TPG_SAW_START) << "\n";
  }
  cr.cr_avPlaces.push_back(v);
  // The level from the player's eye, once the player stands where the server
  // moved it and sees the level (the view of open floor with the sky above);
  // the binding of the static entities as it stands then, well into the
  // game.
  if (cr.cr_bShotTaken || Off(v, tpg_vMovedTo) >= 0.5f || !prg::PlayersViewShown()) return;
  cr.cr_ctFramesWithPlayer++;
  if (cr.cr_ctFramesWithPlayer == 5) {
    svtTakeScreenShot(tpg_aulShot);
    CountStatics(cr.cr_ctStatic, cr.cr_ctBound);
  }
  // Then the level's own things from above, each beside the same floor
  // without them: the free camera goes there, and two frames later the
  // picture is taken.
  const INDEX iLook = cr.cr_ctFramesWithPlayer - 7;
  if (iLook >= 0 && iLook < (INDEX)std::size(tpg_alk) * 3 && iLook % 3 == 0) {
    svtLookFrom(tpg_alk[iLook / 3].lk_vEye, svt_vLookDown);
  } else if (iLook >= 0 && iLook < (INDEX)std::size(tpg_alk) * 3 && iLook % 3 == 2) {
    svtTakeScreenShot(tpg_aaulLooks[iLook / 3]);
  }
  // The pictures are written once their frames are drawn.
  if (iLook == (INDEX)std::size(tpg_alk) * 3 + 1) {
    inp_mcManualCamera.mc_bOn = FALSE;
    cr.cr_bShotTaken = TRUE;
    std::ofstream(cr.cr_strFolder + TPG_SAW_MOVE) << "\n";
  }
}

// ---- the two processes

pid_t StartServer(const std::string &strFolder, const std::string &strClientFolder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("HOME", strFolder.c_str(), 1);
  tpg_sr.sr_strFolder = strFolder;
  tpg_sr.sr_strClientFolder = strClientFolder;
  prg::RunProgram(strFolder.c_str(), "Server",
                  std::string("+sfx_iAPI 0 +windowless 1 +prj_server 1 +maxfps 30 +level ") + TPG_LEVEL, OnServerFrame,
                  MakeRoot(strFolder));
  const SServerRun &sr = tpg_sr;
  std::ofstream os(strFolder + "/Result.txt");
  os << (sr.sr_dJoin >= 0.0) << " " << sr.sr_bMoved << " " << (sr.sr_dKick >= 0.0) << " " << Coordinates(sr.sr_vAtKick)
     << " " << sr.sr_ctStatic << "\n";
  os.close();
  _exit(0);
}

pid_t StartClient(const std::string &strFolder, const std::string &strPort) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("HOME", strFolder.c_str(), 1);
  tpg_cr.cr_strFolder = strFolder;
  const std::string strRoot = MakeRoot(strFolder);
  svtSetShotFolder(std::filesystem::path(strRoot) / "Temp" / "ScreenShots", TPG_WIDTH, TPG_HEIGHT);
  prg::RunProgram(strFolder.c_str(), "Client",
                  "+sfx_iAPI 0 +fullscreen 0 +width 640 +height 360 +winwidth 640 +winheight 360 +maxfps 30"
                  " +connect 127.0.0.1:" +
                    strPort,
                  OnClientFrame, strRoot);
  svtReadShots();
  const SClientRun &cr = tpg_cr;
  std::ofstream os(strFolder + "/Result.txt");
  os << cr.cr_bConnected << " " << cr.cr_bStopped << " " << cr.cr_bSawPlayer << " " << Coordinates(cr.cr_vFirst) << " "
     << cr.cr_ctStatic << " " << cr.cr_ctBound << " " << cr.cr_avPlaces.size() << "\n";
  for (const Vector3f &v : cr.cr_avPlaces) os << Coordinates(v) << "\n";
  os.close();
  if (!tpg_aulShot.empty()) gfxTestWritePPM(strFolder + "/Shot.ppm", TPG_WIDTH, TPG_HEIGHT, tpg_aulShot.data());
  for (size_t i = 0; i < std::size(tpg_alk); i++) {
    if (tpg_aaulLooks[i].empty()) continue;
    gfxTestWritePPM(strFolder + "/Look" + std::to_string(i) + ".ppm", TPG_WIDTH, TPG_HEIGHT, tpg_aaulLooks[i].data());
  }
  _exit(0);
}

TEST(ProgramTwoProcesses, AClientJoinsAServerFollowsItsPlayerAndStopsWhenKicked) {
  char strServer[] = "/tmp/VimoTwoProcServerXXXXXX";
  char strClient[] = "/tmp/VimoTwoProcClientXXXXXX";
  ASSERT_NE(mkdtemp(strServer), nullptr);
  ASSERT_NE(mkdtemp(strClient), nullptr);
  const prg::SRunFolders rf{strServer, strClient};
  const pid_t pidServer = StartServer(strServer, strClient);
  ASSERT_GT(pidServer, 0);
  // The server's port, once its world runs.
  const std::string strPort = prg::WaitForPort(strServer, 30.0);
  pid_t pidClient = -1;
  if (!strPort.empty()) pidClient = StartClient(strClient, strPort);
  const bool bClientEnded = pidClient > 0 && Reap(pidClient, TPG_CLIENT_LONGEST + 10.0);
  const bool bServerEnded = Reap(pidServer, TPG_SERVER_LONGEST + 10.0);
  const std::string strServerLog = prg::ReadFile(std::string(strServer) + "/Server.log");
  const std::string strClientLog = prg::ReadFile(std::string(strClient) + "/Client.log");
  ASSERT_FALSE(strPort.empty()) << "The server's world never ran:\n" << strServerLog;
  EXPECT_TRUE(bServerEnded) << strServerLog;
  ASSERT_TRUE(bClientEnded) << strClientLog;

  BOOL bJoined = FALSE, bMoved = FALSE, bKicked = FALSE;
  Vector3f vServer;
  INDEX ctServerStatic = 0;
  {
    std::ifstream is(std::string(strServer) + "/Result.txt");
    is >> bJoined >> bMoved >> bKicked >> vServer.x >> vServer.y >> vServer.z >> ctServerStatic;
  }
  BOOL bConnected = FALSE, bStopped = FALSE, bSawPlayer = FALSE;
  Vector3f vFirst;
  INDEX ctStatic = 0, ctBound = 0;
  size_t ctPlaces = 0;
  std::vector<Vector3f> avPlaces;
  {
    std::ifstream is(std::string(strClient) + "/Result.txt");
    is >> bConnected >> bStopped >> bSawPlayer >> vFirst.x >> vFirst.y >> vFirst.z >> ctStatic >> ctBound >> ctPlaces;
    Vector3f v;
    while (avPlaces.size() < ctPlaces && is >> v.x >> v.y >> v.z) avPlaces.push_back(v);
  }

  // The handshake, on both sides.
  const size_t iAccepted = strServerLog.find("Server accepted connection from IP: ");
  EXPECT_NE(iAccepted, std::string::npos) << strServerLog;
  if (iAccepted != std::string::npos) {
    const size_t iEnd = strServerLog.find('\n', iAccepted);
    EXPECT_NE(strServerLog.substr(iAccepted, iEnd - iAccepted).find("127.0.0.1"), std::string::npos) << strServerLog;
    EXPECT_EQ(strServerLog.substr(iEnd - 11, 12), ", index: 0.\n") << strServerLog;
  }
  EXPECT_NE(strClientLog.find("Connection opened succesfully!\n"), std::string::npos) << strClientLog;
  ASSERT_TRUE(bJoined) << strServerLog;
  ASSERT_TRUE(bSawPlayer) << strClientLog;
  // Every static entity of the level bound by the remap list.
  EXPECT_GT(ctServerStatic, 0);
  EXPECT_EQ(ctStatic, ctServerStatic);
  EXPECT_EQ(ctBound, ctStatic);
  // The replica went where the server moved the player: first elsewhere
  // (at the chapter's start), at last where the server had it.
  ASSERT_TRUE(bMoved && bKicked);
  EXPECT_LE(Off(vServer, tpg_vMovedTo), 0.5f) << Coordinates(vServer);
  EXPECT_GT(Off(vFirst, vServer), 1.0f) << Coordinates(vFirst);
  ASSERT_FALSE(avPlaces.empty());
  // On a loaded machine the last frames before the kick may still carry an
  // update in flight, or the level's puppets nudging the client's own
  // prediction: the replica must have reached the server's place, not
  // necessarily stayed there to the last frame.
  const auto Nearer = [&](const Vector3f &a, const Vector3f &b) { return Off(a, vServer) < Off(b, vServer); };
  const Vector3f vNearest = *std::min_element(avPlaces.begin(), avPlaces.end(), Nearer);
  EXPECT_LE(Off(vNearest, vServer), TPG_TOLERANCE)
    << "the client's replica came no nearer than " << Coordinates(vNearest) << ", the server's player at "
    << Coordinates(vServer) << "; its last place " << Coordinates(avPlaces.back());
  // The kick: the client hears it and stops its game.
  EXPECT_NE(strClientLog.find("Client  received a disconnect message.\n"), std::string::npos) << strClientLog;
  EXPECT_NE(strClientLog.find("Reason: Kicked by the server."), std::string::npos) << strClientLog;
  EXPECT_TRUE(bConnected && bStopped) << strClientLog;
  ExpectNoFaults(strServerLog, "The server");
  ExpectNoFaults(strClientLog, "The client");
  // What the client showed: the level, drawn all over in many colours,
  // the sky at the top.
  std::vector<ULONG> aulShot;
  gfxTestReadPPM(std::string(strClient) + "/Shot.ppm", TPG_WIDTH, TPG_HEIGHT, aulShot);
  ASSERT_EQ(aulShot.size(), (size_t)TPG_WIDTH * TPG_HEIGHT) << strClientLog;
  svtSetShotFolder(strClient, TPG_WIDTH, TPG_HEIGHT);
  EXPECT_GE(prg::DrawnShare(aulShot), 0.99f);
  EXPECT_GE(prg::DistinctColours(aulShot), 1000);
  const SSvtRegion rgSky{0, 0, TPG_WIDTH, 40};
  EXPECT_TRUE(svtIsSky(svtMean(aulShot, rgSky))) << svtDescribe(svtMean(aulShot, rgSky));
  EXPECT_LT(svtEdgeShare(aulShot, rgSky, 24), 0.01f);
  // The tiled floor at the bottom, left of the weapon in the hand.
  const SSvtRegion rgFloor{0, 290, 380, TPG_HEIGHT};
  EXPECT_GE(svtEdgeShare(aulShot, rgFloor, 24), 0.05f);
  // The crates and the grunt, each with its model: wood where two crates
  // rest, where the bare floor of the same tiles shows none; a good part of
  // the view changed by the crates and their shadows; the grunt's olive
  // twill under the camera above it.
  std::vector<ULONG> aaulLooks[std::size(tpg_alk)];
  for (size_t i = 0; i < std::size(tpg_alk); i++) {
    gfxTestReadPPM(std::string(strClient) + "/Look" + std::to_string(i) + ".ppm", TPG_WIDTH, TPG_HEIGHT, aaulLooks[i]);
    ASSERT_EQ(aaulLooks[i].size(), (size_t)TPG_WIDTH * TPG_HEIGHT) << tpg_alk[i].lk_strName;
  }
  auto Woodness = [](const Color3f &col) { return col.r - col.b; };
  for (const Vector3f &vCrate : {tpg_vCrateB, tpg_vCrateC}) {
    const SSvtRegion rgCrate = svtFloorRegion(vCrate, tpg_alk[0].lk_vEye);
    const Color3f colCrate = svtMean(aaulLooks[0], rgCrate);
    const Color3f colFloor = svtMean(aaulLooks[1], rgCrate);
    EXPECT_GE(Woodness(colCrate), 0.2f) << "the crate at " << Coordinates(vCrate) << ": " << svtDescribe(colCrate);
    EXPECT_LT(Woodness(colFloor), 0.12f) << "the floor without it: " << svtDescribe(colFloor);
  }
  const SSvtRegion rgView{0, 0, TPG_WIDTH, TPG_HEIGHT};
  EXPECT_GE(svtDifferentShare(aaulLooks[0], aaulLooks[1], rgView), 0.2f);
  const Color3f colGrunt = svtMean(aaulLooks[2], SSvtRegion{300, 160, 340, 200});
  EXPECT_GE(colGrunt.g - colGrunt.b, 0.1f) << svtDescribe(colGrunt);
  if (const char *strKeep = getenv("VIMO_KEEP_PICTURES")) {
    gfxTestWritePPM(std::string(strKeep) + "/twoprocesses.ppm", TPG_WIDTH, TPG_HEIGHT, aulShot.data());
    for (size_t i = 0; i < std::size(tpg_alk); i++) {
      std::filesystem::copy_file(std::string(strClient) + "/Look" + std::to_string(i) + ".ppm",
                                 std::string(strKeep) + "/twoprocesses_look" + std::to_string(i) + ".ppm",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
