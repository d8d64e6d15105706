#pragma once
// The menus' background worlds, held by the running project: the menu
// simulation behind the screens and the assistant's simulation. Initialize
// makes them; the start sequence starts them one after the other and waits
// until each runs or has failed to load.

#include "Engine/Base/Types.h"
#include "Network/MenuSimulation/MenuSimulation.h"
#include <memory>

// The worlds the menus run, below the content root.
#define MEN_MENU_WORLD_FILE "Content/BrovikVimo/Levels/Menu/MenuLevel.wld"
#define MEN_ASSISTANT_WORLD_FILE "Content/BrovikVimo/Levels/Menu/OrvantaLevel.wld"

class CMenuInstance {
public:
  BOOL mi_bInitialized = FALSE;
  std::unique_ptr<CMenuSimulation> mi_pmsMenuSim;
  std::unique_ptr<CMenuSimulation> mi_pmsOrvantaSim;

  // The menu simulation of MEN_MENU_WORLD_FILE while men_bUseMenuSimulation
  // is set, and the assistant's of MEN_ASSISTANT_WORLD_FILE; neither is
  // started here. One that exists already is kept.
  void Initialize(void);
};
