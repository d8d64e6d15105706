/*
 * Drives one remote-console connection for a front end. Requests are packed into a message, type
 * first, and passed to the protocol; Update pulls the replies out and gives each to the registered
 * callbacks. The protocol pointer is null while disconnected, and callbacks may make it so in the
 * middle of Update, so it is tested again before each receipt.
 */
#include "Console/Clients/RConClient.h"
#include "Console/Clients/RConClientProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Core/Profiler/Profiler.h"

CRConClient::~CRConClient() {
  Disconnect();
  rcc_crccbCallbacks.DeleteAll();
}

void CRConClient::Connect(const char *strConnect, const IDENT &idClient) {
  // The old protocol is deleted before the new one is made, so two connections of one client never
  // exist side by side.
  Disconnect();
  rcc_prcpProtocol = rconConnectClient(strConnect, idClient);
}

void CRConClient::Disconnect(void) {
  // Null is accepted there, which lets Disconnect be called repeatedly and before the first
  // Connect.
  rconDeleteClientProtocol(rcc_prcpProtocol);
  rcc_prcpProtocol = nullptr;
}

void CRConClient::AddCallback(FRConClientCallback pfCallback, void *pvUserData) {
  // The container frees what it owns through the engine's heap.
  SRConClientCallback *prccb = memNewObject<SRConClientCallback>();
  prccb->rccb_pfCallback = pfCallback;
  prccb->rccb_pvUserData = pvUserData;
  rcc_crccbCallbacks.Add(prccb);
}

void CRConClient::RemoveCallback(FRConClientCallback pfCallback, void *pvUserData) {
  for (INDEX i = 0; i < rcc_crccbCallbacks.Count(); i++) {
    SRConClientCallback *prccb = rcc_crccbCallbacks[i];
    if (prccb->rccb_pfCallback != pfCallback || prccb->rccb_pvUserData != pvUserData) continue;
    rcc_crccbCallbacks.RemoveAt(i);
    // Freed only after it has left the container, so the list never holds a dead entry.
    ctrDeleteObject(prccb);
    return;
  }
}

void CRConClient::Update(void) {
  static const IDENT idMisc("Misc");
  static const IDENT idScope("RCon client");
  CProfileTimer *pptPrevious = prfBeginRootScope(idMisc);
  CProfileScope ps;
  if (pptPrevious != nullptr) ps.Begin(idScope);

  if (rcc_prcpProtocol != nullptr) {
    rcc_prcpProtocol->Update();
    for (;;) {
      // A fresh message for each receipt: a callback may keep reading its
      // payload in any way.
      CRConMessage rcm;
      // A callback may disconnect the client.
      if (rcc_prcpProtocol == nullptr || !rcc_prcpProtocol->Receive(rcm)) break;
      const INDEX iType = rcm.ReadIndex();
      // A callback that disconnects does not end this loop: the message is a local, so the
      // remaining callbacks still get it, and the null test above stops the next receipt.
      for (INDEX i = 0; i < rcc_crccbCallbacks.Count(); i++) {
        SRConClientCallback *prccb = rcc_crccbCallbacks[i];
        // The payload after the type again for every callback.
        rcm.Rewind();
        rcm.ReadIndex();
        if (prccb->rccb_pfCallback != nullptr) prccb->rccb_pfCallback(prccb->rccb_pvUserData, iType, rcm);
      }
    }
  }

  // The inner scope is closed before the previous root scope is put back, the reverse of the order
  // in which they were opened.
  ps.End();
  prfEndRootScope(pptPrevious);
}

// Needs a protocol: the public Send methods test for null before they build their message.
void CRConClient::SendMessage(CRConMessage &rcm) { rcc_prcpProtocol->Send(rcm); }

void CRConClient::SendExecute(const char *strLine) {
  if (rcc_prcpProtocol == nullptr) return;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_CMD_EXECUTE);
  rcm.WriteString(strLine);
  SendMessage(rcm);
}

void CRConClient::SendCursorOffset(INDEX iOffset) {
  if (rcc_prcpProtocol == nullptr) return;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_CURSOROFFSET);
  rcm.WriteIndex(iOffset);
  rcm.WriteIndex(rcc_iRequestID);
  SendMessage(rcm);
  // An id serves one request. With rcc_iRequestID set to 7, this message carries 7 and the next
  // one -1 unless the caller sets it again. The early return without a protocol leaves the id as
  // it was.
  rcc_iRequestID = -1;
}

void CRConClient::SendSetString(const char *strText) {
  if (rcc_prcpProtocol == nullptr) return;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_SETSTRING);
  rcm.WriteString(strText);
  rcm.WriteIndex(rcc_iRequestID);
  SendMessage(rcm);
  rcc_iRequestID = -1;
}

void CRConClient::SendSetOffset(INDEX iPosition) {
  if (rcc_prcpProtocol == nullptr) return;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_SETOFFSET);
  rcm.WriteIndex(iPosition);
  rcm.WriteIndex(rcc_iRequestID);
  SendMessage(rcm);
  rcc_iRequestID = -1;
}

void CRConClient::SendInsertString(const char *strText) {
  if (rcc_prcpProtocol == nullptr) return;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_INSERTSTRING);
  rcm.WriteString(strText);
  rcm.WriteIndex(rcc_iRequestID);
  SendMessage(rcm);
  rcc_iRequestID = -1;
}

void CRConClient::SendDeleteString(INDEX ctChars) {
  if (rcc_prcpProtocol == nullptr) return;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_DELETESTRING);
  rcm.WriteIndex(ctChars);
  rcm.WriteIndex(rcc_iRequestID);
  SendMessage(rcm);
  rcc_iRequestID = -1;
}

void CRConClient::SendAutoCompleteList(void) {
  if (rcc_prcpProtocol == nullptr) return;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_AUTOCOMPLETELIST);
  SendMessage(rcm);
}

// Carries the caller's tag in place of the request id, which stays untouched for a later request.
void CRConClient::SendHistoryList(INDEX iTag) {
  if (rcc_prcpProtocol == nullptr) return;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_HISTORYLIST);
  rcm.WriteIndex(iTag);
  SendMessage(rcm);
}
