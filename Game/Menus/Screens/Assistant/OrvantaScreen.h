#pragma once
// The assistant's screen (opened by the class name MEN_ASSISTANT_CLASS):
// one button per theme of the message holder it shows, captioned with the
// theme's name and how many new messages it has.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include <vector>

class COrvantaMessageHolder;

class CMSOrvanta2 : public CMenuScreen {
public:
  // The holder shown (not owned; null: none).
  COrvantaMessageHolder *or_pnmhMessages = nullptr;
  // The theme buttons, in the holder's theme order.
  std::vector<Handle<CWidget>> or_ahwidThemeButtons;

  CDataType *mdGetDataType(void) const override;
  // The entries the screen lists under the theme: its unread messages; 0
  // for a theme the holder does not have.
  virtual INDEX CollectThemeEntries(INDEX iTheme) const;
  // The theme's button shows the translated theme name, followed by
  // " (count)" when the theme has entries. Without a holder, a theme or a
  // button of it the code guard trips and nothing changes.
  void UpdateThemeCaption(INDEX iTheme);
};
