#pragma once
// Assignments of console variables from text, before the console exists:
// the command line and console-variable files queue pending assignments with
// a priority, and each is applied once its variable is declared. A later
// assignment of equal or higher priority replaces an applied one; a lower
// one is dropped, so the command line (1000) beats every file (100).
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType;
class CDeclaredGlobal;
class CCommandLine;

#define CVAR_PRIORITY_COMMANDLINE 1000
#define CVAR_PRIORITY_FILE        100
// Version of a command-line assignment: never checked.
#define CVAR_VERSION_ANY          (-1)

// One pending or applied assignment.
struct SCvarAssignment {
  SLONG ca_slPriority = 0;
  IDENT ca_idName;       // name, alias, or "variable.member"
  CString ca_strValue;   // as given; a quoted file value keeps its quotes
  SLONG ca_slVersion = CVAR_VERSION_ANY;
};

// Queued, not yet applied (in queue order).
CStaticStackArray<SCvarAssignment> &cvarGetPendingAssignments(void);
// The last applied assignment of each name.
CStaticStackArray<SCvarAssignment> &cvarGetAppliedAssignments(void);
// Empties both lists (the program's end; tests).
void cvarClearAssignments(void);

void cvarQueueAssignment(SLONG slPriority, const char *strName, const char *strValue, SLONG slVersion);
// Queues every "+name value" pair of a split command line (priority 1000).
void cvarQueueCommandLine(const CCommandLine &cl);
// Queues the program's command line and applies what can be applied.
void cvarApplyCommandLine(void);
// Applies every pending assignment whose variable is declared. Run after the
// command line is queued, after each file is read and after each module's
// declarations.
void cvarApplyPendingAssignments(void);

// Assigns a declared console variable by name or alias (no change handlers).
void cvarAssign(const char *strName, const char *strValue, SLONG slVersion);
// Assigns "variable.member" of a structure console variable.
void cvarAssignMember(const char *strNameAndMember, const char *strValue, SLONG slVersion);
// Whether a value saved under a version may be assigned to the variable.
BOOL cvarCheckVersion(const CDeclaredGlobal *pdg, SLONG slVersion, const char *strName);
// Converts a text to the type and stores it. A text that does not read as a
// number leaves a numeric value unchanged (with a warning); false then, and
// for types that cannot be assigned.
BOOL cvarAssignTyped(const char *strValue, CDataType *pdt, void *pvAddress);
