#pragma once
// The large text-input popup ("CPopupMenuEnterTextLarge"): the text-input
// menu without a label to edit, a titled field in the middle of the dimmed
// screen. OK keeps the text as the shared value "EnteredText"
// (MenuNamedValues.h) and closes with the result "OnAccept", so the screen
// beneath hears "<event>_OnAccept"; Back closes it and keeps nothing.
//
//   menShowEnterTextPopup("SpecifyServer", "", "RORUMenu.SpecifyServer=Specify server address");
//   ...
//   void CMSServerList::SpecifyServer_OnAccept(void);   // reads "EnteredText"

#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"

class CLabelWidget;

#define MEN_ENTER_TEXT_LARGE_CLASS "CPopupMenuEnterTextLarge"
// The longest text the popup takes.
#define MEN_ENTER_TEXT_LIMIT 255

class CPopupMenuEnterTextLarge : public CMSStringInputMenu {
public:
  // Owned by the widget tree.
  CLabelWidget *ms_plwTitle = nullptr;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The title over the field, both centred across six tenths of the width.
  void LayoutRoot(void) override;
  // The screen dimmed beneath the title and the field.
  void Render(CDrawPort *pdp) override;
  // OK accepts (see above); the rest as the text-input menu.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
};

// Pushes the popup with the result prefix, the text (wholly selected) and
// the title (a translation string); null, with the code guard, when none
// was pushed.
CPopupMenuEnterTextLarge *menShowEnterTextPopup(const char *strEventName, const char *strText, const char *strTitle);
