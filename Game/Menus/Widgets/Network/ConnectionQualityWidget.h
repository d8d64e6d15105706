#pragma once
// A player's ping as the four bars of the connection-quality display, over
// the widget's box in its current colour. Whoever made the widget writes
// the ping into it; the widget never asks the network.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/Widget.h"

class CConnectionQualityWidget : public CWidget {
public:
  // -1 while unknown: no bar is lit.
  INDEX wid_iPing = -1;

  // Not focusable.
  CConnectionQualityWidget();
  ~CConnectionQualityWidget() override = default;
  CDataType *mdGetDataType(void) const override;
  void Render(CDrawPort *pdp) override;
};
