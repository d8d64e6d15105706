#pragma once
// Remote-console client protocols by name: a protocol is registered under a
// name ("local" is the game's own console) with the function that makes its
// client object; a client is made from "name:address", opened with the
// address and an owner value and handed to the caller.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CRConClientProtocol {
public:
  virtual ~CRConClientProtocol() = default;
  // Opens the client on the address for the owner; FALSE when it cannot.
  virtual BOOL Open(const char *strAddress, void *pvOwner) = 0;
};

typedef CRConClientProtocol *(*FCreateRConClientProtocol)(void);

// Registers (or replaces) the protocol of that name; names compare without
// ASCII case.
void rconRegisterClientProtocol(const char *strName, FCreateRConClientProtocol pfCreate);
void rconUnregisterClientProtocol(const char *strName);
// The opened client of "name:address" (the address may be empty, the colon
// too), owned by the caller; null for a name that is not registered, a
// protocol that makes nothing, or a client that does not open.
CRConClientProtocol *rconCreateClientProtocol(const char *strName, void *pvOwner);

// A line that reaches a client, for its listeners.
typedef void (*FRConClientListener)(void *pvObject, const char *strLine);
struct SRConClientListener {
  FRConClientListener rcl_pfCallback = nullptr;
  void *rcl_pvObject = nullptr;
};

// A remote-console client: its session (-1 when none), its connected
// protocol (owned) and who listens to it.
struct SRConClient {
  INDEX rcc_iSession = -1;
  CRConClientProtocol *rcc_prcpProtocol = nullptr;
  CStaticStackArray<SRConClientListener> rcc_arclListeners;
  SRConClient() = default;
  ~SRConClient() { delete rcc_prcpProtocol; }
  SRConClient(const SRConClient &) = delete;
  SRConClient &operator=(const SRConClient &) = delete;
};

// Empties the record: no session, no protocol, no listeners.
void rconInitClient(SRConClient &rcc);
// Connects through "name:address" (rconCreateClientProtocol) and keeps the
// protocol in place of the one before; FALSE and none kept when it fails.
BOOL rconConnectClient(SRConClient &rcc, const char *strName, void *pvOwner);
void rconAddClientListener(SRConClient &rcc, FRConClientListener pfCallback, void *pvObject);
