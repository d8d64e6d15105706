#pragma once
// "Initiate Vote", opened from the in-game menu of a network game: a vote
// to change the map (through the episode choice), to restart it, or to kick
// a player (through the player list of "CMSKickBanPlayer").

#include "Game/Menus/Framework/MenuScreen.h"

#define MEN_KICK_BAN_PLAYER_CLASS "CMSKickBanPlayer"
// INDEX: 1 (or none) kicks, 0 time-bans.
#define MEN_PARAM_KICK_PLAYER "MenuParam.KickPlayer"

class CMSInitiateVote : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // While another vote runs, says so; else starts the restart vote and
  // closes every menu.
  void RestartMap_OnClick(void);
};

// The box "CouldNotStartVote": a vote is already running. Its OK closes
// every menu screen.
void menShowCouldNotStartVote(void);
