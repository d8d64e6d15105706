#pragma once
// The menus' background worlds: the menu simulation behind the screens and
// the assistant's simulation. Each runs a small world in a simulation of its
// own; the start sequence starts them and waits until their worlds run. The
// menu instance owns them; a simulation it does not have is skipped.

#include "Engine/Base/Types.h"
#include <memory>

class CMenuSimulation {
public:
  virtual ~CMenuSimulation() = default;
  // Creates its simulation and local network interface and starts its world.
  virtual void Start(void) = 0;
  // One frame of its world.
  virtual void Step(void) = 0;
  // Its world runs, loaded without error.
  virtual BOOL IsWorldRunning(void) = 0;
  // Its world's load failed.
  virtual BOOL HasLoadFailed(void) = 0;
};

class CMenuInstance {
public:
  BOOL mi_bInitialized = FALSE;
  std::unique_ptr<CMenuSimulation> mi_pmsMenuSim;
  std::unique_ptr<CMenuSimulation> mi_pmsOrvantaSim;
};
