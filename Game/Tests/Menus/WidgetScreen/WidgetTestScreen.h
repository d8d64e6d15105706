#pragma once
// The screen of one of each option widget that the end-to-end picture test
// and the widget fuzz entry drive: a list of a label, a button, a check box,
// a slider, a multi-choice row and a string input, with a scroll bar beside
// it, and a virtual list on the right (wtsAddVirtualList). Laid out for 640 x 480
// at menu scale 1, so plain values are pixels. The widgets draw with the
// current palette (WidgetTestPalette.h): make that first.
//
//   CMenuScreen *pms = new CMenuScreen;
//   SWidgetTestScreen wts = wtsBuildWidgetScreen(pms, SWidgetTestScreenSpec());
//   wtsPushScreen(pms);  ...  wtsPopScreen(pms); delete pms;

#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"

#define WTS_CLIENT_WIDTH 640
#define WTS_CLIENT_HEIGHT 480
// The list: six rows of 40 pixels in a box four rows high, so the scroll
// bar has something to scroll.
#define WTS_ROW_HEIGHT 40.0f
#define WTS_LIST_X0 20.0f
#define WTS_LIST_Y0 60.0f
#define WTS_LIST_X1 320.0f
#define WTS_LIST_Y1 (WTS_LIST_Y0 + 4.0f * WTS_ROW_HEIGHT)
// The virtual list's box and row height.
#define WTS_VIRTUAL_X0 380.0f
#define WTS_VIRTUAL_Y0 60.0f
#define WTS_VIRTUAL_X1 620.0f
#define WTS_VIRTUAL_Y1 420.0f
#define WTS_VIRTUAL_ROW_HEIGHT 30.0f
// The string input's longest text.
#define WTS_TEXT_LIMIT 12

// What the screen holds, and the variables its rows are linked to.
struct SWidgetTestScreenSpec {
  // The console variables of the check box and the slider; null for none.
  const char *wtss_strCheckboxCvar = nullptr;
  const char *wtss_strSliderCvar = nullptr;
  FLOAT wtss_fSliderMin = 0.5f;
  FLOAT wtss_fSliderMax = 2.0f;
  FLOAT wtss_fSliderStep = 0.25f;
};

struct SWidgetTestScreen {
  CMenuScreen *wts_pms = nullptr;
  CListWidget *wts_plw = nullptr;
  CScrollbarWidget *wts_psb = nullptr;
  CLabelWidget *wts_plbl = nullptr;
  CButtonWidget *wts_pbtn = nullptr;
  CCheckboxWidget *wts_pcb = nullptr;
  CSliderWidget *wts_psl = nullptr;
  CMultichoiceWidget *wts_pmc = nullptr;
  CStringInputWidget *wts_psi = nullptr;
  CVirtualListWidget *wts_pvl = nullptr;
};

// The virtual list's rows: each item's caption at once.
inline BOOL wtsFetchVirtualItem(CMenuScreen *, CButtonWidget *pwidRow, INDEX iItem) {
  pwidRow->SetText(CString::PrintF("Item %1", iItem));
  return FALSE;
}

template<class T> T *wtsNewRow(CWidget *pwidParent, const char *strIdentifier) {
  T *pwid = new T;
  pwid->wid_idIdentifier = IDENT(strIdentifier);
  pwid->SetParent(pwidParent);
  return pwid;
}

inline CWidgetCvarLink *wtsNewCvarLink(const char *strCvar) {
  CWidgetCvarLink *pwcl = new CWidgetCvarLink;
  pwcl->wcl_strCvarName = strCvar;
  return pwcl;
}

// Gives the screen a new root holding the widgets, initialises them and
// lays the screen out for 640 x 480 (the caller sets the menu scale).
inline SWidgetTestScreen wtsBuildWidgetScreen(CMenuScreen *pms, const SWidgetTestScreenSpec &wtss) {
  SWidgetTestScreen wts;
  wts.wts_pms = pms;
  pms->ms_vClientSize = Vector2l(WTS_CLIENT_WIDTH, WTS_CLIENT_HEIGHT);
  pms->CreateRootWidget();
  CWidget *pwidRoot = pms->ms_pwidRoot;

  CListWidget *plw = wtsNewRow<CListWidget>(pwidRoot, "Options");
  plw->SetRelativeBox(Box2f(WTS_LIST_X0, WTS_LIST_Y0, WTS_LIST_X1, WTS_LIST_Y1));
  plw->SetItemHeight(WTS_ROW_HEIGHT);
  wts.wts_plw = plw;

  CLabelWidget *plbl = wtsNewRow<CLabelWidget>(plw, "Heading");
  plbl->SetText("Options");
  wts.wts_plbl = plbl;
  CButtonWidget *pbtn = wtsNewRow<CButtonWidget>(plw, "Apply");
  pbtn->SetText("Apply");
  wts.wts_pbtn = pbtn;
  CCheckboxWidget *pcb = wtsNewRow<CCheckboxWidget>(plw, "ShowInfo");
  pcb->wid_mtxtWidgetText.SetStoredText("Show info");
  if (wtss.wtss_strCheckboxCvar != nullptr) pcb->wid_pwclCvarLink = wtsNewCvarLink(wtss.wtss_strCheckboxCvar);
  wts.wts_pcb = pcb;
  CSliderWidget *psl = wtsNewRow<CSliderWidget>(plw, "Scale");
  psl->wid_mtxtWidgetText.SetStoredText("Scale");
  psl->wid_fMinValue = wtss.wtss_fSliderMin;
  psl->wid_fMaxValue = wtss.wtss_fSliderMax;
  psl->wid_fStep = wtss.wtss_fSliderStep;
  psl->wid_fValue = psl->ClampToRange(1.0f);
  if (wtss.wtss_strSliderCvar != nullptr) psl->wid_pwclCvarLink = wtsNewCvarLink(wtss.wtss_strSliderCvar);
  wts.wts_psl = psl;
  CMultichoiceWidget *pmc = wtsNewRow<CMultichoiceWidget>(plw, "Detail");
  pmc->wid_mtxtWidgetText.SetStoredText("Detail");
  for (const char *strChoice : {"Low", "Medium", "High"}) pmc->wid_amiItems.Push().mci_strText = strChoice;
  pmc->wid_iSelectedItem = 1;
  wts.wts_pmc = pmc;
  CStringInputWidget *psi = wtsNewRow<CStringInputWidget>(plw, "Name");
  psi->wid_ulEditTextLimit = WTS_TEXT_LIMIT;
  psi->wid_boxText = Box2f(8.0f, 4.0f, WTS_LIST_X1 - WTS_LIST_X0 - 8.0f, WTS_ROW_HEIGHT - 4.0f);
  wts.wts_psi = psi;

  CScrollbarWidget *psb = wtsNewRow<CScrollbarWidget>(pwidRoot, "OptionsBar");
  psb->SetScrolledWidget(plw);
  wts.wts_psb = psb;
  menPostCreateWidgets(pwidRoot);
  pms->LayoutRoot();
  return wts;
}

// Adds the virtual list of the items right of the list, and lays the
// screen out again.
inline CVirtualListWidget *wtsAddVirtualList(SWidgetTestScreen &wts, INDEX ctItems) {
  CVirtualListWidget *pvl = wtsNewRow<CVirtualListWidget>(wts.wts_pms->ms_pwidRoot, "Items");
  pvl->SetRelativeBox(Box2f(WTS_VIRTUAL_X0, WTS_VIRTUAL_Y0, WTS_VIRTUAL_X1, WTS_VIRTUAL_Y1));
  pvl->wid_fItemHeight = WTS_VIRTUAL_ROW_HEIGHT;
  pvl->wid_iVirtualItemCount = ctItems;
  pvl->wid_pfFetchData = &wtsFetchVirtualItem;
  menPostCreateWidgets(pvl);
  wts.wts_pvl = pvl;
  wts.wts_pms->LayoutRoot();
  return pvl;
}

// The screen on top of the stack, and off it again.
inline void wtsPushScreen(CMenuScreen *pms) {
  CMenuScreenStack &mss = menGetScreenStack();
  pms->ms_pmsBelow = mss.mss_pmsTop;
  mss.mss_pmsTop = pms;
}
inline void wtsPopScreen(CMenuScreen *pms) {
  CMenuScreenStack &mss = menGetScreenStack();
  if (mss.mss_pmsTop == pms) mss.mss_pmsTop = pms->ms_pmsBelow;
  pms->ms_pmsBelow = nullptr;
}
