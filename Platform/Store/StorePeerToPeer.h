#pragma once
// Peer-to-peer packets between store users, unreliable, over the instances'
// own UDP ports on 127.0.0.1. A packet to a user opens a session with that
// user; a packet from a user with whom no session is open is held (at most
// 64 packets of a user, for 10 s) and one SEK_P2P_SESSION_REQUEST is posted:
// AcceptP2PSessionWithUser releases what was held, and what is not accepted
// is dropped.

#include "Engine/Base/Types.h"

// The largest packet carried.
#define STO_P2P_MAX_PACKET 1200
// What is held of a user whose session is not open, and for how long.
#define STO_P2P_MAX_HELD 64
#define STO_P2P_HOLD_SECONDS 10.0
// Users whose packets may be held at once, and packets waiting to be read.
#define STO_P2P_MAX_HELD_USERS 64
#define STO_P2P_MAX_READY 4096

class CStoreService;

class CStorePeerToPeer {
public:
  explicit CStorePeerToPeer(CStoreService &ss);
  ~CStorePeerToPeer();
  CStorePeerToPeer(const CStorePeerToPeer &) = delete;
  CStorePeerToPeer &operator=(const CStorePeerToPeer &) = delete;

  // FALSE when the user is unknown to the rendezvous, the packet is empty or
  // larger than STO_P2P_MAX_PACKET, or the service does not run. A user not
  // yet heard of is asked for, and the packet waits for the answer (dropped
  // when the rendezvous does not know the user).
  BOOL SendP2PPacket(UQUAD uqTo, const void *pvData, ULONG ulSize, BOOL bReliable);
  // Whether a packet of an open session waits, with its size.
  BOOL IsP2PPacketAvailable(ULONG &ulSize);
  // Takes the next packet: FALSE when none waits; a packet larger than the
  // buffer is cut to it.
  BOOL ReadP2PPacket(void *pvBuffer, ULONG ulBufferSize, ULONG &ulSize, UQUAD &uqFrom);
  BOOL AcceptP2PSessionWithUser(UQUAD uqUser);
  BOOL CloseP2PSessionWithUser(UQUAD uqUser);
  BOOL IsSessionOpen(UQUAD uqUser) const;

  // The service's side: a datagram of the peer socket from a user.
  void OnPacket(UQUAD uqFrom, const void *pvData, ULONG ulSize);
  // Drops held packets older than 10 s.
  void Step(void);
  // Forgets every session and packet.
  void Reset(void);
  // How many packets of a user wait for the session to be accepted.
  INDEX CountHeld(UQUAD uqUser) const;

private:
  struct SPrivate;
  SPrivate *sp_pPrivate;
};
