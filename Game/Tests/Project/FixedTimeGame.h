#pragma once
// A running single-player game whose current time and step the caller sets,
// and which runs nothing else: what world and scripting code needs of the
// game to step, when no game runs. Made current with prjSetProjectInstance
// (its construction makes it current too); its simulation holds the clock
// and is never made the current simulation.

#include "Game/Instance/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"

class CFixedTimeGame : public CProjectInstance {
public:
  Time &ftg_tmNow;
  FLOAT &ftg_fStep;

  CFixedTimeGame()
      : ftg_tmNow((pi_psimSimulation = memNewObject<CSimulation>())->sim_tmCurrent),
        ftg_fStep(pi_psimSimulation->sim_fLastTickLength) {
    ftg_tmNow = Time{0};
    ftg_fStep = 0.05f;
  }
  BOOL IsGameRunning(void) override { return TRUE; }
};
