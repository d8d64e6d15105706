#pragma once
// The boxes that game code opens over the menus: the message box
// ("CMSMessageBox", opened by menShowMessageBox of
// Game/Menus/Screens/Dialogs/MessageBox.h) and the choice box
// ("CMSChoiceBox", opened by menShowChoiceBox of
// Game/Menus/Screens/Dialogs/ChoiceBox.h). A message box is named by its
// title: closing, it tells the menu event callbacks and the screen below
// that name and its result; a choice box answers into its result record.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"

#define MEN_MESSAGE_BOX_CLASS "CMSMessageBox"
#define MEN_CHOICE_BOX_CLASS  "CMSChoiceBox"

// The buttons of a message box (Game/Menus/Screens/Dialogs/MessageBox.h).
enum MessageBoxType : INDEX { WMBT_OK = 1, WMBT_OKCANCEL = 2, WMBT_YESNO = 3 };
