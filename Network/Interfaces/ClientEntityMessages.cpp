// Where the client hands the server's entity messages to its replica
// table: the remap list, entity creations, deletions and updates. The
// messages kept until their entity exists are retried every frame.

#include "Network/Interfaces/ClientInterface.h"
#include "Network/Messages/NetworkMessage.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Calls/CallDispatcher.h"
#include "Engine/Base/Log/Exception.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Log/Log.h"

// The host owns nothing and keeps no state: each of its methods passes the question on to the
// client it refers to, which therefore has to outlive it.
BOOL CClientReplicaHost::IsPlayingDemo(void) const { return netIsPlayingDemo(); }

BOOL CClientReplicaHost::HasDeliveredReliable(SLONG slReliableSequence) const {
  return crh_ci.ci_ssSocket.HasDeliveredReliable(slReliableSequence);
}

CEntity *CClientReplicaHost::FindTemplate(ULONG ulTemplateID) { return crh_ci.FindTemplate(ulTemplateID); }

// The client's answer whether to go on reading is dropped, so a message handled by this way cannot
// end the frame's reading.
void CClientReplicaHost::HandleMessage(CNetworkMessage *pnm) { crh_ci.HandleMessage(pnm); }

ULONG CClientInterface::RemapServerHandle(ULONG ulServerHandle) const {
  // Mapping a handle seen for the first time reserves its local one.
  return const_cast<CReplicaTable &>(ci_rtReplicas).RemapServerHandle(ulServerHandle);
}

// Takes a local handle, although the table looks entities up by the server's. The handle is
// therefore translated first, and a server handle of 0 means there is none, which gives nullptr.
CEntity *CClientInterface::FindLocalEntity(ULONG ulHandle) const {
  CReplicaTable &rt = const_cast<CReplicaTable &>(ci_rtReplicas);
  const ULONG ulServer = rt.GetServerHandle(ulHandle);
  return ulServer != 0 ? rt.GetLocalEntity(ulServer) : nullptr;
}

// A pure question goes through GetLocalHandle; RemapServerHandle would reserve a local handle for
// one not seen before.
ULONG CClientInterface::FindLocalHandle(ULONG ulServerHandle) const {
  return const_cast<CReplicaTable &>(ci_rtReplicas).GetLocalHandle(ulServerHandle);
}

ULONG CClientInterface::GetServerHandleOf(ULONG ulLocalHandle) const {
  return const_cast<CReplicaTable &>(ci_rtReplicas).GetServerHandle(ulLocalHandle);
}

// The key and the reliability flag are ignored: on a client the dispatcher gets just the function
// and its arguments.
void CClientInterface::SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG,
                                        BOOL) {
  netGetCallDispatcher().SendNamedCall_t(ec, as, idFunction);
}

void CClientInterface::RunRemoteCall(BOOL bScriptCall, ULONG ulLocal, INDEX iFunction, const UBYTE *pubArguments,
                                     SLONG slBytes) {
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  // The mark has to surround the invocation and nothing more. The sender is -1 because the call
  // came from the server and not from a client with an index.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = -1;
  CExceptionContext ec;
  netGetCallDispatcher().InvokeRemoteCall_t(ec, bScriptCall, ulLocal, iFunction, pubArguments, pubArguments + slBytes);
  // A call that never reached its function leaves the mark for nobody.
  nfc.nfc_bExecutingReceivedCall = FALSE;
  nfc.nfc_iSenderClient = -1;
  // A failed call ends here as a console error; OnRemoteCall and the message loop go on as after a
  // successful one.
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CClientInterface::OnRemoteCall(CNetworkMessage *pnm) {
  const BOOL bReliable = pnm->nm_ulType == NMT_RELIABLE_RPC;
  CNMReliableRPC *pnmr = bReliable ? dynamic_cast<CNMReliableRPC *>(pnm) : nullptr;
  CNMUnreliableRPC *pnmu = bReliable ? nullptr : dynamic_cast<CNMUnreliableRPC *>(pnm);
  // Past this test exactly one of the two pointers is set, the one bReliable names, so the choices
  // below never touch a null pointer.
  if (pnmr == nullptr && pnmu == nullptr) return;
  const ULONG ulServer = bReliable ? pnmr->nmrc_ulTarget : pnmu->nmrc_ulTarget;
  SReplicaEntry rpe;
  const BOOL bFound = ci_rtReplicas.FindReplica(ulServer, &rpe) >= 0;
  // There are two ways to have no entity: the server's handle is unknown, or it has a replica
  // whose entity does not exist at the moment. Both end in the branch below.
  CEntity *pen = bFound ? FindLocalEntity(rpe.rpe_ulLocal) : nullptr;
  if (pen == nullptr) {
    if (bReliable) {
      if (!bFound) conLog("Client discarded a reliable RPC because entity does not exist.\n");
      else conLog("Client discarded an unreliable RPC because entity handle is NULL.\n");
      return;
    }
    // An unreliable call waits for its entity as an update does.
    if (netIsPlayingDemo() || ci_ssSocket.HasDeliveredReliable(pnm->nm_slReliableSequence)) return;
    // The message itself is handed over, not a copy. MessageLoop deletes it after handling unless
    // nm_iRetained is 1, so that mark decides who owns it. A local handle of 0 stands for a
    // replica not yet known.
    ci_rtReplicas.Defer(pnm, bFound ? rpe.rpe_ulLocal : 0);
    return;
  }
  // The arguments are read in place from the message, which must therefore live until
  // RunRemoteCall returns.
  const std::vector<UBYTE> &aub = bReliable ? pnmr->nmrc_aubArguments : pnmu->nmrc_aubArguments;
  RunRemoteCall(bReliable ? pnmr->nmrc_bScriptCall : pnmu->nmrc_bScriptCall, rpe.rpe_ulLocal,
                bReliable ? pnmr->nmrc_iFunction : pnmu->nmrc_iFunction, aub.data(), (SLONG)aub.size());
}

// Returns TRUE on every path, so an entity message never ends the frame's reading. A message whose
// class does not fit its type number fails the cast and is passed over.
BOOL CClientInterface::OnEntityMessage(CNetworkMessage *pnm) {
  switch (pnm->nm_ulType) {
    case NMT_REMAPLIST: {
      const CNMRemapList *pnmrl = dynamic_cast<const CNMRemapList *>(pnm);
      if (pnmrl != nullptr) ci_rtReplicas.OnRemapList(*pnmrl);
      return TRUE;
    }
    case NMT_CREATE_ENTITY: {
      CNMCreateEntity *pnmce = dynamic_cast<CNMCreateEntity *>(pnm);
      if (pnmce != nullptr) ci_rtReplicas.OnCreateEntity(*pnmce);
      return TRUE;
    }
    case NMT_DELETE_ENTITY: {
      const CNMDeleteEntity *pnmde = dynamic_cast<const CNMDeleteEntity *>(pnm);
      if (pnmde != nullptr) ci_rtReplicas.OnDeleteEntity(*pnmde);
      return TRUE;
    }
    case NMT_UPDATE: {
      // The table keeps it (retained 1) while its entity does not exist.
      CNMUpdateEntity *pnmue = dynamic_cast<CNMUpdateEntity *>(pnm);
      // Updates go in by pointer, where the other table messages go in by reference, since the
      // table may hold on to the object.
      if (pnmue != nullptr) ci_rtReplicas.OnUpdate(pnmue);
      return TRUE;
    }
    case NMT_INITIAL_UPDATE: {
      CNMInitialUpdate *pnmiu = dynamic_cast<CNMInitialUpdate *>(pnm);
      if (pnmiu != nullptr) ci_rtReplicas.OnInitialUpdate(*pnmiu);
      return TRUE;
    }
    case NMT_RELIABLE_RPC:
    case NMT_UNRELIABLE_RPC: OnRemoteCall(pnm); return TRUE;
    default: break;
  }
  conDebug("Client dropped an entity message of type %1.\n", (INDEX)pnm->nm_ulType);
  return TRUE;
}

// Serves two stores: the replica table's own, then ni_admDeferred, whose entries wait until their
// entity handle resolves.
void CClientInterface::RetryDeferredMessages(void) {
  ci_rtReplicas.RetryDeferred();
  // The index advances only past entries that stay. With A, B, C waiting and B ready, C moves into
  // slot 1, the count falls to 2 and slot 1 is looked at again. The order of the waiting messages
  // is not kept.
  for (INDEX i = 0; i < ni_admDeferred.Count();) {
    SDeferredMessage &dm = ni_admDeferred[i];
    if (dm.dm_henEntity.Get() == nullptr) {
      i++;
      continue;
    }
    // The pointer must be copied out first: dm refers to the slot that the next line overwrites.
    CNetworkMessage *pnm = dm.dm_pnm;
    ni_admDeferred[i] = ni_admDeferred[ni_admDeferred.Count() - 1];
    ni_admDeferred.Pop();
    // 2 marks a retry. If the mark is 1 again after handling, the message has been kept once more
    // and must not be deleted here.
    pnm->nm_iRetained = 2;
    if (HandleMessage(pnm) && pnm->nm_iRetained != 1) delete pnm;
  }
}
