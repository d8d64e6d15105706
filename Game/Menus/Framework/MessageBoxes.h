#pragma once
// The boxes that game code opens over the menus: the message box
// ("CMSMessageBox") and the choice box ("CMSChoiceBox"). A box is named by
// its title: closing, it tells the menu event callbacks and the screen
// below that name and its result; its answer also goes to the opener's
// callback with the opener's data.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"

#define MEN_MESSAGE_BOX_CLASS "CMSMessageBox"
#define MEN_CHOICE_BOX_CLASS  "CMSChoiceBox"

// Buttons of the confirmation box.
#define MB_YESNO 1
// The buttons of a message box, by their answers' names.
enum MessageBoxType : INDEX { WMBT_OK = 1, WMBT_OKCANCEL = 2, WMBT_YESNO = 3 };

// Opens the message box with the parameters "MenuParam.Title",
// "MenuParam.Message" and "MenuParam.Type" (the buttons); null when none
// opened: while the menus are off or the box class is not there, the text
// goes to the log instead.
CMenuScreen *menOpenMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                               FMessageBoxCallback pfCallback);
// The installed framework's message box (menOpenMessageBox without one):
// the handle value of the box, 0 when none opened.
ULONG menShowMessageBox(const char *strTitle, const char *strText, INDEX iButtons, void *pvData,
                        FMessageBoxCallback pfCallback);
// Opens the choice box over the active screen with the parameters
// "MenuParam.Title" and, for each choice in order, "MenuParam.Choice<n>"
// (the choice's identifier) and "MenuParam.ChoiceText<n>"; it answers with
// the position of the choice. The box's handle value, 0 when none opened.
ULONG menShowChoiceBox(const char *strTitle, const CStaticStackArray<CString> &astrIdentifiers,
                       const CStaticStackArray<CString> &astrTexts, void *pvData, FMessageBoxCallback pfCallback);
