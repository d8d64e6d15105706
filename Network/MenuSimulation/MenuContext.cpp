/*
 * Swaps the global application state, network interface, simulation and time for a menu
 * simulation's on construction and undoes it on destruction, so switches must end in reverse order
 * of their making.
 */
#include "Network/MenuSimulation/MenuContext.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Project/Running/ProjectInstance.h"

CMenuContextSwitch::CMenuContextSwitch(CSimulation &sim) {
  mcs_ppiBefore = appGetCurrentState();
  appSetCurrentState(nullptr);
  mcs_pniBefore = netGetNetworkInterface();
  netSetNetworkInterface(nullptr);
  simSetCurrentSimulation(&sim);
  mcs_tmBefore = tim_tmCurrentTime;
  // Taken once at entry.
  timSetCurrentTime(sim.GetCurrentTime());
}

CMenuContextSwitch::~CMenuContextSwitch() {
  timSetCurrentTime(mcs_tmBefore);
  simSetCurrentSimulation(nullptr);
  netSetNetworkInterface(mcs_pniBefore);
  appSetCurrentState(mcs_ppiBefore);
}
