#include "Network/NetworkInterface.h"
#include "Engine/World/Entities/Entity.h"

namespace {
CNetworkInterface *net_pniInterface = nullptr;
}

CNetworkInterface *netGetInterface(void) { return net_pniInterface; }

void netSetInterface(CNetworkInterface *pni) { net_pniInterface = pni; }

BOOL netIsLocalGame(void) { return net_pniInterface == nullptr || net_pniInterface->IsLocalGame(); }

void netAnnounceEntityCreated(CEntity *pen) {
  if (net_pniInterface != nullptr && pen != nullptr) net_pniInterface->CreateEntity(Handle<CEntity>(pen));
}

void netAnnounceEntityDeleted(CEntity *pen) {
  if (net_pniInterface != nullptr && pen != nullptr) net_pniInterface->DeleteEntity(Handle<CEntity>(pen));
}

void netRegisterTemplate(CEntity *penTemplate) {
  if (net_pniInterface != nullptr && penTemplate != nullptr) net_pniInterface->RegisterTemplate(penTemplate);
}
