#pragma once
// The background of a framed screen: a holder over the screen that shows
// the menu world behind the screen's widgets, live or as an impostor (a
// still picture of it). The view of the world itself is drawn by the menu
// world's renderer; the widget holds what it shows.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/HolderWidget.h"

class CMenuSimulation;

class CSimulationWidget : public CHolderWidget {
public:
  // The menu world's simulation (not owned); null when there is none.
  CMenuSimulation *wid_pmsSimulation = nullptr;
  // Shown as a still picture instead of live.
  BOOL wid_bImpostor = FALSE;

  // Not focusable.
  CSimulationWidget();
  CDataType *mdGetDataType(void) const override;
};

// The menu world simulation of the running game; null without one.
CMenuSimulation *menGetMenuWorldSimulation(void);
