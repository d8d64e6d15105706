// A list's rows as the menu screens treat them: one scrolled into view, and
// their captions and values lined up. The row kinds are told apart by the
// members they share (ReflectedMember.h): a caption, a font size, and the
// parts of the box its caption and its value take.
#include "Game/Menus/Screens/ListRows.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Framework/Services/ReflectedMember.h"
#include "Game/Menus/Widgets/Text/MenuText.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include <algorithm>
#include <cmath>

namespace {

// What of a row the columns move: its caption, its font size and where its
// caption ends and its value begins.
struct SListRowColumns {
  CWidget *rc_pwid = nullptr;
  CMenuText *rc_pmtxtCaption = nullptr;
  // A label's value text, measured too.
  CMenuText *rc_pmtxtValue = nullptr;
  FLOAT *rc_pfFontSize = nullptr;
  // The two separators (multi-choice rows, check boxes).
  FLOAT *rc_pfSeparatorStart = nullptr;
  FLOAT *rc_pfSeparatorEnd = nullptr;
  // The caption's and the value's part of the box (labels: title and text;
  // sliders: text and bar).
  Box2f *rc_pboxCaption = nullptr;
  Box2f *rc_pboxValue = nullptr;

  BOOL HasColumns(void) const {
    return rc_pmtxtCaption != nullptr &&
           ((rc_pfSeparatorStart != nullptr && rc_pfSeparatorEnd != nullptr) ||
            (rc_pboxCaption != nullptr && rc_pboxValue != nullptr));
  }
};

// The names looked up, interned once.
struct SListRowNames {
  IDENT rn_idFloat = IDENT("FLOAT"), rn_idMenuText = IDENT("CMenuText"), rn_idBox = IDENT("Box2f");
  IDENT rn_idFontSize = IDENT("wid_fFontSize");
  IDENT rn_idTitle = IDENT("wid_mtxtTitle"), rn_idText = IDENT("wid_mtxtText");
  IDENT rn_idBoxTitle = IDENT("wid_boxTitle"), rn_idBoxText = IDENT("wid_boxText");
  IDENT rn_idCaption = IDENT("wid_mtxtWidgetText");
  IDENT rn_idSeparatorStart = IDENT("wid_fSeparatorStart"), rn_idSeparatorEnd = IDENT("wid_fSeparatorEnd");
  IDENT rn_idBoxSlider = IDENT("wid_boxSlider");
};

SListRowColumns LrFindColumns(CWidget *pwid) {
  static const SListRowNames rn;
  SListRowColumns rc;
  rc.rc_pwid = pwid;
  rc.rc_pfFontSize = widFindMember<FLOAT>(pwid, rn.rn_idFontSize, rn.rn_idFloat);
  // A label has a title and a text; the other rows a caption.
  rc.rc_pmtxtCaption = widFindMember<CMenuText>(pwid, rn.rn_idTitle, rn.rn_idMenuText);
  if (rc.rc_pmtxtCaption != nullptr) {
    rc.rc_pmtxtValue = widFindMember<CMenuText>(pwid, rn.rn_idText, rn.rn_idMenuText);
    rc.rc_pboxCaption = widFindMember<Box2f>(pwid, rn.rn_idBoxTitle, rn.rn_idBox);
    rc.rc_pboxValue = widFindMember<Box2f>(pwid, rn.rn_idBoxText, rn.rn_idBox);
    return rc;
  }
  rc.rc_pmtxtCaption = widFindMember<CMenuText>(pwid, rn.rn_idCaption, rn.rn_idMenuText);
  if (rc.rc_pmtxtCaption == nullptr) return rc;
  rc.rc_pfSeparatorStart = widFindMember<FLOAT>(pwid, rn.rn_idSeparatorStart, rn.rn_idFloat);
  rc.rc_pfSeparatorEnd = widFindMember<FLOAT>(pwid, rn.rn_idSeparatorEnd, rn.rn_idFloat);
  rc.rc_pboxCaption = widFindMember<Box2f>(pwid, rn.rn_idBoxText, rn.rn_idBox);
  rc.rc_pboxValue = widFindMember<Box2f>(pwid, rn.rn_idBoxSlider, rn.rn_idBox);
  return rc;
}

// The text's width in menu units at the row's font size.
DOUBLE LrTextWidth(const CMenuText &mtxt, FLOAT fSize, FLOAT fScale) {
  const CString strText = mtxt.GetDisplayText();
  if (strText.IsEmpty()) return 0.0;
  const DOUBLE dWidth = menMeasureText(strText, fSize, mtxt.mtxt_idFontTemplate.GetName(), fScale).x / fScale;
  return std::isfinite(dWidth) ? std::max(dWidth, 0.0) : 0.0;
}

}  // namespace

void menAlignListColumns(CListWidget *plw) {
  if (plw == nullptr || !plw->wid_bAlignment) return;
  const FLOAT fScale = widGetMenuScale(plw->GetMenuScreen());
  const Vector2l vClient = plw->GetClientSize();

  // The widest caption and the widest value that has a text; and the
  // widest text of the rows that take the whole width.
  CStaticStackArray<SListRowColumns> arc;
  DOUBLE dCaptions = 0.0, dValues = 0.0, dWholeRows = 0.0;
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    CWidget *pwid = plw->wid_cwidWidgets[i];
    if (!pwid->IsVisible()) continue;
    const SListRowColumns rc = LrFindColumns(pwid);
    const FLOAT fSize = rc.rc_pfFontSize != nullptr ? *rc.rc_pfFontSize : plw->wid_fListItemHeight;
    // A row without a caption (a heading, a bar over the whole width) keeps
    // its own parts.
    if (!rc.HasColumns() || rc.rc_pmtxtCaption->GetDisplayText().IsEmpty()) {
      for (const CMenuText *pmtxt : {(const CMenuText *)rc.rc_pmtxtCaption, (const CMenuText *)rc.rc_pmtxtValue}) {
        if (pmtxt != nullptr) dWholeRows = std::max(dWholeRows, LrTextWidth(*pmtxt, fSize, fScale));
      }
      continue;
    }
    arc.Push() = rc;
    dCaptions = std::max(dCaptions, LrTextWidth(*rc.rc_pmtxtCaption, fSize, fScale));
    if (rc.rc_pmtxtValue != nullptr) dValues = std::max(dValues, LrTextWidth(*rc.rc_pmtxtValue, fSize, fScale));
  }

  // Menu units to logical units across the screen.
  const DOUBLE dToLogical = fScale * 640.0 / vClient.x;
  // The captions' column with half a row of room after it; the values' at
  // least as wide (a bar or a box has no text to measure).
  DOUBLE dCaptionColumn = 0.0, dValueColumn = 0.0;
  if (arc.Count() > 0) {
    dCaptionColumn = (dCaptions + 0.5 * std::max(plw->wid_fListItemHeight, 0.0f)) * dToLogical;
    dValueColumn = std::max(dValues * dToLogical, dCaptionColumn);
  }
  const CWidget *pwidParent = plw->GetParent();
  const DOUBLE dParent = pwidParent != nullptr ? CWidget::GetLogicalBox(pwidParent).Size().x : 640.0;
  const DOUBLE dMargin = 5.0, dLimit = dParent - 5.0;
  const DOUBLE dWidth = std::clamp(std::max(dCaptionColumn + dValueColumn, dWholeRows * dToLogical), 0.0,
                                   std::max(dLimit - dMargin, 0.0));
  DOUBLE dLeft = dMargin;
  switch (plw->wid_taAlignH) {
  case GFU_TEXTALIGN_LEFT: break;
  case GFU_TEXTALIGN_RIGHT: dLeft = std::max(dMargin, dLimit - dWidth); break;
  default: dLeft = dMargin + std::max(0.0, ((dLimit - dMargin) - dWidth) * 0.5); break;
  }
  const DOUBLE dOffset = plw->wid_vAlignmentOffset.x;
  plw->wid_boxRelative.x0 = (FLOAT)(1000000.0 + 1000.0 * (dOffset + dLeft));
  plw->wid_boxRelative.x1 = (FLOAT)(1000000.0 + 1000.0 * (dOffset + dLeft + dWidth));

  // Every row spans the list: its value starts where the widest caption's
  // column ends.
  const FLOAT fSplit = dWidth > 0.0 ? (FLOAT)std::clamp(dCaptionColumn / dWidth, 0.0, 1.0) : 0.0f;
  for (INDEX i = 0; i < arc.Count(); i++) {
    SListRowColumns &rc = arc[i];
    if (rc.rc_pfSeparatorStart != nullptr && rc.rc_pfSeparatorEnd != nullptr) {
      *rc.rc_pfSeparatorStart = fSplit;
      *rc.rc_pfSeparatorEnd = fSplit;
    } else {
      rc.rc_pboxCaption->x0 = 0.0f;
      rc.rc_pboxCaption->x1 = fSplit;
      rc.rc_pboxValue->x0 = fSplit;
      rc.rc_pboxValue->x1 = 1.0f;
    }
  }
}
