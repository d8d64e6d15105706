// The console-variable functions that scripts and the console call by name.

#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarFile.h"
#include "Engine/Reflection/Declare/Declare.h"

// The one argument list serves both functions that take a file name, so a change here alters both
// declarations.
static constexpr SDeclArgument _adaFileName[] = {{"CString", "strFileName"}};

// Every function takes two records, its type and then its global, which carry the same number (0
// to 4). A new function needs both. The declared name may differ from the C++ one: "cvarShowDiffs"
// runs cvarPrintDiffs.
static constexpr SDeclRecord _adrCvarScriptFunctions[] = {
  mdFunctionType<&cvarPrintDiffs>(0, "", "cvarShowDiffs", "void"),
  mdFunctionGlobal<&cvarPrintDiffs>("cvarShowDiffs", 0),
  mdFunctionType<&cvarLoadFromScript, _adaFileName>(1, "", "cvarLoad", "BOOL"),
  mdFunctionGlobal<&cvarLoadFromScript>("cvarLoad", 1),
  mdFunctionType<&cvarSaveFromScript, _adaFileName>(2, "", "cvarSave", "BOOL"),
  mdFunctionGlobal<&cvarSaveFromScript>("cvarSave", 2),
  mdFunctionType<&cvarSaveRecentAndReset>(3, "", "cvarResetToDefaults", "void"),
  mdFunctionGlobal<&cvarSaveRecentAndReset>("cvarResetToDefaults", 3),
  mdFunctionType<&cvarRestoreRecent>(4, "", "cvarRestoreRecent", "void"),
  mdFunctionGlobal<&cvarRestoreRecent>("cvarRestoreRecent", 4),
};
MD_DECLARE_BLOCK("Core", "Core/CvarScriptFunctions", _adrCvarScriptFunctions);
