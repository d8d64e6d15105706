#pragma once
// The core main and the layer the program entry goes through to reach it.
// The core main brings the core up (handle table, timer, random generator,
// application directory, system report, reflection and the "Core" module),
// runs the engine main and brings the core down; it returns the program's
// exit code.

#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The body the core main runs between its start-up and its shutdown.
typedef void (*FEngineMain)(void);

// The program's version: four texts, four numbers, the build's time and
// account. The network handshake and the metadata writer read it too.
struct SVersionRecord {
  const char *vr_strProduct;
  const char *vr_strPlatform;
  const char *vr_strConfiguration;
  const char *vr_strBuildKind;
  INDEX vr_iMajor;
  INDEX vr_iMinor;
  INDEX vr_iPatch;
  INDEX vr_iBuild;
  const char *vr_strBuildTime;
  const char *vr_strBuildAccount;
};
extern const SVersionRecord sys_vrVersion;

// "$Version: <product>; <platform>; <configuration>; <kind>;
// <major>.<minor:3>.<patch:2>:<build>; <time>; @<account>$".
CString sysFormatVersionString(const SVersionRecord &vr);
// What sysParseVersionString reads back: the four texts, the four numbers
// (-1 where missing), the build's time and account.
struct SParsedVersion {
  CString pv_strProduct;
  CString pv_strPlatform;
  CString pv_strConfiguration;
  CString pv_strBuildKind;
  INDEX pv_iMajor = -1;
  INDEX pv_iMinor = -1;
  INDEX pv_iPatch = -1;
  INDEX pv_iBuild = -1;
  CString pv_strBuildTime;
  CString pv_strBuildAccount;
};
// Reads a version text as sysFormatVersionString writes it: the part
// between "$Version:" and the next "$", fields separated by ";". False
// (with every number -1) when the text holds no "$Version:".
BOOL sysParseVersionString(const CString &strVersion, SParsedVersion &pv);

// Stores the command line and the program path, splits the command line,
// then returns sysCoreMain(pfEngineMain, strOptions).
INDEX sysStartCore(FEngineMain pfEngineMain, const char *strCommandLine, const char *strOptions);

// The core main. The options are a text of option words from the entry (the
// entry gives the empty text); "notimer" forbids the high-precision clock
// measurement and the closing "Timestamp" line. Runs the engine main when one
// is given, then lowers "Group.Application" to -1. Returns 0.
INDEX sysCoreMain(FEngineMain pfEngineMain, const char *strOptions);

// The real time when the core main began (the program's start); before
// that, the time of the first call.
Time sysGetProgramStartTime(void);

// Whether the start-up options contain the word (ASCII case ignored, found
// anywhere in the text).
BOOL sysHasStartupOption(const char *strOption);
