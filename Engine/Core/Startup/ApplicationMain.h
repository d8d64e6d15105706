#pragma once
// The application main: the application's start-up, the main loop and the
// application's shutdown. The engine main runs it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CCommandLine;

// The application's name (the content and the user-data folder use it).
#define APP_APPLICATION_NAME "BrovikVimo"
// The game environment that start-up makes, and the settings it gets.
#define APP_GAME_ENVIRONMENT "Steam"
#define APP_GAME_ENVIRONMENT_SETTINGS ""
// The configuration scripts run at start-up: "autoexec.cfg", then
// "user.cfg", each the user's own in the user's data folder, else the
// installation's shipped default in its config folder.
#define APP_AUTOEXEC_CFG "autoexec.cfg"
#define APP_USER_CFG "user.cfg"
#define APP_CONFIG_FOLDER "Content/BrovikVimo/Config/"
// The project's content folder, whose ".gro" archives are mounted at start.
#define APP_CONTENT_FOLDER "Content/BrovikVimo/"
#define APP_SIGNATURE_CATALOG_FILE "Content/BrovikVimo/SignatureCatalog.dat"

// Console variables of the start-up ("runtests", the sound back end 0..3).
extern BOOL prj_bRunTests;
extern INDEX sfx_iAPI;
// Manual services started by name at the end of the start-up, before the
// first frame ("+services"; see svcStartServicesByNames).
extern CString prj_strStartServices;

// Start-up, the main loop when it may run, shutdown.
void sysApplicationMain(void);
// Start-up in order: the "Launcher" module, the signing keys, the ".ini",
// the log files, the main window with the graphics device, sound, the
// project's modules and scripts, the locale; then "Group.Game" goes to 10.
// 1 when the program may run, 0 when it must end at once.
INDEX sysApplicationInit(void);
// The shutdown after sysApplicationInit (given its result), in reverse:
// "Group.Game" falls, the window, sound and the project's modules go and
// the ".ini" is written.
void sysApplicationEnd(INDEX bInitialized);

// Runs the configuration scripts (above), each when it exists. They are read
// from the disk only: an archive may never stand in for the user's files.
void appRunConfigScripts(void);

// The application's ".ini": "<user-data folder>/<project>.ini".
CString appGetIniPath(void);
const CString &appGetApplicationName(void);
// The program's log file as prj_strLogFile names it: trimmed; empty gives
// "log:/" + the executable's base name + ".log" ("Server.log" in place of
// ".log" for a server); ".log" is appended unless the name already ends so.
CString appGetLogFileName(const char *strLogFile, BOOL bServer = FALSE);
// Whether the command line starts a server ("+prj_server" or
// "+prj_bStartAsServer" with a non-zero number, the last one holding): known
// before the project declares the variable.
BOOL appIsServerStart(const CCommandLine &cl);
