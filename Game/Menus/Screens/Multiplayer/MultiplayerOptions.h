#pragma once
// The multiplayer options (opened from the options menu): the player's name
// in cooperative games (unless the platform supplies it), the player model
// those games show, and the client's network speed (cli_iMaxBPS).

#include "Game/Menus/MenuFramework.h"

class CLabelWidget;

// The longest player name the name row takes, in characters.
#define MEN_PLAYER_NAME_LIMIT 25
// The model named while the profile names none the list knows.
#define MEN_DEFAULT_PLAYER_MODEL_TEXT "RORUPlayerModel.BrovikJorr.Name=Brovik Jorr"

class CMSMultiplayerOptions : public CMenuScreen {
public:
  // Into the widget tree; the name label is null when the platform supplies
  // the name.
  CLabelWidget *ms_plwPlayerName = nullptr;
  CLabelWidget *ms_plwPlayerModel = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The model row names the profile's model each time the screen shows.
  void OnActivate(void) override;

  // The name editor's result: shown, then kept in the profile's variable
  // and the profile (saved unless it is the temporary one), and handed to
  // the running game. Without the name row only the code guard trips.
  void PlayerName_SetText(CWidget *pwid, const CString &strText);
  void PlayerModel_OnClick(void);
};
