#pragma once
// The command handlers that the remote-console server offers every command
// line to, in list order, and the console-variable help handler.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Returns non-zero when it handled the line.
typedef INDEX (*FRConCommandHandler)(const char *strLine);

// The handler list of the running remote-console server (Console/RCon/
// RConServer.h). Appends {100, handler}; without a server or with a null
// handler the code guard trips once and nothing is added.
void rconAddCommandHandler(FRConCommandHandler pf);
// Removes the first entry of that handler.
void rconRemoveCommandHandler(FRConCommandHandler pf);
// Offers the line to the handlers in order; TRUE when one handled it.
BOOL rconOfferCommandLine(const char *strLine);
INDEX rconGetCommandHandlerCount(void);

// The help of one console variable or function: CommandHelp
// (Console/Completion/CompletionList.h).
CString cvarBuildHelpText(const char *strName);
// "help" lists the console variables; "help X", "?X" and "X/?" print the help
// of one. Any other line is not handled.
INDEX cvarHelpCommandHandler(const char *strLine);
void cvarStartHelpService(void);
void cvarStopHelpService(void);
