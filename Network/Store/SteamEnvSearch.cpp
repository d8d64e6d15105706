// The store environment's search for games: lobbies found through the
// store, their hosts measured by pings (SteamMatchmakingQuery.h), and this
// instance's answers to the pings of others.

#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamMatchmakingQuery.h"
#include "Engine/Base/Log/CodeGuard.h"

void CSteamGameEnvInterface::StartSessionEnumeration(const CStringMap &smFilters) {
  if (CODEGUARD_CHECK(sgei_psmqSearch == nullptr)) return;
  sgei_psmqSearch->Start(smFilters);
}

BOOL CSteamGameEnvInterface::IsEnumerating(void) {
  return sgei_psmqSearch != nullptr && sgei_psmqSearch->IsEnumerating();
}

BOOL CSteamGameEnvInterface::IsEnumerationFinished(void) {
  return sgei_psmqSearch != nullptr && sgei_psmqSearch->IsFinished();
}

CEnumeratedSession *CSteamGameEnvInterface::TakeEnumeratedSession(void) {
  return sgei_psmqSearch != nullptr ? sgei_psmqSearch->TakeResult() : nullptr;
}

void CSteamGameEnvInterface::StopSessionEnumeration(void) {
  if (sgei_psmqSearch != nullptr) sgei_psmqSearch->Stop();
}

BOOL CSteamGameEnvInterface::HandleEnumerationPacket(const void *pvPacket, ISocket *pso) {
  return smqAnswerPing(pvPacket, pso);
}
