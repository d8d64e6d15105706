/*
 * Draws one image matrix into a widget's box and turns a left press or the OK command into an
 * "OnClick" event. Render stacks its layers in a fixed order: the base widget, the background
 * fill, the image, then the frame. For the fitting modes it takes the image's place from
 * GetImageBox, which is static and uses nothing but its arguments, so other widgets can fit
 * pictures by the same rules. SetTexture is the short way in for a plain texture, wrapping it in a
 * matrix that Render then reads through wid_pimImage. The tables at the end describe the members
 * to the reflection system.
 */
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>

namespace {

void SetImageBlendType(GfuBlendType gbt) {
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetBlendType(gbt);
}

// The top byte alone decides: 0x00FFFFFF counts as absent, 0x01000000 as present.
BOOL HasAlpha(COLOR col) { return (col & 0xFF000000UL) != 0; }

// A side scaled and truncated toward zero, kept within what a box holds.
SLONG ScaledSide(SLONG slSide, double dScale) {
  const double d = std::trunc((double)slSide * dScale);
  // The clamp comes before the cast because converting a double beyond the range of SLONG is
  // undefined in C++.
  return (SLONG)std::clamp(d, 0.0, (double)0x7FFFFFFF);
}

// The start of a span of the size in the extent: at 0, at the far end or
// halfway (truncated toward zero).
SLONG Place(SLONG slExtent, SLONG slSize, BOOL bFar, BOOL bCentre) {
  // Computed in 64 bits so that the difference cannot overflow. It is negative when the image is
  // larger than the widget, which IWRM_FIT_COVER brings about on purpose.
  const SQUAD sqFree = (SQUAD)slExtent - slSize;
  if (bFar) return (SLONG)std::max<SQUAD>(sqFree, INT32_MIN);
  // Half the difference of two 32-bit values always fits 32 bits again, so this case needs no
  // clamp.
  if (bCentre) return (SLONG)(sqFree / 2);
  return 0;
}

}  // namespace

CImageWidget::CImageWidget() {
  SetFocusable(FALSE);
  if (const CMenuPalette *pmp = menGetMenuPalette()) SetColorScheme(pmp->mp_wcsImages);
}

// Takes a scale from the two sizes, truncates the sides, then places them by the alignments. A 128
// x 64 image centred in a 64 x 64 widget gets the scale 0.5 from IWRM_FIT_INSIDE and the box (0,
// 16)-(64, 48). IWRM_FIT_COVER takes the scale 1 and gives (-32, 0)-(96, 64), which reaches past
// the widget on both sides.
Box2l CImageWidget::GetImageBox(const Vector2l &vWidget, const Vector2l &vImage, ImageWidgetRenderMode iwrm,
                                ETextAlignHorizontal tah, ETextAlignVertical tav) {
  const Box2l boxWhole(0, 0, vWidget.x, vWidget.y);
  // Beyond this point both image sides are positive, so the divisions below never divide by zero.
  if (iwrm == IWRM_REPEAT || iwrm == IWRM_STRETCH || vImage.x <= 0 || vImage.y <= 0) return boxWhole;
  const double dW = vWidget.x, dH = vWidget.y, dIW = vImage.x, dIH = vImage.y;
  Vector2l vSize;
  switch (iwrm) {
    // The fitted side is copied from the widget rather than scaled, so rounding cannot leave it a
    // pixel short.
    case IWRM_FIT_TO_WIDTH: vSize = Vector2l(vWidget.x, ScaledSide(vImage.y, dW / dIW)); break;
    case IWRM_FIT_TO_HEIGHT: vSize = Vector2l(ScaledSide(vImage.x, dH / dIH), vWidget.y); break;
    case IWRM_FIT_INSIDE: {
      const double dScale = std::min(dW / dIW, dH / dIH);
      vSize = Vector2l(ScaledSide(vImage.x, dScale), ScaledSide(vImage.y, dScale));
      break;
    }
    case IWRM_FIT_COVER: {
      const double dScale = std::max(dW / dIW, dH / dIH);
      vSize = Vector2l(ScaledSide(vImage.x, dScale), ScaledSide(vImage.y, dScale));
      break;
    }
    default: return boxWhole;
  }
  const SLONG slX = Place(vWidget.x, vSize.x, tah == GFU_TEXTALIGN_RIGHT, tah == GFU_TEXTALIGN_CENTER);
  const SLONG slY = Place(vWidget.y, vSize.y, tav == GFU_TEXTALIGN_BOTTOM, tav == GFU_TEXTALIGN_MIDDLE);
  // The far edges are added in 64 bits and capped, since a near edge plus a very long side could
  // exceed 32 bits.
  return Box2l(slX, slY, (SLONG)std::min<SQUAD>((SQUAD)slX + vSize.x, 0x7FFFFFFF),
               (SLONG)std::min<SQUAD>((SQUAD)slY + vSize.y, 0x7FFFFFFF));
}

void CImageWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  // Reading the reference moves it on to a replacing image.
  CImageMatrix *pim = wid_pimImage.Get();
  if (pim == nullptr) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  const COLOR col = GetCurrentColor();
  // Set after the early returns, so those leave the device's blend type as it was. The end of the
  // method sets GFU_BT_TRANSLUCENT, not the type that was in force before.
  SetImageBlendType(wid_btBlendType);
  if (HasAlpha(wid_colBcg)) {
    // The block ends this drawing scope before the image is drawn, as the matrix is handed the
    // draw port itself.
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
    gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight()), wid_colBcg);
  }
  if (wid_iwrmRenderMode == IWRM_REPEAT) {
    CTexture *ptx = pim->wim_ptexTexture.Get();
    const PIX pixTW = ptx != nullptr ? ptx->GetWidth() : 0, pixTH = ptx != nullptr ? ptx->GetHeight() : 0;
    if (pixTW > 0 && pixTH > 0) {
      // One texel per pixel: the texture coordinates run past 1 and the
      // texture repeats.
      const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
      CDrawPortScope dps;
      gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
      gfxDrawRepeatedTexture(ptx, Box2f(0, 0, fW, fH), col);
    }
  } else if (wid_iwrmRenderMode == IWRM_STRETCH) {
    pim->RenderToDrawPort(pdp, col);
  } else {
    // Fitted by the matrix's own size, not by that of its texture.
    const Box2l boxImage = GetImageBox(vSize, Vector2l(pim->wim_slHSize, pim->wim_slVSize), wid_iwrmRenderMode,
                                       wid_taAlignH, wid_taAlignV);
    CDrawPort dpImage;
    pdp->GetSubDrawPort(dpImage, boxImage);
    pim->RenderToDrawPort(&dpImage, col);
  }
  if (HasAlpha(wid_colRect)) {
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
    // Through the centres of the edge pixels, so the whole line stays
    // inside the box.
    gfxDrawRectangle(Box3f(0.5f, 0.5f, 0, (FLOAT)vSize.x - 0.5f, (FLOAT)vSize.y - 0.5f, 0), wid_colRect,
                     GFU_STIPPLE_SOLID);
  }
  SetImageBlendType(GFU_BT_TRANSLUCENT);
}

void CImageWidget::SetTexture(CTexture *ptx) {
  // The matrix filled is the holder's, so one that was assigned to wid_pimImage from elsewhere is
  // not overwritten. It is merely no longer shown.
  CImageMatrix *pim = wid_pimHolder.Get();
  if (pim == nullptr) {
    pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
    wid_pimHolder = pim;
  }
  pim->SetTexture(ptx);
  wid_pimImage = pim;
}

void CImageWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  (void)vPoint;
  if (iEvent == WME_LMOUSE_DOWN) FireEvent(this, "OnClick");
}

BOOL CImageWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand != MC_OK) return FALSE;
  FireEvent(this, "OnClick");
  return TRUE;
}

CDataType *CImageWidget::mdGetDataType(void) const { return mdTypeOf<CImageWidget>(); }

namespace {
// A new render mode needs an entry here and a case in GetImageBox, where an unlisted mode falls
// back to the whole widget.
constexpr SDeclEnumEntry _adeeImageWidgetRenderMode[] = {
  {IWRM_REPEAT, "IWRM_REPEAT", "Repeat"},
  {IWRM_FIT_TO_WIDTH, "IWRM_FIT_TO_WIDTH", "Fit to width"},
  {IWRM_FIT_TO_HEIGHT, "IWRM_FIT_TO_HEIGHT", "Fit to height"},
  {IWRM_STRETCH, "IWRM_STRETCH", "Stretch"},
  {IWRM_FIT_INSIDE, "IWRM_FIT_INSIDE", "Fit inside"},
  {IWRM_FIT_COVER, "IWRM_FIT_COVER", "Fit cover"},
};
// mdByIndex(0) refers to the smart pointer type declared with the number 0 in _adrImageWidget, so
// the two numbers must stay equal.
constexpr SDeclMember _admImageWidget[] = {
  MD_MEMBER(CImageWidget, wid_pimImage, mdByIndex(0)).Display("Image"),
  MD_MEMBER(CImageWidget, wid_pimHolder, mdByIndex(0)).Display("Holder image"),
  MD_MEMBER(CImageWidget, wid_btBlendType, "GfuBlendType").Display("Blend type"),
  MD_MEMBER(CImageWidget, wid_iwrmRenderMode, "ImageWidgetRenderMode").Display("Render mode"),
  MD_MEMBER(CImageWidget, wid_taAlignH, "ETextAlignHorizontal").Display("Horizontal alignment"),
  MD_MEMBER(CImageWidget, wid_taAlignV, "ETextAlignVertical").Display("Vertical alignment"),
  MD_MEMBER(CImageWidget, wid_colBcg, "COLOR").Display("Background"),
  MD_MEMBER(CImageWidget, wid_colRect, "COLOR").Display("Frame"),
};
constexpr SDeclRecord _adrImageWidget[] = {
  mdSmartPointerType(0, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdEnum<ImageWidgetRenderMode>("ImageWidgetRenderMode", _adeeImageWidgetRenderMode),
  mdStruct<CImageWidget>("CImageWidget").Base("CWidget").Members(_admImageWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/ImageWidget", _adrImageWidget);
