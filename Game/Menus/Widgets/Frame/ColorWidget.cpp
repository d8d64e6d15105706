/*
 * Draws one four-colour quad over the widget's area and declares the widget's fields to the
 * reflection system. Base rendering comes first, and drawing stops there without a draw port or
 * graphics device.
 */
#include "Game/Menus/Widgets/Frame/ColorWidget.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"

void CColorWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr || gfx_pGfxDevice == nullptr) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  gfx_pGfxDevice->SetBlendType(wid_btBlendType);
  gfuDrawSimpleQuad(Box3f(0, 0, 0, (FLOAT)vSize.x, (FLOAT)vSize.y, 0), wid_acol[0], wid_acol[1], wid_acol[2],
                    wid_acol[3]);
  // Blending is device state, so translucent is put back for whatever is drawn next.
  gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
}

CDataType *CColorWidget::mdGetDataType(void) const { return mdTypeOf<CColorWidget>(); }

namespace {
// The length of the reflected colour array, which has to match wid_acol.
constexpr SLONG _aslCorners[] = {4};
// mdByIndex(0) refers to the array type declared with 0 in the records below.
constexpr SDeclMember _admColorWidget[] = {
  MD_MEMBER(CColorWidget, wid_acol, mdByIndex(0)),
  MD_MEMBER(CColorWidget, wid_btBlendType, "GfuBlendType"),
};
constexpr SDeclRecord _adrColorWidget[] = {
  mdArrayType(0, "COLOR[4]", "COLOR", (SLONG)sizeof(COLOR), _aslCorners),
  mdStruct<CColorWidget>("CColorWidget").Base("CWidget").Members(_admColorWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Frame/ColorWidget", _adrColorWidget);
