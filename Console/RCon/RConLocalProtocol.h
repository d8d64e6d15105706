#pragma once
// The in-process protocol: how the program itself (the in-game console)
// reaches the remote-console server. Its sessions are made by the in-process
// client and exchange messages through their queues directly.

#include "Console/RCon/RConServerProtocol.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Base/Text/Ident.h"

class CLocalRConServerProtocol : public CBaseRConServerProtocol {
public:
  CDataType *mdGetDataType(void) const override;
  // Nothing to open: clients are added as sessions by the program.
  void Start(void) override;
  // "local".
  CString GetName(void) override;
};

class CRConLocalSession : public CRConSession {
public:
  IDENT rcls_idClientID;

  CDataType *mdGetDataType(void) const override;
  // "Local": every in-process client shares the history and favourites of
  // that name.
  IDENT GetClientID(void) const override;
};

// The protocol of the running service "RConServer_Local", null while it is
// stopped.
CLocalRConServerProtocol *rconGetLocalServerProtocol(void);
// The service's operations: make the protocol and add it to the server;
// remove it from the server and delete it.
void rconStartLocalServerProtocol(void);
void rconStopLocalServerProtocol(void);
