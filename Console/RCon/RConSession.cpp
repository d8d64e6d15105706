/*
 * Passes messages between a protocol and the console server through two queues, one each way,
 * under a lock shared with the log. A protocol's session puts what its client sent into the server
 * queue and drains the client queue towards the client. The input line is observed from
 * construction on, but gets its history and favourites only when a protocol adds the session.
 */
#include "Console/RCon/RConSession.h"
#include "Console/RCon/RConClientRegistry.h"
#include "Console/RCon/RConInputObservers.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// Console lines are queued into sessions from whichever thread logs them,
// under the log's own lock; the sessions' queues share it.
CSyncMutex &ConsoleOutputLock(void) { return con_logMain.log_smLock; }
}  // namespace

CRConSession::CRConSession() {
  rcs_rciwInput.AddObserver(
    memNewTypedObject<CRCSessionInputObserver>(mdTypeOf<CRCSessionInputObserver>(), this));
}

CRConSession::~CRConSession() {
  CSyncLock sl(ConsoleOutputLock());
  rcs_rcmqToServer.Clear();
  rcs_rcmqToClient.Clear();
}

CDataType *CRConSession::mdGetDataType(void) const { return mdTypeOf<CRConSession>(); }

void CRConSession::Step(CBaseRConServerProtocol *prcsp) { (void)prcsp; }

void CRConSession::OnAdded(void) {
  // The call is virtual, so a derived session gives its own id here. In the base constructor it
  // would still give this class's empty one, so the binding cannot be moved there.
  const IDENT idClient = GetClientID();
  CRConClientRegistry *prccr = rconGetClientRegistry();
  if (CODEGUARD_CHECK(prccr == nullptr)) return;
  rcs_rciwInput.rciw_prcchHistory = prccr->GetHistory(idClient, TRUE);
  rcs_rciwInput.rciw_prcclFavorites = prccr->GetFavorites(idClient, TRUE);
}

void CRConSession::OnRemoved(void) {}

IDENT CRConSession::GetClientID(void) const { return IDENT(); }

void CRConSession::QueueForServer(CRConMessage &rcm) {
  CSyncLock sl(ConsoleOutputLock());
  rcs_rcmqToServer.Push(rcm);
}

BOOL CRConSession::FetchForServer(CRConMessage &rcm) {
  CSyncLock sl(ConsoleOutputLock());
  return rcs_rcmqToServer.Pop(rcm);
}

void CRConSession::QueueForClient(CRConMessage &rcm) {
  CSyncLock sl(ConsoleOutputLock());
  rcs_rcmqToClient.Push(rcm);
}

BOOL CRConSession::FetchForClient(CRConMessage &rcm) {
  CSyncLock sl(ConsoleOutputLock());
  return rcs_rcmqToClient.Pop(rcm);
}

BOOL CRConSession::HasDataForClient(void) {
  // The answer is exact only while the lock is held: another thread may queue a message right
  // after a FALSE.
  CSyncLock sl(ConsoleOutputLock());
  return !rcs_rcmqToClient.IsEmpty();
}

void CRConSession::QueueCustomForClient(const char *strCustomName) {
  CRConMessage rcm;
  // Readers take the type first and the name second, so these two writes must keep their order.
  rcm.WriteIndex(RMP_CUSTOM);
  rcm.WriteString(strCustomName);
  QueueForClient(rcm);
}
