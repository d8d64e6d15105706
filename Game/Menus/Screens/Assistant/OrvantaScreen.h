#pragma once
// The assistant's screen (opened by the class name MEN_ASSISTANT_CLASS):
// one button per theme of the message holder it shows, captioned with the
// theme's name and how many new messages it has.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include <vector>

class CLabelWidget;
class CListWidget;
class CTextWidget;

class CMSOrvanta2 : public CMenuScreen {
public:
  // The message list of the selected theme, the selected message's title
  // line and its text (or the statistics page); owned by the widget tree.
  CListWidget *ms_plwMessages = nullptr;
  CLabelWidget *ms_plwMessageTitle = nullptr;
  CTextWidget *ms_ptwMessageText = nullptr;
  // Opened at the end of the game: the screen shows its own copy of the
  // messages, ms_nmhEndOfGameCopy.
  BOOL ms_bEndOfGame = FALSE;
  COrvantaMessageHolder ms_nmhEndOfGameCopy;
  // The message whose picture the statistics page shows; none at (-1, -1).
  OrvantaMessagePath ms_nmpStatisticsPicture;
  // The holder shown (not owned; null: none).
  COrvantaMessageHolder *or_pnmhMessages = nullptr;
  // The theme buttons, in the holder's theme order.
  std::vector<Handle<CWidget>> or_ahwidThemeButtons;

  CDataType *mdGetDataType(void) const override;
  // The holder the screen reads and marks: its own copy at the end of the
  // game, else the running instance's active one; null (and the code guard
  // once) without a running instance.
  COrvantaMessageHolder *GetMessageHolder(void);
  // The entries the screen lists under the theme: its unread messages; 0
  // for a theme the holder does not have.
  virtual INDEX CollectThemeEntries(INDEX iTheme) const;
  // The theme's button shows the translated theme name, followed by
  // " (count)" when the theme has entries. Without a holder, a theme or a
  // button of it the code guard trips and nothing changes.
  void UpdateThemeCaption(INDEX iTheme);
};
