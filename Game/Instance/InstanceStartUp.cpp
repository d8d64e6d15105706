// The running game's start-up: what it sets up once, the first call after
// it is made, and the names it starts from.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Project/GameConstants.h"
#include "Game/States/AppStates.h"
#include "Game/States/ShowTextState.h"
#include "Game/Instance/JorrMoviePlayer.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/GameData/SavedGameWorld.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/World/Simulation/Simulation.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>
#include <iterator>

// Ends in a slash because file names are appended to it directly.
#define PRJ_LOGO_FOLDER "Content/BrovikVimo/Textures/Logos/"

// Accepts relative paths with forward slashes only: "Content/a.tex" passes, while an empty path,
// "/a.tex", "C:/a.tex" and "../a.tex" do not. The two dots are refused anywhere, so "a..b.tex"
// fails as well.
BOOL prjIsSafeContentPath(const CString &strPath) {
  const char *str = strPath.ConstData();
  if (str[0] == 0 || str[0] == '/' || str[0] == '$') return FALSE;
  if (strchr(str, ':') != nullptr || strchr(str, '\\') != nullptr) return FALSE;
  return strstr(str, "..") == nullptr;
}

CString prjGetWorldFromFile(const CString &strFile) {
  CString strExtension = strFile.GetFileExtension();
  // A world file is its own answer; a file with another extension is read as a saved game.
  if (strExtension == ".wld") return strFile;
  CExceptionContext ec;
  const CString strWorld = savReadWorldFileOfSavedGame_t(ec, strFile);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    // On failure the caller gets its own file name back, not an empty string, so the result is not
    // certain to name a world.
    return strFile;
  }
  return strWorld;
}

void prjSignalProjectEvent(const char *strEvent) {
  // Scripts of the main console listen; without it nobody does.
  CScriptInterface *psi = conGetMainConsole();
  if (psi == nullptr) return;
  const ULONG ulNoEntity = 0;
  psi->SignalEventNoParams(&ulNoEntity, IDENT(strEvent));
}

CString prjGetDefaultLevel(void) {
  // Held until the function returns, because ali refers to the shared list; the returned name is
  // built before the lock is released.
  CLevelListReadLock llrl;
  if (!llrl.IsReady()) return CString();
  const CStaticStackArray<SLevelInfo> &ali = gdmGetLevelList();
  for (INDEX i = 0; i < ali.Count(); i++) {
    if (!ali[i].li_bCustomLevel && !ali[i].li_bLocked) return ali[i].li_strWorldFileName;
  }
  // Empty means that the list is not ready or has no unlocked stock level. OnProjectLoaded passes
  // it on as it is.
  return CString();
}

void CProjectInstance::QueueBootLogos(void) {
  pi_bRatingLogoQueued = !filFileExists("Content/BrovikVimo/a0c11de9.dat");
  struct SLogoPage {
    const char *strFile;
    FLOAT fSeconds;
    INDEX bSkippable;
  };
  static const SLogoPage _alp[] = {
    {"ESRB.tex", 5.0f, 0}, {"Logo_Publisher.tex", 3.0f, 1}, {"Logo_Engine.tex", 3.0f, 1},
    {"Pellmark.tex", 3.0f, 1}, {"Logo_Publisher2.tex", 3.0f, 1},
  };
  // The rating page has to stay first in the table: starting at 1 is what leaves it out when the
  // marker file exists.
  for (INDEX i = pi_bRatingLogoQueued ? 0 : 1; i < (INDEX)std::size(_alp); i++) {
    // Content without a logo shows no empty page for it.
    const CString strFile = CString(PRJ_LOGO_FOLDER) + _alp[i].strFile;
    if (!filFileExists(strFile)) continue;
    prjQueueSplashScreen(_alp[i].fSeconds, 0.8f, 0xFFFFFFFFUL, 0xFF000000UL, _alp[i].bSkippable, nullptr, strFile);
  }
}

BOOL prj_bStagedStartUp = TRUE;

BOOL prjIsWaitingForStartUp(void) {
  if (!prj_bStagedStartUp) return FALSE;
  CProjectInstance *ppi = prjGetProjectInstance();
  // A missing instance counts as waiting. Phase 3 is set at the end of StartUp, so phases 1 and 2
  // still wait.
  return ppi == nullptr || ppi->pi_iStartUpPhase < 3;
}

void CProjectInstance::StartUp(void) {
  // The phase is only ever raised here: if StartUp runs again at phase 4, it stays 4 and
  // prjIsWaitingForStartUp does not turn TRUE again.
  pi_iStartUpPhase = std::max<INDEX>(pi_iStartUpPhase, 1);
  conLog("cvarShowDiffs()\n");
  cvarPrintDiffs();

  prjFillQualityPresetLists();

  // Brought into 0 to 2 before use: 5 becomes 2 and -1 becomes 0. Only 0 passes TRUE to the
  // precompile.
  sha_bNoProgressBar = std::clamp<INDEX>(sha_bNoProgressBar, 0, 2);
  const INDEX ctCompiled = shaPrecacheShaders(sha_bNoProgressBar == 0);
  if (sha_bReportCreating) conInfo("Shader programs compiled at start-up: %1\n", ctCompiled);

  QueueBootLogos();
  pi_iStartUpPhase = std::max<INDEX>(pi_iStartUpPhase, 2);

  // SimulationStep returns FALSE at once until this is set, so the start sequence cannot advance
  // earlier either.
  pi_bRunning = TRUE;
  pi_bDedicatedServer = FALSE;

  // Objects that exist are kept, so a repeated StartUp neither leaks nor replaces them. EndGame
  // deletes the bindings and the system controller and nulls their pointers, which lets them be
  // made anew.
  if (pi_pibSystemBindings == nullptr) {
    pi_pibSystemBindings = new CInputBindings;
    // Attached to the system commands: bindings of other commands go.
    inpSetupSystemBindings(*pi_pibSystemBindings);
  }
  if (pi_pscSystem == nullptr) pi_pscSystem = new CSystemController;
  if (pi_pjmpMovies == nullptr) pi_pjmpMovies = prjCreateMoviePlayer();
  if (pi_pibMenuBindings == nullptr) {
    pi_pibMenuBindings = new CInputBindings;
    inpSetupMenuBindings(*pi_pibMenuBindings);
  }

  UpdateInputCapture(pi_bAppActive);
  pi_gchConsole.Show(FALSE);
  pi_ccChat.Hide();

  // The loading screens' logos, those the content has.
  static const char *const astrLogos[4] = {"Logo_Engine.tex", "Logo_Publisher.tex", "Logo_Engine.tex",
                                           "Logo_BrovikJorr_01.tex"};
  for (INDEX i = 0; i < 4; i++) {
    const CString strFile = CString(PRJ_LOGO_FOLDER) + astrLogos[i];
    // A slot whose file is missing stays empty, so readers of pi_aptxLogos must expect null
    // entries.
    if (pi_aptxLogos[i].Get() == nullptr && filFileExists(strFile)) {
      resObtainResource(pi_aptxLogos[i], mdTypeOf<CTexture>(), 1, TRUE, TRUE, 3, strFile, "");
    }
  }
  pi_bStartedUp = TRUE;
  pi_iStartUpPhase = std::max<INDEX>(pi_iStartUpPhase, 3);
}

void CProjectInstance::InitializeMenus(void) {
  // With the menu system disabled mi_bInitialized stays FALSE, so a later call can still set the
  // menus up.
  if (pi_miMenus.mi_bInitialized || men_bDisableMenuSystem) return;
  // The menus' look: the palette, and the fixed sounds and textures; and
  // their background worlds, which the start sequence starts.
  menLoadPalette();
  menLoadMenuSounds();
  menLoadMenuTextures();
  pi_miMenus.Initialize();
  pi_miMenus.mi_bInitialized = TRUE;
}

void CProjectInstance::OnProjectLoaded(void) {
  pi_jsqStates.Append(new CDemoTimeoutState(1, 1));
  StartUp();
  InitializeMenus();
  // Reached only after the menus' set-up, one step beyond the 3 that StartUp ends on.
  pi_iStartUpPhase = 4;

  CInteractionHandler *pih = prjGetInteractionHandler();
  // Without a handler or its step the start parameters are dropped, and the start menu still
  // opens.
  CAutoStartInteractionStep *pas = pih != nullptr ? pih->FindAutoStartStep() : nullptr;
  if (pas != nullptr) {
    // The first match wins, in the order server, connect, demo, level: with both prj_strConnect
    // and gam_strLevel set the game joins and the level is ignored. For a server gam_strLevel
    // names the hosted level instead.
    if (prj_bStartAsServer) {
      pas->Request(AST_SERVER, !gam_strLevel.IsEmpty() ? gam_strLevel : prjGetDefaultLevel());
    } else if (!prj_strConnect.IsEmpty()) {
      pas->Request(AST_CLIENT, prj_strConnect);
    } else if (prj_bStartDemoPlayback) {
      pas->Request(AST_DEMO, gam_strDemoToPlay);
    } else if (!gam_strLevel.IsEmpty()) {
      pas->Request(AST_SINGLEPLAYER, gam_strLevel);
    }
  }

  // Until a simulation exists, SimulationStep leaves right after the start sequence. The instance
  // owns it, and StopGame deletes it and clears the current one.
  if (pi_psimSimulation == nullptr) {
    pi_psimSimulation = prjCreateSimulation();
    simSetCurrentSimulation(pi_psimSimulation);
  }
  OpenMenu("CStartScreenMenu", 0.5f, nullptr);
  // Signalled last, so that listening scripts find the simulation made and the start menu already
  // requested.
  prjSignalProjectEvent("Project_Loaded");
}
