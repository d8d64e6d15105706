/*
 * Applies one full-area effect to the pixels already in the draw port, chosen by the effect type.
 * The setters store a parameter and select the matching type together, so the last setter called
 * decides what Render does. Blend and multiply share one colour field.
 */
#include "Game/Menus/Widgets/Frame/EffectWidget.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Rendering/SimpleDrawing.h"

CEffectWidget::CEffectWidget() { SetFocusable(FALSE); }

void CEffectWidget::SetBlur(FLOAT fRadius) {
  wid_fBlurRadius = fRadius;
  wid_ulEffectType = WET_BLUR_EFFECT;
}

void CEffectWidget::SetEffectColor(COLOR col) {
  wid_colEffect = col;
  // Replaces a blur set earlier, though its radius stays stored. No setter selects the blend
  // effect; that needs the type and colour fields set directly.
  wid_ulEffectType = WET_MULTIPLY_EFFECT;
}

void CEffectWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr || gfx_pGfxDevice == nullptr || wid_ulEffectType == WET_NO_EFFECT) return;
  // Alpha matters only to this test's blend case: a multiply colour of 0x00808080 still gets
  // drawn.
  if (wid_ulEffectType == WET_BLEND_EFFECT && (wid_colEffect & 0xFF000000UL) == 0) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  // Covers the full size of the draw port, starting at its own origin.
  const Box2f boxWhole(0, 0, (FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight());
  switch (wid_ulEffectType) {
    case WET_BLUR_EFFECT:
      gfxBlurDrawPort(boxWhole, wid_fBlurRadius);
      break;
    case WET_BLEND_EFFECT:
      gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
      gfuDrawFilledRectangle(boxWhole, wid_colEffect);
      break;
    case WET_MULTIPLY_EFFECT:
      gfx_pGfxDevice->SetBlendType(GFU_BT_MULTIPLY);
      gfuDrawFilledRectangle(boxWhole, wid_colEffect);
      // Multiply must not leak into later drawing. The blend case needs no such step, since it
      // already leaves translucent set.
      gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
      break;
    default:
      break;
  }
}

CDataType *CEffectWidget::mdGetDataType(void) const { return mdTypeOf<CEffectWidget>(); }

namespace {
constexpr SDeclEnumEntry _adeeWidgetEffectType[] = {
  {WET_NO_EFFECT, "WET_NO_EFFECT", "No effect"},
  {WET_BLUR_EFFECT, "WET_BLUR_EFFECT", "Blur effect"},
  {WET_BLEND_EFFECT, "WET_BLEND_EFFECT", "Blend effect"},
  {WET_MULTIPLY_EFFECT, "WET_MULTIPLY_EFFECT", "multiply effect"},
};
constexpr SDeclMember _admEffectWidget[] = {
  MD_MEMBER(CEffectWidget, wid_fBlurRadius, "FLOAT"),
  MD_MEMBER(CEffectWidget, wid_colEffect, "COLOR"),
  MD_MEMBER(CEffectWidget, wid_ulEffectType, "WidgetEffectType"),
};
constexpr SDeclRecord _adrEffectWidget[] = {
  mdEnum<WidgetEffectType>("WidgetEffectType", _adeeWidgetEffectType),
  mdStruct<CEffectWidget>("CEffectWidget").Base("CWidget").Members(_admEffectWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Frame/EffectWidget", _adrEffectWidget);
