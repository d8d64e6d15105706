#pragma once
// The widget test screen ("CMSTestScreen"): a scrolling list with one of
// each kind of menu widget (links, a multi-choice of a thousand values, a
// button opening a choice box, greyed links, editable labels in the three
// text-fitting modes, a blinking endless progress bar and many buttons with
// tooltips), and beside it a virtual list of thirty rows. Made by class
// name like every screen; nothing in the game opens it.

#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Text/String.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CButtonWidget;
class CInfiniteProgressBarWidget;
class CVirtualListWidget;
class CWidget;

#define MEN_TEST_SCREEN_CLASS "CMSTestScreen"
// The rows of the virtual list and the row selected at first.
#define MEN_TEST_SCREEN_ROWS 30
// The progress bar shows for this many seconds, then hides as long.
#define MEN_TEST_SCREEN_BLINK 5

class CMSTestScreen : public CMenuScreen {
public:
  CInfiniteProgressBarWidget *ms_pipbInfProgressBar = nullptr;  // a child of the list
  Time ms_tmStartTime = {0};                                   // real time of the build
  CVirtualListWidget *ms_pvlwVirtualList = nullptr;            // a child of the root

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The progress bar blinks, then the widgets are laid out.
  void LayoutRoot(void) override;

  // Handlers, found by widget identifier and event.
  void ChoiceBox_OnClick(void);
  // An edited label's new text; anything but a label trips the code guard.
  void EditableLabel_SetText(CWidget *pwid, const CString &strText);
};

// The virtual list's row functions: the row's button shows its index; a
// click does nothing. Either trips the code guard for another screen or a
// missing row.
BOOL menTestScreenFillRow(CMenuScreen *pms, CButtonWidget *pwidRow, INDEX iVirtualIndex);
void menTestScreenClickRow(CMenuScreen *pms, CButtonWidget *pwidRow, INDEX iVirtualIndex);
