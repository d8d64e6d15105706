/*
 * Builds up what a map widget shows, layer by layer, for Render to draw later. AddLayers has to
 * come first, because the other layer calls take an index into wid_amwlLayers and check it before
 * touching anything. Content and visibility are separate: a new layer starts hidden, so it can be
 * filled completely before SetLayerVisible brings it up.
 */
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Log/CodeGuard.h"

CMapWidgetLayer::CMapWidgetLayer() {
  mwl_amwiImages.SetAllocationStep(16);
  mwl_amwlLabels.SetAllocationStep(16);
  mwl_amwlLines.SetAllocationStep(16);
}

CMapWidgetLayer::~CMapWidgetLayer() {
  // Left to themselves, the members would be destroyed in reverse order of declaration, lines
  // before images. Clearing them here is what makes the images go first.
  mwl_amwiImages.Clear();
  mwl_amwlLabels.Clear();
  mwl_amwlLines.Clear();
  mwl_strName.Clear();
}

CMapWidget::CMapWidget() {
  wid_amwlLayers.SetAllocationStep(16);
  const CMenuPalette *pmp = menGetMenuPalette();
  // Without a palette the line texture stays null.
  if (pmp != nullptr) wid_ptexLine = pmp->mp_ptxLine;
}

void CMapWidget::AddLayers(INDEX ctLayers) {
  for (INDEX i = 0; i < ctLayers; i++) wid_amwlLayers.Push();
}

void CMapWidget::SetLayerName(INDEX iLayer, const char *strName) {
  if (CODEGUARD_CHECK(iLayer < 0 || iLayer >= wid_amwlLayers.Count())) return;
  // A null name is stored as the empty string.
  wid_amwlLayers[iLayer].mwl_strName = strName != nullptr ? strName : "";
}

void CMapWidget::AddImage(const Ptr<CTexture> &ptex, const Box2f &boxCoords, INDEX iLayer, const Box2f &boxTexels) {
  // Out of range, the caller's reference is all that remains and goes with it.
  if (CODEGUARD_CHECK(iLayer < 0 || iLayer >= wid_amwlLayers.Count())) return;
  CMapWidgetImage &mwi = wid_amwlLayers[iLayer].mwl_amwiImages.Push();
  mwi.mwi_ptexImage = ptex;
  mwi.mwi_boxCoords = boxCoords;
  mwi.mwi_boxTexels = boxTexels;
}

void CMapWidget::AddLabel(const char *strText, const Box2f &boxCoords, ETextAlignHorizontal tah,
                          ETextAlignVertical tav, INDEX iLayer) {
  if (CODEGUARD_CHECK(iLayer < 0 || iLayer >= wid_amwlLayers.Count())) return;
  CMapWidgetLabel &mwl = wid_amwlLayers[iLayer].mwl_amwlLabels.Push();
  // The text goes in untranslated; Render asks GetDisplayText for the translation each time it
  // draws.
  mwl.mwl_mtxtText.SetStoredText(strText);
  mwl.mwl_mtxtText.SetAlignment(tah, tav);
  mwl.mwl_boxCoords = boxCoords;
}

void CMapWidget::AddLine(const Vector2f &vStart, const Vector2f &vEnd, INDEX iLayer) {
  if (CODEGUARD_CHECK(iLayer < 0 || iLayer >= wid_amwlLayers.Count())) return;
  CMapWidgetLine &mwl = wid_amwlLayers[iLayer].mwl_amwlLines.Push();
  mwl.mwl_vStartPoint = vStart;
  mwl.mwl_vEndPoint = vEnd;
}

void CMapWidget::SetLayerVisible(INDEX iLayer, BOOL bVisible) {
  if (CODEGUARD_CHECK(iLayer < 0 || iLayer >= wid_amwlLayers.Count())) return;
  wid_amwlLayers[iLayer].mwl_bVisible = bVisible;
}

BOOL CMapWidget::IsLayerVisible(INDEX iLayer) const {
  if (CODEGUARD_CHECK(iLayer < 0 || iLayer >= wid_amwlLayers.Count())) return FALSE;
  return wid_amwlLayers[iLayer].mwl_bVisible;
}

void CMapWidget::ClearLayer(INDEX iLayer) {
  if (CODEGUARD_CHECK(iLayer < 0 || iLayer >= wid_amwlLayers.Count())) return;
  // The layer is overwritten in place, not removed, so the layers after it keep their indices. It
  // has to be made visible again after refilling.
  wid_amwlLayers[iLayer] = CMapWidgetLayer();
}
