/*
 * Keeps a text line in step with the screen's focused or marked widget by looking the source up at
 * each layout. The new text and source are stored only when one of them differs from the last
 * ones; the base class then lays the text out. Without a menu screen the old text stays.
 */
#include "Game/Menus/Widgets/Frame/TooltipWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Reflection/Declare/Declare.h"

CTooltipWidget::CTooltipWidget() {
  SetFocusable(FALSE);
  wid_bSmoothStep = FALSE;
}

void CTooltipWidget::Layout(void) {
  if (const CMenuScreen *pms = GetMenuScreen()) {
    CWidget *pwidSource = wid_tceTrigger == TCE_MARK_EVENT ? pms->GetMarkedWidget(IDENT("WidgetGroup.Default"))
                                                           : pms->GetFocusedWidget();
    CString strText;
    if (pwidSource != nullptr) {
      // A widget that has no info gives an empty line; the screen's own description is used only
      // when there is no source widget at all.
      if (pwidSource->wid_pwiInfo != nullptr) strText = pwidSource->wid_pwiInfo->GetToolTipText();
    } else {
      strText = pms->GetTooltipDescriptionText();
    }
    // The same text under another widget goes on crawling.
    if (pwidSource != wid_pwidTarget || strText != wid_strText) {
      SetText(strText.ConstData());
      wid_pwidTarget = pwidSource;
    }
  }
  // Runs last, so a text set above is laid out in the same pass.
  CTextScrollWidget::Layout();
}

CDataType *CTooltipWidget::mdGetDataType(void) const { return mdTypeOf<CTooltipWidget>(); }

namespace {
constexpr SDeclEnumEntry _adeeTooltipChangeEvent[] = {
  {TCE_FOCUS_EVENT, "TCE_FOCUS_EVENT", "Focus"},
  {TCE_MARK_EVENT, "TCE_MARK_EVENT", "Mark"},
};
constexpr SDeclMember _admTooltipWidget[] = {
  MD_MEMBER(CTooltipWidget, wid_pwidTarget, "CWidget*"),
  MD_MEMBER(CTooltipWidget, wid_tceTrigger, "TooltipChangeEvent").Display("Trigger"),
};
constexpr SDeclRecord _adrTooltipWidget[] = {
  mdEnum<TooltipChangeEvent>("TooltipChangeEvent", _adeeTooltipChangeEvent),
  mdStruct<CTooltipWidget>("CTooltipWidget").Base("CTextScrollWidget").Members(_admTooltipWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Frame/TooltipWidget", _adrTooltipWidget);
