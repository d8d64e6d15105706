#pragma once
// The multiplayer screens' operations: joining an address the player typed
// and the session filter's player-count choices. The vote screens are in
// Votes/.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CStringMap;

// The server list: "Join address" opens the string input, whose text comes
// back here.
class CMSServerList : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  // Takes (and removes) the shared "EnteredText" and, when it is not empty,
  // joins it as a plain (not private, not observing) player.
  void ConnectToEnteredAddress(void);
};

// The session filter: two choices linked to men_ctServerFilterPlayersMin
// and men_ctServerFilterPlayersMax, each limiting the other's options.
class CMSFilterSessions : public CMenuScreen {
public:
  Handle<CWidget> fs_hwidPlayersMin;
  Handle<CWidget> fs_hwidPlayersMax;

  CDataType *mdGetDataType(void) const override;
  // The minimum offers "1" up to the maximum's value.
  void RefillPlayersMinChoices(void);
  // The maximum offers the minimum's value up to 16.
  void RefillPlayersMaxChoices(void);
};

// The display name of the level whose world file is the session's "Level"
// property, or the translated unknown-level text.
CString menGetSessionLevelName(const CStringMap &smProperties);
