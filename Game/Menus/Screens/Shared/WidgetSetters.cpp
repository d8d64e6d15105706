/*
 * Gives the screens access to public fields of label, slider, multiple choice and virtual list
 * widgets. Each function checks its pointer with the code guard before touching the widget, so a
 * screen that lacks the widget carries on: a setter does nothing and a getter returns a fixed
 * value.
 */
#include "Game/Menus/Screens/Shared/WidgetSetters.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Engine/Base/Log/CodeGuard.h"

void menSetLabelCaption(CLabelWidget *plbl, const CTransString &tsCaption) {
  if (CODEGUARD_CHECK(plbl == nullptr)) return;
  // The title is what menLayoutListColumns measures for the left column; menSetLabelText fills the
  // right one.
  plbl->wid_mtxtTitle.mtxt_strText = tsCaption;
}

void menSetLabelText(CLabelWidget *plbl, const CTransString &tsText) {
  if (CODEGUARD_CHECK(plbl == nullptr)) return;
  plbl->wid_mtxtText.mtxt_strText = tsText;
}

void menSetLabelMultiline(CLabelWidget *plbl, BOOL bMultiline) {
  if (CODEGUARD_CHECK(plbl == nullptr)) return;
  plbl->wid_bMultiline = bMultiline;
}

void menSetLabelDecorateEditBox(CLabelWidget *plbl, BOOL bDecorate) {
  if (CODEGUARD_CHECK(plbl == nullptr)) return;
  plbl->wid_bDecorateEditBox = bDecorate;
}

void menSetLabelTargetSizeEditBox(CLabelWidget *plbl, BOOL bTargetSize) {
  if (CODEGUARD_CHECK(plbl == nullptr)) return;
  plbl->wid_bTargetSizeEditBox = bTargetSize;
}

FLOAT menGetSliderValue(const CSliderWidget *psw) {
  if (CODEGUARD_CHECK(psw == nullptr)) return -1.0f;
  return psw->wid_fValue;
}

INDEX menGetMultichoiceSelectedItem(const CMultichoiceWidget *pmcw) {
  if (CODEGUARD_CHECK(pmcw == nullptr)) return -1;
  return pmcw->wid_iSelectedItem;
}

INDEX menGetVirtualListSelectedIndex(const CVirtualListWidget *pvlw) {
  if (CODEGUARD_CHECK(pvlw == nullptr)) return -1;
  return pvlw->wid_iSelectedVirtualIndex;
}

BOOL menIsVirtualListScrollBarVisible(const CVirtualListWidget *pvlw) {
  if (CODEGUARD_CHECK(pvlw == nullptr)) return FALSE;
  // As the list draws it: a column with rows beside it.
  return pvlw->GetScrollColumnWidth() > 0.0f && pvlw->wid_avliItems.Count() > 0;
}
