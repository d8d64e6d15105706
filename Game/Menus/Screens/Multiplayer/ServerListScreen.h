#pragma once
// The multiplayer screens' operations: joining an address the player typed
// and the level a found session names. The session filter and the
// join-game screen are in Join/, the vote screens in Votes/.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Network/Sockets/NetworkAddress.h"

class CStringMap;

// The server list, a bare screen: MC_F2 opens the large text input
// "SpecifyServer", whose text comes back to SpecifyServer_OnAccept.
class CMSServerList : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  // MC_F2 opens the address input; every command then goes to the base.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  void SpecifyServer_OnAccept(void) { ConnectToEnteredAddress(); }
  // Takes (and removes) the shared "EnteredText" and, when it is not empty,
  // joins it as a plain (not private, not observing) player. A text that
  // is no network address of the environment starts nothing and logs one
  // error naming it.
  void ConnectToEnteredAddress(void);
};

// Reads the text as a network address of the current environment's
// sockets: "host" or "host:port" with a port of 1 to 65535 and a host that
// resolves. FALSE, and the address empty, for anything else.
BOOL menParseServerAddress(const char *strAddress, SNetworkAddress &na);

// The display name of the level whose world file is the session's "Level"
// property, or whose file's base name it is (as hosts publish it; ASCII
// case ignored), or the translated unknown-level text.
CString menGetSessionLevelName(const CStringMap &smProperties);
