#pragma once
// The core main and the layer the program entry goes through to reach it.
// The core main brings the core up (handle table, log), runs the engine main
// and brings the core down; it returns the program's exit code.

#include "Engine/Base/Types.h"
#include "Engine/Base/String.h"

// The body the core main runs between its start-up and its shutdown.
typedef void (*FEngineMain)(void);

// The program's version text; the entry sets it from the build before the
// core starts. Reports carry it too.
extern const char *sys_strCoreVersion;

// Stores the command line and the program path, splits the command line,
// then returns sysCoreMain(pfEngineMain, strOptions).
INDEX sysStartCore(FEngineMain pfEngineMain, const char *strCommandLine, const char *strOptions);

// The core main. The options are a text of option words from the entry (the
// entry gives the empty text). Runs the engine main when one is given.
// Returns 0.
INDEX sysCoreMain(FEngineMain pfEngineMain, const char *strOptions);

// Whether the start-up options contain the word (ASCII case ignored, found
// anywhere in the text).
BOOL sysHasStartupOption(const char *strOption);
