/*
 * Maps each visible page from map units to the screen rectangle and draws it. Pages go in index
 * order, so a later page lies over an earlier one, and within a page images come first, then
 * lines, then labels. The two axes scale separately, so the map stretches to the rectangle. For
 * the labels the global default font is replaced for the length of a page and then put back.
 */
#include "Game/Menus/MapWidget.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Core/Translation/Translation.h"

// One image: the whole texture stretched over the screen rectangle, tinted,
// blended over what is below.
static void DrawImageQuad(const Vector3f &vMin, const Vector3f &vMax, CTexture *ptx, COLOR col) {
  if (gfx_pGfxDevice == nullptr) return;
  const Vector3f av[4] = {Vector3f(vMin.x, vMin.y, 0), Vector3f(vMin.x, vMax.y, 0), Vector3f(vMax.x, vMax.y, 0),
                          Vector3f(vMax.x, vMin.y, 0)};
  const FLOAT f = 1.0f / 255.0f;
  // Brings each channel from 0..255 to 0..1: 255 becomes 1, 51 becomes 0.2.
  const Color4f colTint(colRed(col) * f, colGreen(col) * f, colBlue(col) * f, colAlpha(col) * f);
  const Color4f acol[4] = {colTint, colTint, colTint, colTint};
  gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  gfuDrawTexturedQuad(ptx, av, Box3f(0, 0, 0, 1, 1, 0), acol);
}

void CMapWidget::Render(CDrawPort *pdp, const Box2f &boxScreen) {
  if (pdp == nullptr || mw_iMapWidth <= 0 || mw_iMapHeight <= 0) return;
  // A box from x 100 to 500 over a map 800 wide gives 0.5; with no offset, map x 200 lands at 100
  // + 200 * 0.5 = 200.
  const FLOAT fScaleX = (boxScreen.x1 - boxScreen.x0) / (FLOAT)mw_iMapWidth;
  const FLOAT fScaleY = (boxScreen.y1 - boxScreen.y0) / (FLOAT)mw_iMapHeight;
  auto ToScreen = [&](FLOAT fX, FLOAT fY) {
    return Vector3f(boxScreen.x0 + (fX + mw_fOffsetX) * fScaleX, boxScreen.y0 + (fY + mw_fOffsetY) * fScaleY, 0.0f);
  };
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  CFontInstance *pfiDefault = gfxGetDefaultFont();
  for (INDEX iPage = 0; iPage < mw_ampPages.Count(); iPage++) {
    const SMapWidgetPage &mwp = mw_ampPages[iPage];
    if (!mwp.mwp_bVisible) continue;
    // Images under the rest; one whose texture has no device texture shows
    // nothing.
    for (INDEX i = 0; i < mwp.mwp_amwiImages.Count(); i++) {
      const SMapWidgetImage &mwi = mwp.mwp_amwiImages[i];
      CTexture *ptx = mwi.mwi_ptx.Get();
      // A null texture and one without a device texture both give 0 and skip the image.
      const INDEX iTexture = ptx != nullptr ? ptx->GetGfxTexture() : 0;
      if (iTexture == 0) continue;
      DrawImageQuad(ToScreen(mwi.mwi_box.x0, mwi.mwi_box.y0), ToScreen(mwi.mwi_box.x1, mwi.mwi_box.y1), ptx,
                    mw_colImage);
    }
    // Lines: strips 3 pixels wide across the line texture (plain in the line
    // colour while it has no device texture).
    CTexture *ptxLine = mw_ptxLine.Get();
    const INDEX iLineTexture = ptxLine != nullptr ? ptxLine->GetGfxTexture() : 0;
    for (INDEX i = 0; i < mwp.mwp_amwlLines.Count(); i++) {
      const Vector3f v0 = ToScreen(mwp.mwp_amwlLines[i].mwl_vFrom.x, mwp.mwp_amwlLines[i].mwl_vFrom.y);
      const Vector3f v1 = ToScreen(mwp.mwp_amwlLines[i].mwl_vTo.x, mwp.mwp_amwlLines[i].mwl_vTo.y);
      // The width is in screen pixels and does not grow with the map's scale.
      gfuDrawDirectionQuad(Vector2f(v0.x, v0.y), Vector2f(v1.x, v1.y), 3.0f, iLineTexture, nullptr, mw_colLine);
    }
    // Only labels need the font, so the next page still gets its images and lines.
    if (pfiDefault == nullptr) continue;
    // A copy, so that the size and colour set here leave the shared default font unchanged.
    CFontInstance fi = *pfiDefault;
    // Text size 20 on a map 600 high in a box 300 high becomes 10.
    fi.SetSize(FNT_ABSOLUTE, mw_fTextSize * fScaleY);
    fi.fi_colDefault = mw_colText;
    gfxSetDefaultFont(&fi);
    for (INDEX i = 0; i < mwp.mwp_amwlLabels.Count(); i++) {
      const SMapWidgetLabel &mwl = mwp.mwp_amwlLabels[i];
      const Vector3f vMin = ToScreen(mwl.mwl_box.x0, mwl.mwl_box.y0);
      const Vector3f vMax = ToScreen(mwl.mwl_box.x1, mwl.mwl_box.y1);
      txtPrintTextInBox(Vector2f(vMin.x, vMin.y), Vector2f(vMax.x - vMin.x, vMax.y - vMin.y),
                        (ETextAlignHorizontal)mwl.mwl_iHorizontalAlign, (ETextAlignVertical)mwl.mwl_iVerticalAlign,
                        mw_colText, strTranslate(mwl.mwl_strText));
    }
    // The copy ends with this pass of the loop, so the global pointer must leave it first.
    gfxSetDefaultFont(pfiDefault);
  }
}
