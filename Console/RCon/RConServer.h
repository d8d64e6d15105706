#pragma once
// The remote-console server: one object behind the service "RConServer". It
// keeps the protocols (not owned: their services own them), the command
// handlers and the per-client histories and favourites. Once a frame, on the
// main thread, it starts and steps its protocols and then handles what the
// sessions queued for it; every completed console line goes to every client.
//
// Locks: the server lock guards the server, its protocols, handlers,
// histories and favourites; the log's lock guards the sessions' queues. Take
// the server lock first. The log listener only tries the server lock and
// drops the line when another thread holds it, so a thread that logs while
// the main thread steps never waits for the server.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Sync/Sync.h"
#include "Console/RConCommandHandlers.h"
#include "Console/RCon/RConMessage.h"

class CBaseRConServerProtocol;
class CRConClientRegistry;
class CRConSession;

struct SRConCommandHandler {
  INDEX rch_iPriority = 100;
  FRConCommandHandler rch_pfHandler = nullptr;
};

class CRConServer {
public:
  BOOL rsv_bProtocolsStarted = FALSE;
  // The request id of the edit message being handled, -1 outside one.
  INDEX rsv_iCurrentRequestID = -1;
  // In insertion order; every handler has priority 100.
  CStaticStackArray<SRConCommandHandler> rsv_arshHandlers;
  // In the order added; not owned.
  CDynamicContainer<CBaseRConServerProtocol> rsv_cprotProtocols;
  // Histories and favourites by client identifier; owned.
  CRConClientRegistry *rsv_prccrRegistry = nullptr;
  // The console line being forwarded; used under the server lock only, and
  // kept so that each line reuses its block.
  CRConMessage rsv_rcmForward;

  // The running server, null while the service is stopped.
  static CRConServer *Get(void);

  // Appends; without a server or with null: code guard.
  void AddProtocol(CBaseRConServerProtocol *pprot);
  // Stops the protocol's sessions and unlists it (the caller deletes it); one
  // not listed, or null: code guard.
  void RemoveProtocol(CBaseRConServerProtocol *pprot);
  // Appends {100, handler}; null: code guard.
  void AddCommandHandler(FRConCommandHandler pf);
  // Removes the first entry of that handler.
  void RemoveCommandHandler(FRConCommandHandler pf);
  // Offers the line to the handlers in order; TRUE when one handled it.
  BOOL OfferCommandLine(const char *strLine);
  INDEX CurrentRequestID(void) const { return rsv_iCurrentRequestID; }
  CRConClientRegistry *GetRegistry(void) { return rsv_prccrRegistry; }

  // Once a frame, main thread: starts the protocols at the first call, steps
  // them, then handles every message their sessions queued for the server.
  void Step(void);
  // Handles one message from session iSession of the protocol (the session
  // may be gone: then the steps that need it are skipped).
  void HandleMessage(CBaseRConServerProtocol *pprot, INDEX iSession, CRConMessage &rcm);
  // Runs a command line as a client's console would: logged as "> %1",
  // offered to the handlers, else evaluated and then run by the shell; added
  // to the session's history and answered with the executed message.
  void ExecuteCommand(CBaseRConServerProtocol *pprot, INDEX iSession, const CString &strLine);

  // "exec <file>": runs the file as a script on the main console. A line the
  // template does not consume to its end is not handled.
  static INDEX ExecHandler(const char *strLine);
  // The log listener: forwards the completed line to every client.
  static void ForwardConsoleOutput(void *pvUserData, ULONG ulLevel, const char *pchLine, INDEX ctLength);

  CRConServer();
  ~CRConServer();
  CRConServer(const CRConServer &) = delete;
  CRConServer &operator=(const CRConServer &) = delete;
};

// The server lock (recursive; the log listener only tries it, syncTryLock).
CSyncMutex &rconGetServerLock(void);

// The service "RConServer": make the server (log listener, per-frame step,
// the exec handler); stop: undo that, save the histories and favourites and
// delete it.
void rconStartServer(void);
void rconStopServer(void);
// The main thread's per-frame step; without a server: code guard.
void rconStepServer(void);

// The running server's histories and favourites; null without a server.
CRConClientRegistry *rconGetClientRegistry(void);
// The request id of the edit being handled (-1 outside one); without a
// server: code guard and -1.
INDEX rconCurrentRequestID(void);

// The console function: logs the protocols and their sessions.
void rconDumpConnections(void);
