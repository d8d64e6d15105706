// Widths are measured in pixels at the row height times the menu scale,
// then turned into 1/640 units of the client width for the relative box.
#include "Game/Menus/Screens/Shared/ListColumns.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include <algorithm>
#include <cmath>

namespace {

// The texts that size the parts without a text of their own.
const char *const LC_SIZING_FONT = "WidgetFont";
// A slider's track has no text to measure, so it counts as wide as this text in the sizing font;
// the two strings below do the same for a check box and for the gap between the columns.
const char *const LC_SLIDER_SIZING = "AAAAAAAAAAAAAAA";
const char *const LC_CHECKBOX_SIZING = "AAA";
const char *const LC_GAP_SIZING = "AA";

class CColumnMeasure {
public:
  FLOAT cm_fSize;
  FLOAT cm_fScale;
  // Pixels; nothing measurable (no font, a NaN) counts 0.
  DOUBLE Width(const CString &strText, const IDENT &idTemplate) const {
    return Width(strText.ConstData(), idTemplate.GetName());
  }
  DOUBLE Width(const char *strText, const char *strTemplate) const {
    if (strText == nullptr || strText[0] == 0) return 0.0;
    const DOUBLE dWidth = menMeasureText(strText, cm_fSize, strTemplate, cm_fScale).x;
    // NaN and infinity would both pass std::max and spread into every fraction and edge worked out
    // from the widest column.
    return std::isfinite(dWidth) ? std::max(dWidth, 0.0) : 0.0;
  }
};

void Raise(DOUBLE &dWidest, DOUBLE dWidth) { dWidest = std::max(dWidest, dWidth); }

// Relative coordinates: 1000000 + 1000 x from the parent's edge, 200000 +
// 100 x from the safe area's.
FLOAT FromParentEdge(DOUBLE dUnits) { return (FLOAT)(1000000.0 + 1000.0 * dUnits); }
FLOAT FromSafeEdge(DOUBLE dUnits) { return (FLOAT)(200000.0 + 100.0 * dUnits); }

}  // namespace

CString menJoinBindingKeys(CInputBindingWidget *pibw) { return pibw != nullptr ? pibw->JoinBoundKeys() : CString(); }

// Goes over the rows twice: the first pass finds the widest caption and value in pixels, the
// second writes the separators as fractions of the total. The horizontal box comes last, since it
// needs the finished total.
void menLayoutListColumns(CListWidget *plw) {
  if (plw == nullptr) return;
  const FLOAT fRow = plw->wid_fListItemHeight;
  const CColumnMeasure cm{fRow, widGetMenuScale(plw->GetMenuScreen())};
  const DOUBLE dSlider = cm.Width(LC_SLIDER_SIZING, LC_SIZING_FONT);
  const DOUBLE dCheckbox = cm.Width(LC_CHECKBOX_SIZING, LC_SIZING_FONT);

  // The widest button caption, caption and value.
  DOUBLE dB = 0.0, dL = 0.0, dR = 0.0;
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = plw->wid_cwidWidgets[i];
    // Hidden rows neither widen a column nor get separators, so a row shown later needs another
    // pass to fit.
    if (!pwid->IsVisible()) continue;
    // Buttons have a single text and count apart from the two columns. The cast also matches
    // derived classes such as CLinkWidget, so link rows are measured here.
    if (CButtonWidget *pbw = dynamic_cast<CButtonWidget *>(pwid)) {
      Raise(dB, cm.Width(pbw->GetTitleText(), pbw->wid_mtxtWidgetText.mtxt_idFontTemplate));
    } else if (CSliderWidget *psw = dynamic_cast<CSliderWidget *>(pwid)) {
      Raise(dL, cm.Width(psw->wid_mtxtWidgetText.GetDisplayText(), psw->wid_mtxtWidgetText.mtxt_idFontTemplate));
      Raise(dR, dSlider);
    } else if (CCheckboxWidget *pcbw = dynamic_cast<CCheckboxWidget *>(pwid)) {
      Raise(dL, cm.Width(pcbw->wid_mtxtWidgetText.GetDisplayText(), pcbw->wid_mtxtWidgetText.mtxt_idFontTemplate));
      Raise(dR, dCheckbox);
    } else if (CMultichoiceWidget *pmcw = dynamic_cast<CMultichoiceWidget *>(pwid)) {
      const IDENT &idTemplate = pmcw->wid_mtxtWidgetText.mtxt_idFontTemplate;
      Raise(dL, cm.Width(pmcw->wid_mtxtWidgetText.GetDisplayText(), idTemplate));
      // The popup's text margin, in menu units like the popup takes it.
      const DOUBLE dMargin = std::clamp(pmcw->wid_fDropdownTextMargin, 0.0f, 1000.0f) * (DOUBLE)cm.cm_fScale;
      // Every choice is measured, not just the selected one, so the column keeps its width when
      // the player picks another value.
      for (INDEX iChoice = 0; iChoice < pmcw->GetChoiceCount(); iChoice++) {
        Raise(dR, cm.Width(pmcw->GetValueTextOf(iChoice), idTemplate) + dMargin);
      }
    } else if (CLabelWidget *plbl = dynamic_cast<CLabelWidget *>(pwid)) {
      Raise(dL, cm.Width(plbl->wid_mtxtTitle.GetDisplayText(), plbl->wid_mtxtTitle.mtxt_idFontTemplate));
      Raise(dR, cm.Width(plbl->wid_mtxtText.GetDisplayText(), plbl->wid_mtxtText.mtxt_idFontTemplate));
    } else if (CInputBindingWidget *pibw = dynamic_cast<CInputBindingWidget *>(pwid)) {
      Raise(dL, cm.Width(pibw->GetLabelText(), pibw->wid_idFontTemplate));
      Raise(dR, cm.Width(menJoinBindingKeys(pibw), pibw->wid_idFontTemplate));
    }
  }

  DOUBLE dT = dL + dR;
  // With one column empty there is nothing to separate: the rows keep the separators they have,
  // and dT is the other column alone.
  if (dL > 0.0 && dR > 0.0) {
    const DOUBLE dG = cm.Width(LC_GAP_SIZING, LC_SIZING_FONT);
    dT += dG;
    // Captions of 200 pixels, values of 180 and a gap of 20 make dT 400, so captions end at 0.5
    // and values start at 0.55.
    const FLOAT fS0 = (FLOAT)(dL / dT), fS1 = (FLOAT)((dL + dG) / dT);
    // The track ends at its own width even where other values are wider: a 100 pixel slider in
    // that example ends at 320 / 400 = 0.8. The limit of 1 keeps rounding from pushing it past the
    // row.
    const FLOAT fSliderEnd = (FLOAT)std::min(1.0, (dSlider + dL + dG) / dT);
    for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
      CWidget *pwid = plw->wid_cwidWidgets[i];
      if (!pwid->IsVisible()) continue;
      if (CSliderWidget *psw = dynamic_cast<CSliderWidget *>(pwid)) {
        psw->wid_boxText.x1 = fS0;
        psw->wid_boxSlider.x0 = fS1;
        psw->wid_boxSlider.x1 = fSliderEnd;
      } else if (CCheckboxWidget *pcbw = dynamic_cast<CCheckboxWidget *>(pwid)) {
        pcbw->SetSeparators(fS0, fS1);
      } else if (CMultichoiceWidget *pmcw = dynamic_cast<CMultichoiceWidget *>(pwid)) {
        pmcw->SetSeparators(fS0, fS1);
      } else if (CLabelWidget *plbl = dynamic_cast<CLabelWidget *>(pwid)) {
        plbl->wid_boxTitle.x1 = fS0;
        plbl->wid_boxText.x0 = fS1;
      } else if (CInputBindingWidget *pibw = dynamic_cast<CInputBindingWidget *>(pwid)) {
        pibw->wid_fSeparatorStart = fS0;
        pibw->wid_fSeparatorEnd = fS1;
      }
    }
  }

  const Vector2l vClient = plw->GetClientSize();
  // The separators are fractions and need no client size; the box depends on the division below,
  // so here it keeps its old edges.
  if (vClient.x <= 0) return;
  const DOUBLE dToUnits = 640.0 / (DOUBLE)vClient.x;
  const DOUBLE dW = std::max(dT * dToUnits, dB * dToUnits);
  // A broken anchor places the list as none would.
  const DOUBLE dAnchor = std::isfinite(plw->wid_vAlignmentOffset.x) ? plw->wid_vAlignmentOffset.x : 0.0;
  Box2f &box = plw->wid_boxRelative;
  switch (plw->wid_taAlignH) {
  case GFU_TEXTALIGN_LEFT:
    box.x0 = FromSafeEdge(dAnchor);
    box.x1 = FromSafeEdge(dAnchor + dW);
    break;
  case GFU_TEXTALIGN_RIGHT:
    box.x0 = FromSafeEdge(dAnchor - dW);
    box.x1 = FromSafeEdge(dAnchor);
    break;
  default: {
    // Two-part rows put the separator at the parent's centre plus the
    // anchor; other lists (no caption to line up: a row of an empty
    // caption has none) centre themselves there.
    const CWidget *pwidParent = plw->GetParent();
    const DOUBLE dHalf = (pwidParent != nullptr ? CWidget::GetLogicalBox(pwidParent).Size().x : 640.0) * 0.5;
    // The captions are pulled left of the centre by their own width. With a 640 unit parent, no
    // anchor and captions of 100 units, dX is 320 - 100 = 220, and the captions end at 320 if no
    // button is wider than the columns.
    DOUBLE dX = dHalf + dAnchor - (dL > 0.0 ? dL * dToUnits : dW * 0.5);
    // A list too wide for its place starts at the parent's left edge; its width is kept, so the
    // excess runs out on the right.
    dX = std::isfinite(dX) ? std::max(dX, 0.0) : 0.0;
    box.x0 = FromParentEdge(dX);
    box.x1 = FromParentEdge(dX + dW);
    break;
  }
  }
}
