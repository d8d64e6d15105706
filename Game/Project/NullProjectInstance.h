#pragma once
// The instance that runs no game: each frame only steps its application
// states, polls the input devices and keeps the frame-rate limit up to date,
// until a quit is requested.

#include "Game/Project/ProjectInstance.h"

class CNullProjectInstance : public CProjectInstance {
public:
  BOOL npi_bRunning = TRUE;

  void RequestQuit(void) override { npi_bRunning = FALSE; }
  BOOL SimulationStep(void) override;
  void RenderStep(CDrawPort *) override {}
};
