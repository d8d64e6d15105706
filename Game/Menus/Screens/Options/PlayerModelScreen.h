#pragma once
// The multiplayer model screen as far as choosing goes: one button per model
// of the game's player-model list, each carrying the model's index.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CListWidget;

class CPlayerModelData : public CWidgetCustomData {
public:
  // The position of the model in the player-model list.
  INDEX pmd_iModel = -1;
  CDataType *mdGetDataType(void) const override;
};

class CMSPlayerModel : public CMenuScreen {
public:
  CListWidget *ms_plwModels = nullptr;  // owned by its parent widget

  CDataType *mdGetDataType(void) const override;
  // A model button of the list was clicked: the model (when its resource is
  // there) becomes the profile's multiplayer model, stored and saved unless
  // the profile is the temporary one; the running game hears of it and the
  // screen closes with MC_BACK. No profile, a button outside the list, no
  // model data or an index outside the list trips the code guard and
  // changes nothing.
  void SelectModel(CWidget *pwidClicked);
  void PlayerModel_OnClick(CWidget *pwid) { SelectModel(pwid); }
};

// Tells the running game that the player's settings changed: unless a demo
// plays, the player controller passes the profile's settings to its player.
void menApplyPlayerSettings(void);
