#pragma once
// The tooltip line of a framed screen: a label that shows the screen's
// tooltip text, taken anew at every layout.

#include "Game/Menus/Widgets/Text/LabelWidget.h"

class CTooltipWidget : public CLabelWidget {
public:
  // Not editable.
  CTooltipWidget();
  CDataType *mdGetDataType(void) const override;
  void Layout(void) override;
};
