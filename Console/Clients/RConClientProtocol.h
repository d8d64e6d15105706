#pragma once
// The client end of a remote-console connection. A connect string names the
// protocol before its first ":" and gives it the rest as the address
// ("telnet:10.0.0.1:25600", "file:/mnt/server/", "local"); the protocol's
// class is made by name through the reflection and connected. The client
// then queues messages with Send, pumps the connection once per frame with
// Update and takes the server's messages with Receive.
//
//   CBaseRConClientProtocol *prcp = rconConnectClient("telnet:127.0.0.1:25600", IDENT("Me"));
//   if (prcp != nullptr && !prcp->IsConnected()) conInfo("%1\n", prcp->GetError());
//   ...
//   rconDeleteClientProtocol(prcp);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

class CDataType;
class CRConMessage;

class CBaseRConClientProtocol {
public:
  CBaseRConClientProtocol() = default;
  virtual ~CBaseRConClientProtocol();
  virtual CDataType *mdGetDataType(void) const;
  // Queues a message for the server.
  virtual void Send(CRConMessage &rcm);
  // The next message from the server (rewound); FALSE when none waits.
  virtual BOOL Receive(CRConMessage &rcm);
  // Moves data; once a frame.
  virtual void Update(void);
  // Connects to the address as that client; TRUE when connected.
  virtual BOOL Connect(const char *strAddress, const IDENT &idClient);
  // TRUE only for the in-process client.
  virtual BOOL IsLocal(void) const;
  virtual BOOL IsConnected(void) const;
  // What went wrong last ("Unknown" here).
  virtual CString GetError(void) const;

  CBaseRConClientProtocol(const CBaseRConClientProtocol &) = delete;
  CBaseRConClientProtocol &operator=(const CBaseRConClientProtocol &) = delete;
};

// The protocol names and the classes that serve them, filled by the
// "RConClient_*" services.
struct SRConClientProtocolEntry {
  CString rcpe_strProtocol;
  CString rcpe_strClass;
};

// Appends the pair (a name registered twice is found at its first entry).
void rconRegisterClientProtocol(const char *strProtocol, const char *strClass);
// Removes the first pair equal to both names (case ignored); a pair that is
// not registered trips the code guard.
void rconUnregisterClientProtocol(const char *strProtocol, const char *strClass);
// The index of the first pair with the protocol name (case ignored) and,
// when strClass is given, that class; -1 when none.
INDEX rconFindClientProtocol(const char *strProtocol, const char *strClass = nullptr);
// The registered pairs, in order.
INDEX rconGetClientProtocolCount(void);
const SRConClientProtocolEntry &rconGetClientProtocol(INDEX iEntry);

// The protocol of the connect string, made and given Connect(address,
// idClient); the caller owns it, connected or not (IsConnected and GetError
// tell). Null for an unregistered protocol name or a class that cannot be
// made as a client protocol.
CBaseRConClientProtocol *rconConnectClient(const char *strConnect, const IDENT &idClient);
// Deletes a protocol made by rconConnectClient (or by its class's type).
void rconDeleteClientProtocol(CBaseRConClientProtocol *prcp);

// The services' operations: register and unregister each protocol name with
// its class.
void rconStartTelnetClientProtocol(void);
void rconStopTelnetClientProtocol(void);
void rconStartFileClientProtocol(void);
void rconStopFileClientProtocol(void);
void rconStartLocalClientProtocol(void);
void rconStopLocalClientProtocol(void);
