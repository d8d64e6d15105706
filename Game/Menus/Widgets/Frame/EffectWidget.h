#pragma once
// A box of the screen filled with a colour, over what is drawn behind it
// with an effect (a blur of the given radius). The bands and the panel of
// the screen frame are such boxes.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/Widget.h"

enum EffectWidgetEffect : INDEX {
  EWE_NONE = 0,
  EWE_BLUR = 1,
};

class CEffectWidget : public CWidget {
public:
  // Drawn only with a non-zero alpha byte.
  COLOR wid_colFill = 0;
  EffectWidgetEffect wid_eweEffect = EWE_NONE;
  // In menu units.
  FLOAT wid_fEffectRadius = 0.0f;

  // Not focusable.
  CEffectWidget();
  CDataType *mdGetDataType(void) const override;
  // The fill over the whole box, then the children.
  void Render(CDrawPort *pdp) override;
};
