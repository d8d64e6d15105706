#pragma once
// The in-process client: a session of its own on the running in-process
// server protocol (service "RConServer_Local"), whose queues it reads and
// writes directly. It never needs a password.

#include "Console/Clients/RConClientProtocol.h"

class CRConLocalSession;

class CLocalRConClientProtocol : public CBaseRConClientProtocol {
public:
  CRConLocalSession *rcls_prclsSession = nullptr;  // owned by the server protocol once added

  CLocalRConClientProtocol() = default;
  // Removes its session from the in-process server protocol (which deletes
  // it); without that protocol the code guard trips.
  ~CLocalRConClientProtocol() override;
  CDataType *mdGetDataType(void) const override;
  // Address and identifier are ignored. Without the in-process server
  // protocol: code guard, FALSE; else a new session added to it, TRUE.
  BOOL Connect(const char *strAddress, const IDENT &idClient) override;
  // Queues for the server (no session: code guard).
  void Send(CRConMessage &rcm) override;
  // What the session holds for its client (no session: code guard, FALSE).
  BOOL Receive(CRConMessage &rcm) override;
  void Update(void) override;
  BOOL IsLocal(void) const override;
  BOOL IsConnected(void) const override;
  CString GetError(void) const override;

private:
  // The session while the in-process server protocol still lists it; one
  // it dropped (it stopped) is forgotten.
  CRConLocalSession *LiveSession(void);
};
