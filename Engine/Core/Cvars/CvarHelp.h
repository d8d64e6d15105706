#pragma once
// Help texts for console variables and functions: XML files under
// "Help/Cvars/", read once on first use. The console asks for the list of
// names or for the formatted help block of one name.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CStream;
class CDeclaredGlobal;

// The help of one name, from the elements of one CVAR entry.
class CCvarDesc {
public:
  CString cvd_strName;
  CString cvd_strBriefComment;
  CString cvd_strDetailComment;
  CString cvd_strSaved;      // "true" or anything else
  CString cvd_strPure;       // "true" or anything else
  CString cvd_strType;
  CString cvd_strFunction;   // "true" or anything else
  CString cvd_strParams;
  CString cvd_strUserName;
};

// The folder and pattern of the help files.
#define CVAR_HELP_FOLDER  "Help/Cvars/"
#define CVAR_HELP_PATTERN "*.xml"

// Loads every help file once; later calls do nothing.
void cvarLoadHelp(void);
// Forgets the loaded help (the next request reads the files again).
void cvarUnloadHelp(void);
// Appends the file's entries to the help table. Empty and missing files are
// skipped; a missing required element stops the file (logged), keeping the
// entries read before it.
void cvarParseHelpFile(const char *strFileName);
// The same for a help file already in a stream.
void cvarParseHelpStream(CStream &strm);
const CStaticStackArray<CCvarDesc> &cvarGetHelpTable(void);

// Prints the names of all help records at info level.
void cvarListAll(void);
// "help", "help <name>", "<name> /?" and "?<name>"; false for other texts.
BOOL cvarHandleHelpCommand(const char *strCommand);
// Prints the help block of the name (all names for an empty one).
void cvarShowHelp(const char *strName);
// The record of the name (trimmed, a trailing "()" removed, ASCII case
// ignored), or null.
const CCvarDesc *cvarFindHelpRecord(const char *strName);
// "Valid values:" and one line per value for an enumeration variable; else
// empty.
CString cvarGetValidValues(const char *strName);
// The help of the name packed as twelve "#"-terminated fields ("#" and "%"
// inside a field escaped with "%"), or empty when there is no record.
CString cvarGetHelpText(const char *strName);
// The packed help of a declared console variable or function: its help
// record's description when it has one, else what the declaration tells (type,
// saved flag, arguments); a variable's valid values and current and default
// value (a secret's masked), "(none)" for an empty one.
CString cvarGetGlobalHelpText(const CDeclaredGlobal &dg);
// The formatted block of a packed help text ("(none)" for a missing
// description); empty for an empty text.
CString cvarPrintHelp(const char *strPacked);
