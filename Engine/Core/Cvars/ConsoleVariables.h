#pragma once
// Console variables: declared globals (DeclareGlobal.h) that carry the
// console-variable flag. Found by name or alias, compared with their default
// copies, checked and synchronised by their hints, and changed by scripts and
// the console with change handlers.
//
// Start-up uses, in this order:
//   cvarApplyCommandLine();                    // CvarAssignment.h, engine start
//   cvarLoadFile(cvarGetIniPath("Vimo"));      // CvarFile.h, application start
//   ...
//   cvarSaveIni(cvarGetIniPath("Vimo"));       // application end
//
// Main thread only; nothing here is locked.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"

class CDataType;

// A secret (a password): its value is never logged, echoed, listed or shown
// in help; the command-line log line masks it. The one free bit between the
// console-variable flags and the console mark.
#ifndef MDGF_SECRET
#define MDGF_SECRET 0x8UL
#endif

// Hint names.
#define CVAR_HINT_VERSION          "version"
#define CVAR_HINT_PROFILEOPTION    "profileoption"
#define CVAR_HINT_SYSTEMOPTION     "systemoption"
#define CVAR_HINT_GAMEOPTION       "gameoption"
#define CVAR_HINT_DIFFICULTYOPTION "difficultyoption"
#define CVAR_HINT_RENOPTION        "renoption"
#define CVAR_HINT_PERDOCUMENT      "perdocument"
#define CVAR_HINT_ONCHANGEFUNC     "onChange_func"
#define CVAR_HINT_ONCHANGEMESSAGE  "onChange_message"

// Directions of cvarSyncHintedCvars.
#define CVAR_SYNC_TOSTRUCT        0  // variable -> member
#define CVAR_SYNC_FROMSTRUCT      1  // member -> variable
#define CVAR_SYNC_DEFAULTTOSTRUCT 2  // variable's default -> member

// The text that stands for a secret value wherever one would be shown.
#define CVAR_SECRET_MASK "***"

// ---- lookups (never report)

// The first global, in declaration order, whose alias is the text's
// identifier; null for a null or empty text.
CDeclaredGlobal *mdFindGlobalByAlias(const char *strAlias);
// The global of a name, else of an alias.
CDeclaredGlobal *cvarFindGlobal(const char *strNameOrAlias);
// Whether a name, an alias, or "variable.member" of a console variable of a
// structure type names something declared.
BOOL cvarExists(const char *strName);
// The record's "version" hint as a decimal number; 0 when absent or not a
// number.
INDEX cvarGetVersion(const CDeclaredGlobal *pdg);
BOOL cvarIsConsoleVariable(const CDeclaredGlobal *pdg);

// ---- secrets

BOOL cvarIsSecret(const CDeclaredGlobal *pdg);
// Whether a name or alias (as given after "+" on the command line) names a
// secret: a declared global with MDGF_SECRET, or one of the secrets known
// before any declaration ran (the command line is logged that early).
BOOL cvarIsSecretName(const char *strNameOrAlias);

// ---- values as text

// A value as text for display: integers (sign-extended), FLOAT, DOUBLE,
// CString and typedefs of them; false for any other type (enumerations too).
BOOL cvarFormatValue(CDataType *pdt, const void *pvValue, CString &strText);
// The first console variable, in declaration order, whose name is the text
// ignoring ASCII case (aliases are not searched; null is the empty name);
// null when none is. Globals that are no console variables are never found.
CDeclaredGlobal *cvarFindDeclared(const char *strName);
// Both values of a console variable as the option screens show and compare
// them ("%1"): UBYTE and SBYTE as the one character of that code, the other
// integers, enumerations and BOOL as numbers (ULONG and COLOR unsigned),
// DOUBLE narrowed to FLOAT, CString as its text. False, and both texts left
// as they were, for other types and for a variable without a default copy.
BOOL cvarFormatValues(const CDeclaredGlobal *pdg, CString &strCurrent, CString &strDefault);
// cvarFindDeclared, then cvarFormatValues (a secret gives CVAR_SECRET_MASK
// for a non-empty value); both texts empty on failure. Unknown: trace
// message, false.
BOOL cvarGetValues(const char *strName, CString &strCurrent, CString &strDefault);
// Prints every console variable whose value differs from its default at info
// level (secrets are left out). Script function "cvarShowDiffs".
void cvarPrintDiffs(void);

// ---- default copies

// Takes the default copy of every console variable that has none yet, from
// its current value; run before pending assignments are applied, so the copy
// is the value the program was built with. Types without a copy form
// (structures, pointers ...) keep none.
void cvarTakeDefaultCopies(void);
// Copies each console variable's default copy back into it.
void cvarRestoreDefaultValues(void);

// ---- hints

// Reports profile options flagged SAVED and system options not flagged SAVED.
void cvarCheckHints(void);
// Copies between the console variables carrying the hint and the structure's
// own members of the same name (without the prefix up to the first "_").
void cvarSyncHintedCvars(CDataType *pdtStruct, void *pvStruct, const char *strHint, INDEX iDirection);

// ---- change handlers

// After a script or the console wrote a console variable: calls each
// "onChange_func" (a declared global function with no parameters and no
// result) and prints each "onChange_message". Command-line and file
// assignments do not run it.
void cvarRunChangeHandlers(const CDeclaredGlobal *pdg);

#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Core/Cvars/CvarFile.h"
