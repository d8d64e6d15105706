/*
 * Keeps the player slot counts of a hosted game as pairs of free and used, public and private
 * apart. Init fills the pairs, the occupy and release methods move one slot between the halves of
 * a pair, and PublishSlotCounts hands the result to the game environment. A maximum is not stored:
 * it is the sum of a pair, which such a move leaves unchanged.
 */
#include "Network/Interfaces/NetworkSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>

void CNetworkSession::Init(INDEX ctMaxPublic, INDEX ctPublicInUse, INDEX ctMaxPrivate, INDEX ctPrivateInUse) {
  ns_ctFreePublic = ctMaxPublic - ctPublicInUse;
  ns_ctUsedPublic = ctPublicInUse;
  ns_ctFreePrivate = ctMaxPrivate - ctPrivateInUse;
  ns_ctUsedPrivate = ctPrivateInUse;
}

BOOL CNetworkSession::TakeHostSlot(void) {
  if (ns_ctFreePublic > 0) {
    ns_ctFreePublic--;
    ns_ctUsedPublic = 1;
    return TRUE;
  }
  // A session of no slot at all has none to give: the counts must not go
  // below zero.
  if (ns_ctFreePrivate > 0) {
    ns_ctFreePrivate--;
    ns_ctUsedPrivate = 1;
  }
  return FALSE;
}

void CNetworkSession::OccupyPublicSlot(void) {
  // Checked before either count moves, so a refused call changes no total and publishes nothing.
  if (CODEGUARD_CHECK(ns_ctFreePublic <= 0)) return;
  ns_ctFreePublic--;
  ns_ctUsedPublic++;
  PublishSlotCounts();
}

void CNetworkSession::ReleasePublicSlot(void) {
  if (CODEGUARD_CHECK(ns_ctUsedPublic <= 0)) return;
  ns_ctUsedPublic--;
  ns_ctFreePublic++;
  PublishSlotCounts();
}

void CNetworkSession::OccupyPrivateSlot(void) {
  if (CODEGUARD_CHECK(ns_ctFreePrivate <= 0)) return;
  ns_ctFreePrivate--;
  ns_ctUsedPrivate++;
  PublishSlotCounts();
}

void CNetworkSession::ReleasePrivateSlot(void) {
  if (CODEGUARD_CHECK(ns_ctUsedPrivate <= 0)) return;
  ns_ctUsedPrivate--;
  ns_ctFreePrivate++;
  PublishSlotCounts();
}

void CNetworkSession::PublishSlotCounts(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (!pgei->UsesPlatformSessions()) return;
  pgei->SetSlotCounts(ns_ctUsedPublic + ns_ctFreePublic, ns_ctUsedPublic, ns_ctUsedPrivate + ns_ctFreePrivate,
                      ns_ctUsedPrivate);
  pgei->SetSessionAvailability(HasFreePublicSlot(), HasFreePrivateSlot());
}

void netInitServerSession(CNetworkSession &ns, INDEX ctMaxPlayers, INDEX ctPrivateSlots, BOOL bDedicated) {
  const INDEX ctPrivate = std::max<INDEX>(0, ctPrivateSlots);
  // With 8 players and 2 private slots this gives 6 public ones; a host that plays then leaves 5
  // free and 1 used.
  const INDEX ctPublic = std::max<INDEX>(0, ctMaxPlayers - ctPrivate);
  ns.Init(ctPublic, 0, ctPrivate, 0);
  if (!bDedicated) ns.TakeHostSlot();
}
