// A deathmatch of the sample level with a 12-minute time limit, played by
// two processes on 127.0.0.1: a host with a player of its own and a client
// that joins it later. Once both play, each one's HUD shows the compact
// player list at the top right with both players, named (the other
// player's row in the HUD's colour, the own in white); held open, the
// detailed list shows both rows with their pings in a table centred on the
// screen. The host's table matches its reference picture with the distance
// and ping cells (that change from run to run) masked; the client knows
// the game is a deathmatch and counts down the host's time limit (not the
// 10 minutes of its own parameters). The host's HUD names
// the joining player. Neither run logs an error or a warning.
#include "Game/Tests/ProgramOGL/Network/TwoProcessRuns.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/PlayerList/PlayerListHudElement.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/NetworkState.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr PIX PLG_WIDTH = 640, PLG_HEIGHT = 360;
constexpr const char *PLG_LEVEL = "Content/BrovikVimo/Levels/Sample/Sample.wld";
// Each run writes it into its own folder once its pictures are drawn; both
// runs play on until both have.
constexpr const char *PLG_DONE = "/Done.txt";
constexpr const char *PLG_REFERENCE = "PlayerListTable.ppm.gz";
// Frames the client waits with both players in its list before its first
// picture, and before the one of the held table.
constexpr INDEX PLG_FIRST_FRAME = 20, PLG_TABLE_FRAME = 32;
constexpr INDEX PLG_TIME_LIMIT = 12;
constexpr double PLG_SERVER_LONGEST = 100.0, PLG_CLIENT_LONGEST = 95.0;

// ---- the server's run: the host starts the deathmatch itself

struct SServerRun {
  std::string sr_strFolder, sr_strClientFolder;
  double sr_dStart = -1.0;
  BOOL sr_bStarted = FALSE, sr_bPortWritten = FALSE;
  INDEX sr_iGameType = -1, sr_ctTimeLimit = -1;
};
SServerRun plg_sr;

void OnHostFrame(void);
BOOL BothDone(void);

void OnServerFrame(void *) {
  SServerRun &sr = plg_sr;
  const double dNow = prg::RealSeconds();
  if (sr.sr_dStart < 0.0) sr.sr_dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  if (dNow - sr.sr_dStart > PLG_SERVER_LONGEST || BothDone()) {
    ppi->RequestQuit();
    return;
  }
  // Once the start-up's first frames have passed, as the host's menu starts it.
  if (!sr.sr_bStarted) {
    if (dNow - sr.sr_dStart < 1.5) return;
    sr.sr_bStarted = TRUE;
    menCloseAllScreens();
    ppi->pi_pppParams->sgp_gtGameType = GT_DEATHMATCH;
    ppi->pi_pppParams->sgp_ctTimeLimit = PLG_TIME_LIMIT;
    ppi->StartServer(PLG_LEVEL);
    return;
  }
  CServerInterface *psi = dynamic_cast<CServerInterface *>(netGetNetworkInterface());
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (psi == nullptr || psi->si_ciComm.ci_uwPort == 0 || pgie == nullptr) return;
  if (!sr.sr_bPortWritten) {
    sr.sr_iGameType = pgie->en_gamGameParams.sgp_gtGameType;
    sr.sr_ctTimeLimit = pgie->en_gamGameParams.sgp_ctTimeLimit;
    prg::WritePort(sr.sr_strFolder, psi->si_ciComm.ci_uwPort);
    sr.sr_bPortWritten = TRUE;
  }
  OnHostFrame();
}

// ---- the pictures of either run

// A box of the picture in pixels.
struct SBox {
  INDEX b_x0 = 0, b_y0 = 0, b_x1 = 0, b_y1 = 0;
};

// What one run saw of the player list.
struct SViewRun {
  std::string hr_strFolder;
  INDEX hr_ctFramesWithBoth = 0;
  INDEX hr_ctMostRows = 0;  // in any frame
  BOOL hr_bSawOwnPuppet = FALSE;
  BOOL hr_bDeathmatch = FALSE;
  FLOAT hr_fTimeLeft = -1.0f;
  std::vector<std::string> hr_astrNames;
  std::vector<INDEX> hr_aiPings, hr_aiSlots;
  INDEX hr_iLocal = -1;
  // Where the table lies, its row height and the cells that change from
  // run to run (each row's distance and ping).
  SBox hr_boxTable;
  FLOAT hr_fRowHeight = 0.0f;
  std::vector<SBox> hr_aboxMasked;
  // The HUD's notice of the other player's joining, when it showed one.
  std::string hr_strJoined;
  std::vector<ULONG> hr_aulFirst, hr_aulTable;
};
// This process's run (the host's or the client's).
SViewRun plg_hr;

BOOL BothDone(void) {
  return std::filesystem::exists(plg_sr.sr_strFolder + PLG_DONE) &&
         std::filesystem::exists(plg_sr.sr_strClientFolder + PLG_DONE);
}

CPlayerPuppetEntity *LocalPuppet(void) {
  CPlayerBrainEntity *pbr = gamGetFirstActivePlayer();
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

// The table's place on the client's screen as the element lays it out, for
// the masks: the record's font at the HUD's scale for 360 lines.
void MeasureTable(SViewRun &hr, CPlayerPuppetEntity *ppup, INDEX ctRows) {
  CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
  CHudElement *phe = phud != nullptr ? phud->FindElement(IDENT("CPlayerListHudElement")) : nullptr;
  CPlayerListHudElementParams *pplhep = phe != nullptr ? dynamic_cast<CPlayerListHudElement *>(phe)->GetParams() : nullptr;
  if (pplhep == nullptr) return;
  CGraph *pgr = hudGetElementsParamsDatabase()->hed_pgrResolutionScaleGraph;
  const FLOAT fScale = hud_fCustomScale * (pgr != nullptr ? pgr->Evaluate((FLOAT)PLG_HEIGHT) : 1.0f);
  CFontInstance fi = pplhep->hep_fiDetailedListFont;
  fi.fi_fScale *= fScale;
  const auto Width = [&](const char *str) { return fntGetTextWidth(str, &fi); };
  const FLOAT fL = fntGetTextHeight("000", &fi);
  const FLOAT fSX = pplhep->hep_fDetailedListSpacing.x * fScale, fSY = pplhep->hep_fDetailedListSpacing.y * fScale;
  const char *astrHeaders[6] = {"", strTranslate("RORUPlayerList.Player=Player"), strTranslate("RORUHealthItem.Name=Health"),
                                strTranslate("RORUArmorItem.Name=Armor"), strTranslate("RORUPlayerList.Location=Location"),
                                strTranslate("RORUPlayerList.Ping=Ping")};
  const FLOAT afMinimum[6] = {fL, Width("WWWWWWWWWWWWWWWWW"), Width("000"), Width("000"), Width("WW0000"), Width("0000")};
  FLOAT afLeft[6], afColumn[6], fW = fSX;
  for (INDEX i = 0; i < 6; i++) {
    afColumn[i] = std::max(Width(astrHeaders[i]), afMinimum[i]);
    fW += afColumn[i] + fSX;
  }
  const FLOAT fT = fL + fSY + (fSY + fL) * (FLOAT)ctRows + 1.0f;
  const FLOAT fLeft = (FLOAT)PLG_WIDTH / 2.0f - fW / 2.0f, fTop = (FLOAT)PLG_HEIGHT / 2.0f - fT / 2.0f;
  afLeft[0] = fLeft + fSX;
  for (INDEX i = 1; i < 6; i++) afLeft[i] = afLeft[i - 1] + afColumn[i - 1] + fSX;
  hr.hr_boxTable = SBox{(INDEX)std::floor(fLeft), (INDEX)std::floor(fTop), (INDEX)std::ceil(fLeft + fW),
                        (INDEX)std::ceil(fTop + fT)};
  hr.hr_fRowHeight = fSY + fL;
  const FLOAT fRows = fTop + 2.0f * fSY + fL + 1.0f;
  for (INDEX iRow = 0; iRow < ctRows; iRow++) {
    const FLOAT fY = fRows + (fSY + fL) * (FLOAT)iRow;
    for (INDEX iColumn : {4, 5}) {
      hr.hr_aboxMasked.push_back(SBox{(INDEX)std::floor(afLeft[iColumn]) - 2, (INDEX)std::floor(fY) - 2,
                                      (INDEX)std::ceil(afLeft[iColumn] + afColumn[iColumn]) + 2,
                                      (INDEX)std::ceil(fY + fL) + 2});
    }
  }
}

// The first frame with both players: what the HUD shows at the start of
// the match.
void CheckFirstFrame(SViewRun &hr) {
  svtTakeScreenShot(hr.hr_aulFirst);
  hr.hr_bDeathmatch = prjIsDeathmatch();
  if (CGameInfoEntity *pgie = wldGetGameInfo()) hr.hr_fTimeLeft = pgie->GetTimeLeft();
}

// The frames once both players play: the pictures of the HUD.
void OnHostFrame(void) {
  SViewRun &hr = plg_hr;
  CPlayerPuppetEntity *ppup = LocalPuppet();
  CStaticStackArray<SPlayerListEntry> aple;
  hr.hr_ctMostRows = std::max(hr.hr_ctMostRows, CollectPlayerListEntries(aple));
  if (ppup != nullptr) hr.hr_bSawOwnPuppet = TRUE;
  CHUD *phud = ppup != nullptr ? ppup->en_hhudHeadUpDisplay.Get() : nullptr;
  for (INDEX i = 0; phud != nullptr && hr.hr_strJoined.empty() && i < phud->hud_ahllLogLines.Count(); i++) {
    std::string strLine = phud->hud_ahllLogLines[i].hll_strLine.ConstData();
    while (!strLine.empty() && std::isspace((unsigned char)strLine.back())) strLine.pop_back();
    if (strLine.find("has joined the game.") != std::string::npos) hr.hr_strJoined = strLine;
  }
  // The HUD shows once the player has gone on from the loading screen.
  if (ppup == nullptr || hr.hr_ctFramesWithBoth > PLG_TABLE_FRAME + 2 || aple.Count() != 2 || prg::LoadingScreenUp()) {
    return;
  }
  hr.hr_ctFramesWithBoth++;
  if (hr.hr_ctFramesWithBoth == PLG_FIRST_FRAME) CheckFirstFrame(hr);
  // Then the detailed list, held open as its key holds it.
  if (hr.hr_ctFramesWithBoth > PLG_FIRST_FRAME) ppup->SetPlayerFlags(ppup->GetPlayerFlags() | PPF_SHOWPLAYERLIST);
  if (hr.hr_ctFramesWithBoth == PLG_TABLE_FRAME) {
    svtTakeScreenShot(hr.hr_aulTable);
    for (INDEX i = 0; i < aple.Count(); i++) {
      hr.hr_astrNames.push_back(aple[i].ple_strName.ConstData());
      hr.hr_aiPings.push_back(aple[i].ple_iPing);
      hr.hr_aiSlots.push_back(aple[i].ple_iSlot);
    }
    const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(ppup->en_henBrain.Get());
    hr.hr_iLocal = pbr != nullptr ? pbr->en_iPlayer : -1;
    MeasureTable(hr, ppup, aple.Count());
  }
  // The pictures are written once their frames are drawn.
  if (hr.hr_ctFramesWithBoth == PLG_TABLE_FRAME + 2) std::ofstream(hr.hr_strFolder + PLG_DONE) << "\n";
}

// The client joins and takes the pictures of its HUD as the host does.
void OnClientFrame(void *) {
  static double _dStart = -1.0;
  const double dNow = prg::RealSeconds();
  if (_dStart < 0.0) _dStart = dNow;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  if (dNow - _dStart > PLG_CLIENT_LONGEST || BothDone()) {
    ppi->RequestQuit();
    return;
  }
  if (wldGetGameInfo() != nullptr) OnHostFrame();
}

// The run's findings and pictures, in its folder.
void WriteRun(const SViewRun &hr) {
  const std::string &strFolder = hr.hr_strFolder;
  std::ofstream os(strFolder + "/Result.txt");
  os << hr.hr_ctFramesWithBoth << " " << hr.hr_bDeathmatch << " " << hr.hr_fTimeLeft << " " << hr.hr_iLocal << " "
     << hr.hr_boxTable.b_x0 << " " << hr.hr_boxTable.b_y0 << " " << hr.hr_boxTable.b_x1 << " " << hr.hr_boxTable.b_y1
     << " " << hr.hr_fRowHeight << " " << hr.hr_astrNames.size() << " " << hr.hr_aboxMasked.size() << " "
     << hr.hr_ctMostRows << " " << hr.hr_bSawOwnPuppet << "\n";
  for (size_t i = 0; i < hr.hr_astrNames.size(); i++) {
    os << hr.hr_aiSlots[i] << " " << hr.hr_aiPings[i] << " " << hr.hr_astrNames[i] << "\n";
  }
  for (const SBox &b : hr.hr_aboxMasked) os << b.b_x0 << " " << b.b_y0 << " " << b.b_x1 << " " << b.b_y1 << "\n";
  os << hr.hr_strJoined << "\n";
  os.close();
  if (!hr.hr_aulFirst.empty()) gfxTestWritePPM(strFolder + "/First.ppm", PLG_WIDTH, PLG_HEIGHT, hr.hr_aulFirst.data());
  if (!hr.hr_aulTable.empty()) gfxTestWritePPM(strFolder + "/Table.ppm", PLG_WIDTH, PLG_HEIGHT, hr.hr_aulTable.data());
}

// As WriteRun wrote it.
SViewRun ReadRun(const std::string &strFolder) {
  SViewRun hr;
  hr.hr_strFolder = strFolder;
  std::ifstream is(strFolder + "/Result.txt");
  size_t ctRows = 0, ctMasked = 0;
  is >> hr.hr_ctFramesWithBoth >> hr.hr_bDeathmatch >> hr.hr_fTimeLeft >> hr.hr_iLocal >> hr.hr_boxTable.b_x0 >>
    hr.hr_boxTable.b_y0 >> hr.hr_boxTable.b_x1 >> hr.hr_boxTable.b_y1 >> hr.hr_fRowHeight >> ctRows >> ctMasked >>
    hr.hr_ctMostRows >> hr.hr_bSawOwnPuppet;
  std::string strLine;
  std::getline(is, strLine);
  for (size_t i = 0; i < ctRows && i < 16 && std::getline(is, strLine); i++) {
    INDEX iSlot = -1, iPing = -1;
    std::istringstream isLine(strLine);
    isLine >> iSlot >> iPing;
    std::string strName;
    std::getline(isLine >> std::ws, strName);
    hr.hr_aiSlots.push_back(iSlot);
    hr.hr_aiPings.push_back(iPing);
    hr.hr_astrNames.push_back(strName);
  }
  for (size_t i = 0; i < ctMasked && i < 32; i++) {
    SBox b;
    is >> b.b_x0 >> b.b_y0 >> b.b_x1 >> b.b_y1;
    hr.hr_aboxMasked.push_back(b);
  }
  std::getline(is, strLine);
  std::getline(is, hr.hr_strJoined);
  gfxTestReadPPM(strFolder + "/First.ppm", PLG_WIDTH, PLG_HEIGHT, hr.hr_aulFirst);
  gfxTestReadPPM(strFolder + "/Table.ppm", PLG_WIDTH, PLG_HEIGHT, hr.hr_aulTable);
  return hr;
}

// ---- the two processes

pid_t StartServer(const std::string &strFolder, const std::string &strClientFolder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("HOME", strFolder.c_str(), 1);
  // Fresh profiles without a user name: each player is "Player".
  unsetenv("USERNAME");
  plg_sr.sr_strFolder = strFolder;
  plg_sr.sr_strClientFolder = strClientFolder;
  plg_hr.hr_strFolder = strFolder;
  const std::string strRoot = prg::MakeRoot(strFolder);
  svtSetShotFolder(std::filesystem::path(strRoot) / "Temp" / "ScreenShots", PLG_WIDTH, PLG_HEIGHT);
  prg::RunProgram(strFolder.c_str(), "Server",
                  "+sfx_iAPI 0 +fullscreen 0 +width 640 +height 360 +winwidth 640 +winheight 360 +maxfps 30",
                  OnServerFrame, strRoot);
  svtReadShots();
  {
    std::ofstream os(strFolder + "/Game.txt");
    os << plg_sr.sr_bPortWritten << " " << plg_sr.sr_iGameType << " " << plg_sr.sr_ctTimeLimit << "\n";
  }
  WriteRun(plg_hr);
  _exit(0);
}

pid_t StartClient(const std::string &strFolder, const std::string &strServerFolder, const std::string &strPort) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("HOME", strFolder.c_str(), 1);
  unsetenv("USERNAME");
  plg_sr.sr_strFolder = strServerFolder;
  plg_sr.sr_strClientFolder = strFolder;
  plg_hr.hr_strFolder = strFolder;
  const std::string strRoot = prg::MakeRoot(strFolder);
  svtSetShotFolder(std::filesystem::path(strRoot) / "Temp" / "ScreenShots", PLG_WIDTH, PLG_HEIGHT);
  prg::RunProgram(strFolder.c_str(), "Client",
                  "+sfx_iAPI 0 +fullscreen 0 +width 640 +height 360 +winwidth 640 +winheight 360 +maxfps 30"
                  " +connect 127.0.0.1:" +
                    strPort,
                  OnClientFrame, strRoot);
  svtReadShots();
  WriteRun(plg_hr);
  _exit(0);
}

// Text in the HUD's green over whatever lies behind, and white text over
// the dark filter (light grey at the small font's size).
BOOL IsWhite(ULONG ul) {
  const INDEX r = (ul >> 16) & 0xFF, g = (ul >> 8) & 0xFF, b = ul & 0xFF;
  return std::min({r, g, b}) > 130 && std::max({r, g, b}) - std::min({r, g, b}) < 20;
}
BOOL IsGreen(ULONG ul) {
  const INDEX r = (ul >> 16) & 0xFF, g = (ul >> 8) & 0xFF, b = ul & 0xFF;
  return g > r + 60 && g > b + 60;
}
// How many pixels of the region pass the test, and their mean row.
struct SPixelRows {
  INDEX pr_ct = 0;
  FLOAT pr_fMeanY = 0.0f;
};
SPixelRows CountRows(const std::vector<ULONG> &aul, const SBox &b, BOOL (*pfIs)(ULONG)) {
  SPixelRows pr;
  DOUBLE dSumY = 0.0;
  for (INDEX y = std::max(b.b_y0, 0); y < std::min(b.b_y1, (INDEX)PLG_HEIGHT); y++) {
    for (INDEX x = std::max(b.b_x0, 0); x < std::min(b.b_x1, (INDEX)PLG_WIDTH); x++) {
      if (!pfIs(aul[(size_t)(y * PLG_WIDTH + x)])) continue;
      pr.pr_ct++;
      dSumY += y;
    }
  }
  if (pr.pr_ct > 0) pr.pr_fMeanY = (FLOAT)(dSumY / pr.pr_ct);
  return pr;
}
SPixelRows GreenRows(const std::vector<ULONG> &aul, const SBox &b) { return CountRows(aul, b, IsGreen); }
SPixelRows WhiteRows(const std::vector<ULONG> &aul, const SBox &b) { return CountRows(aul, b, IsWhite); }

INDEX WhitePixels(const std::vector<ULONG> &aul, const SBox &b) { return WhiteRows(aul, b).pr_ct; }
INDEX GreenPixels(const std::vector<ULONG> &aul, const SBox &b) { return GreenRows(aul, b).pr_ct; }

constexpr const char *plg_strColtWithoutModel = "ERR:   Model configuration is not set for CColtWeaponEntity.\n";

std::string WithoutLine(std::string strLog, const std::string &strLine) {
  for (size_t i = strLog.find(strLine); i != std::string::npos; i = strLog.find(strLine, i)) strLog.erase(i, strLine.size());
  return strLog;
}

// What either run's HUD shows of both players: the compact list at the top
// right under the read-outs, one row a player in slot order (the other
// player's in the HUD's green, the own in white), neither there once the
// held table shows instead; the table centred, with a header and both rows,
// each with a ping. Both rows carry the fresh profiles' name.
void ExpectBothPlayersShown(const SViewRun &hr, const char *strWho, const std::string &strLog) {
  SCOPED_TRACE(strWho);
  ASSERT_GE(hr.hr_ctFramesWithBoth, PLG_TABLE_FRAME)
    << strWho << " never listed both players (at most " << hr.hr_ctMostRows << " rows; its own puppet "
    << (hr.hr_bSawOwnPuppet ? "seen" : "never seen") << "):\n"
    << strLog;
  // Both players, each with the ping its connection has.
  ASSERT_EQ(hr.hr_astrNames.size(), 2u);
  const std::vector<INDEX> &aiSlots = hr.hr_aiSlots;
  EXPECT_NE(aiSlots[0], aiSlots[1]);
  EXPECT_TRUE(hr.hr_iLocal == aiSlots[0] || hr.hr_iLocal == aiSlots[1]) << hr.hr_iLocal;
  for (size_t i = 0; i < 2; i++) {
    EXPECT_EQ(hr.hr_astrNames[i], "Player") << "slot " << aiSlots[i];
    EXPECT_GE(hr.hr_aiPings[i], 0) << "slot " << aiSlots[i];
    EXPECT_LE(hr.hr_aiPings[i], 9999) << "slot " << aiSlots[i];
  }
  const size_t iOtherRow = aiSlots[0] == hr.hr_iLocal ? 1 : 0, iOwnRow = 1 - iOtherRow;

  const std::vector<ULONG> &aulFirst = hr.hr_aulFirst, &aulTable = hr.hr_aulTable;
  ASSERT_EQ(aulFirst.size(), (size_t)PLG_WIDTH * PLG_HEIGHT) << strLog;
  ASSERT_EQ(aulTable.size(), (size_t)PLG_WIDTH * PLG_HEIGHT) << strLog;
  EXPECT_GE(prg::DrawnShare(aulFirst), 0.9f);

  // ---- The first frame with both players: the match has begun.
  EXPECT_TRUE(hr.hr_bDeathmatch);
  EXPECT_GT(hr.hr_fTimeLeft, PLG_TIME_LIMIT * 60.0f - 60.0f);
  EXPECT_LE(hr.hr_fTimeLeft, PLG_TIME_LIMIT * 60.0f);
  const SBox boxCompact{540, 30, PLG_WIDTH, 110};
  const SPixelRows prGreen = GreenRows(aulFirst, boxCompact), prWhite = WhiteRows(aulFirst, boxCompact);
  EXPECT_GE(prGreen.pr_ct, 15) << "the other player's row";
  EXPECT_GE(prWhite.pr_ct, 15) << "the own row";
  EXPECT_EQ(prGreen.pr_fMeanY < prWhite.pr_fMeanY, iOtherRow == 0) << prGreen.pr_fMeanY << " " << prWhite.pr_fMeanY;
  EXPECT_GT(GreenPixels(aulFirst, boxCompact), GreenPixels(aulTable, boxCompact) + 10);
  const INDEX iRow = (INDEX)std::ceil(hr.hr_fRowHeight > 0.0f ? hr.hr_fRowHeight : 10.0f);

  // ---- The held table.
  const SBox &boxTable = hr.hr_boxTable;
  ASSERT_GT(boxTable.b_x1, boxTable.b_x0);
  EXPECT_NEAR((boxTable.b_x0 + boxTable.b_x1) / 2, PLG_WIDTH / 2, 2);
  EXPECT_NEAR((boxTable.b_y0 + boxTable.b_y1) / 2, PLG_HEIGHT / 2, 2);
  const INDEX iRowsTop = boxTable.b_y0 + iRow;
  const SBox boxHeader{boxTable.b_x0, boxTable.b_y0, boxTable.b_x1, iRowsTop};
  const SBox abxTableRows[2] = {SBox{boxTable.b_x0, iRowsTop, boxTable.b_x1, iRowsTop + iRow},
                                SBox{boxTable.b_x0, iRowsTop + iRow, boxTable.b_x1, iRowsTop + 2 * iRow}};
  EXPECT_GE(GreenPixels(aulTable, boxHeader), 30) << "the headers";
  EXPECT_GE(GreenPixels(aulTable, abxTableRows[iOtherRow]), 30) << "the other player's row";
  EXPECT_GE(WhitePixels(aulTable, abxTableRows[iOwnRow]), 30) << "the own row";
  // Each row's ping cell shows a number.
  for (size_t i = 0; i < 2 && 2 * i + 1 < hr.hr_aboxMasked.size(); i++) {
    const SBox &b = hr.hr_aboxMasked[2 * i + 1];
    EXPECT_GE(i == iOtherRow ? GreenPixels(aulTable, b) : WhitePixels(aulTable, b), 3) << "ping of slot " << aiSlots[i];
  }
}

TEST(ProgramPlayerListGame, BothPlayersShowBothInTheCompactListAndInTheHeldTable) {
  char strServer[] = "/tmp/VimoPlayerListServerXXXXXX";
  char strClient[] = "/tmp/VimoPlayerListClientXXXXXX";
  ASSERT_NE(mkdtemp(strServer), nullptr);
  ASSERT_NE(mkdtemp(strClient), nullptr);
  const prg::SRunFolders rf{strServer, strClient};
  const pid_t pidServer = StartServer(strServer, strClient);
  ASSERT_GT(pidServer, 0);
  const std::string strPort = prg::WaitForPort(strServer, 40.0);
  pid_t pidClient = -1;
  if (!strPort.empty()) pidClient = StartClient(strClient, strServer, strPort);
  const bool bClientEnded = pidClient > 0 && prg::Reap(pidClient, PLG_CLIENT_LONGEST + 10.0);
  const bool bServerEnded = prg::Reap(pidServer, PLG_SERVER_LONGEST + 10.0);
  const std::string strServerLog = prg::ReadFile(std::string(strServer) + "/Server.log");
  const std::string strClientLog = prg::ReadFile(std::string(strClient) + "/Client.log");
  ASSERT_FALSE(strPort.empty()) << "The server's world never ran:\n" << strServerLog;
  EXPECT_TRUE(bServerEnded) << strServerLog;
  ASSERT_TRUE(bClientEnded) << strClientLog;

  BOOL bPortWritten = FALSE;
  INDEX iGameType = -1, ctTimeLimit = -1;
  {
    std::ifstream is(std::string(strServer) + "/Game.txt");
    is >> bPortWritten >> iGameType >> ctTimeLimit;
  }
  EXPECT_EQ(iGameType, (INDEX)GT_DEATHMATCH);
  EXPECT_EQ(ctTimeLimit, PLG_TIME_LIMIT);
  // The deathmatch hands out the colt, whose sample model has no rendering
  // geometry yet: that one known line aside, neither run logs a fault.
  prg::ExpectNoFaults(WithoutLine(strServerLog, plg_strColtWithoutModel), "The server");
  prg::ExpectNoFaults(WithoutLine(strClientLog, plg_strColtWithoutModel), "The client");

  const SViewRun hrHost = ReadRun(strServer), hrClient = ReadRun(strClient);
  ExpectBothPlayersShown(hrHost, "The host", strServerLog);
  ExpectBothPlayersShown(hrClient, "The client", strClientLog);
  // Each names the same two slots, and its own player is the other's other.
  EXPECT_EQ(hrHost.hr_aiSlots, hrClient.hr_aiSlots);
  EXPECT_NE(hrHost.hr_iLocal, hrClient.hr_iLocal);
  EXPECT_EQ(hrHost.hr_iLocal, PLAYER_INDEX_LOCAL);
  // The host's HUD names the player who joined.
  EXPECT_EQ(hrHost.hr_strJoined, "Player has joined the game.");
  if (::testing::Test::HasFatalFailure() || hrHost.hr_aulTable.size() != (size_t)PLG_WIDTH * PLG_HEIGHT) return;

  // The host's table matches its reference, the changing cells masked and
  // what lies outside it (the level's view) left out.
  std::vector<ULONG> aulMasked = hrHost.hr_aulTable;
  for (const SBox &b : hrHost.hr_aboxMasked) {
    for (INDEX y = std::max(b.b_y0, 0); y < std::min(b.b_y1, (INDEX)PLG_HEIGHT); y++) {
      for (INDEX x = std::max(b.b_x0, 0); x < std::min(b.b_x1, (INDEX)PLG_WIDTH); x++) {
        aulMasked[(size_t)(y * PLG_WIDTH + x)] = 0xFF000000UL;
      }
    }
  }
  const SBox &boxTable = hrHost.hr_boxTable;
  const prg::SPicRegion rgTable{boxTable.b_x0, boxTable.b_y0, boxTable.b_x1, boxTable.b_y1};
  // The world shows through the table's filter, and where the host looks
  // when the table is taken depends on how long the client took to join:
  // the table's own letters and lines are compared, not what lies behind.
  std::vector<ULONG> aulReference;
  ASSERT_TRUE(prg::ReadPackedReference(testSourcePath("Game/Tests/Data/") + PLG_REFERENCE, strServer, PLG_WIDTH,
                                       PLG_HEIGHT, aulMasked, aulReference));
  std::vector<ULONG> aulOwnText = aulMasked, aulReferenceText = aulReference;
  for (size_t i = 0; i < aulMasked.size(); i++) {
    const BOOL bText = IsGreen(aulMasked[i]) || IsWhite(aulMasked[i]);
    if (bText || IsGreen(aulReference[i]) || IsWhite(aulReference[i])) continue;
    aulOwnText[i] = aulReferenceText[i] = 0xFF000000UL;
  }
  EXPECT_LE(prg::DifferentShare(aulOwnText, aulReferenceText, PLG_WIDTH, rgTable, prg::PRG_REFERENCE_TOLERANCE), 0.1f);
  if (const char *strKeep = getenv("VIMO_KEEP_PICTURES")) {
    for (const SViewRun *phr : {&hrHost, &hrClient}) {
      const std::string strWho = phr == &hrHost ? "host" : "client";
      if (phr->hr_aulFirst.empty() || phr->hr_aulTable.empty()) continue;
      gfxTestWritePPM(std::string(strKeep) + "/playerlist_" + strWho + "_first.ppm", PLG_WIDTH, PLG_HEIGHT,
                      phr->hr_aulFirst.data());
      gfxTestWritePPM(std::string(strKeep) + "/playerlist_" + strWho + "_table.ppm", PLG_WIDTH, PLG_HEIGHT,
                      phr->hr_aulTable.data());
    }
  }
}

}  // namespace
