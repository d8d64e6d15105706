/*
 * Lets scripts and the console start, stop, restart and load games by forwarding to the running
 * project instance. A load waits for queued game-data jobs, borrows the saved-game storage for the
 * calling thread just long enough to look something up, and then starts the game. Loading the last
 * save only chooses which one, then takes the same road through prjLoadGame. The table at the end
 * declares the three script functions with their arguments.
 */
#include "Game/Project/ProjectScriptFunctions.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/States/StateQueue.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Platform/Threads/PlatformThread.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Sources/ScriptFiles.h"
#include <cstring>

void prjWaitForGameDataJobs(void) { gdmWaitForJobs(); }

namespace {

// The saved-game storage answers the thread that owns it: the caller, while
// this lives.
class CStorageOwnership {
public:
  // The previous owner is read in the initialiser list, before the body puts the calling thread in
  // its place. Read afterwards, it would be the caller's own ID, and the destructor would never
  // give the storage back.
  explicit CStorageOwnership(CGameDataManager &gdm) : so_gdm(gdm), so_ulOwner(gdm.gdm_pgdmi->gdmi_ulThreadID) {
    gdm.SetJobThreadID(pltGetCurrentThreadId());
  }
  // Runs on every way out of the block, early returns included.
  ~CStorageOwnership() { so_gdm.SetJobThreadID(so_ulOwner); }
  CStorageOwnership(const CStorageOwnership &) = delete;
  CStorageOwnership &operator=(const CStorageOwnership &) = delete;

private:
  // A reference, so the manager must outlive this object.
  CGameDataManager &so_gdm;
  ULONG so_ulOwner;
};

CGameDataManager *SavedGameStorage(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  return pgei != nullptr ? pgei->gei_pgdmManager : nullptr;
}

}  // namespace

void prjLoadGame(CSavedGame *psg) {
  // The jobs must run out before the storage changes its owner thread below, since it answers only
  // the thread that owns it.
  prjWaitForGameDataJobs();
  CProjectInstance *ppi = prjGetProjectInstance();
  CGameDataManager *pgdm = SavedGameStorage();
  if (CODEGUARD_CHECK(ppi == nullptr || pgdm == nullptr || psg == nullptr)) return;
  // Without a network interface the game counts as local, and netIsLocalGame is not asked.
  if (netGetNetworkInterface() != nullptr && !netIsLocalGame()) {
    conError("Cannot load game in multiplayer.\n");
    return;
  }
  CString strFile;
  {
    // The block ends the borrowing once the name is copied, so StartLoadedGame runs with the
    // storage back under its former owner.
    CStorageOwnership so(*pgdm);
    strFile = pgdm->GetSavedGameFileName(psg);
  }
  ppi->StartLoadedGame(strFile, psg);
  ppi->SetRememberedSavedGame(psg);
}

BOOL CProjectInstance::LoadLastSavedGame(void) {
  prjWaitForGameDataJobs();
  CGameDataManager *pgdm = SavedGameStorage();
  if (CODEGUARD_CHECK(pgdm == nullptr)) return FALSE;
  CSavedGame *psg = nullptr;
  {
    CStorageOwnership so(*pgdm);
    // A remembered save deleted since resolves to nothing: the newest one then.
    psg = GetRememberedSavedGame();
    // Index 0 is read only when the count is above zero; with no saves psg stays null and is
    // reported below.
    if (psg == nullptr && pgdm->GetSavedGameCount() > 0) psg = pgdm->GetSavedGame(0);
  }
  if (psg == nullptr) {
    conLog("No saved games to load.\n");
    return FALSE;
  }
  // TRUE means that a save was found and passed on, not that it was loaded: prjLoadGame returns
  // nothing and refuses in a network game.
  prjLoadGame(psg);
  return TRUE;
}

BOOL prjIsIntroWorld(void) {
  // The name is lowered first, so the patterns below must be written in lower case. For example
  // "Content/BrovikVimo/Levels/00_A.wld" matches the first one.
  const CString strWorld = strToLower(prjGetWorldFileName());
  return strstr(strWorld.ConstData(), "content/brovikvimo/levels/00_") != nullptr ||
         strstr(strWorld.ConstData(), "zozirudemo.wld") != nullptr;
}

CJorrState *prjGetCurrentAppState(void) {
  CJorrStateQueue *pjsq = prjGetStateQueue();
  return pjsq != nullptr ? pjsq->ssq_pssCurrent : nullptr;
}

void jorrStartGame(const CString &strWorld) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  // The start refuses a name that is not a content path before it stops
  // anything.
  ppi->StartSinglePlayer(strWorld, nullptr);
}

void jorrStopGame(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->MakeCurrent();
  // Must be read before the screens are closed, as it picks the fade time at the end.
  const BOOL bMenuWasOpen = menIsAnyScreenOpen();
  menCloseAllScreens();
  ppi->StopGame();
  ppi->ReleaseCurrent();
  // From the game the menu fades in; over a menu it replaces it at once.
  ppi->OpenMenu("", bMenuWasOpen ? 0.0f : 0.5f, nullptr);
}

void jorrRestartServer(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  // Anything but a running dedicated server is left alone quietly, without the code guard.
  if (ppi == nullptr || !ppi->pi_bDedicatedServer || !ppi->pi_bRunning) return;
  // A copy, so the restart does not depend on what StopGame does to the instance's own field.
  const CString strOptions = ppi->pi_strStartOptions;
  ppi->StopGame();
  ppi->StartGame(strOptions);
}

BOOL CProjectInstance::KillAllEntities_EDT(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (CODEGUARD_CHECK(pgie == nullptr)) return FALSE;
  pgie->OnKillAllCheat(FALSE);
  return TRUE;
}

namespace {

constexpr SDeclArgument _adaWorld[] = {{"CString", "strWorld"}};

// None carries the world flag: level content never starts, stops or loads
// a game.
constexpr SDeclRecord _adrProjectScriptFunctions[] = {
  MD_FUNCTION(0, jorrStartGame, "void", _adaWorld),
  MD_FUNCTION(1, jorrStopGame, "void"),
  MD_FUNCTION(2, jorrRestartServer, "void"),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/ProjectScriptFunctions", _adrProjectScriptFunctions);
