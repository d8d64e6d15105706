#include "Console/ConsoleShell.h"
#include "Engine/Base/CodeGuard.h"

namespace {
IConsoleShell *con_pShell = nullptr;
}

IConsoleShell *conGetShell(void) { return con_pShell; }

void conSetShell(IConsoleShell *pShell) { con_pShell = pShell; }

INDEX conExecuteString(const char *strCommand, BOOL bFlag) {
  if (CODEGUARD_CHECK(con_pShell == nullptr)) return 0;
  return con_pShell->ExecuteCommand(strCommand != nullptr ? strCommand : "", bFlag);
}
