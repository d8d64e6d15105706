#include "Network/Interfaces/NetworkSession.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>

void CNetworkSession::SetSlotCounts(INDEX ctMaxPlayers, INDEX ctPrivateSlots, BOOL bDedicated) {
  ns_ctPrivate = std::max<INDEX>(0, ctPrivateSlots);
  ns_ctPublic = std::max<INDEX>(0, ctMaxPlayers - ns_ctPrivate);
  if (!bDedicated && ns_ctPublic > 0) ns_ctPublic--;
}

BOOL CNetworkSession::TakeSlot(BOOL bPrivate) {
  if (bPrivate) {
    if (!HasFreePrivateSlot()) return FALSE;
    ns_ctPrivateTaken++;
  } else {
    if (!HasFreePublicSlot()) return FALSE;
    ns_ctPublicTaken++;
  }
  return TRUE;
}

void CNetworkSession::ReleaseSlot(BOOL bPrivate) {
  INDEX &ct = bPrivate ? ns_ctPrivateTaken : ns_ctPublicTaken;
  if (CODEGUARD_CHECK(ct <= 0)) return;
  ct--;
}
