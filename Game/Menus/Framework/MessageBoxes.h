#pragma once
// The boxes that game code opens over the menus: the message box
// ("CMSMessageBox", opened by menShowMessageBox of
// Game/Menus/Screens/Dialogs/MessageBox.h) and the choice box
// ("CMSChoiceBox"). A box is named by its title: closing, it tells the menu
// event callbacks and the screen below that name and its result; the
// choice box's answer also goes to the opener's callback with its data.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"

#define MEN_MESSAGE_BOX_CLASS "CMSMessageBox"
#define MEN_CHOICE_BOX_CLASS  "CMSChoiceBox"

// The buttons of a message box (Game/Menus/Screens/Dialogs/MessageBox.h).
enum MessageBoxType : INDEX { WMBT_OK = 1, WMBT_OKCANCEL = 2, WMBT_YESNO = 3 };

// Opens the choice box over the active screen with the parameters
// "MenuParam.Title" and, for each choice in order, "MenuParam.Choice<n>"
// (the choice's identifier) and "MenuParam.ChoiceText<n>"; it answers with
// the position of the choice. The box's handle value, 0 when none opened.
ULONG menShowChoiceBox(const char *strTitle, const CStaticStackArray<CString> &astrIdentifiers,
                       const CStaticStackArray<CString> &astrTexts, void *pvData, FMessageBoxCallback pfCallback);
