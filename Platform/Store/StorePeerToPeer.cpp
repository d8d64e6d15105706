/*
 * Packets coming in through OnPacket are sorted by sender: those of a user with an open session
 * join one ready queue, the others wait in a held run for that user. SendP2PPacket and
 * AcceptP2PSessionWithUser open sessions, and accepting also moves the held run to the ready
 * queue, where IsP2PPacketAvailable and ReadP2PPacket look. Step ages the held runs only; ready
 * packets stay until they are read, closed or reset.
 */
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/Rendezvous/StoreWire.h"
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>

struct CStorePeerToPeer::SPrivate {
  explicit SPrivate(CStoreService &ss) : ss(ss) {}
  struct SPacket {
    UQUAD p_uqFrom = 0;
    DOUBLE p_tmReceived = 0;
    std::string p_strData;
  };
  CStoreService &ss;
  std::set<UQUAD> setOpen;
  // The held runs: packets of users whose session is not open.
  std::map<UQUAD, std::deque<SPacket>> mapHeld;
  // One queue for all open senders, read from the front. At STO_P2P_MAX_READY packets the newcomer
  // is dropped, not the oldest.
  std::deque<SPacket> dqReady;
};

namespace {
BOOL PeerIsUser(UQUAD uq) { return stoIsValidID(uq) && stoTypeOf(uq) == STO_ACCOUNT_INDIVIDUAL; }
}  // namespace

CStorePeerToPeer::CStorePeerToPeer(CStoreService &ss) : sp_pPrivate(new SPrivate(ss)) {}
CStorePeerToPeer::~CStorePeerToPeer() { delete sp_pPrivate; }

BOOL CStorePeerToPeer::SendP2PPacket(UQUAD uqTo, const void *pvData, ULONG ulSize, BOOL bReliable) {
  // Every packet goes unreliably: on one machine nothing is lost but what a
  // full socket buffer drops, and the network core resends what matters.
  (void)bReliable;
  SPrivate &sp = *sp_pPrivate;
  if (!sp.ss.IsRunning() || pvData == nullptr || ulSize == 0 || ulSize > STO_P2P_MAX_PACKET) return FALSE;
  if (!PeerIsUser(uqTo) || uqTo == sp.ss.GetUserID()) return FALSE;
  // Opened before sending, so the other side's reply goes straight to dqReady without a request.
  // The session stays open even when SendToUser fails.
  sp.setOpen.insert(uqTo);
  CStoreWriter sw;
  sw.UQuad(sp.ss.GetUserID());
  sw.UQuad(uqTo);
  sw.Bytes(pvData, ulSize);
  return sp.ss.Rendezvous().SendToUser(uqTo, stoWireFrame(SWK_PEER_DATA, 0, sw.sw_str));
}

BOOL CStorePeerToPeer::IsP2PPacketAvailable(ULONG &ulSize) {
  SPrivate &sp = *sp_pPrivate;
  // The sockets are pumped only once the queue is empty, so a read loop first uses up what is
  // already here and can still pick up packets between two RunCallbacks.
  if (sp.dqReady.empty() && sp.ss.IsRunning()) sp.ss.Rendezvous().Pump();
  ulSize = sp.dqReady.empty() ? 0 : (ULONG)sp.dqReady.front().p_strData.size();
  return !sp.dqReady.empty();
}

BOOL CStorePeerToPeer::ReadP2PPacket(void *pvBuffer, ULONG ulBufferSize, ULONG &ulSize, UQUAD &uqFrom) {
  SPrivate &sp = *sp_pPrivate;
  ulSize = 0;
  uqFrom = 0;
  if (sp.dqReady.empty() && sp.ss.IsRunning()) sp.ss.Rendezvous().Pump();
  if (sp.dqReady.empty()) return FALSE;
  const SPrivate::SPacket &p = sp.dqReady.front();
  ulSize = std::min<ULONG>(ulBufferSize, (ULONG)p.p_strData.size());
  // A 1000-byte packet read into 600 bytes gives 600 and the rest is lost, as the whole packet is
  // popped below. A null or zero-sized buffer also uses the packet up, returning TRUE with size 0.
  if (ulSize > 0 && pvBuffer != nullptr) memcpy(pvBuffer, p.p_strData.data(), ulSize);
  else ulSize = 0;
  uqFrom = p.p_uqFrom;
  sp.dqReady.pop_front();
  return TRUE;
}

BOOL CStorePeerToPeer::AcceptP2PSessionWithUser(UQUAD uqUser) {
  SPrivate &sp = *sp_pPrivate;
  if (!sp.ss.IsRunning() || !PeerIsUser(uqUser)) return FALSE;
  sp.setOpen.insert(uqUser);
  auto it = sp.mapHeld.find(uqUser);
  if (it != sp.mapHeld.end()) {
    for (SPrivate::SPacket &p : it->second) {
      // The held packets queue behind those already ready, in arrival order. With 4090 ready and
      // 10 held, 6 move and 4 are lost when the run is erased.
      if (sp.dqReady.size() < STO_P2P_MAX_READY) sp.dqReady.push_back(std::move(p));
    }
    sp.mapHeld.erase(it);
  }
  return TRUE;
}

BOOL CStorePeerToPeer::CloseP2PSessionWithUser(UQUAD uqUser) {
  SPrivate &sp = *sp_pPrivate;
  if (!PeerIsUser(uqUser)) return FALSE;
  sp.setOpen.erase(uqUser);
  sp.mapHeld.erase(uqUser);
  // Unread packets of this user go too; the others keep their order. A later packet from the user
  // starts a new held run with a new request.
  sp.dqReady.erase(std::remove_if(sp.dqReady.begin(), sp.dqReady.end(),
                                  [uqUser](const SPrivate::SPacket &p) { return p.p_uqFrom == uqUser; }),
                   sp.dqReady.end());
  return TRUE;
}

BOOL CStorePeerToPeer::IsSessionOpen(UQUAD uqUser) const { return sp_pPrivate->setOpen.count(uqUser) != 0; }

void CStorePeerToPeer::OnPacket(UQUAD uqFrom, const void *pvData, ULONG ulSize) {
  SPrivate &sp = *sp_pPrivate;
  if (!PeerIsUser(uqFrom) || pvData == nullptr || ulSize == 0 || ulSize > STO_P2P_MAX_PACKET) return;
  SPrivate::SPacket p;
  p.p_uqFrom = uqFrom;
  p.p_tmReceived = stoNow();
  p.p_strData.assign((const char *)pvData, ulSize);
  if (sp.setOpen.count(uqFrom) != 0) {
    if (sp.dqReady.size() < STO_P2P_MAX_READY) sp.dqReady.push_back(std::move(p));
    return;
  }
  auto it = sp.mapHeld.find(uqFrom);
  if (it == sp.mapHeld.end()) {
    // A sender beyond the limit gets no run and no request; the packet is simply dropped.
    if ((INDEX)sp.mapHeld.size() >= STO_P2P_MAX_HELD_USERS) return;
    it = sp.mapHeld.emplace(uqFrom, std::deque<SPrivate::SPacket>()).first;
    // One request for each run of held packets.
    SStoreEvent se;
    se.se_sekKind = SEK_P2P_SESSION_REQUEST;
    se.se_uqOther = uqFrom;
    sp.ss.PostEvent(se);
  }
  if ((INDEX)it->second.size() < STO_P2P_MAX_HELD) it->second.push_back(std::move(p));
}

void CStorePeerToPeer::Step(void) {
  SPrivate &sp = *sp_pPrivate;
  const DOUBLE tmNow = stoNow();
  for (auto it = sp.mapHeld.begin(); it != sp.mapHeld.end();) {
    std::deque<SPrivate::SPacket> &dq = it->second;
    while (!dq.empty() && tmNow - dq.front().p_tmReceived > STO_P2P_HOLD_SECONDS) dq.pop_front();
    // Erasing the emptied run frees its place among the held users and lets the sender's next
    // packet post a fresh request.
    if (dq.empty()) it = sp.mapHeld.erase(it);
    else ++it;
  }
}

void CStorePeerToPeer::Reset(void) {
  sp_pPrivate->setOpen.clear();
  sp_pPrivate->mapHeld.clear();
  sp_pPrivate->dqReady.clear();
}

INDEX CStorePeerToPeer::CountHeld(UQUAD uqUser) const {
  auto it = sp_pPrivate->mapHeld.find(uqUser);
  return it != sp_pPrivate->mapHeld.end() ? (INDEX)it->second.size() : 0;
}
