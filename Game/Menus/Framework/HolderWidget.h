#pragma once
// A plain container of widgets: it draws nothing of its own. Every screen's
// root is one; a screen makes, lays out and draws its root through the
// three operations below.

#include "Game/Menus/Framework/Widget.h"

class CHolderWidget : public CWidget {
public:
  CDataType *mdGetDataType(void) const override;
};

// A new root for the screen: a holder over its whole client area, not
// focusable, tied to the screen. The screen owns it.
CHolderWidget *widNewRootWidget(CMenuScreen *pms);
// The root's pixel box on the screen for its client size, then the layout
// of its tree.
void widLayOutRoot(CWidget *pwidRoot);
// The root's tree drawn into the sub draw port of its pixel box, blended
// translucently.
void widRenderRoot(CWidget *pwidRoot, CDrawPort *pdp);
