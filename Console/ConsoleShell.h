#pragma once
// The global shell: the object that runs command texts for the console and
// for scripts. The script binding installs it when it starts; until then
// there is none and commands do not run.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class IConsoleShell {
public:
  virtual ~IConsoleShell() = default;
  // Runs the command text; the flag and the result are the shell's own.
  virtual INDEX ExecuteCommand(const char *strCommand, BOOL bFlag) = 0;
};

// The installed shell, or null.
IConsoleShell *conGetShell(void);
// Installs the shell (null removes it); the caller keeps ownership.
void conSetShell(IConsoleShell *pShell);

// Passes the command and the flag to the shell and gives its result. With no
// shell the code guard reports once and the result is 0.
INDEX conExecuteString(const char *strCommand, BOOL bFlag);

// The script function: runs the text as a command through the shell.
void ExecuteString(const CString &strStringToExecute);
