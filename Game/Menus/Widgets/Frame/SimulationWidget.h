#pragma once
// The background of a framed screen: a holder over the screen that shows
// the menu world behind the screen's widgets, live or as an impostor (a
// still picture of it). Drawn live, the world is stepped once a frame and
// its view drawn into the widget's draw port; without a simulation the
// widget draws nothing of its own.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/HolderWidget.h"

class CMenuSimulation;

class CSimulationWidget : public CHolderWidget {
public:
  // The menu world's simulation (not owned); null when there is none.
  CMenuSimulation *wid_pmsSimulation = nullptr;
  // Shown as a still picture instead of live.
  BOOL wid_bImpostor = FALSE;
  // The menu's post-processing joins the live view.
  BOOL wid_bApplyPostprocessing = FALSE;

  // Not focusable.
  CSimulationWidget();
  CDataType *mdGetDataType(void) const override;
  // The simulation stepped (live only) and drawn into the draw port, with
  // the widget's post-processing setting for the while.
  void Render(CDrawPort *pdp) override;
};

// The menu world simulation of the running game; null without one.
CMenuSimulation *menGetMenuWorldSimulation(void);
