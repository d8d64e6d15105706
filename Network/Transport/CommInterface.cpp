/*
 * Runs the client and server ends of a datagram transport over one socket, as a set of peer slots
 * with packet queues. Send and IsClientReady only put packets on a slot's outgoing queue. Poll
 * does the traffic: it gathers the slot queues, lets Pump read and write the socket, has Route
 * hand arrivals to slots, and on a server answers first contacts. Start or OpenPeer_t must come
 * first, and Poll must run regularly or nothing moves. Packets come from a shared pool, and
 * whoever takes one off a queue must return it or append it to another queue.
 */
#include "Network/Transport/CommInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Translation/Translation.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/NetLog.h"
#include "Network/Sockets/UdpSockets.h"
#include <cstring>

namespace {

// A client repeats first contact this often until the server answers.
const Time tmContactInterval = {TIM_ONESECOND / 10};
// The payload of first contact.
constexpr UBYTE ubContactPayload = 65;

void LogError(const CString &strText) { netLog(NLK_ERROR, strText, TRUE); }

// Words that belong to no particular peer. Zero counts too, which is why AnswerFirstContacts makes
// sure that the word it gives out is neither of the two.
BOOL IsRequestWord(UWORD uwWord) { return uwWord == NET_CONTACT_WORD || uwWord == 0; }

}  // namespace

// Brings a slot back to its unused state. Waiting packets in both directions are dropped, so
// anything still to be sent must have gone through Poll before.
void SPeerSlot::Reset(void) {
  ps_bInUse = FALSE;
  ps_iState = NPS_RESET;
  ps_strName.Clear();
  ps_naAddress = SNetworkAddress();
  ps_pqOutgoing.Clear();
  ps_pqIncoming.Clear();
}

// Close returns early when nothing was opened, yet packets can wait even then, because
// QueueDatagram does not ask for a started interface. The queues are therefore cleared here once
// more.
CCommInterface::~CCommInterface() {
  Close();
  ResetSlots();
  ci_pqIncoming.Clear();
  ci_pqOutgoing.Clear();
  delete ci_psoSocket;
  ci_psoSocket = nullptr;
}

void CCommInterface::ResetSlots(void) {
  for (SPeerSlot &ps : ci_apsSlots) ps.Reset();
}

// Startup runs only when the sockets are not started yet. The member is overwritten even when the
// environment has no sockets API, so it can be null afterwards and users such as IsClientReady
// test it.
ISocketsAPI *CCommInterface::TakeSocketsAPI(void) {
  ISocketsAPI *psa = genvGetCurrent()->GetSocketsAPI();
  if (psa != nullptr && !netAreSocketsStarted()) psa->Startup();
  ci_psaSockets = psa;
  return psa;
}

// Works in steps that can each fail: find the sockets API, check the mode, then create, open and
// bind a socket. The members that mark the interface as open are set only after the bind
// succeeded, so a failed start leaves the mode at NCM_CLOSED.
BOOL CCommInterface::Start(INDEX iMode) {
  if (ci_bInitialised || ci_psoSocket != nullptr) Close();
  conLog("Initializing TCP/IP...\n");
  ResetSlots();
  ci_iMode = NCM_CLOSED;
  ISocketsAPI *psa = genvGetCurrent()->GetSocketsAPI();
  if (psa == nullptr) {
    LogError(CString::PrintF(strTranslate("RORUCommInterface.CannotOpenUDP=  cannot open UDP socket: %1\n"),
                             "no socket interface"));
    return FALSE;
  }
  if (!netAreSocketsStarted()) psa->Startup();
  ci_psaSockets = psa;

  // Port 0 leaves the choice to the system, which suits a client; a server needs the game port,
  // where clients look for it.
  UWORD uwPort = 0;
  if (iMode == NCM_CLIENT) {
    conLog("  opening as client\n");
  } else if (iMode == NCM_SERVER) {
    conLog("  opening as server\n");
    uwPort = genvGetCurrent()->GetGamePort();
    ci_apsSlots[NET_SERVER_SLOT].ps_bInUse = TRUE;
    ci_apsSlots[NET_SERVER_SLOT].ps_iState = NPS_CONNECTED;
  } else {
    netLog(NLK_ERROR, "ERROR: unknown interface type\n", TRUE);
    return FALSE;
  }
  ci_ulBindAddress = psa->GetBindAddress();
  CString strHostName, strAddresses;
  psa->GetLocalAddresses(strHostName, strAddresses);
  conLog("  local addresses: %1 (%2)\n", strHostName, strAddresses);

  ISocket *pso = psa->CreateSocket();
  // A missing socket is turned into an exception text as well, so that one branch below reports
  // and cleans up after all three failures. Bind_t is skipped once Open_t has failed.
  CExceptionContext ec;
  if (pso == nullptr) {
    ec.SetErrorF("no socket");
  } else {
    pso->Open_t(ec);
    if (!ec.HasException()) pso->Bind_t(ec, ci_ulBindAddress, uwPort);
  }
  if (ec.HasException()) {
    LogError(CString::PrintF(strTranslate("RORUCommInterface.CannotOpenUDP=  cannot open UDP socket: %1\n"),
                             ec.GetText()));
    // The socket is still a local here, so it must be deleted by hand; deleting null is harmless.
    // The slot reset takes back the server slot that was marked in use above.
    delete pso;
    ResetSlots();
    return FALSE;
  }
  ci_psoSocket = pso;
  ci_bInitialised = TRUE;
  ci_iMode = iMode;
  // From here on the slot collects requests. AnswerFirstContacts compares senders with slots in
  // state NPS_CONNECTED only, so a listening slot is not taken for a peer.
  if (iMode == NCM_SERVER) ci_apsSlots[NET_SERVER_SLOT].ps_iState = NPS_LISTENING;

  // Failing to learn the local address is not fatal: the socket is bound and usable, so this only
  // warns, and ci_uwPort keeps its former value.
  CExceptionContext ecAddress;
  const SNetworkAddress naLocal = pso->GetLocalAddress(ecAddress);
  if (ecAddress.HasException()) {
    conWarning("%1\n", ecAddress.GetText());
  } else {
    ci_uwPort = naLocal.na_uwPort;
    conLog("  socket bound to: %1\n", psa->AddressToString(naLocal));
  }
  return TRUE;
}

// Differs from Close in that it clears slot 0 alone, logs no closing line and fetches the sockets
// API again at the end. An error from closing the socket is not reported.
void CCommInterface::Reset(void) {
  if (ci_bInitialised && ci_psoSocket != nullptr) {
    CExceptionContext ec;
    if (ci_psoSocket->IsOpen()) ci_psoSocket->Close_t(ec);
  }
  delete ci_psoSocket;
  ci_psoSocket = nullptr;
  ci_bInitialised = FALSE;
  ci_iMode = NCM_CLOSED;
  ci_apsSlots[0].Reset();
  ci_pqIncoming.Clear();
  ci_pqOutgoing.Clear();
  TakeSocketsAPI();
}

// Keeps the socket, the mode and the two shared queues; only slots change. Peer addresses are
// lost, and with them the connection words.
void CCommInterface::ResetPeers(void) {
  if (ci_iMode == NCM_CLIENT) {
    ci_apsSlots[0].Reset();
    ci_apsSlots[0].ps_bInUse = TRUE;
    ci_apsSlots[0].ps_iState = NPS_CONNECTED;
  } else if (ci_iMode == NCM_SERVER) {
    ResetSlots();
    ci_apsSlots[NET_SERVER_SLOT].ps_bInUse = TRUE;
    ci_apsSlots[NET_SERVER_SLOT].ps_iState = NPS_CONNECTED;
  } else {
    LogError(strTranslate("RORUCommInterface.ResetError=Trying to reset communication interface before initialization\n"));
  }
}

void CCommInterface::Close(void) {
  // Makes a second Close do nothing, so the destructor and Start can call it freely. Either an
  // open mode or a leftover socket is enough to go on.
  if (ci_iMode == NCM_CLOSED && ci_psoSocket == nullptr) return;
  ResetSlots();
  ci_bInitialised = FALSE;
  ci_iMode = NCM_CLOSED;
  ci_pqIncoming.Clear();
  ci_pqOutgoing.Clear();
  if (ci_psoSocket != nullptr) {
    // An error while closing is logged, but the socket object is deleted all the same, so the
    // interface ends up closed in either case.
    CExceptionContext ec;
    if (ci_psoSocket->IsOpen()) ci_psoSocket->Close_t(ec);
    if (ec.HasException()) LogError(CString::PrintF("%1", ec.GetText()));
    delete ci_psoSocket;
    ci_psoSocket = nullptr;
  }
  conLog("Closed TCP/IP interface.\n");
}

// Sends nothing itself. It only prepares slot 0; the caller then repeats IsClientReady and Poll
// until the server has answered.
void CCommInterface::OpenPeer_t(CExceptionContext &ec, const SNetworkAddress &na) {
  if (!ci_bInitialised) {
    ec.SetErrorF(strTranslate("RORUCommInterface.NetworkUninitialized=Network used while interface is not initialized."));
    return;
  }
  SPeerSlot &ps = ci_apsSlots[0];
  ps.Reset();
  ps.ps_bInUse = TRUE;
  ps.ps_iState = NPS_CONTACTING;
  ps.ps_naAddress = na;
  // Zero makes the last contact look long past, so the next IsClientReady need not wait out the
  // interval before it queues the first packet.
  ci_tmLastContact = Time{0};
}

// Purely local: the peer is not told, and packets still queued for it are dropped. The slot can
// then be given to the next first contact.
void CCommInterface::FreePeer(INDEX iSlot) {
  if (CODEGUARD_CHECK(iSlot < 0 || iSlot >= NET_PEER_SLOTS)) return;
  ci_apsSlots[iSlot].Reset();
}

// The server's listening slot is left out, since it is in use on a started server even when nobody
// has connected.
BOOL CCommInterface::HasPeers(void) const {
  for (INDEX i = 0; i < NET_REMOTE_SLOTS; i++) {
    if (ci_apsSlots[i].ps_bInUse) return TRUE;
  }
  return FALSE;
}

// Looks for an answer before it looks at the slot state, because taking the answer is what
// connects the slot. Without one it queues another first contact when the interval has passed.
// Poll must run between calls, as it both sends that packet and brings in the answer.
BOOL CCommInterface::IsClientReady(void) {
  SPeerSlot &ps = ci_apsSlots[0];
  // The first answer to first contact gives the connection word; every other
  // answer waiting goes.
  SPacket *ppaPrevious = nullptr;
  // The packet before the current one is tracked because TakeAfter unlinks the packet behind the
  // one it is given, with null standing for the head. The loop step updates it on continue too.
  for (SPacket *ppa = ps.ps_pqIncoming.pq_ppaHead; ppa != nullptr; ppaPrevious = ppa, ppa = ppa->pa_ppaNext) {
    if (ppa->pa_ubKind != NPK_CONTACT_ANSWER) continue;
    // An answer too short to hold the word is no answer.
    if (ppa->GetPayloadLength() < 2) continue;
    SPacket *ppaAnswer = ps.ps_pqIncoming.TakeAfter(ppaPrevious);
    const UBYTE *pub = ppaAnswer->GetPayload();
    // The word arrives low byte first, as Answer writes it: bytes 0xA3 and 0x12 give 0x12A3. Send
    // marks later data with it.
    ps.ps_naAddress.na_ulKind = (ULONG)pub[0] | ((ULONG)pub[1] << 8);
    ps.ps_iState = NPS_CONNECTED;
    netReturnPacket(ppaAnswer);
    SPacket *ppaBefore = nullptr;
    for (SPacket *ppaOther = ps.ps_pqIncoming.pq_ppaHead; ppaOther != nullptr;) {
      // Repeated contacts can bring several answers. After a removal the walk goes on from the
      // packet before it, or from the new head; packets without the answer bit, such as early
      // data, stay queued in order.
      if (ppaOther->pa_ubKind & NPK_ANSWER_BIT) {
        netReturnPacket(ps.ps_pqIncoming.TakeAfter(ppaBefore));
        ppaOther = ppaBefore != nullptr ? ppaBefore->pa_ppaNext : ps.ps_pqIncoming.pq_ppaHead;
      } else {
        ppaBefore = ppaOther;
        ppaOther = ppaOther->pa_ppaNext;
      }
    }
    return TRUE;
  }

  if (ps.ps_bInUse && ps.ps_iState == NPS_CONNECTED) return TRUE;
  if (!ps.ps_bInUse || ci_psaSockets == nullptr) return FALSE;
  if (!ci_psaSockets->IsResolved(ps.ps_naAddress)) {
    // ParseAddress returns a whole new address, so the kind word is saved and put back around it.
    // An address that stays unresolved is tried again on the next call.
    const ULONG ulKind = ps.ps_naAddress.na_ulKind;
    ps.ps_naAddress = ci_psaSockets->ParseAddress(ps.ps_naAddress, genvGetCurrent()->GetGamePort());
    ps.ps_naAddress.na_ulKind = ulKind;
  }
  const Time tmNow = timGetRealTime();
  if (ci_psaSockets->IsResolved(ps.ps_naAddress) && tmNow - ci_tmLastContact > tmContactInterval) {
    SPacket *ppa = netTakePacket();
    // Uses the contact word because the client has no word of its own yet; Route on the server
    // sends packets with it to the request queue.
    ppa->SetData(NPK_CONTACT, NET_CONTACT_WORD, &ubContactPayload, 1, nullptr, 0);
    ppa->pa_naAddress = ps.ps_naAddress;
    ppa->pa_naAddress.na_ulKind = NET_CONTACT_WORD;
    ps.ps_pqOutgoing.Append(ppa);
    ci_tmLastContact = tmNow;
  }
  return FALSE;
}

// Queues only; the datagram leaves with the next Poll. The main area must not be empty, while the
// side area may be. The slot must be in use, and its address and word are taken as they are now.
void CCommInterface::Send(INDEX iSlot, const void *pvMain, SLONG slMain, const void *pvSide, SLONG slSide) {
  if (CODEGUARD_CHECK(iSlot < 0 || iSlot >= NET_PEER_SLOTS)) return;
  SPeerSlot &ps = ci_apsSlots[iSlot];
  if (CODEGUARD_CHECK(!ps.ps_bInUse)) return;
  if (CODEGUARD_CHECK(pvMain == nullptr || slMain <= 0)) return;
  // Passing this limit only logs an error. Whether the packet is queued is decided by SetData
  // below.
  if (slMain > NET_MAX_PACKET_AREA) {
    LogError(CString::PrintF("Packet size (%1) exceeds maximum UDP packet size (%2).", slMain,
                             (SLONG)NET_MAX_PACKET_AREA));
  }
  SPacket *ppa = netTakePacket();
  // A payload the packet cannot hold could never be written either.
  if (!ppa->SetData(NPK_DATA, ps.GetConnectionWord(), pvMain, slMain, pvSide, slSide)) {
    netReturnPacket(ppa);
    return;
  }
  ppa->pa_naAddress = ps.ps_naAddress;
  ps.ps_pqOutgoing.Append(ppa);
}

BOOL CCommInterface::Receive(INDEX iSlot, SNetworkAddress *pnaSender, void *pvMain, SLONG &slMain, void *pvSide,
                             SLONG &slSide) {
  if (CODEGUARD_CHECK(iSlot < 0 || iSlot >= NET_PEER_SLOTS)) return FALSE;
  if (CODEGUARD_CHECK(pvMain == nullptr || slMain <= 0)) return FALSE;
  SPeerSlot &ps = ci_apsSlots[iSlot];
  // A client's slot still in NPS_CONTACTING trips this guard, so IsClientReady has to return true
  // before the first Receive.
  if (CODEGUARD_CHECK(ps.ps_iState != NPS_CONNECTED && ps.ps_iState != NPS_LISTENING)) return FALSE;
  // Only data reaches a session socket: answers, requests and pings that
  // still wait here are dropped.
  CPacketQueue &pq = ps.ps_pqIncoming;
  while (pq.pq_ppaHead != nullptr && pq.pq_ppaHead->pa_ubKind != NPK_DATA) netReturnPacket(pq.TakeHead());
  // The head is now data or null, so the rest can be filtered with TakeAfter alone. ppaBefore
  // moves on only when its follower is kept, which also catches several unwanted packets in a row.
  SPacket *ppaBefore = pq.pq_ppaHead;
  while (ppaBefore != nullptr && ppaBefore->pa_ppaNext != nullptr) {
    if (ppaBefore->pa_ppaNext->pa_ubKind != NPK_DATA) {
      netReturnPacket(pq.TakeAfter(ppaBefore));
    } else {
      ppaBefore = ppaBefore->pa_ppaNext;
    }
  }
  SPacket *ppa = pq.pq_ppaHead;
  if (ppa == nullptr) return FALSE;
  const SLONG slPayload = ppa->GetPayloadLength();
  // Checked before anything is taken or written, so a caller with too little room can retry with
  // larger areas. For example, a payload of 600 bytes with slMain 512 returns false and leaves
  // slMain at 512.
  if (slPayload > slMain || ppa->pa_slSideLength > slSide || (ppa->pa_slSideLength > 0 && pvSide == nullptr)) {
    return FALSE;
  }
  if (pnaSender != nullptr) *pnaSender = ppa->pa_naAddress;
  pq.TakeHead();
  // Both areas must be copied out before netReturnPacket, since the packet belongs to the pool
  // afterwards.
  if (slPayload > 0) memcpy(pvMain, ppa->GetPayload(), (size_t)slPayload);
  if (ppa->pa_slSideLength > 0) memcpy(pvSide, ppa->pa_aubSide, (size_t)ppa->pa_slSideLength);
  slMain = slPayload;
  slSide = ppa->pa_slSideLength;
  netReturnPacket(ppa);
  return TRUE;
}

// The order matters. Slot queues are gathered before Pump so that they leave in this call, and
// Route needs what Pump has read. Answers made by AnswerFirstContacts land in a slot queue after
// Pump, so they go out with the next Poll.
void CCommInterface::Poll(void) {
  // No delay model: what the slots queued is due at once.
  for (SPeerSlot &ps : ci_apsSlots) {
    if (ps.ps_bInUse) {
      ci_pqOutgoing.AppendAll(ps.ps_pqOutgoing);
    } else {
      ps.ps_pqOutgoing.Clear();
    }
  }
  Pump();
  Route();
  if (ci_iMode == NCM_SERVER) AnswerFirstContacts();
}

// Reads until the socket has nothing more, then writes out the whole queue. Without a bound socket
// the outgoing packets are discarded, so they do not pile up.
void CCommInterface::Pump(void) {
  if (ci_psoSocket == nullptr || !ci_psoSocket->IsBound()) {
    ci_pqOutgoing.Clear();
    return;
  }
  UBYTE aubDatagram[NET_MAX_DATAGRAM];
  for (;;) {
    SNetworkAddress naSender;
    const SLONG slRead = ci_psoSocket->Receive(aubDatagram, NET_MAX_DATAGRAM, naSender);
    // A negative result ends the reading; a datagram of 3 bytes or fewer is merely skipped, and
    // reading goes on.
    if (slRead < 0) break;
    if (slRead <= 3) continue;
    SPacket *ppa = netTakePacket();
    if (ppa->Decode(aubDatagram, slRead > NET_MAX_DATAGRAM ? NET_MAX_DATAGRAM : slRead, naSender)) {
      ci_pqIncoming.Append(ppa);
    } else {
      netReturnPacket(ppa);
    }
  }
  while (SPacket *ppa = ci_pqOutgoing.TakeHead()) {
    const SLONG slSize = ppa->Encode(aubDatagram, NET_MAX_DATAGRAM);
    // A packet that cannot be encoded is logged and dropped, so it does not hold up those behind
    // it.
    if (slSize < 0) {
      LogError("Invalid data in the packet, EncodeForWire(..) failed.\n");
    } else {
      ci_psoSocket->Send(aubDatagram, slSize, ppa->pa_naAddress);
    }
    netReturnPacket(ppa);
  }
}

// Takes over the packet in both cases: it is queued, or returned to the pool when the queue is
// full. The newest packet is the one lost, and callers must not touch it afterwards.
void CCommInterface::RouteToQueue(CPacketQueue &pq, SPacket *ppa) {
  if (pq.pq_ctPackets >= NET_MAX_QUEUED_PACKETS) {
    netReturnPacket(ppa);
    return;
  }
  pq.Append(ppa);
}

// Sorts by connection word first. Request words go to the server's request queue, the listener or
// the contacting client; any other word is matched to a slot by the sender's address. Each packet
// is queued or returned to the pool.
void CCommInterface::Route(void) {
  while (SPacket *ppa = ci_pqIncoming.TakeHead()) {
    const UWORD uwWord = ppa->GetConnectionWord();
    if (IsRequestWord(uwWord)) {
      if (ci_iMode == NCM_SERVER) {
        // True means the environment has dealt with the packet, which still has to be returned
        // here. Otherwise it waits in the server slot for AnswerFirstContacts.
        if (genvGetCurrent()->HandleEnumerationPacket(ppa, ci_psoSocket)) {
          netReturnPacket(ppa);
        } else {
          RouteToQueue(ci_apsSlots[NET_SERVER_SLOT].ps_pqIncoming, ppa);
        }
      } else if (ppa->pa_ubKind == NPK_DISCOVERY_ANSWER || ppa->pa_ubKind == NPK_HOST_PING) {
        if (ci_pclListener != nullptr) ci_pclListener->OnDiscoveryPacket(*ppa);
        netReturnPacket(ppa);
      } else if (ci_iMode == NCM_CLIENT && ci_apsSlots[0].ps_bInUse &&
                 ci_psaSockets->SameEndpoint(ppa->pa_naAddress, ci_apsSlots[0].ps_naAddress)) {
        // Only the server that was contacted answers first contact.
        RouteToQueue(ci_apsSlots[0].ps_pqIncoming, ppa);
      } else {
        netReturnPacket(ppa);
      }
      continue;
    }
    SPeerSlot *pps = nullptr;
    // The server slot is not searched, because its queue holds requests and not one peer's data.
    for (INDEX i = 0; i < NET_REMOTE_SLOTS; i++) {
      if (ci_psaSockets->SameHost(ppa->pa_naAddress, ci_apsSlots[i].ps_naAddress)) {
        pps = &ci_apsSlots[i];
        break;
      }
    }
    if (pps != nullptr && pps->ps_bInUse) {
      RouteToQueue(pps->ps_pqIncoming, ppa);
    } else {
      netReturnPacket(ppa);
    }
  }
}

// Walks the request queue twice: first it takes out the contacts and gives each sender a slot,
// then it empties what is left. ppaBefore is the last packet kept, or null while the head is still
// to be examined.
void CCommInterface::AnswerFirstContacts(void) {
  CPacketQueue &pqRequests = ci_apsSlots[NET_SERVER_SLOT].ps_pqIncoming;
  SPacket *ppaBefore = nullptr;
  for (SPacket *ppa = pqRequests.pq_ppaHead; ppa != nullptr;) {
    if (ppa->pa_ubKind != NPK_CONTACT) {
      ppaBefore = ppa;
      ppa = ppa->pa_ppaNext;
      continue;
    }
    // A client repeats its contact until an answer gets through, so its sender may have a slot
    // already. It then gets the same slot and word again; otherwise one client could use up
    // several slots.
    INDEX iSlot = -1;
    for (INDEX i = 0; i < NET_PEER_SLOTS; i++) {
      const SPeerSlot &ps = ci_apsSlots[i];
      if (ps.ps_iState == NPS_CONNECTED && ci_psaSockets->SameEndpoint(ps.ps_naAddress, ppa->pa_naAddress)) {
        iSlot = i;
        break;
      }
    }
    if (iSlot < 0) {
      for (INDEX i = 0; i < NET_PEER_SLOTS; i++) {
        if (!ci_apsSlots[i].ps_bInUse) {
          iSlot = i;
          break;
        }
      }
      if (iSlot < 0) {
        LogError("Connection request denied: all connections used\n");
        netReturnPacket(pqRequests.TakeAfter(ppaBefore));
        // The others wait for the next frame.
        return;
      }
      SPeerSlot &ps = ci_apsSlots[iSlot];
      ps.Reset();
      ps.ps_naAddress = ppa->pa_naAddress;
      ps.ps_bInUse = TRUE;
      ps.ps_iState = NPS_CONNECTED;
      // The word is the slot number in the low 4 bits plus 12 bits of clock above it. Slot 3 with
      // clock bits 0x12A gives 3 + 16 * 0x12A = 0x12A3. Clock bits of 0 become 1, since slot 0
      // would otherwise get word 0, a request word. The largest clock value with slot 15 gives
      // 65535, which still fits.
      ULONG ulK = (ULONG)timGetRealTime().value & 0xFFFUL;
      if (ulK == 0) ulK = 1;
      UWORD uwWord = (UWORD)(iSlot + 16 * ulK);
      // The contact word would make the peer's data look like requests.
      if (uwWord == NET_CONTACT_WORD) uwWord = (UWORD)(iSlot + 16);
      ps.ps_naAddress.na_ulKind = uwWord;
      // Called once the slot is complete, so the listener can already use it. A repeated contact
      // does not come through here.
      if (ci_pclListener != nullptr) ci_pclListener->OnPeerAdded(iSlot);
    }
    // The next packet is found before Answer runs, because Answer appends this one to another
    // queue and so changes its link.
    SPacket *ppaAnswer = pqRequests.TakeAfter(ppaBefore);
    ppa = ppaBefore != nullptr ? ppaBefore->pa_ppaNext : pqRequests.pq_ppaHead;
    Answer(iSlot, ppaAnswer);
  }
  // Discovery requests go to their handler; nothing else waits here.
  while (SPacket *ppa = pqRequests.TakeHead()) {
    if (ppa->pa_ubKind == NPK_DISCOVERY && ci_pclListener != nullptr) ci_pclListener->OnDiscoveryPacket(*ppa);
    netReturnPacket(ppa);
  }
}

// Refills the request packet as the answer instead of taking a new one, so the requester's address
// is saved first. The packet carries the contact word, with the new word as its payload: 0x12A3
// goes out as 0xA3, 0x12. The client does not know its word before it reads this.
void CCommInterface::Answer(INDEX iSlot, SPacket *ppa) {
  SPeerSlot &ps = ci_apsSlots[iSlot];
  const UWORD uwWord = ps.GetConnectionWord();
  const UBYTE aubWord[2] = {(UBYTE)uwWord, (UBYTE)(uwWord >> 8)};
  const SNetworkAddress naRequester = ppa->pa_naAddress;
  ppa->SetData(NPK_CONTACT_ANSWER, NET_CONTACT_WORD, aubWord, 2, nullptr, 0);
  ppa->pa_naAddress = naRequester;
  ppa->pa_naAddress.na_ulKind = NET_CONTACT_WORD;
  ps.ps_pqOutgoing.Append(ppa);
}

// Bypasses the slots, so no peer is needed. The packet waits in the shared queue until Pump writes
// it.
void CCommInterface::QueueDatagram(UBYTE ubKind, UWORD uwWord, const void *pvPayload, SLONG slPayload,
                                   const SNetworkAddress &na) {
  SPacket *ppa = netTakePacket();
  if (!ppa->SetData(ubKind, uwWord, pvPayload, slPayload, nullptr, 0)) {
    netReturnPacket(ppa);
    return;
  }
  ppa->pa_naAddress = na;
  ppa->pa_naAddress.na_ulKind = uwWord;
  ci_pqOutgoing.Append(ppa);
}

// The value is split by shifts, so the byte order does not depend on the machine:
// 0x0102030405060708 becomes 08 07 06 05 04 03 02 01. With game port 25602 the order is 25602,
// 25600, 25601, 25603, 25604. A game port outside that range makes six requests.
void netBroadcastToGamePorts(CCommInterface &ci, UWORD uwGamePort, UQUAD uqFirst, const void *pvRest) {
  UBYTE aubRequest[16];
  for (INDEX i = 0; i < 8; i++) aubRequest[i] = (UBYTE)(uqFirst >> (8 * i));
  if (pvRest != nullptr) {
    memcpy(aubRequest + 8, pvRest, 8);
  } else {
    memset(aubRequest + 8, 0, 8);
  }
  netSendBroadcastDatagram(ci, aubRequest, uwGamePort);
  for (INDEX i = 0; i < NET_GAME_PORT_COUNT; i++) {
    const UWORD uwPort = (UWORD)(NET_FIRST_GAME_PORT + i);
    if (uwPort != uwGamePort) netSendBroadcastDatagram(ci, aubRequest, uwPort);
  }
}

// Does nothing before Start or Reset has set the sockets API, which is needed to form the
// broadcast address.
void netSendBroadcastDatagram(CCommInterface &ci, const UBYTE *pubData16, UWORD uwPort) {
  if (ci.ci_psaSockets == nullptr || pubData16 == nullptr) return;
  ci.QueueDatagram(NPK_DISCOVERY, NET_CONTACT_WORD, pubData16, 16, ci.ci_psaSockets->MakeBroadcastAddress(uwPort));
}
