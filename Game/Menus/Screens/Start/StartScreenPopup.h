#pragma once
// The popup with one OK button that the start screen and the main menu
// open by class name for their warnings ("GraphicCardChanged"): a message
// box of type WMBT_OK whatever type its opener named, titled with the name
// it is opened with and showing the opener's text.

#include "Game/Menus/Screens/Dialogs/MessageBox.h"

#define MEN_POPUP_OK_LARGE_CLASS "CPopupMenuOkLarge"

class CPopupMenuOkLarge : public CMSMessageBox {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
};

// Opens the popup with the name (its title, the prefix of its result), the
// text and the identifier of its button: pushed over a running menu state,
// else as a menu state of its own.
void menOpenPopup(const char *strName, const char *strText, const char *strButton);
