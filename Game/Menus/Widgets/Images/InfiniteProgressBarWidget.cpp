/*
 * Draws a spinner texture at the height of the widget's box and keeps its rotation at the start
 * for as long as the widget is hidden. GetSymbolBox works out the place from the box, the
 * texture's size and the alignments, and Render passes its centre and size on to wid_ipb, which
 * draws the symbol. Layout and Render both restart the rotation of a hidden widget, so it does not
 * depend on which of them runs.
 */
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"

CInfiniteProgressBarWidget::CInfiniteProgressBarWidget() {
  SetFocusable(FALSE);
  // Without a palette no texture is set here, and Render draws no symbol while there is none.
  if (const CMenuPalette *pmp = menGetMenuPalette()) {
    SetColorScheme(pmp->mp_wcsImages);
    wid_ipb.ipb_ptexTexture = pmp->mp_ptxInfiniteProgressBar;
  }
}

// A 64 x 32 texture in a 200 x 50 widget becomes 50 high and 50 * 64 / 32 = 100 wide; centred, it
// spans 50 to 150. The width is not limited to the widget's: in one 60 wide the same symbol starts
// at -20 and ends at 80.
Box2f CInfiniteProgressBarWidget::GetSymbolBox(const Vector2f &vWidget, const Vector2f &vTexture,
                                               ETextAlignHorizontal tah, ETextAlignVertical tav) {
  // Written as negated comparisons so that a NaN side is turned away along with zero and negative
  // ones, before the division by the height.
  if (!(vTexture.x > 0.0f) || !(vTexture.y > 0.0f)) return Box2f::Empty();
  const FLOAT fHeight = vWidget.y, fWidth = vWidget.y * vTexture.x / vTexture.y;
  FLOAT fLeft = 0.0f, fTop = 0.0f;
  if (tah == GFU_TEXTALIGN_RIGHT) fLeft = vWidget.x - fWidth;
  if (tah == GFU_TEXTALIGN_CENTER) fLeft = (vWidget.x - fWidth) / 2.0f;
  if (tav == GFU_TEXTALIGN_BOTTOM) fTop = vWidget.y - fHeight;
  if (tav == GFU_TEXTALIGN_MIDDLE) fTop = (vWidget.y - fHeight) / 2.0f;
  return Box2f(fLeft, fTop, fLeft + fWidth, fTop + fHeight);
}

void CInfiniteProgressBarWidget::Layout(void) {
  // The tree's drawing skips hidden widgets, so the restart that makes a
  // shown spinner start at angle 0 also happens here.
  if (!IsVisible()) wid_ipb.Restart();
  CWidget::Layout();
}

void CInfiniteProgressBarWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (!IsVisible()) {
    wid_ipb.Restart();
    return;
  }
  if (pdp == nullptr) return;
  CTexture *ptx = wid_ipb.ipb_ptexTexture.Get();
  if (ptx == nullptr) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  const Box2f box = GetSymbolBox(Vector2f((FLOAT)vSize.x, (FLOAT)vSize.y),
                                 Vector2f((FLOAT)ptx->GetWidth(), (FLOAT)ptx->GetHeight()), wid_taAlignH, wid_taAlignV);
  if (box.IsEmpty()) return;
  // The returns above come before this change, so they have no blend type to put back.
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetBlendType(wid_btBlendType);
  {
    // The block closes the drawing scope before the blend type is set back to GFU_BT_TRANSLUCENT.
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
    wid_ipb.Render(box.Center(), box.Size(), GetCurrentColor());
  }
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
}

CDataType *CInfiniteProgressBarWidget::mdGetDataType(void) const { return mdTypeOf<CInfiniteProgressBarWidget>(); }

namespace {
constexpr SDeclMember _admInfiniteProgressBarWidget[] = {
  MD_MEMBER(CInfiniteProgressBarWidget, wid_ipb, "CInfiniteProgressBar").Display("Spinner"),
  MD_MEMBER(CInfiniteProgressBarWidget, wid_btBlendType, "GfuBlendType").Display("Blend type"),
  MD_MEMBER(CInfiniteProgressBarWidget, wid_taAlignH, "ETextAlignHorizontal").Display("Horizontal alignment"),
  MD_MEMBER(CInfiniteProgressBarWidget, wid_taAlignV, "ETextAlignVertical").Display("Vertical alignment"),
};
constexpr SDeclRecord _adrInfiniteProgressBarWidget[] = {
  mdStruct<CInfiniteProgressBarWidget>("CInfiniteProgressBarWidget").Base("CWidget").Members(_admInfiniteProgressBarWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/InfiniteProgressBarWidget", _adrInfiniteProgressBarWidget);
