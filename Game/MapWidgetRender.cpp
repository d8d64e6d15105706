/*
 * Draws a map widget's visible pages into a rectangle of the screen. Each map point is shifted by
 * the widget's offset, then scaled from map units to that rectangle, with x and y scaled
 * separately. Within one drawing scope a page's lines go down first and its labels after them, so
 * text lies over the lines of its own page, and a later page over an earlier one.
 */
#include "Game/MapWidget.h"
#include "Engine/Rendering/DefaultFont.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Core/Translation.h"

void CMapWidget::Render(CDrawPort *pdp, const Box2f &boxScreen) {
  // Both map sizes are divisors just below, so zero or negative ones end the call.
  if (pdp == nullptr || mw_iMapWidth <= 0 || mw_iMapHeight <= 0) return;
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
    // Lines: quads 3 pixels wide. The line texture is a resource without a
    // device handle until textures are part of the program, so the strip is
    // drawn untextured in the line colour.
    for (INDEX i = 0; i < mwp.mwp_amwlLines.Count(); i++) {
      const Vector3f v0 = ToScreen(mwp.mwp_amwlLines[i].mwl_vFrom.x, mwp.mwp_amwlLines[i].mwl_vFrom.y);
      const Vector3f v1 = ToScreen(mwp.mwp_amwlLines[i].mwl_vTo.x, mwp.mwp_amwlLines[i].mwl_vTo.y);
      gfuDrawDirectionQuad(Vector2f(v0.x, v0.y), Vector2f(v1.x, v1.y), 3.0f, 0, nullptr, mw_colLine);
    }
    if (pfiDefault == nullptr) continue;
    CFontInstance fi = *pfiDefault;
    // The text height follows the vertical scale alone, so a rectangle that only gets wider leaves
    // the text size as it is.
    fi.SetSize(8, mw_fTextSize * fScaleY);
    fi.fi_colColor = mw_colText;
    for (INDEX i = 0; i < mwp.mwp_amwlLabels.Count(); i++) {
      const SMapWidgetLabel &mwl = mwp.mwp_amwlLabels[i];
      const char *strText = strTranslate(mwl.mwl_strText);
      const Vector2f vSize = txtMeasureText(&fi, strText);
      const Vector3f vMin = ToScreen(mwl.mwl_box.x0, mwl.mwl_box.y0);
      const Vector3f vMax = ToScreen(mwl.mwl_box.x1, mwl.mwl_box.y1);
      FLOAT fX = vMin.x, fY = vMin.y;
      // 1 means the far edge, 2 the middle, and other values keep the near edge. With a box from
      // 100 to 200 and text 40 wide, the text starts at 160, 130 or 100.
      if (mwl.mwl_iHorizontalAlign == 1) fX = vMax.x - vSize.x;
      if (mwl.mwl_iHorizontalAlign == 2) fX = (vMin.x + vMax.x - vSize.x) / 2.0f;
      if (mwl.mwl_iVerticalAlign == 1) fY = vMax.y - vSize.y;
      if (mwl.mwl_iVerticalAlign == 2) fY = (vMin.y + vMax.y - vSize.y) / 2.0f;
      // The draw call takes no font, so the sized copy stands in as the default. It is a local of
      // this page's pass, so the shared font must be put back before it goes.
      gfxSetDefaultFont(&fi);
      gfxDrawText3D(strText, Vector3f(fX, fY, 0.0f), mw_colText);
      gfxSetDefaultFont(pfiDefault);
    }
  }
}
