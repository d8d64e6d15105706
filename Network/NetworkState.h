#pragma once
// The network role of the running game: whether it is a client, a server or
// a demo player, whether it has authority, and the local client's index.
// The current network interface answers; without one the state record
// below does (tests and tools set roles through it). With neither every
// role test is false and the index -1 (with the code guard), but the game
// has authority: nothing else could decide for it.

#include "Engine/Base/Types.h"

struct SNetworkState {
  BOOL ns_bInterface = FALSE;
  BOOL ns_bConnectedClient = FALSE;
  BOOL ns_bServer = FALSE;
  BOOL ns_bPlayingDemo = FALSE;
  BOOL ns_bAuthority = FALSE;
  INDEX ns_iLocalClient = -1;
};

// The answer while no interface is current.
void netSetState(const SNetworkState &ns);
const SNetworkState &netGetState(void);

// A client or a demo player.
BOOL netIsClient(void);
BOOL netIsConnectedClient(void);
BOOL netIsServer(void);
BOOL netIsPlayingDemo(void);
BOOL netHasAuthority(void);
INDEX netGetLocalClientIndex(void);
