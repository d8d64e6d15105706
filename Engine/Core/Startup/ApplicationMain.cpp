#include "Engine/Core/Startup/ApplicationMain.h"
#include "Debug/Testing/UnitTests.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/LogFilePaths.h"
#include "Engine/Base/Log/Report.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Core/Cvars/CvarFile.h"
#include "Engine/Core/Startup/ApplicationSound.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Game/Project/GameConstants.h"
#include "Game/Project/Startup/ProjectStartup.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "ScriptLua/Sources/ScriptFiles.h"

#include <cstdlib>
#include <strings.h>

BOOL prj_bRunTests = FALSE;
// Operating-system path of the public key that official content is signed
// with (the first key name); given on the command line, never saved.
CString sgn_strContentKeyFile;
INDEX sfx_iAPI = SFX_API_XAD;
// Manual services the command line starts ("+services Service.RConServer_Telnet").
CString prj_strStartServices;

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclHint _adhSoundAPI[] = {{"version", "4"}};
static constexpr SDeclRecord _adrApplication[] = {
  MD_GLOBAL(prj_strLogFile, "CString").Alias("logfile"),
  MD_GLOBAL(prj_strExecCfg, "CString").Alias("exec").Flags(ulCvar),
  MD_GLOBAL(prj_strStartServices, "CString").Alias("services").Flags(ulCvar),
  MD_GLOBAL(prj_bRunTests, "BOOL").Alias("runtests"),
  MD_GLOBAL(prj_strGfxUserInfoDate, "CString").Flags(ulCvar | MDGF_SAVED),
  MD_GLOBAL(sfx_iAPI, "INDEX").Flags(ulCvar | MDGF_SAVED).Hints(_adhSoundAPI),
  MD_GLOBAL(mod_strForcedMod, "CString").Alias("mod"),
  MD_GLOBAL(sgn_strContentKeyFile, "CString").Alias("contentkey").Flags(ulCvar),
};
MD_DECLARE_BLOCK("Core", "Core/Application", _adrApplication);

static CString app_strApplicationName;
static BOOL app_bKeysRegistered = FALSE;

const CString &appGetApplicationName(void) { return app_strApplicationName; }

CString appGetIniPath(void) { return cvarGetIniPath(PRJ_PROJECT_NAME); }

BOOL appIsServerStart(const CCommandLine &cl) {
  BOOL bServer = FALSE;
  CString strName, strValue;
  for (INDEX i = 1; (i = cl.FindAssignment(i, strName, strValue)) < cl.cl_ctArguments; i += 2) {
    const char *strVariable = strName.ConstData();
    if (strcasecmp(strVariable, "prj_server") != 0 && strcasecmp(strVariable, "prj_bStartAsServer") != 0) continue;
    // The last assignment holds, as when the variable takes them in turn.
    bServer = strtol(strValue.ConstData(), nullptr, 10) != 0;
  }
  return bServer;
}

CString appGetLogFileName(const char *strLogFile, BOOL bServer) {
  CString strName(strLogFile != nullptr ? strLogFile : "");
  strName.Trim();
  if (strName.IsEmpty() && bServer) {
    CString strDefault = conGetDefaultLogFileName();
    strDefault.RemoveSuffix(".log");
    return strDefault + "Server.log";
  }
  if (strName.IsEmpty()) return conGetDefaultLogFileName();
  CString strStem = strName;
  if (!strStem.RemoveSuffix(".log")) strName += ".log";
  return strName;
}

void appRunConfigScripts(void) {
  for (const char *strName : {APP_AUTOEXEC_CFG, APP_USER_CFG}) {
    const CString strUsers = filGetUserDataFolder() + "/" + strName;
    const CString strShipped = filGetSystemPath(CString(APP_CONFIG_FOLDER) + strName);
    if (filTextFileExists(strUsers)) {
      scrExecuteDiskFile(strUsers, 0);
    } else if (filTextFileExists(strShipped)) {
      scrExecuteDiskFile(strShipped, 0);
    }
  }
}

static void OpenLogFiles(void) {
  const BOOL bAnyOpen = con_logMain.log_alcChannels[LCH_PROGRAMLOG].lc_pFile != nullptr ||
                        con_logMain.log_alcChannels[LCH_ALLLOG].lc_pFile != nullptr ||
                        con_logMain.log_alcChannels[LCH_EXTRA].lc_pFile != nullptr;
  if (bAnyOpen) return;
  CExceptionContext ec;
  conOpenLogFiles(ec, prj_strLogFile);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
}

INDEX sysApplicationInit(void) {
  // The platform's services come first: everything after may ask for them.
  genvCreateInterface(APP_GAME_ENVIRONMENT, APP_GAME_ENVIRONMENT_SETTINGS);
  mdDeclareModule("Launcher");

  {
    CExceptionContext ec;
    sgnRegisterBuiltInKeys_t(ec, sgn_strContentKeyFile);
    if (ec.HasException()) conError("%1\n", ec.GetText());
    app_bKeysRegistered = !ec.HasException();
  }
  {
    CExceptionContext ec;
    sgnLoadSignatureCatalog_t(ec, APP_SIGNATURE_CATALOG_FILE);
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }
  prjSetDefaultProjectName(PRJ_PROJECT_NAME);

  app_strApplicationName = APP_APPLICATION_NAME;

  // Without an ".ini" this is the first start here.
  const BOOL bIniLoaded = cvarLoadFile(appGetIniPath());
  appSetFirstStart(!bIniLoaded);

  strSetLocalesRoot(TRANS_LOCALES_ROOT);

  // The log opens before the project declares its start options: a server
  // started from the same folder as a game must not take over the game's
  // log, so its own name is read from the command line here.
  const BOOL bServer = appIsServerStart(sys_clArguments);
  prj_strLogFile = appGetLogFileName(prj_strLogFile, bServer);
  // Its code-guard and crash reports too.
  if (bServer) dbgSetReportBaseName(logGetExecutablePath().GetFileBaseName() + "Server");
  OpenLogFiles();

  // The project's modules come later and declare types that engine types
  // name: what waits for them is checked by the pass after they are in.
  mdUpdateBoundDataTypes();

  wndPrepareWindowSystem();
  appSetDefaultDesktopSize();
  appCreateMainWindow();

  if (!appStartSoundSystem()) return 0;

  // The project module's start-up mounts the project's archives.
  prjLoadProjectModules();
  appRunConfigScripts();
  // The script named on the command line runs once the content it may live
  // in is mounted, and after the configuration scripts so that it has the
  // last word.
  if (!prj_strExecCfg.IsEmpty()) scrExecuteFile(prj_strExecCfg, 0);
  // Before the first frame: a remote-console protocol starts with the
  // server's first step.
  svcStartServicesByNames(prj_strStartServices);

  // The platform's language, when it names one, is the locale; a name that
  // has no tables keeps the one before, with a warning.
  CString strLocale = genvGetLanguage();
  if (strLocale.IsEmpty()) strLocale = strGetCurrentLocale();
  if (!strLocale.IsEmpty()) strLoadTranslationTables(strLocale);
  fntCreateDefaultFontInstance();

  mdUpdateDataTypes();
  prjPrepareApplicationObjects();
  genvOnApplicationInitialized();
  svcSetGroupRunLevel(IDENT::FromString("Group.Game"), 10);
  return 1;
}

void sysApplicationMain(void) {
  const INDEX bOK = sysApplicationInit();
  if (bOK) {
    if (prj_bRunTests) tstStartTesting();
    sysMainLoop();
    if (prj_bRunTests) tstEndTesting();
  }
  sysApplicationEnd(bOK);
}

void sysApplicationEnd(INDEX bInitialized) {
  const INDEX bOK = bInitialized;
  svcSetGroupRunLevel(IDENT::FromString("Group.Game"), -1);
  genvDestroyInterface();
  fntDeleteDefaultFontInstance();
  if (bOK && app_bKeysRegistered) {
    sgnUnregisterBuiltInKeys();
    app_bKeysRegistered = FALSE;
  }

  gfxShutdownWindow();
  winDestroyMainWindow();
  sfxShutdown();
  prjUnloadProjectModules();

  cvarSaveIni(appGetIniPath());
}
