#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"

namespace {

// The texels of the line texture that a line shows: one column along it,
// the middle rows across it.
const Box2f _boxLineTexels(0.625f, 0.375f, 0.625f, 0.875f);

void DrawMapImage(const CMapWidgetImage &mwi, const Vector2f &vOffset, COLOR col) {
  CTexture *ptex = mwi.mwi_ptexImage.Get();
  // A picture whose texture is not on the device shows nothing (rather than
  // whatever the sampler holds).
  if (ptex == nullptr || ptex->GetGfxTexture() == 0) return;
  const Box2f &box = mwi.mwi_boxCoords;
  const FLOAT fX0 = box.x0 + vOffset.x, fY0 = box.y0 + vOffset.y;
  const FLOAT fX1 = box.x1 + vOffset.x, fY1 = box.y1 + vOffset.y;
  const Vector3f av[4] = {Vector3f(fX0, fY0, 0), Vector3f(fX0, fY1, 0), Vector3f(fX1, fY1, 0), Vector3f(fX1, fY0, 0)};
  const COLOR acol[4] = {col, col, col, col};
  // The texel box as parts of the texture; without area, or on a texture of
  // no size, the whole of it.
  Box3f boxUV(0, 0, 0, 1, 1, 0);
  const Box2f &boxT = mwi.mwi_boxTexels;
  const PIX pixW = ptex->GetWidth(), pixH = ptex->GetHeight();
  if (boxT.x1 > boxT.x0 && boxT.y1 > boxT.y0 && pixW > 0 && pixH > 0) {
    boxUV = Box3f(boxT.x0 / pixW, boxT.y0 / pixH, 0, boxT.x1 / pixW, boxT.y1 / pixH, 0);
  }
  gfxDrawQuad(ptex, av, boxUV, acol);
}

}  // namespace

void CMapWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pdp == nullptr || pgd == nullptr) return;
  // A resolution without area gives no projection.
  if (wid_mwMapResolution.x <= 0 || wid_mwMapResolution.y <= 0) return;
  const Vector2l vPixels = widPixelBoxSize(wid_boxAbsolute);
  if (vPixels.x <= 0 || vPixels.y <= 0) return;
  const FLOAT fUnitsX = (FLOAT)wid_mwMapResolution.x, fUnitsY = (FLOAT)wid_mwMapResolution.y;

  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  Matrix44f mProjection;
  mthMakeOrthographicMatrix(mProjection, 0.0f, fUnitsX, 0.0f, fUnitsY, 0.0f, -1.0f);
  pgd->SetProjection(mProjection);

  // Sizes meant on screen, in map units.
  const FLOAT fPixelsPerUnit = (FLOAT)vPixels.y / fUnitsY;
  const FLOAT fLineWidth = 3.0f / fPixelsPerUnit;
  CFontInstance *pfi = menFindFontInstance(wid_idFontTemplate);
  CMenuFontScope mfs(pfi, wid_fFontSize * widGetMenuScale(GetMenuScreen()) / fPixelsPerUnit);
  // Without a font the labels are not printed (nor in another font).
  const BOOL bLabels = pfi != nullptr && pfi->GetFont() != nullptr && gfxGetDefaultFont() == pfi;

  CTexture *ptexLine = wid_ptexLine.Get();
  for (INDEX iLayer = 0; iLayer < wid_amwlLayers.Count(); iLayer++) {
    const CMapWidgetLayer &mwl = wid_amwlLayers[iLayer];
    if (!mwl.mwl_bVisible) continue;
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    for (INDEX i = 0; i < mwl.mwl_amwiImages.Count(); i++) {
      DrawMapImage(mwl.mwl_amwiImages[i], wid_vOffset, wid_colImageColor);
    }
    for (INDEX i = 0; i < mwl.mwl_amwlLines.Count(); i++) {
      const CMapWidgetLine &mwln = mwl.mwl_amwlLines[i];
      gfxDrawTexturedStrip(ptexLine, mwln.mwl_vStartPoint + wid_vOffset, mwln.mwl_vEndPoint + wid_vOffset, fLineWidth,
                           _boxLineTexels, wid_colLineColor);
    }
    if (!bLabels) continue;
    for (INDEX i = 0; i < mwl.mwl_amwlLabels.Count(); i++) {
      const CMapWidgetLabel &mwlb = mwl.mwl_amwlLabels[i];
      const Box2f &box = mwlb.mwl_boxCoords;
      const FLOAT fWidth = box.x1 - box.x0;
      CString strWrapped;
      txtWrapText(strWrapped, mwlb.mwl_mtxtText.GetDisplayText().ConstData(), pfi, fWidth);
      txtPrintTextInBox(Vector2f(box.x0, box.y0) + wid_vOffset, Vector2f(fWidth, box.y1 - box.y0),
                        mwlb.mwl_mtxtText.mtxt_taTextAlignH, mwlb.mwl_mtxtText.mtxt_taTextAlignV, wid_colFontColor,
                        strWrapped.ConstData());
    }
  }
}
