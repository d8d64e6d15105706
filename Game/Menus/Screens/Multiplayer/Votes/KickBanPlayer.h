#pragma once
// The players of the network game, one button a row: a click starts a vote
// to kick the player or to ban them for a time. The own player and the
// game host cannot be voted on: their rows are grayed, saying why.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Widget.h"

// The slot of the player a row names, kept from when the list was built.
class CKickBanRowData : public CWidgetCustomData {
public:
  INDEX kbrd_iSlot = -1;
  CDataType *mdGetDataType(void) const override;
};

class CMSKickBanPlayer : public CMenuScreen {
public:
  // TRUE kicks, FALSE bans for prj_ctTimeBanMinutes.
  BOOL kbp_bKick = TRUE;

  CDataType *mdGetDataType(void) const override;
  // With parameters, "MenuParam.KickPlayer" sets the kind of vote.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // A row's click (the widget must be a button). While another vote runs
  // the box says so; else the vote starts against the row's slot when the
  // player of the row's name is still there ("There is no player with
  // that name.\n" when not), and every menu closes either way.
  void PlayerName_OnClick(CWidget *pwid);
};
