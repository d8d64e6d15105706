#pragma once
// The tooltip line of a framed screen: the tooltip of the screen's focused
// (or marked) widget, else the screen's own, crawling when it is taller
// than the line. The crawl starts over only when the text changes.

#include "Game/Menus/Widgets/Text/TextScrollWidget.h"

// Which widget's tooltip is shown.
enum TooltipChangeEvent : INDEX {
  TCE_FOCUS_EVENT = 0,  // the focused one
  TCE_MARK_EVENT = 1,   // the marked one of "WidgetGroup.Default"
};

class CTooltipWidget : public CTextScrollWidget {
public:
  // The widget whose tooltip is shown, only compared (it may be gone);
  // null at start.
  CWidget *wid_pwidTarget = nullptr;
  TooltipChangeEvent wid_tceTrigger = TCE_FOCUS_EVENT;

  // Not focusable, no smooth step.
  CTooltipWidget();
  CDataType *mdGetDataType(void) const override;
  // Takes the tooltip, then the base layout.
  void Layout(void) override;
};
