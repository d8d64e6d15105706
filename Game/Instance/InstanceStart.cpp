// Starting games: the dedicated server, the start by parameters and from
// the menus, single player, server, client, demo playback and the menus.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/DemoContext.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileLevelStats.h"
#include "Game/Profile/ProfileSaving.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/LocalInterface.h"
#include "Network/NetworkState.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Demos/DemoPlaybackInterface.h"
#include "Engine/Input/Controllers/ObserverController.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cstring>

// The default menu behind the running game (the refusals and failures end
// there).
static void AppendMainMenu(void) { prjOpenMenu("", TRUE, 0.5f, nullptr); }

CJorrState *prjOpenMenu(const char *strScreen, BOOL bAppend, FLOAT fValue, const CMenuParamHolder *pmphParams) {
  CJorrStateQueue *pjsq = prjGetStateQueue();
  if (CODEGUARD_CHECK(pjsq == nullptr)) return nullptr;
  CMenuState *pms = new CMenuState(strScreen, fValue, pmphParams);
  if (bAppend) {
    pjsq->Append(pms);
  } else {
    pjsq->Push(pms);
    // Its screen is there, and the state active, when the caller goes on.
    pms->OpenScreen();
    pjsq->Step();
  }
  return pms;
}

// The current network interface stopped and deleted, the new one current
// and started.
static void ReplaceInterface(CProjectInstance &pi, CNetworkInterface *pniNew) {
  if (pi.pi_pniNetwork != nullptr) {
    if (pi.pi_pniNetwork->IsActive()) pi.pi_pniNetwork->Stop();
    if (netGetNetworkInterface() == pi.pi_pniNetwork) netSetNetworkInterface(nullptr);
    delete pi.pi_pniNetwork;
  }
  pi.pi_pniNetwork = pniNew;
  netSetNetworkInterface(pi.pi_pniNetwork);
  pi.pi_pniNetwork->Start();
}

static void StartLocalInterface(CProjectInstance &pi) { ReplaceInterface(pi, new CLocalInterface); }

// Nothing inside the simulation's step starts a game: the start would
// replace the simulation and the network interface that the step runs on.
static BOOL IsRefusedInStep(const CProjectInstance &pi) { return CODEGUARD_CHECK(pi.IsSimulationInStep()); }

// A new simulation of the instance, current.
static CSimulation *MakeInstanceSimulation(CProjectInstance &pi) {
  if (pi.pi_psimSimulation == nullptr) pi.pi_psimSimulation = prjCreateSimulation();
  simSetCurrentSimulation(pi.pi_psimSimulation);
  return pi.pi_psimSimulation;
}

void CProjectInstance::StartGame(const CString &strOptions) {
  conLog("Starting dedicated server...\n");
  StartUp();
  pi_bDedicatedServer = TRUE;
  *pi_pppParams = CProjectParams();
  pi_strStartOptions = strOptions;

  const CString strWorld = !gam_strLevel.IsEmpty() ? gam_strLevel : prjGetDefaultLevel();
  // A name from outside is checked before any file is opened.
  if (!prjIsSafeContentPath(strWorld) || !filFileExists(strWorld)) {
    conError("Tried to start game on a missing world file: %1\n", strWorld);
    pi_bRunning = FALSE;
    return;
  }
  conLog("Starting level: %1\n", strWorld);
  men_bDisableMenuSystem = 1;

  CGameEnvInterface *pgei = genvGetCurrent();
  if (!prj_bLANServer && !pgei->IsSignedIn()) {
    conLog("Connecting to GameSpy...\n");
    if (!WaitForOnlineLogon()) {
      conError("Unable to connect to GameSpy.\n");
      return;
    }
  }
  pi_pppParams->sgp_gtGameType = prjGetStartOptionsGameType(pi_strStartOptions);
  StartServer(strWorld);
}

EGameType prjGetStartOptionsGameType(const CString &strOptions) {
  // CString compares ignoring the letter case.
  const CString strType = strGetKeyValue(strOptions, "gametype", ";");
  return strType == "dm" || strType == "deathmatch" ? GT_DEATHMATCH : GT_COOPERATIVE;
}

// Starts what valid parameters ask for; values outside their enumerations
// start nothing.
static void StartByParams(CProjectInstance &pi, const CString &strWorld, const CString &strConnect,
                          const CString &strDemo) {
  const CProjectParams &pp = *pi.pi_pppParams;
  if (!prjIsValidStartAs(pp.sgp_esgaStartAs) || !prjIsValidGameType(pp.sgp_gtGameType) ||
      !prjIsValidDifficulty(pp.sgp_doDifficulty.do_gdDifficulty)) {
    conError("Invalid start parameters (start as %1, game type %2, difficulty %3).\n", (INDEX)pp.sgp_esgaStartAs,
             (INDEX)pp.sgp_gtGameType, (INDEX)pp.sgp_doDifficulty.do_gdDifficulty);
    return;
  }
  switch (pp.sgp_esgaStartAs) {
    case START_SINGLEPLAYER: pi.StartSinglePlayer(strWorld, nullptr); break;
    case START_SERVER: pi.StartServer(strWorld); break;
    case START_CLIENT: pi.StartClient(netMakeConnectTarget(strConnect)); break;
    case START_MAINMENU: pi.OpenMenu("", 0.5f, nullptr); break;
    case START_DEMO: pi.StartDemoPlayback(strDemo); break;
    default: break;
  }
}

void CProjectInstance::StartWithParams(IProjectParams *ppp) {
  if (CODEGUARD_CHECK(ppp == nullptr)) return;
  plr_qvStartPlacement = ppp->pp_qvStartPos;
  pi_bStartedFromParams = TRUE;
  StartUp();
  if (ppp->mdGetDataType() != mdTypeOf<CProjectParams>()) {
    const CString strWorld = ppp->pp_strWorld;
    StartSinglePlayer(strWorld, nullptr);
    *pi_pppParams = CProjectParams();
    return;
  }
  *pi_pppParams = *static_cast<CProjectParams *>(ppp);
  pi_pppParams->sgp_doDifficulty.Normalize(pi_pppParams->sgp_gtGameType == GT_COOPERATIVE);
  const CString strWorld = pi_pppParams->pp_strWorld;
  StartByParams(*this, strWorld, !prj_strConnect.IsEmpty() ? prj_strConnect : CString("localhost"), strWorld);
}

void CProjectInstance::StartFromMenu(IProjectParams *ppp) {
  CProjectParams *pppGiven = dynamic_cast<CProjectParams *>(ppp);
  *pi_pppParams = pppGiven != nullptr ? *pppGiven : CProjectParams();
  pi_pppParams->sgp_doDifficulty.Normalize(pi_pppParams->sgp_gtGameType == GT_COOPERATIVE);

  CPlayerProfile *pprof = prjGetPlayerProfile();
  if (pprof != nullptr) {
    pprof->pp_gdDifficulty = pi_pppParams->sgp_doDifficulty.do_gdDifficulty;
    // The last level is the index of the level's own record in the profile
    // (which the level screens mark next time), not a place in the level list.
    const CString &strLevel = pi_pppParams->sgp_strLevel;
    if (!strLevel.IsEmpty()) pprof->pp_iLastLevel = GetProfileLevelStats(*pprof, strLevel, TRUE);
    if (!prjIsTemporaryProfile(pprof)) StartSavePlayerProfileJob(pprof);
  } else {
    conError("Could not store selected difficulty to player profile.\n");
  }
  const CProjectParams pp = *pi_pppParams;
  StartByParams(*this, pp.sgp_strLevel, pp.sgp_strConnectToIP, pp.sgp_strDemoToPlay);
}

// The world resource the stock holds loaded under the name, to be kept
// across a stop. Never the running world: it lives in a file of its own that
// the stop deletes only while nothing else holds the world, and nothing
// would delete it later.
static Ptr<CResource> KeepStockedWorld(const CString &strWorld, CWorld *pwoRunning) {
  CSyncLock sl(resGetStockLock());
  CString strRemapped;
  CResourceFile *prf = resFindFileInStock(strWorld, strRemapped);
  if (prf == nullptr) return Ptr<CResource>();
  Ptr<CResource> pres = prf->GetDefaultResource();
  CWorld *pwo = dynamic_cast<CWorld *>(pres.Get());
  if (pwo == nullptr || pwo == pwoRunning) return Ptr<CResource>();
  return pres;
}

void CProjectInstance::StartSinglePlayer(const CString &strFile, CSavedGame *psg) {
  if (IsRefusedInStep(*this)) return;
  pi_pppParams->sgp_gtGameType = GT_SINGLEPLAYER;
  UpdateActiveSpawnFlags();
  // A name from outside is checked before any file is opened; a saved
  // game's file is the storage's own.
  if (psg == nullptr && !strFile.IsEmpty() && !prjIsSafeContentPath(strFile)) {
    conError("Refused to start a world from an unsafe file name: %1\n", strFile);
    AppendMainMenu();
    return;
  }
  const CString strWorld = prjGetWorldFromFile(strFile);

  // A start of the running world (a saved game of it, or the level again)
  // is a quick load: the world resource stays loaded across the stop.
  CSimulation *psimOld = pi_psimSimulation;
  const BOOL bQuickLoad = psimOld != nullptr && psimOld->IsRunning() && !strFile.IsEmpty() &&
                          strcasecmp(strWorld.ConstData(), prjGetWorldFileName().ConstData()) == 0;
  Ptr<CResource> presKept = bQuickLoad ? KeepStockedWorld(strWorld, psimOld->GetWorld()) : Ptr<CResource>();
  StopGame();
  pi_bQuickLoading = bQuickLoad;
  pi_presQuickLoadWorld = presKept;
  StartLocalInterface(*this);

  pi_picController = new CPlayerController;
  if (prjGetPlayerProfile() == nullptr) return;
  pi_strSessionLabel = "[Single player]";
  const CString strLevel = !strWorld.IsEmpty() ? strWorld : prjGetDefaultLevel();
  CSimulation *psim = MakeInstanceSimulation(*this);
  // Tried once: an error that stays would be met again on every try.
  if (strLevel.IsEmpty() || !filFileExists(strLevel)) {
    conError("%1\n", CString::PrintF("Cannot open world file '%1'.", strLevel));
    delete pi_picController;
    pi_picController = nullptr;
    // The player is told; accepting it leads to the main menu.
    OnMessage("Message.Simulation.WorldLoadFailed", prjWorldLoadFailureArguments(psg, strLevel));
    return;
  }
  if (psg == nullptr) {
    psim->RequestWorld(strLevel, nullptr);
    return;
  }
  // A saved game is restored from its own file, which holds the running
  // world as it was saved; it is signed on this installation.
  psim->sim_strName = strLevel;
  psim->RequestWorld(strFile, psg, STRM_CREDENTIALS_LOCAL);
}

void CProjectInstance::StartLoadedGame(const CString &strFile, CSavedGame *psg) {
  StartSinglePlayer(strFile, psg);
  ApplyProfileSettingsToPlayer();
}

void CProjectInstance::ApplyProfileSettingsToPlayer(void) {
  CPlayerController *ppc = dynamic_cast<CPlayerController *>(pi_picController);
  if (ppc != nullptr && !netIsPlayingDemo()) ppc->ApplyProfileSettings();
}

void CProjectInstance::StartServer(const CString &strWorld) {
  if (IsRefusedInStep(*this)) return;
  UpdateActiveSpawnFlags();
  StopGame();
  CServerInterface *psi = new CServerInterface;
  ReplaceInterface(*this, psi);
  if (!psi->IsActive()) {
    // The transport said why.
    StopGame();
    AppendMainMenu();
    return;
  }
  netInitServerSession(*psi->si_pnsSession, pi_pppParams->sgp_ctMaxPlayers, pi_pppParams->sgp_ctPrivateSlots,
                       pi_bDedicatedServer);
  if (!pi_bDedicatedServer) {
    pi_picController = new CPlayerController;
    if (prjGetPlayerProfile() == nullptr) return;
  }
  CSimulation *psim = MakeInstanceSimulation(*this);
  if (strWorld.IsEmpty() || !prjIsSafeContentPath(strWorld) || !filFileExists(strWorld)) {
    conError("%1\n", CString::PrintF("Cannot open world file '%1'.", strWorld));
    psi->Stop();
    StopGame();
    AppendMainMenu();
    return;
  }
  psim->RequestWorld(strWorld, nullptr);
  if (pi_bDedicatedServer) psim->SetHolding(FALSE);
  psi->StartSession();
  // With the platform's sessions the game's lobby follows, and the host's
  // own player joins it (a dedicated server has none).
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei->UsesPlatformSessions()) {
    pgei->OnServerStarted();
    if (!pi_bDedicatedServer) pgei->OnPlayerJoined(NET_SERVER_SLOT);
  }
  pi_strSessionLabel = "[Server]";
}

void CProjectInstance::StartClient(const SConnectTarget &ct) {
  if (IsRefusedInStep(*this)) return;
  menCloseAllScreens();
  UpdateActiveSpawnFlags();
  StopGame();
  genvGetCurrent()->LeaveLobby();
  CClientInterface *pci = new CClientInterface;
  ReplaceInterface(*this, pci);
  pi_picController = new CPlayerController;
  if (prjGetPlayerProfile() == nullptr) return;
  MakeInstanceSimulation(*this);

  CExceptionContext ec;
  if (netGetNetworkInterface() != pci) {
    ec.SetErrorF("Failed to connect - network interface not initialized.");
  } else {
    CGameEnvInterface *pgei = genvGetCurrent();
    if (pgei->UsesPlatformSessions()) pgei->OnClientStarted(ct.ct_strAddress.ConstData());
    pci->Connect_t(ec, ct, prj_bJoinAsPrivate, prj_bJoinAsObserver);
  }
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    pci->Stop();
    StopGame();
    AppendMainMenu();
    return;
  }
  pi_strSessionLabel = "[Client]";
  // The joining screen, where the menus have one.
  if (mdFindDataType(IDENT("CMSStartClient")) != nullptr) prjOpenMenu("CMSStartClient", TRUE, 0.5f, nullptr);
}

void CProjectInstance::StartDemoPlayback(const CString &strDemo) {
  if (IsRefusedInStep(*this)) return;
  if (!prjIsSafeContentPath(strDemo)) {
    conError("Refused to play a demo from an unsafe file name: %1\n", strDemo);
    AppendMainMenu();
    return;
  }
  UpdateActiveSpawnFlags();
  StopGame();
  CDemoPlaybackInterface *pdpi = new CDemoPlaybackInterface;
  ReplaceInterface(*this, pdpi);
  // What the recorded game's own player had is not this one's.
  pi_nmhOrvantaMessages.Reset();
  pi_pgsCarriedStats.reset();
  CSimulation *psim = MakeInstanceSimulation(*this);

  CExceptionContext ec;
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr || !pni->IsPlayingDemo()) {
    ec.SetErrorF("Failed to start demo playback - network interface not initialized.");
  } else {
    if (psim->HasWorld()) psim->Stop();
    demOpenPlayback_t(ec, *pdpi, strDemo);
  }
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    pdpi->Stop();
    StopGame();
    AppendMainMenu();
    return;
  }
  // A free view of the recorded game: its own player's, when it had one.
  pi_picController = new CObserverController;
  pi_strSessionLabel = "[Demo playback]";
}

void CProjectInstance::OpenMenu(const char *strScreen, FLOAT fValue, const CMenuParamHolder *pmphParams) {
  if (pi_psimSimulation == nullptr) MakeInstanceSimulation(*this);
  prjOpenMenu(strScreen, TRUE, fValue, pmphParams);
}

BOOL CProjectInstance::WaitForOnlineLogon(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  pgei->StartSignIn();
  const Time tmStart = timGetRealTime();
  // A service that never answers must not hold the start for ever.
  do {
    thrSleep(0.05f);
    pgei->Update();
  } while (pgei->IsSignInPending() && timToSeconds(timGetRealTime() - tmStart) < 10.0f);
  if (pgei->IsSignInPending()) pgei->CancelSignIn();
  if (pgei->IsSignedIn()) return TRUE;
  if (pi_psimSimulation == nullptr) MakeInstanceSimulation(*this);
  AppendMainMenu();
  pi_jsqStates.ProcessFrame();
  prjShowPopupMenu("CPopupMenuOk", "");
  return FALSE;
}

void CProjectInstance::StartDemoMode(FLOAT fTimeout, BOOL bKiosk) {
  if (CODEGUARD_CHECK(pi_pdcDemo != nullptr)) return;
  pi_pdcDemo = new CDemoContext;
  pi_pdcDemo->SetTimeout(fTimeout);
  pi_pdcDemo->SetMode(bKiosk);
  pi_pdcDemo->Hold();
}

void CProjectInstance::SetNetworkValues(INDEX i0, INDEX i1, INDEX i2) {
  if (pi_pniNetwork != nullptr) pi_pniNetwork->SetNetworkValues(i0, i1, i2);
}

// Console functions: hosting a world and joining the server named by
// prj_strConnect ("connect"). The start waits for the interaction step, so
// no game starts inside a step of the running one.
static void RequestAutoStart(EAutoStartType ast, const CString &strParameter) {
  CInteractionHandler *pih = prjGetInteractionHandler();
  CAutoStartInteractionStep *pas = pih != nullptr ? pih->FindAutoStartStep() : nullptr;
  if (CODEGUARD_CHECK(pas == nullptr)) return;
  pas->Request(ast, strParameter);
}

void jorrStartServer(const CString &strWorld) {
  if (strWorld.IsEmpty() || !prjIsSafeContentPath(strWorld)) {
    conError("Refused to start a server on an unsafe world name: %1\n", strWorld);
    return;
  }
  RequestAutoStart(AST_SERVER, strWorld);
}

void jorrStartClient(void) {
  if (prj_strConnect.IsEmpty()) {
    conError("No server to join: set prj_strConnect first.\n");
    return;
  }
  RequestAutoStart(AST_CLIENT, prj_strConnect);
}

static constexpr SDeclArgument _adaStartServer[] = {{"CString", "strWorld"}};
static constexpr SDeclRecord _adrNetworkStarts[] = {
  MD_FUNCTION(0, jorrStartServer, "void", _adaStartServer),
  MD_FUNCTION(1, jorrStartClient, "void"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Instance/NetworkStarts", _adrNetworkStarts);
