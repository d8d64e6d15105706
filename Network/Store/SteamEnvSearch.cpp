#include "Network/Store/SteamGameEnvInterface.h"

void CSteamGameEnvInterface::StartSessionEnumeration(const CStringMap &smFilters) {
  CGameEnvInterface::StartSessionEnumeration(smFilters);
}
BOOL CSteamGameEnvInterface::IsEnumerating(void) { return CGameEnvInterface::IsEnumerating(); }
BOOL CSteamGameEnvInterface::IsEnumerationFinished(void) { return CGameEnvInterface::IsEnumerationFinished(); }
CEnumeratedSession *CSteamGameEnvInterface::TakeEnumeratedSession(void) {
  return CGameEnvInterface::TakeEnumeratedSession();
}
void CSteamGameEnvInterface::StopSessionEnumeration(void) { CGameEnvInterface::StopSessionEnumeration(); }
BOOL CSteamGameEnvInterface::HandleEnumerationPacket(const void *pvPacket, ISocket *pso) {
  (void)pvPacket;
  (void)pso;
  return FALSE;
}
