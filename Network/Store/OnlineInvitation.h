#pragma once
// An invitation accepted on the store platform (or a lobby given on the
// command line): join the lobby its address names. The environment keeps
// the pending one until the game takes it.

#include "Network/Sockets/NetworkAddress.h"

// The one kind of invitation: join a lobby.
#define OIK_JOIN_LOBBY 0

class COnlineInvitation {
public:
  INDEX oi_iKind = OIK_JOIN_LOBBY;
  // Its text is the lobby's identifier in hexadecimal digits.
  SNetworkAddress oi_naLobby;

  COnlineInvitation() = default;
  virtual ~COnlineInvitation() = default;
};
