/*
 * Holds one pointer to the installed shell and passes command texts to it. The declared
 * ExecuteString goes through conExecuteString, so both share its check for a missing shell.
 */
#include "Console/ConsoleShell.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
IConsoleShell *con_pShell = nullptr;
}

IConsoleShell *conGetShell(void) { return con_pShell; }

// The old shell is not deleted, so its owner must take it out here before destroying it.
void conSetShell(IConsoleShell *pShell) { con_pShell = pShell; }

INDEX conExecuteString(const char *strCommand, BOOL bFlag) {
  if (CODEGUARD_CHECK(con_pShell == nullptr)) return 0;
  // A null command reaches the shell as an empty text.
  return con_pShell->ExecuteCommand(strCommand != nullptr ? strCommand : "", bFlag);
}

// The shell's result is dropped, as the script function returns void.
void ExecuteString(const CString &strStringToExecute) { conExecuteString(strStringToExecute, FALSE); }

namespace {
constexpr SDeclArgument _adaExecuteString[] = {{"CString", "strStringToExecute"}};
constexpr SDeclRecord _adrConsoleShell[] = {
  // Console commands are the console's own: no world flag, so level content
  // never runs one.
  mdFunctionType<&ExecuteString, _adaExecuteString>(0, "", "ExecuteString", "void"),
  mdFunctionGlobal<&ExecuteString>("ExecuteString", 0),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/ConsoleShell", _adrConsoleShell);
