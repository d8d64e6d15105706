#pragma once
// The network role of the running game as the input layer asks for it:
// whether a network interface exists and whether it is a client, a server or
// a demo player, whether it has authority, and the local client's index.
// Without a network interface every role test is false and the index is
// -1, but the game has authority: nothing else could decide for it (tests,
// tools and a game before its interface starts).

#include "Engine/Base/Types.h"

struct SNetworkState {
  BOOL ns_bInterface = FALSE;
  BOOL ns_bConnectedClient = FALSE;
  BOOL ns_bServer = FALSE;
  BOOL ns_bPlayingDemo = FALSE;
  BOOL ns_bAuthority = FALSE;
  INDEX ns_iLocalClient = -1;
};

// Set by the network interface when it starts, changes role or stops.
void netSetState(const SNetworkState &ns);
const SNetworkState &netGetState(void);

// A client or a demo player.
BOOL netIsClient(void);
BOOL netIsConnectedClient(void);
BOOL netIsServer(void);
BOOL netIsPlayingDemo(void);
BOOL netHasAuthority(void);
INDEX netGetLocalClientIndex(void);
