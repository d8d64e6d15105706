#include "Network/NetworkState.h"
#include "Network/NetworkInterface.h"

static SNetworkState net_nsCurrent;

void netSetState(const SNetworkState &ns) { net_nsCurrent = ns; }
const SNetworkState &netGetState(void) { return net_nsCurrent; }

// An installed interface answers for its own role; the state record answers
// without one and for what the interface does not tell.
BOOL netIsClient(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) return pni->IsClient();
  return net_nsCurrent.ns_bInterface && (net_nsCurrent.ns_bConnectedClient || net_nsCurrent.ns_bPlayingDemo);
}
BOOL netIsConnectedClient(void) { return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bConnectedClient; }
BOOL netIsServer(void) { return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bServer; }
BOOL netIsPlayingDemo(void) { return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bPlayingDemo; }
BOOL netHasAuthority(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) return pni->IsServer() || pni->IsLocalGame();
  return !net_nsCurrent.ns_bInterface || net_nsCurrent.ns_bAuthority;
}
INDEX netGetLocalClientIndex(void) { return net_nsCurrent.ns_bInterface ? net_nsCurrent.ns_iLocalClient : -1; }
