/*
 * Answers what role the running game has. Each query asks the installed interface first and falls
 * back to one static state record that netSetState replaces whole, so the record has no effect
 * while an interface is installed.
 */
#include "Network/NetworkState.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Log/CodeGuard.h"

static SNetworkState net_nsCurrent;

void netSetState(const SNetworkState &ns) { net_nsCurrent = ns; }
const SNetworkState &netGetState(void) { return net_nsCurrent; }

// The current interface answers for its own role; the state record answers
// without one.
BOOL netIsClient(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) return pni->IsClient() || pni->IsPlayingDemo();
  // The role flags count only together with ns_bInterface: a record with ns_bConnectedClient set
  // but ns_bInterface clear is no client.
  return net_nsCurrent.ns_bInterface && (net_nsCurrent.ns_bConnectedClient || net_nsCurrent.ns_bPlayingDemo);
}
BOOL netIsConnectedClient(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) return pni->IsClient() && !pni->IsPlayingDemo();
  return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bConnectedClient;
}
BOOL netIsServer(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) return pni->IsServer();
  return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bServer;
}
BOOL netIsPlayingDemo(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) return pni->IsPlayingDemo();
  return net_nsCurrent.ns_bInterface && net_nsCurrent.ns_bPlayingDemo;
}
BOOL netHasAuthority(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) return pni->IsServer() || pni->IsLocal();
  // Without an interface in the record the game has authority whatever ns_bAuthority says; with
  // one, that flag decides.
  return !net_nsCurrent.ns_bInterface || net_nsCurrent.ns_bAuthority;
}
INDEX netGetLocalClientIndex(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) {
    // Only a client or demo player has a local index; asking as a server trips the guard and gives
    // -1.
    if (CODEGUARD_CHECK(!pni->IsClient() && !pni->IsPlayingDemo())) return -1;
    return pni->GetLocalClientIndex();
  }
  if (CODEGUARD_CHECK(!net_nsCurrent.ns_bInterface)) return -1;
  return net_nsCurrent.ns_iLocalClient;
}
