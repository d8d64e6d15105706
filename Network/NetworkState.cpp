#include "Network/NetworkState.h"

static SNetworkState net_nsCurrent;

void netSetState(const SNetworkState &ns) { net_nsCurrent = ns; }
const SNetworkState &netGetState(void) { return net_nsCurrent; }

BOOL netIsClient(void) {
  return net_nsCurrent.ns_bInterface && (net_nsCurrent.ns_bConnectedClient || net_nsCurrent.ns_bPlayingDemo);
}
BOOL netIsConnectedClient(void) { return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bConnectedClient; }
BOOL netIsServer(void) { return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bServer; }
BOOL netIsPlayingDemo(void) { return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bPlayingDemo; }
BOOL netHasAuthority(void) { return !net_nsCurrent.ns_bInterface || net_nsCurrent.ns_bAuthority; }
INDEX netGetLocalClientIndex(void) { return net_nsCurrent.ns_bInterface ? net_nsCurrent.ns_iLocalClient : -1; }
