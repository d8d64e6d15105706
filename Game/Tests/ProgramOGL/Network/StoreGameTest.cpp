// One game of two processes on the store environment (the loopback store
// service, each process a user with a data folder of its own): the first
// hosts the sample level, which makes its lobby; the second's lobby search
// finds that lobby by its level, with the host's ping and slot counts, and
// joins the game through the lobby's identifier. Both player tables then
// hold both players, the host's speech (a fixture fed in place of the
// microphone, push-to-talk off) plays on the client's voice channel for the
// host's player, the client names the host's player (the listen server's
// own player, index 16) by the host's persona name, and the client's
// picture shows the level. Each process runs the program as
// Vimo does, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Sockets/SocketsAPI.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreService.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr PIX SGT_WIDTH = 640, SGT_HEIGHT = 360;
constexpr const char *SGT_LEVEL = "Content/BrovikVimo/Levels/Sample/Sample.wld";
// The files by which the runs go step by step: the host's world runs (its
// lobby is made with it); the client has seen all it waits for.
constexpr const char *SGT_READY = "/Ready.txt";
constexpr const char *SGT_DONE = "/Done.txt";
// The longest either run may take, and how long the client searches.
constexpr double SGT_HOST_LONGEST = 150.0;
constexpr double SGT_CLIENT_LONGEST = 140.0;
constexpr double SGT_SEARCH_LONGEST = 40.0;
// How long the client waits in the game for both players and the host's
// voice.
constexpr double SGT_IN_GAME_LONGEST = 40.0;
// Seconds of speech in the fixture, which the host's voice plays over and
// over.
constexpr INDEX SGT_SPEECH_SECONDS = 10;
// The store's rendezvous port of this test's own.
constexpr UWORD SGT_RENDEZVOUS_PORT = 25790;

double SgtSeconds(void) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A voice-like sound: a 140 Hz buzz with its harmonics, in syllables four
// times a second, 16-bit mono at 16 kHz.
void WriteSpeech(const std::string &strFile) {
  std::vector<SWORD> asw((size_t)SGT_SPEECH_SECONDS * 16000);
  for (size_t i = 0; i < asw.size(); i++) {
    const double dT = (double)i / 16000.0;
    double d = 0.0;
    for (INDEX iHarmonic = 1; iHarmonic <= 6; iHarmonic++) d += std::sin(2.0 * M_PI * 140.0 * iHarmonic * dT) / iHarmonic;
    const double dSyllable = 0.55 + 0.45 * std::sin(2.0 * M_PI * 4.0 * dT);
    asw[i] = (SWORD)std::lround(d * dSyllable * 9000.0);
  }
  std::ofstream os(strFile, std::ios::binary);
  for (SWORD sw : asw) {
    const char ach[2] = {(char)(sw & 0xFF), (char)((UWORD)sw >> 8)};
    os.write(ach, 2);
  }
}

CSteamPlayerTable *SgtPlayers(void) {
  CSteamGameEnvInterface *psgei = genvGetStore();
  return psgei != nullptr ? psgei->sgei_pptPlayers : nullptr;
}

// The player table as "index:local:identifier" items.
std::string DescribePlayers(void) {
  std::ostringstream os;
  if (CSteamPlayerTable *ppt = SgtPlayers()) {
    for (INDEX i = 0; i < ppt->ppt_cspPlayers.Count(); i++) {
      const CSteamPlayer &sp = *ppt->ppt_cspPlayers[i];
      os << sp.sp_iPlayer << ":" << sp.sp_bLocal << ":" << stoIDToText(sp.sp_uqUser) << " ";
    }
  }
  return os.str();
}

// Whether the table holds this instance's own player and another user's.
BOOL HoldsBothPlayers(void) {
  CSteamPlayerTable *ppt = SgtPlayers();
  if (ppt == nullptr) return FALSE;
  BOOL bLocal = FALSE, bRemote = FALSE;
  for (INDEX i = 0; i < ppt->ppt_cspPlayers.Count(); i++) {
    const CSteamPlayer &sp = *ppt->ppt_cspPlayers[i];
    (sp.sp_bLocal ? bLocal : bRemote) |= sp.sp_iPlayer >= 0 && stoIsValidID(sp.sp_uqUser);
  }
  return bLocal && bRemote;
}

// ---- the host's run

struct SHostRun {
  std::string hr_strFolder;
  std::string hr_strClientFolder;
  double hr_dStart = -1.0;
  BOOL hr_bReady = FALSE;
  BOOL hr_bBoth = FALSE;
  std::string hr_strPlayers;
};
SHostRun sgt_hr;

void OnHostFrame(void *) {
  SHostRun &hr = sgt_hr;
  const double dNow = SgtSeconds();
  if (hr.hr_dStart < 0.0) hr.hr_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (dNow - hr.hr_dStart > SGT_HOST_LONGEST || std::filesystem::exists(hr.hr_strClientFolder + SGT_DONE)) {
    if (ppi != nullptr) ppi->RequestQuit();
    return;
  }
  CSteamGameEnvInterface *psgei = genvGetStore();
  if (psgei == nullptr || wldGetWorldInfo() == nullptr) return;
  if (!hr.hr_bReady) {
    // The world runs: its lobby is made or on its way; the client searches
    // until it is listed.
    std::ofstream os(hr.hr_strFolder + "/Ready.tmp");
    os << stoIDToText(stoGetService()->GetUserID()) << "\n" << stoGetService()->GetPersonaName() << "\n";
    os.close();
    std::filesystem::rename(hr.hr_strFolder + "/Ready.tmp", hr.hr_strFolder + SGT_READY);
    hr.hr_bReady = TRUE;
  }
  if (!hr.hr_bBoth && HoldsBothPlayers()) {
    hr.hr_bBoth = TRUE;
    hr.hr_strPlayers = DescribePlayers();
  }
}

// ---- the client's run

struct SClientRun {
  std::string cr_strFolder;
  std::string cr_strHostFolder;
  double cr_dStart = -1.0;
  INDEX cr_ctFrames = 0;
  BOOL cr_bSearching = FALSE;
  double cr_dSearchStart = -1.0;
  INDEX cr_ctSearches = 0;
  BOOL cr_bFound = FALSE;
  std::string cr_strFoundLobby, cr_strFoundHost, cr_strLevel;
  ULONG cr_ulPing = 0, cr_ulFreePublic = 0, cr_ulFullPublic = 0, cr_ulFreePrivate = 0, cr_ulFullPrivate = 0;
  BOOL cr_bJoinAsked = FALSE;
  BOOL cr_bBoth = FALSE;
  std::string cr_strPlayers;
  std::string cr_strHostName;
  BOOL cr_bVoice = FALSE;
  INDEX cr_ctFramesInGame = 0;
  double cr_dInGame = -1.0;
  BOOL cr_bShotTaken = FALSE;
  BOOL cr_bDone = FALSE;
};
SClientRun sgt_cr;
std::vector<ULONG> sgt_aulShot;
BOOL sgt_bVoiceChannel = FALSE;

// The entry of the other instance's player (the host's, on the client).
const CSteamPlayer *RemotePlayer(void) {
  CSteamPlayerTable *ppt = SgtPlayers();
  if (ppt == nullptr) return nullptr;
  for (INDEX i = 0; i < ppt->ppt_cspPlayers.Count(); i++) {
    if (!ppt->ppt_cspPlayers[i]->sp_bLocal) return ppt->ppt_cspPlayers[i];
  }
  return nullptr;
}

// The host's player's voice plays on the client.
BOOL HostVoicePlays(void) {
  const CSteamPlayer *psp = RemotePlayer();
  if (psp != nullptr && psp->sp_pscVoiceChannel != nullptr) sgt_bVoiceChannel = TRUE;
  return psp != nullptr && psp->sp_pscVoiceChannel != nullptr && psp->sp_pscVoiceChannel->IsPlaying();
}

void SearchForHost(SClientRun &cr) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (!cr.cr_bSearching) {
    // The filters of the cooperative server list with a level chosen.
    CStringMap smFilters;
    smFilters.SetValue("QueryName", "Coop");
    smFilters.SetValue("GameType", "Standard");
    smFilters.SetValue("GameMode", "Cooperative");
    smFilters.SetValue("Level", "Sample");
    pgei->StartSessionEnumeration(smFilters);
    cr.cr_bSearching = TRUE;
    cr.cr_ctSearches++;
    return;
  }
  while (CEnumeratedSession *pes = pgei->TakeEnumeratedSession()) {
    // A ping measured while either process stalled (a loaded machine) is
    // not the host's: the next search measures again.
    if (!cr.cr_bFound && pes->es_smProperties.GetValueOf("Level") == "Sample" && pes->es_ulPing < 999) {
      cr.cr_bFound = TRUE;
      ISocketsAPI *psa = pgei->GetSocketsAPI();
      cr.cr_strFoundLobby = psa->AddressToString(pes->es_naAddress).ConstData();
      cr.cr_strFoundHost = stoIDToText(((UQUAD)pes->es_naAddress.na_ulPeerHigh << 32) | pes->es_naAddress.na_ulPeerLow);
      cr.cr_strLevel = pes->es_smProperties.GetValueOf("Level").ConstData();
      cr.cr_ulPing = pes->es_ulPing;
      cr.cr_ulFreePublic = pes->es_ulFreePublicSlots;
      cr.cr_ulFullPublic = pes->es_ulFullPublicSlots;
      cr.cr_ulFreePrivate = pes->es_ulFreePrivateSlots;
      cr.cr_ulFullPrivate = pes->es_ulFullPrivateSlots;
    }
    delete pes;
  }
  if (cr.cr_bFound) {
    pgei->StopSessionEnumeration();
    cr.cr_bSearching = FALSE;
    // The join of a listed session: the lobby's text, as the server list
    // hands it on.
    CInteractionHandler *pih = prjGetInteractionHandler();
    CAutoStartInteractionStep *pas = pih != nullptr ? pih->FindAutoStartStep() : nullptr;
    if (pas != nullptr) pas->Request(AST_CLIENT, cr.cr_strFoundLobby.c_str());
    cr.cr_bJoinAsked = TRUE;
  } else if (pgei->IsEnumerationFinished()) {
    // A lobby made after the search asked is found by the next one.
    pgei->StopSessionEnumeration();
    cr.cr_bSearching = FALSE;
  }
}

void OnClientFrame(void *) {
  SClientRun &cr = sgt_cr;
  const double dNow = SgtSeconds();
  if (cr.cr_dStart < 0.0) cr.cr_dStart = dNow;
  cr.cr_ctFrames++;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (dNow - cr.cr_dStart > SGT_CLIENT_LONGEST) {
    if (ppi != nullptr) ppi->RequestQuit();
    return;
  }
  if (cr.cr_bDone) {
    if (ppi != nullptr) ppi->RequestQuit();
    return;
  }
  if (!cr.cr_bJoinAsked) {
    // The menus first (the start screen's frames), then the search, once
    // the host's lobby exists.
    if (cr.cr_ctFrames < 30 || genvGetStore() == nullptr) return;
    if (!std::filesystem::exists(cr.cr_strHostFolder + SGT_READY)) return;
    if (cr.cr_dSearchStart < 0.0) cr.cr_dSearchStart = dNow;
    if (dNow - cr.cr_dSearchStart > SGT_SEARCH_LONGEST) {
      cr.cr_bDone = TRUE;
      std::ofstream(cr.cr_strFolder + SGT_DONE) << "\n";
      return;
    }
    SearchForHost(cr);
    return;
  }
  const BOOL bClient = netGetNetworkInterface() != nullptr && netGetNetworkInterface()->IsClient();
  if (!bClient || wldGetWorldInfo() == nullptr) return;
  if (!cr.cr_bBoth && HoldsBothPlayers()) {
    cr.cr_bBoth = TRUE;
    cr.cr_strPlayers = DescribePlayers();
    // The host's player by its index.
    CString strName;
    genvGetCurrent()->GetPlayerName(strName, RemotePlayer()->sp_iPlayer);
    cr.cr_strHostName = strName.ConstData();
  }
  cr.cr_bVoice |= HostVoicePlays();
  // The level from the client's player's eye, some frames into the game.
  if (!cr.cr_bShotTaken && wldGetGameInfo() != nullptr) {
    cr.cr_ctFramesInGame++;
    if (cr.cr_ctFramesInGame == 30) {
      svtTakeScreenShot(sgt_aulShot);
      cr.cr_bShotTaken = TRUE;
    }
  }
  if (cr.cr_dInGame < 0.0) cr.cr_dInGame = dNow;
  const BOOL bAllSeen = cr.cr_bShotTaken && cr.cr_bBoth && cr.cr_bVoice && cr.cr_ctFramesInGame >= 32;
  if ((bAllSeen || dNow - cr.cr_dInGame > SGT_IN_GAME_LONGEST) && !cr.cr_bDone) {
    cr.cr_bDone = TRUE;
    std::ofstream(cr.cr_strFolder + SGT_DONE) << "\n";
  }
}

// ---- the two processes

std::string MakeRoot(const std::string &strFolder) {
  const std::string strRoot = strFolder + "/Root";
  std::error_code ec;
  std::filesystem::create_directories(strRoot, ec);
  std::filesystem::create_directory_symlink(std::string(VIMO_TEST_CONTENT_ROOT) + "/Content", strRoot + "/Content", ec);
  return strRoot;
}

// A user of its own: its data folder (XDG).
void BecomeUser(const std::string &strFolder) {
  setenv("HOME", strFolder.c_str(), 1);
  setenv("XDG_DATA_HOME", strFolder.c_str(), 1);
}

// The store meets on the rendezvous port of this test, so that no other
// instance of the machine (a developer's game, another test) lists its
// lobbies here.
std::string WindowedOptions(void) {
  return "+genv_bLoopbackStore 1 +genv_iLoopbackStorePort " + std::to_string(SGT_RENDEZVOUS_PORT) +
         " +sfx_iAPI 3 +fullscreen 0 +width 640 +height 360 +winwidth 640 +winheight 360"
         " +maxfps 30";
}

pid_t StartHost(const std::string &strFolder, const std::string &strClientFolder, const std::string &strSpeech) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  BecomeUser(strFolder);
  sgt_hr.hr_strFolder = strFolder;
  sgt_hr.hr_strClientFolder = strClientFolder;
  prg::RunProgram(strFolder.c_str(), "Host",
                  WindowedOptions() + " +vo_bUsingPushToTalk 0 +vo_strCaptureFile " + strSpeech +
                    " +prj_server 1 +level " + SGT_LEVEL,
                  OnHostFrame, MakeRoot(strFolder));
  std::ofstream os(strFolder + "/Result.txt");
  os << sgt_hr.hr_bReady << " " << sgt_hr.hr_bBoth << "\n" << sgt_hr.hr_strPlayers << "\n";
  os.close();
  _exit(0);
}

pid_t StartClient(const std::string &strFolder, const std::string &strHostFolder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  BecomeUser(strFolder);
  sgt_cr.cr_strFolder = strFolder;
  sgt_cr.cr_strHostFolder = strHostFolder;
  const std::string strRoot = MakeRoot(strFolder);
  svtSetShotFolder(std::filesystem::path(strRoot) / "Temp" / "ScreenShots", SGT_WIDTH, SGT_HEIGHT);
  prg::RunProgram(strFolder.c_str(), "Client", WindowedOptions(), OnClientFrame, strRoot);
  svtReadShots();
  const SClientRun &cr = sgt_cr;
  std::ofstream os(strFolder + "/Result.txt");
  os << cr.cr_bFound << " " << cr.cr_ctSearches << " " << cr.cr_ulPing << " " << cr.cr_ulFreePublic << " "
     << cr.cr_ulFullPublic << " " << cr.cr_ulFreePrivate << " " << cr.cr_ulFullPrivate << " " << cr.cr_bJoinAsked << " "
     << cr.cr_bBoth << " " << cr.cr_bVoice << " " << cr.cr_bShotTaken << " " << sgt_bVoiceChannel << "\n"
     << cr.cr_strFoundLobby << "\n"
     << cr.cr_strFoundHost << "\n"
     << cr.cr_strLevel << "\n"
     << cr.cr_strHostName << "\n"
     << cr.cr_strPlayers << "\n";
  os.close();
  if (!sgt_aulShot.empty()) gfxTestWritePPM(strFolder + "/Shot.ppm", SGT_WIDTH, SGT_HEIGHT, sgt_aulShot.data());
  _exit(0);
}

bool Reap(pid_t pid, double dSeconds) {
  int iStatus = -1;
  const double dEnd = SgtSeconds() + dSeconds;
  while (SgtSeconds() < dEnd) {
    if (waitpid(pid, &iStatus, WNOHANG) == pid) return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &iStatus, 0);
  return false;
}

std::vector<std::string> ReadLines(const std::string &strFile) {
  std::vector<std::string> astr;
  std::ifstream is(strFile);
  std::string str;
  while (std::getline(is, str)) astr.push_back(str);
  return astr;
}

TEST(ProgramStoreGame, AClientFindsTheHostsLobbyJoinsItAndHearsTheHost) {
  char strHost[] = "/tmp/VimoStoreHostXXXXXX";
  char strClient[] = "/tmp/VimoStoreClientXXXXXX";
  ASSERT_NE(mkdtemp(strHost), nullptr);
  ASSERT_NE(mkdtemp(strClient), nullptr);
  const prg::SRunFolders srf{strHost, strClient};
  const std::string strSpeech = std::string(strHost) + "/Speech.raw";
  WriteSpeech(strSpeech);
  const pid_t pidHost = StartHost(strHost, strClient, strSpeech);
  ASSERT_GT(pidHost, 0);
  const pid_t pidClient = StartClient(strClient, strHost);
  ASSERT_GT(pidClient, 0);
  const bool bClientEnded = Reap(pidClient, SGT_CLIENT_LONGEST + 10.0);
  const bool bHostEnded = Reap(pidHost, SGT_HOST_LONGEST + 10.0);
  const std::string strHostLog = prg::ReadFile(std::string(strHost) + "/Host.log");
  const std::string strClientLog = prg::ReadFile(std::string(strClient) + "/Client.log");
  EXPECT_TRUE(bHostEnded) << strHostLog;
  ASSERT_TRUE(bClientEnded) << strClientLog;

  const std::vector<std::string> astrReady = ReadLines(std::string(strHost) + SGT_READY);
  ASSERT_EQ(astrReady.size(), 2u) << "The host's world never ran:\n" << strHostLog;
  const std::string &strHostID = astrReady[0], &strPersona = astrReady[1];
  // The lobby the host made, as its log tells.
  const size_t iCreated = strHostLog.find("Created lobby: ");
  ASSERT_NE(iCreated, std::string::npos) << strHostLog;
  const size_t iLobby = iCreated + strlen("Created lobby: ");
  const std::string strLobby = strHostLog.substr(iLobby, strHostLog.find('\n', iLobby) - iLobby);
  const std::vector<std::string> astrHost = ReadLines(std::string(strHost) + "/Result.txt");
  const std::vector<std::string> astrClient = ReadLines(std::string(strClient) + "/Result.txt");
  ASSERT_GE(astrHost.size(), 2u) << strHostLog;
  ASSERT_GE(astrClient.size(), 6u) << strClientLog;
  BOOL bFound = FALSE, bJoinAsked = FALSE, bBoth = FALSE, bVoice = FALSE, bShot = FALSE;
  INDEX ctSearches = 0;
  ULONG ulPing = 0, ulFreePublic = 0, ulFullPublic = 0, ulFreePrivate = 0, ulFullPrivate = 0;
  std::istringstream(astrClient[0]) >> bFound >> ctSearches >> ulPing >> ulFreePublic >> ulFullPublic >> ulFreePrivate >>
    ulFullPrivate >> bJoinAsked >> bBoth >> bVoice >> bShot;

  // The search found the host's lobby, reached at the host, with its level,
  // a measured ping and its slot counts.
  ASSERT_TRUE(bFound) << "after " << ctSearches << " searches:\n" << strClientLog;
  EXPECT_EQ(astrClient[1], strLobby);
  EXPECT_EQ(astrClient[2], strHostID);
  EXPECT_EQ(astrClient[3], "Sample");
  EXPECT_LT(ulPing, 999u);
  EXPECT_GE(ulFreePublic + ulFullPublic, 1u);
  EXPECT_EQ(ulFullPublic + ulFullPrivate, 1u) << "the host's own player takes a slot";
  EXPECT_NE(strClientLog.find("OnLobbyMatchList got "), std::string::npos) << strClientLog;
  // The join went through the lobby.
  EXPECT_NE(strClientLog.find("Entered lobby: "), std::string::npos) << strClientLog;
  // Both tables hold both players; the client names the host's player by
  // the host's persona name and plays its speech.
  BOOL bHostReady = FALSE, bHostBoth = FALSE;
  std::istringstream(astrHost[0]) >> bHostReady >> bHostBoth;
  EXPECT_TRUE(bHostBoth) << astrHost[1] << "\n" << strHostLog;
  EXPECT_TRUE(bBoth) << astrClient[5] << "\n" << strClientLog;
  EXPECT_NE(astrClient[5].find(":0:" + strHostID + " "), std::string::npos) << astrClient[5];
  EXPECT_EQ(astrClient[4], strPersona);
  EXPECT_TRUE(bVoice) << strClientLog;
  // The client in the level: drawn all over, in many colours.
  std::vector<ULONG> aulShot;
  gfxTestReadPPM(std::string(strClient) + "/Shot.ppm", SGT_WIDTH, SGT_HEIGHT, aulShot);
  ASSERT_EQ(aulShot.size(), (size_t)SGT_WIDTH * SGT_HEIGHT) << strClientLog;
  EXPECT_GE(prg::DrawnShare(aulShot), 0.99f);
  EXPECT_GE(prg::DistinctColours(aulShot), 1000);
  // Neither the store nor the client's game went wrong on the way.
  for (const char *str : {"Cannot start lobby", "Cannot join lobby", "Cannot set lobby data", "store service",
                          "Code guard"}) {
    EXPECT_EQ(strHostLog.find(str), std::string::npos) << "The host logged \"" << str << "\":\n" << strHostLog;
  }
  for (const char *str : {"ERR:", "WRN:"}) {
    EXPECT_EQ(strClientLog.find(str), std::string::npos) << "The client logged \"" << str << "\":\n" << strClientLog;
  }
}

}  // namespace
