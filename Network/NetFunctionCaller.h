#pragma once
// Where a reflected call marked for the network runs. Before an entity's
// method runs through the network's path, the caller asks Call_t whether to
// run it here; Call_t also sends the call to the other side when its flags
// say so. Function types carry the flags: 0x400 remote call, 0x800 sent
// reliably, 0x1000 runs on the server and goes from there to the clients.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CExceptionContext;
class IArgumentStack;

class CNetFunctionCaller {
public:
  // Set by the network while it runs a call that came from the other side;
  // cleared whenever Call_t gives its answer.
  BOOL nfc_bExecutingReceivedCall = FALSE;
  // The client slot (0..15) that sent the call being executed; -1 when it
  // came from the server or from nowhere.
  INDEX nfc_iSenderClient = -1;

  // Argument 0 of the stack is the handle of the target entity. True when the
  // call runs here. A missing target or function trips the code guard and
  // gives false; a failed send gives false.
  BOOL Call_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey);
};

// The one caller of the program, made on first use: the call dispatcher
// (Network/Calls/CallDispatcher.h).
CNetFunctionCaller &netGetFunctionCaller(void);
