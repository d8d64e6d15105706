/*
 * Holds the view being drawn as a borrowed pointer and reads the view defaults from the current
 * project.
 */
#include "Game/Project/Running/SimulationView.h"
#include "Game/Project/Project.h"

// Set by the widget that draws it, main thread only.
static CSimulationView *_psvCurrent = nullptr;

CSimulationView *prjGetSimulationView(void) { return _psvCurrent; }
void prjSetSimulationView(CSimulationView *psv) { _psvCurrent = psv; }

CPostProcessParams *prjGetDefaultPostProcessParams(void) {
  CProject *pprj = prjGetCurrentProject();
  return pprj != nullptr ? &pprj->prj_pppDefault : nullptr;
}

COLOR prjGetBackgroundColor(void) {
  CProject *pprj = prjGetCurrentProject();
  // Drops the top byte: 0xFF102030 becomes 0x00102030.
  return pprj != nullptr ? pprj->prj_colBackground & 0x00FFFFFFUL : 0;
}
