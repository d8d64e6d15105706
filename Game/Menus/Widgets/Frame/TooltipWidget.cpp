#include "Game/Menus/Widgets/Frame/TooltipWidget.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Reflection/Declare/Declare.h"

CTooltipWidget::CTooltipWidget() { SetEditable(FALSE); }

void CTooltipWidget::Layout(void) {
  // The stored text with its key: it is shown translated.
  if (const CMenuScreen *pms = GetMenuScreen()) {
    const CString &strTooltip = pms->ms_mtxtTooltipDesc.GetStoredText();
    if (wid_mtxtText.GetStoredText() != strTooltip) SetText(strTooltip.ConstData());
  }
  CLabelWidget::Layout();
}

CDataType *CTooltipWidget::mdGetDataType(void) const { return mdTypeOf<CTooltipWidget>(); }

namespace {
constexpr SDeclRecord _adrTooltipWidget[] = {
  mdStruct<CTooltipWidget>("CTooltipWidget").Base("CLabelWidget"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Frame/TooltipWidget", _adrTooltipWidget);
