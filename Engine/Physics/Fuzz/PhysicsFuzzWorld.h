#pragma once
// The world the physics fuzz entries work in: made once a process, current,
// with a simulation whose clock stands at 10 s and whose last tick took
// 0.05 s, and no script interface.

#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "ScriptLua/Interface/ScriptInterface.h"

inline CWorld *phyFuzzNewCurrentWorld(void) {
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  CSimulation *psim = new CSimulation;
  psim->sim_pwoWorld = pwo;
  psim->sim_tmCurrent = simSecondsToTime(10.0);
  psim->sim_fLastTickLength = 0.05f;
  simSetCurrentSimulation(psim);
  return pwo;
}
