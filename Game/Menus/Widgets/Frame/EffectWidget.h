#pragma once
// A box of the screen that changes what is drawn under it: blurs it, lays
// a colour over it or multiplies it by a colour (white keeps it, black
// blackens it). The bands and the blurred panel of the screen frame are
// such boxes. It adds no layout of its own.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/Widget.h"

enum WidgetEffectType : ULONG {
  WET_NO_EFFECT = 0,
  WET_BLUR_EFFECT = 1,
  WET_BLEND_EFFECT = 2,
  WET_MULTIPLY_EFFECT = 3,
};

class CEffectWidget : public CWidget {
public:
  // In pixels of the draw port.
  FLOAT wid_fBlurRadius = 0.0f;
  COLOR wid_colEffect = 0;
  WidgetEffectType wid_ulEffectType = WET_NO_EFFECT;

  // Not focusable.
  CEffectWidget();
  CDataType *mdGetDataType(void) const override;
  // The effect over the whole box, under the children. A blend colour
  // without alpha draws nothing.
  void Render(CDrawPort *pdp) override;
  // Blurs with the radius.
  void SetBlur(FLOAT fRadius);
  // Multiplies by the colour.
  void SetEffectColor(COLOR col);
};
