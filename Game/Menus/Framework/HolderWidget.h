#pragma once
// A plain container of widgets: it draws nothing of its own and moves the
// focus between its own children with the arrow commands. Every screen's
// root is one; a screen makes, lays out and draws its root through the
// three operations below.

#include "Game/Menus/Framework/Widget.h"

class CHolderWidget : public CWidget {
public:
  CDataType *mdGetDataType(void) const override;
  // MC_UP, MC_DOWN, MC_LEFT and MC_RIGHT move the focus from the focused
  // child to the nearest visible focusable sibling in that direction: within
  // a cone of twice the forward distance sideways, by the smallest squared
  // distance (centres of the relative boxes; the earlier child on a tie).
  // False for other commands, without a candidate, or when the focused
  // widget is not a child of this holder.
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  // The child the holder would move the focus to from pwidFrom in the
  // command's direction; null when none (or the command is not an arrow).
  CWidget *FindSpatialTarget(const CWidget *pwidFrom, INDEX iCommand) const;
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
