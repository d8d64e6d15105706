#pragma once
// The session of a hosted game as the connections see it: how many public
// and private player slots it has and how many are taken. The store
// platform's part of a session joins it there.

#include "Engine/Base/Types.h"

class CNetworkSession {
public:
  INDEX ns_ctPublic = 0;
  INDEX ns_ctPrivate = 0;
  INDEX ns_ctPublicTaken = 0;
  INDEX ns_ctPrivateTaken = 0;
  BOOL ns_bStarted = FALSE;

  // The slots of a game of the players with the private slots among them;
  // a server that is not dedicated keeps one public slot for its own
  // player.
  void SetSlotCounts(INDEX ctMaxPlayers, INDEX ctPrivateSlots, BOOL bDedicated);
  BOOL HasFreePublicSlot(void) const { return ns_ctPublicTaken < ns_ctPublic; }
  BOOL HasFreePrivateSlot(void) const { return ns_ctPrivateTaken < ns_ctPrivate; }
  INDEX GetFreePublicSlots(void) const { return ns_ctPublic - ns_ctPublicTaken; }
  INDEX GetFreePrivateSlots(void) const { return ns_ctPrivate - ns_ctPrivateTaken; }
  // FALSE when none is free.
  BOOL TakeSlot(BOOL bPrivate);
  void ReleaseSlot(BOOL bPrivate);
  void Start(void) { ns_bStarted = TRUE; }
  void End(void) { ns_bStarted = FALSE; }
};
