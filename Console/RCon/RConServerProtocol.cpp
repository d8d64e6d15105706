#include "Console/RCon/RConServerProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

CBaseRConServerProtocol::CBaseRConServerProtocol() { rcsp_crcsSessions.SetAllocationStep(16); }

CBaseRConServerProtocol::~CBaseRConServerProtocol() {
  CSyncLock sl(rconGetServerLock());
  // Sessions still listed (a protocol deleted without StopAll) end the same
  // way, so no socket or file stays open behind them.
  for (INDEX i = rcsp_crcsSessions.Count() - 1; i >= 0; i--) {
    CRConSession *prcs = rcsp_crcsSessions[i];
    rcsp_crcsSessions.RemoveAtKeepOrder(i);
    prcs->OnRemoved();
    delete prcs;
  }
}

CDataType *CBaseRConServerProtocol::mdGetDataType(void) const { return mdTypeOf<CBaseRConServerProtocol>(); }

void CBaseRConServerProtocol::Start(void) {}

void CBaseRConServerProtocol::StopAll(void) {
  for (INDEX i = rcsp_crcsSessions.Count() - 1; i >= 0; i--) {
    // A session's removal may have taken others with it.
    if (i >= rcsp_crcsSessions.Count()) continue;
    RemoveSession(rcsp_crcsSessions[i]);
  }
}

void CBaseRConServerProtocol::SendTo(INDEX iSession, CRConMessage &rcm) {
  if (CODEGUARD_CHECK(iSession < 0 || iSession >= rcsp_crcsSessions.Count())) return;
  rcsp_crcsSessions[iSession]->QueueForClient(rcm);
}

BOOL CBaseRConServerProtocol::FetchForServer(CRConMessage &rcm, INDEX &iSession) {
  for (INDEX i = 0; i < rcsp_crcsSessions.Count(); i++) {
    if (rcsp_crcsSessions[i]->FetchForServer(rcm)) {
      iSession = i;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CBaseRConServerProtocol::HasDataForServer(void) {
  // The queues are guarded by the log's lock (lines are queued from any thread).
  CSyncLock sl(con_logMain.log_smLock);
  for (INDEX i = 0; i < rcsp_crcsSessions.Count(); i++) {
    if (!rcsp_crcsSessions[i]->rcs_rcmqToServer.IsEmpty()) return TRUE;
  }
  return FALSE;
}

CRConSession *CBaseRConServerProtocol::GetSession(INDEX iSession) {
  if (CODEGUARD_CHECK(iSession < 0 || iSession >= rcsp_crcsSessions.Count())) return nullptr;
  return rcsp_crcsSessions[iSession];
}

void CBaseRConServerProtocol::Broadcast(CRConMessage &rcm) {
  for (INDEX i = 0; i < rcsp_crcsSessions.Count(); i++) rcsp_crcsSessions[i]->QueueForClient(rcm);
}

void CBaseRConServerProtocol::Step(void) {
  // Last to first: a session that removes itself leaves the ones before it
  // where they were.
  for (INDEX i = rcsp_crcsSessions.Count() - 1; i >= 0; i--) {
    if (i >= rcsp_crcsSessions.Count()) continue;
    rcsp_crcsSessions[i]->Step(this);
  }
}

void CBaseRConServerProtocol::AddSession(CRConSession *prcs) {
  // Console lines are forwarded to the sessions from any thread under the
  // server lock, so the list changes only under it too.
  CSyncLock sl(rconGetServerLock());
  if (CODEGUARD_CHECK(prcs == nullptr)) return;
  if (CODEGUARD_CHECK(rcsp_crcsSessions.Contains(prcs))) return;
  rcsp_crcsSessions.Add(prcs);
  prcs->OnAdded();
}

void CBaseRConServerProtocol::RemoveSession(CRConSession *prcs) {
  CSyncLock sl(rconGetServerLock());
  if (CODEGUARD_CHECK(prcs == nullptr)) return;
  if (CODEGUARD_CHECK(!rcsp_crcsSessions.Contains(prcs))) return;
  // Sessions keep their order: the server addresses them by index.
  rcsp_crcsSessions.RemoveKeepOrder(prcs);
  prcs->OnRemoved();
  delete prcs;
}

CString CBaseRConServerProtocol::GetName(void) { return CString(); }

namespace {
constexpr SDeclRecord _adrRConServerProtocol[] = {
  mdStruct<CBaseRConServerProtocol>("CBaseRConServerProtocol"),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/RCon/RConServerProtocol", _adrRConServerProtocol);
