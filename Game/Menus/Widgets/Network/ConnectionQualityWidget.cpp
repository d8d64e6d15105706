#include "Game/Menus/Widgets/Network/ConnectionQualityWidget.h"
#include "Game/Menus/Widgets/Network/ConnectionQualityDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"

CConnectionQualityWidget::CConnectionQualityWidget() { SetFocusable(FALSE); }

void CConnectionQualityWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  // The scope ends the drawing and takes its view transform off again.
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  menDrawConnectionQuality(wid_iPing, 0.0f, 0.0f, (FLOAT)vSize.x, (FLOAT)vSize.y, GetCurrentColor());
}

CDataType *CConnectionQualityWidget::mdGetDataType(void) const { return mdTypeOf<CConnectionQualityWidget>(); }

namespace {
// The ping is not reflected: it is the creator's to write.
constexpr SDeclRecord _adrConnectionQualityWidget[] = {
  mdStruct<CConnectionQualityWidget>("CConnectionQualityWidget").Base("CWidget"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/ConnectionQualityWidget", _adrConnectionQualityWidget);
