/*
 * Answers help requests typed on the remote console by printing to the log. The handler tries the
 * bare word first, then cuts a variable's name out of one of three spellings and looks up its
 * help. It returns 0 for a line that is not a help request, so that other handlers may have it.
 */
#include "Console/RConCommandHandlers.h"
#include "Console/Completion/CompletionList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <cstring>

CString cvarBuildHelpText(const char *strName) { return CommandHelp(strName); }

INDEX cvarHelpCommandHandler(const char *strLine) {
  if (strLine == nullptr) return 0;
  CString strName;
  if (strCompareNoCase(strLine, "help") == 0) {
    const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
    for (INDEX i = 0; i < apdg.Count(); i++) {
      if (cvarIsConsoleVariable(apdg[i])) conLog("%1\n", CString(apdg[i]->dg_idName));
    }
    return 1;
  }
  // The space belongs to the prefix, so "helpme" is not taken as a request.
  if (strHasPrefixNoCase(strLine, "help ")) {
    strName = strLine + 5;
  } else if (strLine[0] == '?') {
    strName = strLine + 1;
  } else if (strCompareSuffixNoCase(strLine, "/?") == 0 && strlen(strLine) >= 2) {
    // "abc/?" has 5 characters, so Left(3) keeps "abc".
    strName = CString(strLine).Left((INDEX)strlen(strLine) - 2);
  } else {
    return 0;
  }
  strName.Trim();
  const CString strHelp = CommandHelp(strName);
  // An unknown name still counts as handled.
  if (strHelp.IsEmpty()) conLog("Unknown console variable: %1\n", strName);
  else conLog("%1", strHelp);
  return 1;
}

void cvarStartHelpService(void) { rconAddCommandHandler(cvarHelpCommandHandler); }
void cvarStopHelpService(void) { rconRemoveCommandHandler(cvarHelpCommandHandler); }
