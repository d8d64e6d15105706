/*
 * Connects one instance to the directory and to its peers over loopback UDP. Open binds a peer
 * socket, tries to become the directory's host by binding the rendezvous port, and registers. Pump
 * then takes in datagrams, matching answers to requests by sequence and passing packets and
 * notices on, while Step handles keepalives, resends, timeouts and the takeover of a silent
 * directory. The hosted directory runs on its own thread and is reached only by datagrams, even
 * from the instance that hosts it.
 */
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/PlatformSockets.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreService.h"
#include <atomic>
#include <chrono>
#include <thread>
#include <cstring>
#include <vector>

// A flood of datagrams is taken over several frames, never in one.
#define STO_PUMP_MAX_DATAGRAMS 4096

namespace {
// Read by the directory's thread too.
std::atomic<FStoreClock> sto_fClock{nullptr};
}  // namespace

// Seconds from a clock that can be replaced by stoSetClock; only differences between two readings
// mean anything. A replacement is also called from the directory's thread, so it must stand calls
// from two threads.
DOUBLE stoNow(void) {
  const FStoreClock fClock = sto_fClock.load();
  if (fClock != nullptr) return fClock();
  return std::chrono::duration<DOUBLE>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// Null brings back the steady clock.
void stoSetClock(FStoreClock fClock) { sto_fClock.store(fClock); }

namespace {

// Opens a non-blocking UDP socket on the loopback address. Port 0 lets the system choose one, and
// uwBound receives the port actually bound. On failure it returns -1 with the cause in iError.
int RendezvousOpenSocket(UWORD uwPort, UWORD &uwBound, int &iError) {
  const int iSocket = pltOpenUdpSocket(iError);
  if (iSocket < 0) return -1;
  ULONG ulIP;
  int iIgnored;
  if (!pltSetSocketNonBlocking(iSocket, iError) || !pltBindSocket(iSocket, PLT_LOOPBACK_IP, uwPort, iError) ||
      !pltGetSocketName(iSocket, ulIP, uwBound, iError)) {
    // Closing has an error variable of its own, so the cause of the failure is not overwritten.
    pltCloseSocket(iSocket, iIgnored);
    return -1;
  }
  return iSocket;
}

BOOL RendezvousIsLoopback(ULONG ulIP) { return (ulIP >> 24) == 127; }

// The result of the send is not looked at; a request that got lost is sent again by Step.
void RendezvousSend(int iSocket, UWORD uwPort, const std::string &strDatagram) {
  if (iSocket < 0 || uwPort == 0) return;
  pltSendDatagram(iSocket, strDatagram.data(), (SLONG)strDatagram.size(), PLT_LOOPBACK_IP, uwPort);
}

}  // namespace

// Owns the directory, its socket and the thread that serves both. Once the thread runs, only it
// touches dh_sd, so the directory needs no lock.
struct CStoreRendezvous::SDirectoryHost {
  int dh_iSocket;
  CStoreDirectory dh_sd;
  std::atomic<bool> dh_bStop{false};
  std::thread dh_th;

  explicit SDirectoryHost(int iSocket)
    : dh_iSocket(iSocket), dh_sd([iSocket](UWORD uwPort, const std::string &str) { RendezvousSend(iSocket, uwPort, str); }) {
    // Started in the constructor's body, when all the members that Run uses exist.
    dh_th = std::thread([this]() { Run(); });
  }
  ~SDirectoryHost() {
    dh_bStop = true;
    // The thread must have ended before the socket is closed, or it could poll a descriptor that
    // is gone or already used for something else.
    dh_th.join();
    int iError;
    pltCloseSocket(dh_iSocket, iError);
  }
  void Run(void) {
    // One byte more than the largest datagram: an oversized one then arrives with a length above
    // the limit and is dropped, instead of passing as a cut one of legal size.
    std::vector<UBYTE> aubBuffer(STO_WIRE_MAX_DATAGRAM + 1);
    while (!dh_bStop) {
      int iError = 0;
      // Short waits: the stop is seen soon, and silent users are dropped.
      if (pltPollSocket(dh_iSocket, FALSE, iError, 20) == 1) {
        // The cap makes sure that the stop flag and the timeouts get their turn even under a
        // steady stream.
        for (INDEX ct = 0; ct < STO_PUMP_MAX_DATAGRAMS; ct++) {
          ULONG ulIP = 0;
          UWORD uwPort = 0;
          const SLONG sl = pltReceiveDatagram(dh_iSocket, aubBuffer.data(), (SLONG)aubBuffer.size(), ulIP, uwPort);
          if (sl < 0) break;
          if (!RendezvousIsLoopback(ulIP) || sl > STO_WIRE_MAX_DATAGRAM) continue;
          dh_sd.OnDatagram(aubBuffer.data(), (size_t)sl, uwPort, stoNow());
        }
      }
      dh_sd.Step(stoNow());
    }
  }
};

CStoreRendezvous::CStoreRendezvous(CStoreService &ss) : sr_ss(ss) {}
CStoreRendezvous::~CStoreRendezvous() { Close(); }

// Returns TRUE once the peer socket is open; the registration's answer comes later through Pump.
BOOL CStoreRendezvous::Open(UWORD uwRendezvousPort, std::string &strError) {
  Close();
  int iError = 0;
  sr_iPeerSocket = RendezvousOpenSocket(0, sr_uwPeerPort, iError);
  if (sr_iPeerSocket < 0) {
    strError = std::string("cannot open the store's peer socket: ") + strerror(iError);
    return FALSE;
  }
  sr_uwRendezvousPort = uwRendezvousPort;
  // Comes before Register, so that the first instance finds its own directory listening. Failure
  // is no error here: another instance may hold the port already.
  TryTakeOver();
  sr_tmLastKeepalive = stoNow();
  Register();
  return TRUE;
}

// Can be called at any time, also when nothing is open. Requests still waiting are dropped without
// their answer or give-up functions being called.
void CStoreRendezvous::Close(void) {
  int iError;
  // Also while the registration's answer is on its way: a record left
  // behind would hold the user from the next start for a while.
  if (sr_iPeerSocket >= 0 && (sr_bRegistered || sr_bRegistering)) {
    CStoreWriter sw;
    sw.UQuad(sr_ss.GetUserID());
    // Sent past Request because no answer is expected, and before the socket is closed because the
    // directory recognises the user by that port.
    SendRaw(sr_iPeerSocket, sr_uwRendezvousPort, stoWireFrame(SWK_UNREGISTER, 0, sw.sw_str));
  }
  if (sr_iPeerSocket >= 0) pltCloseSocket(sr_iPeerSocket, iError);
  sr_iPeerSocket = -1;
  sr_uwPeerPort = 0;
  // Ends the directory if it is hosted here, waiting for its thread. Other instances notice the
  // silence and one of them takes over.
  sr_pDirectory.reset();
  sr_mapRequests.clear();
  sr_bRegistered = FALSE;
  sr_bRegistering = FALSE;
  sr_tmRefused = 0;
  sr_mapPeers.clear();
  sr_mapLookups.clear();
  sr_mapWaiting.clear();
  sr_mapUnknown.clear();
}

// Binding the rendezvous port is what makes an instance the host; there is no other agreement
// between them. TRUE also when this instance is the host already.
BOOL CStoreRendezvous::TryTakeOver(void) {
  if (sr_pDirectory != nullptr) return TRUE;
  int iError = 0;
  UWORD uwBound = 0;
  const int iSocket = RendezvousOpenSocket(sr_uwRendezvousPort, uwBound, iError);
  if (iSocket < 0) return FALSE;
  sr_pDirectory = std::make_unique<SDirectoryHost>(iSocket);
  return TRUE;
}

void CStoreRendezvous::SendRaw(int iSocket, UWORD uwPort, const std::string &strDatagram) {
  RendezvousSend(iSocket, uwPort, strDatagram);
}

// Puts the user's ID in front of the payload, sends the datagram and keeps it until it is answered
// or given up. Resends use the same bytes and sequence, by which the directory recognises a
// repeat. When nothing is open, fGiveUp is called at once, before this returns.
void CStoreRendezvous::Request(UBYTE ubKind, const std::string &strPayload, FAnswer fAnswer, FGiveUp fGiveUp) {
  if (!IsOpen()) {
    if (fGiveUp) fGiveUp();
    return;
  }
  const ULONG ulSequence = sr_ulNextSequence++;
  // After 0xFFFFFFFF the count goes on at 1, as 0 marks messages that belong to no request.
  if (sr_ulNextSequence == 0) sr_ulNextSequence = 1;
  CStoreWriter sw;
  sw.UQuad(sr_ss.GetUserID());
  sw.sw_str += strPayload;
  SRequest &r = sr_mapRequests[ulSequence];
  r.r_ubKind = ubKind;
  r.r_strDatagram = stoWireFrame(ubKind, ulSequence, sw.sw_str);
  r.r_tmFirst = r.r_tmLast = stoNow();
  r.r_fAnswer = std::move(fAnswer);
  r.r_fGiveUp = std::move(fGiveUp);
  SendRaw(sr_iPeerSocket, sr_uwRendezvousPort, r.r_strDatagram);
}

// Starts a registration unless one is under way or a refusal is still recent. Step calls this
// every time while unregistered, so these checks keep the requests from piling up.
void CStoreRendezvous::Register(void) {
  if (sr_bRegistering || !IsOpen()) return;
  // After a refusal, ask again now and then, not every frame.
  if (sr_tmRefused != 0 && stoNow() - sr_tmRefused < STO_REGISTER_AGAIN_AFTER) return;
  sr_bRegistering = TRUE;
  CStoreWriter sw;
  sw.Text(sr_ss.GetPersonaName());
  Request(
    SWK_REGISTER, sw.sw_str,
    [this](UBYTE ubStatus, CStoreReader &) {
      sr_bRegistering = FALSE;
      if (ubStatus != SWS_OK) {
        // Only the first of a row of refusals is logged; sr_tmRefused stays set until a
        // registration succeeds or Close clears it.
        if (sr_tmRefused == 0) {
          stoLog(STO_LOG_WARNING, ubStatus == SWS_DENIED
                                    ? "Another instance of this store user runs (give each instance a data folder of its own)\n"
                                    : "The store's directory refused this user's registration\n");
        }
        sr_tmRefused = stoNow();
        return;
      }
      sr_tmRefused = 0;
      sr_bRegistered = TRUE;
      sr_tmLastKeepalive = stoNow();
      // What waited for the registration goes again at once.
      for (auto &[ulSequence, r] : sr_mapRequests) {
        // r_tmFirst is left alone, so the time spent waiting for the registration still counts
        // towards the request's limit.
        r.r_tmLast = stoNow();
        SendRaw(sr_iPeerSocket, sr_uwRendezvousPort, r.r_strDatagram);
      }
      if (sr_fOnRegistered) sr_fOnRegistered();
    },
    [this]() { sr_bRegistering = FALSE; });
}

void CStoreRendezvous::Pump(void) {
  if (!IsOpen()) return;
  static thread_local std::vector<UBYTE> aubBuffer(STO_WIRE_MAX_DATAGRAM + 1);
  // The socket is checked each round because a handler may call Close while a datagram is being
  // processed.
  for (INDEX ct = 0; ct < STO_PUMP_MAX_DATAGRAMS && sr_iPeerSocket >= 0; ct++) {
    ULONG ulIP = 0;
    UWORD uwPort = 0;
    const SLONG sl = pltReceiveDatagram(sr_iPeerSocket, aubBuffer.data(), (SLONG)aubBuffer.size(), ulIP, uwPort);
    if (sl < 0) break;
    if (!RendezvousIsLoopback(ulIP) || sl > STO_WIRE_MAX_DATAGRAM) continue;
    OnPeerDatagram(aubBuffer.data(), (size_t)sl, uwPort);
  }
}

void CStoreRendezvous::OnPeerDatagram(const UBYTE *pub, size_t ct, UWORD uwFromPort) {
  UBYTE ubKind;
  ULONG ulSequence;
  const UBYTE *pubPayload;
  size_t ctPayload;
  if (!stoWireOpen(pub, ct, ubKind, ulSequence, pubPayload, ctPayload)) return;
  CStoreReader sr(pubPayload, ctPayload);
  if (ubKind == SWK_PEER_DATA) {
    UQUAD uqFrom, uqTo;
    // Packets meant for another user, such as an earlier holder of this port, are dropped, and so
    // are those that claim to come from this user.
    if (!sr.User(uqFrom) || !sr.User(uqTo) || uqTo != sr_ss.GetUserID() || uqFrom == uqTo) return;
    if (sr.Left() == 0 || sr.Left() > STO_P2P_MAX_PACKET) return;
    auto it = sr_mapPeers.find(uqFrom);
    if (it == sr_mapPeers.end()) {
      LookUp(uqFrom);
    } else if (it->second.sm_uwPort != uwFromPort) {
      // A user the directory placed elsewhere does not send from here; but
      // it may have started again on a new port: ask once more.
      LookUp(uqFrom);
      return;
    }
    sr_ss.PeerToPeer().OnPacket(uqFrom, sr.Here(), (ULONG)sr.Left());
    return;
  }
  // Answers and notices come from the directory only.
  if (uwFromPort != sr_uwRendezvousPort) return;
  if (ubKind == SWK_ANSWER) {
    auto it = sr_mapRequests.find(ulSequence);
    UBYTE ubStatus;
    // A second answer to a resent request finds no entry any more and is ignored.
    if (it == sr_mapRequests.end() || !sr.UByte(ubStatus)) return;
    if (ubStatus == SWS_NOT_REGISTERED) {
      // The directory is new (or forgot us): register; the request waits.
      sr_bRegistered = FALSE;
      // Other requests stay and are sent again when the registration succeeds; a keepalive has no
      // use by then.
      if (it->second.r_ubKind == SWK_KEEPALIVE) sr_mapRequests.erase(it);
      Register();
      return;
    }
    FAnswer fAnswer = std::move(it->second.r_fAnswer);
    // The entry goes before the function is called, since that function may add requests or close
    // everything and leave the iterator invalid.
    sr_mapRequests.erase(it);
    if (fAnswer) fAnswer(ubStatus, sr);
    return;
  }
  // Passes on the whole datagram, not just the payload, so the receiver opens the frame again.
  if (ubKind >= SWK_NOTICE_JOINED && ubKind <= SWK_NOTICE_INVITE) sr_ss.Lobbies().OnDirectoryMessage(pub, (ULONG)ct);
}

// Does the timed work and expects to be called regularly.
void CStoreRendezvous::Step(void) {
  if (!IsOpen()) return;
  const DOUBLE tmNow = stoNow();
  if (!sr_bRegistered) Register();
  if (sr_bRegistered && tmNow - sr_tmLastKeepalive >= STO_KEEPALIVE_EVERY) {
    sr_tmLastKeepalive = tmNow;
    Request(SWK_KEEPALIVE, std::string(), nullptr, nullptr);
  }
  std::vector<FGiveUp> afGiveUps;
  BOOL bSilent = FALSE;
  for (auto it = sr_mapRequests.begin(); it != sr_mapRequests.end();) {
    SRequest &r = it->second;
    if (tmNow - r.r_tmFirst >= STO_REQUEST_TIMEOUT) {
      // The give-up functions are collected and run at the very end, because they may make new
      // requests or call Close and so change the maps being walked.
      afGiveUps.push_back(std::move(r.r_fGiveUp));
      it = sr_mapRequests.erase(it);
      continue;
    }
    if (tmNow - r.r_tmFirst >= STO_TAKEOVER_AFTER) bSilent = TRUE;
    if (tmNow - r.r_tmLast >= STO_REQUEST_RESEND) {
      r.r_tmLast = tmNow;
      SendRaw(sr_iPeerSocket, sr_uwRendezvousPort, r.r_strDatagram);
    }
    ++it;
  }
  // The directory is silent: perhaps its instance stopped; keep it here then.
  if (bSilent && sr_pDirectory == nullptr && TryTakeOver()) {
    stoLog(STO_LOG_INFO, "The store's directory moved to this instance\n");
    // The new directory starts empty and knows no user, so this instance has to register again
    // before its requests can succeed.
    sr_bRegistered = FALSE;
    for (auto &[ulSequence, r] : sr_mapRequests) {
      r.r_tmLast = tmNow;
      SendRaw(sr_iPeerSocket, sr_uwRendezvousPort, r.r_strDatagram);
    }
  }
  for (auto it = sr_mapLookups.begin(); it != sr_mapLookups.end();) {
    if (tmNow - it->second > STO_REQUEST_TIMEOUT) {
      // Datagrams held for a lookup go with it; nothing would send them any more.
      sr_mapWaiting.erase(it->first);
      it = sr_mapLookups.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = sr_mapUnknown.begin(); it != sr_mapUnknown.end();) {
    if (tmNow - it->second >= STO_UNKNOWN_FOR) it = sr_mapUnknown.erase(it);
    else ++it;
  }
  for (FGiveUp &f : afGiveUps) {
    if (f) f();
  }
}

// Remembers a user's port and name, replacing what was known. This user itself and entries without
// an ID or port are ignored.
void CStoreRendezvous::Learn(const SStoreMember &sm) {
  if (sm.sm_uqUser == 0 || sm.sm_uwPort == 0 || sm.sm_uqUser == sr_ss.GetUserID()) return;
  // When the cache is full, a new user pushes out whichever entry the map holds first, not the one
  // longest unused. Updating a known user pushes out nobody.
  if (sr_mapPeers.size() >= STO_PEER_CACHE_MAX && sr_mapPeers.find(sm.sm_uqUser) == sr_mapPeers.end()) {
    sr_mapPeers.erase(sr_mapPeers.begin());
  }
  sr_mapPeers[sm.sm_uqUser] = sm;
}

// Looks only in the cache and starts no lookup; on FALSE sm is left as it was.
BOOL CStoreRendezvous::FindUser(UQUAD uqUser, SStoreMember &sm) const {
  auto it = sr_mapPeers.find(uqUser);
  if (it == sr_mapPeers.end()) return FALSE;
  sm = it->second;
  return TRUE;
}

// At most one lookup per user is under way. It may decline without saying so, which is why
// SendToUser checks sr_mapLookups afterwards.
void CStoreRendezvous::LookUp(UQUAD uqUser) {
  if (!IsOpen() || sr_mapLookups.count(uqUser) != 0 || sr_mapLookups.size() >= STO_LOOKUPS_MAX) return;
  sr_mapLookups[uqUser] = stoNow();
  CStoreWriter sw;
  sw.UQuad(uqUser);
  Request(
    SWK_LOOKUP, sw.sw_str,
    [this, uqUser](UBYTE ubStatus, CStoreReader &sr) {
      sr_mapLookups.erase(uqUser);
      std::vector<std::string> astrWaiting;
      auto itWaiting = sr_mapWaiting.find(uqUser);
      if (itWaiting != sr_mapWaiting.end()) {
        astrWaiting.swap(itWaiting->second);
        sr_mapWaiting.erase(itWaiting);
      }
      SStoreMember sm;
      if (ubStatus != SWS_OK || !stoReadMember(sr, sm) || sm.sm_uqUser != uqUser || sm.sm_uwPort == 0) {
        // Only a clear "not found" is remembered; after any other failure the next send may ask
        // again at once.
        if (ubStatus == SWS_NOT_FOUND) sr_mapUnknown[uqUser] = stoNow();
        return;
      }
      Learn(sm);
      for (const std::string &str : astrWaiting) SendRaw(sr_iPeerSocket, sm.sm_uwPort, str);
    },
    [this, uqUser]() {
      sr_mapLookups.erase(uqUser);
      sr_mapWaiting.erase(uqUser);
    });
}

// Sends at once when the port is known, otherwise holds the datagram until the lookup is answered.
// TRUE means sent or held, not delivered; a held one is dropped if the lookup fails.
BOOL CStoreRendezvous::SendToUser(UQUAD uqUser, const std::string &strDatagram) {
  auto it = sr_mapPeers.find(uqUser);
  if (it != sr_mapPeers.end()) {
    SendRaw(sr_iPeerSocket, it->second.sm_uwPort, strDatagram);
    return TRUE;
  }
  auto itUnknown = sr_mapUnknown.find(uqUser);
  if (itUnknown != sr_mapUnknown.end()) {
    // For a while after a "not found" the send fails right here, so repeated sends to an absent
    // user do not each cost a request.
    if (stoNow() - itUnknown->second < STO_UNKNOWN_FOR) return FALSE;
    sr_mapUnknown.erase(itUnknown);
  }
  LookUp(uqUser);
  if (sr_mapLookups.count(uqUser) == 0) return FALSE;
  std::vector<std::string> &astr = sr_mapWaiting[uqUser];
  if (astr.size() >= STO_LOOKUP_WAITING_MAX) return FALSE;
  astr.push_back(strDatagram);
  return TRUE;
}
