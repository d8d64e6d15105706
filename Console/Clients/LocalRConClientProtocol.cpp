/*
 * Connects a client to the server protocol in the same process by way of a shared session object.
 * Connect creates the session and hands it to the server protocol, which owns it from then on, so
 * the pointer kept here can outlive its target. For that reason the pointer is checked against the
 * server's session list before it is used.
 */
#include "Console/Clients/LocalRConClientProtocol.h"
#include "Console/RCon/RConLocalProtocol.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

CLocalRConClientProtocol::~CLocalRConClientProtocol() {
  if (rcls_prclsSession == nullptr) return;
  CLocalRConServerProtocol *plprot = rconGetLocalServerProtocol();
  // The server protocol stopped first: it deleted the session with the rest.
  if (CODEGUARD_CHECK(plprot == nullptr)) return;
  // Contains only looks the pointer up, so a session that the server protocol has already deleted
  // is not touched here.
  if (plprot->rcsp_crcsSessions.Contains(rcls_prclsSession)) plprot->RemoveSession(rcls_prclsSession);
  rcls_prclsSession = nullptr;
}

CDataType *CLocalRConClientProtocol::mdGetDataType(void) const { return mdTypeOf<CLocalRConClientProtocol>(); }

BOOL CLocalRConClientProtocol::Connect(const char *, const IDENT &) {
  CLocalRConServerProtocol *plprot = rconGetLocalServerProtocol();
  if (CODEGUARD_CHECK(plprot == nullptr)) return FALSE;
  // A second connect leaves the first session to the server protocol.
  if (rcls_prclsSession != nullptr && plprot->rcsp_crcsSessions.Contains(rcls_prclsSession)) {
    plprot->RemoveSession(rcls_prclsSession);
  }
  // AddSession passes the ownership on; this class never deletes the session itself, it asks for
  // that through RemoveSession.
  rcls_prclsSession = new CRConLocalSession;
  plprot->AddSession(rcls_prclsSession);
  return TRUE;
}

// Send and Receive fetch the session here on every call instead of reading the member, because the
// server protocol may have stopped between two calls. A session no longer listed is set to null,
// which then trips the guard in the caller.
CRConLocalSession *CLocalRConClientProtocol::LiveSession(void) {
  // A server protocol that stopped deleted its sessions with it.
  CLocalRConServerProtocol *plprot = rconGetLocalServerProtocol();
  if (rcls_prclsSession != nullptr && (plprot == nullptr || !plprot->rcsp_crcsSessions.Contains(rcls_prclsSession))) {
    rcls_prclsSession = nullptr;
  }
  return rcls_prclsSession;
}

void CLocalRConClientProtocol::Send(CRConMessage &rcm) {
  CRConLocalSession *prcls = LiveSession();
  if (CODEGUARD_CHECK(prcls == nullptr)) return;
  prcls->QueueForServer(rcm);
}

BOOL CLocalRConClientProtocol::Receive(CRConMessage &rcm) {
  CRConLocalSession *prcls = LiveSession();
  if (CODEGUARD_CHECK(prcls == nullptr)) return FALSE;
  if (!prcls->HasDataForClient()) return FALSE;
  return prcls->FetchForClient(rcm);
}

void CLocalRConClientProtocol::Update(void) {}

BOOL CLocalRConClientProtocol::IsLocal(void) const { return TRUE; }

BOOL CLocalRConClientProtocol::IsConnected(void) const { return TRUE; }

CString CLocalRConClientProtocol::GetError(void) const { return "Unknown"; }

namespace {
// The name has to equal the class string registered for "local", since rconConnectClient finds the
// type by that text.
constexpr SDeclRecord _adrLocalRConClientProtocol[] = {
  mdStruct<CLocalRConClientProtocol>("CLocalRConClientProtocol").Base("CBaseRConClientProtocol"),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/Clients/LocalRConClientProtocol", _adrLocalRConClientProtocol);
