#pragma once
// The menu world shown inside a screen: the running game's menu
// simulation, stepped once a frame by the widget's layout while the menu
// world runs (men_bUseMenuSimulation) and drawn into the widget's draw port
// live, or as the simulation's still image when the widget asks for it or
// the menu world does not run. It adds no layout of its own.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Game/Menus/Framework/Widget.h"

class CMenuSimulation;

class CSimulationWidget : public CWidget {
public:
  // Not owned; the running game's menu simulation at construction.
  CMenuSimulation *wid_pmsWorldSim = nullptr;
  // Shown as the still image even while the menu world runs.
  BOOL wid_bForceImposter = FALSE;
  // The menu's post-processing joins the live view.
  BOOL wid_bApplyPostprocessing = TRUE;
  // Not reflected. With a texture the world is seen through it: the menu
  // frame draws the simulation into it once a frame (menRenderScreens) and
  // the widget shows the texture, so the world is not drawn twice.
  Ptr<CCanvasTexture> wid_ptxView;

  // Not focusable. Without a menu simulation the code guard, and none.
  CSimulationWidget();
  CDataType *mdGetDataType(void) const override;
  // The base layout, then one frame of the simulation while the menu world
  // runs.
  void Layout(void) override;
  // The simulation drawn with the widget's post-processing setting for the
  // while, or the view texture stretched over the widget.
  void Render(CDrawPort *pdp) override;
  // Whether the world is seen through the view texture now: one is set, the
  // menu world runs and no still image is asked for.
  BOOL ShowsViewTexture(void) const;
};

// The menu world simulation of the running game; null without one.
CMenuSimulation *menGetMenuWorldSimulation(void);
