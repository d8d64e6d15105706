#pragma once
// The slots of a hosted game: how many public and private player slots are
// free and how many are used. With the platform's sessions every change is
// published to the game environment (the lobby's slot counts and whether
// the game can still be joined or invited to).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Network/Sockets/NetworkAddress.h"

class CNetworkSession {
public:
  SNetworkAddress ns_naAddress;
  INDEX ns_ctFreePublic = 0;
  INDEX ns_ctUsedPublic = 0;
  INDEX ns_ctFreePrivate = 0;
  INDEX ns_ctUsedPrivate = 0;
  CString ns_strText;

  CNetworkSession() = default;
  virtual ~CNetworkSession() = default;
  // The session's start and end have nothing to do here (the platform's
  // lobby is the game environment's).
  virtual BOOL Start(void) { return TRUE; }
  virtual void End(void) {}
  // Free = maximum - in use, for each kind.
  virtual void Init(INDEX ctMaxPublic, INDEX ctPublicInUse, INDEX ctMaxPrivate, INDEX ctPrivateInUse);
  // The host's own player: a public slot when one is free (TRUE), else a
  // private one (FALSE). With neither free nothing is taken (FALSE).
  virtual BOOL TakeHostSlot(void);
  virtual BOOL HasFreePublicSlot(void) const { return ns_ctFreePublic > 0; }
  // One slot from free to used or back, then published. Occupying without a
  // free slot or releasing without a used one trips the code guard and
  // changes nothing.
  virtual void OccupyPublicSlot(void);
  virtual void ReleasePublicSlot(void);
  virtual BOOL HasFreePrivateSlot(void) const { return ns_ctFreePrivate > 0; }
  virtual void OccupyPrivateSlot(void);
  virtual void ReleasePrivateSlot(void);

  // With the platform's sessions: the game environment's SetSlotCounts
  // (maximum and used public, maximum and used private), then
  // SetSessionAvailability. Nothing otherwise.
  void PublishSlotCounts(void);
};

// The slots of a new hosted game: public = max(0, players - private
// slots), private = max(0, private slots), none used; a server that is not
// dedicated takes the host's slot for its own player. Nothing is published.
void netInitServerSession(CNetworkSession &ns, INDEX ctMaxPlayers, INDEX ctPrivateSlots, BOOL bDedicated);
