#pragma once
// Report files: what the code guard leaves behind when code meets a state that
// should not happen. One report is a header, an extra text and a stack back
// trace; reports of one run accumulate in one file.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Return addresses a report collects.
#define DBG_STACK_DEPTH 64

// Fills up to ctCount return addresses of the calling thread's stack, the
// first one in the caller of this function, after skipping ctSkip frames;
// zeroes the rest. Returns how many were filled.
INDEX dbgCollectStack(void **apvAddresses, INDEX ctCount, INDEX ctSkip);

// "log:/" + the executable's name without extension (or the name set in its
// place) + the suffix + ".rpt".
CString dbgGetReportFileName(const char *strSuffix);
// The name reports take in place of the executable's; null or empty: the
// executable's again. Set once at start-up: a server started from a game's
// folder keeps its reports apart from the game's.
void dbgSetReportBaseName(const char *strBase);

// Writes one report to the file (a "log:/" path, mapped by the file system),
// with mode "w" (start afresh) or "a" (append): the header, the text, then
// one line per address up to the first null. The folder is created first;
// false, writing nothing, when that fails, the file cannot be opened or the
// mode is neither.
BOOL dbgWriteReport(const char *strFileName, const char *strMode, void *const *apvAddresses,
                    INDEX ctAddresses, const char *strText);

// One stack line of a report:
//   <address> <section> $adr: "<module path>" <section>:<offset in section>
// with the address and offset as at least eight upper-case hex digits, the
// section (1-based, of the module's file) once in eight and once in four.
// Outside every module the path is empty and the numbers 0.
CString dbgDescribeAddress(const void *pvAddress);

// The build type that reports print after "Build type: ": platform,
// linkage and configuration ("Linux64-Static-Release").
const char *dbgGetBuildTypeText(void);
// The system's own text for an error number (errno).
CString dbgGetSystemErrorText(INDEX iErrorCode);

// The program's version text for report headers. Start-up points it at the
// version formatter; until then reports say "unknown".
typedef CString (*FVersionText)(void);
extern FVersionText dbg_pfVersionText;
