#include "Network/NetworkInterface.h"

namespace {
CNetworkInterface *net_pniInterface = nullptr;
}

CNetworkInterface *netGetInterface(void) { return net_pniInterface; }

void netSetInterface(CNetworkInterface *pni) { net_pniInterface = pni; }

BOOL netIsLocalGame(void) { return net_pniInterface == nullptr || net_pniInterface->IsLocalGame(); }
