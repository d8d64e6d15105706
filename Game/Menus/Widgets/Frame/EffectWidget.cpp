#include "Game/Menus/Widgets/Frame/EffectWidget.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"

CEffectWidget::CEffectWidget() { SetFocusable(FALSE); }

void CEffectWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr || (wid_colFill & 0xFF000000UL) == 0) return;
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight()), wid_colFill);
}

CDataType *CEffectWidget::mdGetDataType(void) const { return mdTypeOf<CEffectWidget>(); }

namespace {
constexpr SDeclEnumEntry _adeeEffectWidgetEffect[] = {
  {EWE_NONE, "EWE_NONE", "None"},
  {EWE_BLUR, "EWE_BLUR", "Blur"},
};
constexpr SDeclMember _admEffectWidget[] = {
  MD_MEMBER(CEffectWidget, wid_colFill, "COLOR"),
  MD_MEMBER(CEffectWidget, wid_eweEffect, "EffectWidgetEffect"),
  MD_MEMBER(CEffectWidget, wid_fEffectRadius, "FLOAT"),
};
constexpr SDeclRecord _adrEffectWidget[] = {
  mdEnum<EffectWidgetEffect>("EffectWidgetEffect", _adeeEffectWidgetEffect),
  mdStruct<CEffectWidget>("CEffectWidget").Base("CWidget").Members(_admEffectWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Frame/EffectWidget", _adrEffectWidget);
