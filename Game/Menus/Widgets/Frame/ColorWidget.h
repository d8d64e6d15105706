#pragma once
// A box filled with a gradient between its four corners' colours, drawn
// with its own blend type (opaque drawing ignores the colours' alpha). It
// adds no layout of its own.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Game/Menus/Framework/Widget.h"

class CColorWidget : public CWidget {
public:
  // Top left, top right, bottom left, bottom right.
  COLOR wid_acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
  GfuBlendType wid_btBlendType = GFU_BT_TRANSLUCENT;

  CDataType *mdGetDataType(void) const override;
  // One quad over the box in the blend type; translucent blending after.
  void Render(CDrawPort *pdp) override;
};
