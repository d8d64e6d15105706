/*
 * Collects the content that CMapWidget::Render draws later. AddPages has to come first, as the
 * page operations address pages by index, and a new page stays hidden until SetPageVisible shows
 * it. Boxes and points are stored in map units; size and offset are applied only while drawing, so
 * they can change after the content is added.
 */
#include "Game/Menus/MapWidget.h"
#include "Engine/Base/Log/CodeGuard.h"

SMapWidgetPage::SMapWidgetPage() {
  mwp_amwiImages.SetAllocationStep(16);
  mwp_amwlLabels.SetAllocationStep(16);
  mwp_amwlLines.SetAllocationStep(16);
}

CMapWidget::CMapWidget() {
  mw_ampPages.SetAllocationStep(16);
  const CMenuPalette *pmp = menGetMenuPalette();
  // Without a palette the texture stays null and the lines are drawn in the plain line colour.
  if (pmp != nullptr) mw_ptxLine = pmp->mp_ptxLine;
}

void CMapWidget::SetMapSize(INDEX iWidth, INDEX iHeight) {
  // Both sizes must be above zero before anything is drawn, as Render divides by them.
  mw_iMapWidth = iWidth;
  mw_iMapHeight = iHeight;
}

void CMapWidget::SetMapOffset(FLOAT fX, FLOAT fY) {
  // In map units, added before scaling: offset 10 at scale 2 moves the content 20 pixels.
  mw_fOffsetX = fX;
  mw_fOffsetY = fY;
}

void CMapWidget::SetTextSize(FLOAT fSize) { mw_fTextSize = fSize; }
void CMapWidget::SetFont(IDENT idFont) { mw_idFont = idFont; }
void CMapWidget::SetTextColor(COLOR col) { mw_colText = col; }
void CMapWidget::SetImageColor(COLOR col) { mw_colImage = col; }
void CMapWidget::SetLineColor(COLOR col) { mw_colLine = col; }

void CMapWidget::AddPages(INDEX ctPages) {
  // Appends to the pages already there, whose indices stay the same; a count of zero or less adds
  // none.
  for (INDEX i = 0; i < ctPages; i++) mw_ampPages.Push();
}

void CMapWidget::SetPageName(INDEX iPage, const char *strName) {
  if (CODEGUARD_CHECK(iPage < 0 || iPage >= mw_ampPages.Count())) return;
  mw_ampPages[iPage].mwp_strName = strName != nullptr ? strName : "";
}

void CMapWidget::AddImage(const Ptr<CTexture> &ptx, const Box2f &box, INDEX iPage) {
  // Out of range, the caller's reference is all that remains and goes with it.
  if (CODEGUARD_CHECK(iPage < 0 || iPage >= mw_ampPages.Count())) return;
  SMapWidgetImage &mwi = mw_ampPages[iPage].mwp_amwiImages.Push();
  mwi.mwi_ptx = ptx;
  mwi.mwi_box = box;
}

void CMapWidget::AddLabel(const char *strText, const Box2f &box, INDEX iHorizontalAlign, INDEX iVerticalAlign,
                          INDEX iPage) {
  if (CODEGUARD_CHECK(iPage < 0 || iPage >= mw_ampPages.Count())) return;
  SMapWidgetLabel &mwl = mw_ampPages[iPage].mwp_amwlLabels.Push();
  mwl.mwl_strText = CTransString(strText != nullptr ? strText : "");
  mwl.mwl_box = box;
  // Stored unchecked and cast to the text alignment enums in Render.
  mwl.mwl_iHorizontalAlign = iHorizontalAlign;
  mwl.mwl_iVerticalAlign = iVerticalAlign;
}

void CMapWidget::AddLine(FLOAT fFromX, FLOAT fFromY, FLOAT fToX, FLOAT fToY, INDEX iPage) {
  if (CODEGUARD_CHECK(iPage < 0 || iPage >= mw_ampPages.Count())) return;
  SMapWidgetLine &mwl = mw_ampPages[iPage].mwp_amwlLines.Push();
  mwl.mwl_vFrom = Vector2f(fFromX, fFromY);
  mwl.mwl_vTo = Vector2f(fToX, fToY);
}

void CMapWidget::SetPageVisible(INDEX iPage, BOOL bVisible) {
  if (CODEGUARD_CHECK(iPage < 0 || iPage >= mw_ampPages.Count())) return;
  mw_ampPages[iPage].mwp_bVisible = bVisible;
}
