#pragma once
// Console-variable files: one assignment a line,
//   name = value; _(version="2")
// read into pending assignments (priority 100) and written from the declared
// variables, sorted by name. Quoted values escape '"', '\', line feed and
// carriage return with a '\' (\" \\ \n \r).
// Empty lines and "[section]" lines are skipped; bad lines are skipped with
// an error. Files are replaced whole (temporary file, then rename) and made
// readable by the user only, as the ini can hold secrets.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType;

// Snapshot taken before a reset to defaults (an engine path).
#define CVAR_RECENT_FILE "Temp/RecentCvars.txt"
// A file that could not be read whole when loaded is never overwritten; its
// settings are saved beside it under its name with this added.
#define CVAR_KEPT_SUFFIX ".new"

// One line of a file being written.
struct SCvarLine {
  IDENT cl_idName;
  CString cl_strLine;  // with its line feed
};

// The ".ini" of a project in the user's data folder: "<folder>/<project>.ini".
CString cvarGetIniPath(const char *strProjectName);

// Reads the file into pending assignments and applies them. A missing file:
// logged, false, nothing queued (the defaults stay). A file that cannot be
// read whole (a read error, a line holding a zero byte, which is skipped with
// a warning): what could be read is applied, the reason is logged, and the
// file is never overwritten by a later save (see CVAR_KEPT_SUFFIX); false
// when reading failed. A UTF-8 signature before a name is skipped.
BOOL cvarLoadFile(const char *strPath);
// Queues every assignment of the file; false when it cannot be read.
BOOL cvarParseFile(const char *strPath);
// One line: name, value (a quoted value keeps its quotes) and version.
// False for a line that yields nothing (errors are logged).
BOOL cvarParseLine(const char *strLine, CString &strName, CString &strValue, SLONG &slVersion);

// Writes the console variables (only-saved: those flagged SAVED), plus the
// pending assignments of variables not declared in this run. False when
// refused or when writing failed (the old file is then kept).
BOOL cvarSaveToFile(const char *strPath, BOOL bOnlySaved);
// Appends the lines of one value (structures per member, arrays per element).
void cvarWriteValue(const char *strName, INDEX iVersion, CDataType *pdt, const void *pvAddress,
                    CStaticStackArray<SCvarLine> &acl);
// The ".ini" at the application's end.
BOOL cvarSaveIni(const char *strPath);
// The script functions "cvarLoad" and "cvarSave": files in the user's data
// folder or "Temp/" only (Engine/Files/FileSystems/ScriptPaths.h); others are
// refused with an error.
BOOL cvarLoadFromScript(const char *strPath);
BOOL cvarSaveFromScript(const char *strPath);
// A text as a quoted value, escaped as the reader undoes it: backslashes,
// double quotes, line feeds and carriage returns. Also how values are shown
// in the log, so that no value can fake a line of its own.
CString cvarQuoteString(const char *strText);
// Writes every console variable to CVAR_RECENT_FILE, then resets them to
// their defaults. Script function "cvarResetToDefaults".
void cvarSaveRecentAndReset(void);
// Loads CVAR_RECENT_FILE when it exists.
void cvarRestoreRecent(void);

// Saving is refused in stealth mode (set by the start-up).
void cvarSetStealthMode(BOOL bStealth);
BOOL cvarIsStealthMode(void);
