/*
 * Reads mover tuning values from the global parameter record, fetched on each call, and replaces
 * values that are not finite.
 */
#include "Game/AI/Movers/MoverParams.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include <algorithm>
#include <cmath>

FLOAT aiFiniteOrZero(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }

namespace {
// The default stands in for a missing record only: a NaN core ratio in an installed record gives
// 0, not 0.5.
FLOAT ParamOr(FLOAT CGlobalGameJorrParams::*pf, FLOAT fDefault) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? aiFiniteOrZero(pggp->*pf) : fDefault;
}
}  // namespace

FLOAT aiCircleAroundFoeCoreRatio(void) { return ParamOr(&CGlobalGameJorrParams::ggp_fCircleAroundFoeCoreRatio, 0.5f); }
FLOAT aiStayInAreaCoreRatio(void) { return ParamOr(&CGlobalGameJorrParams::ggp_fStayInAreaCoreRatio, 0.5f); }
FLOAT aiStayInAreaShellRatio(void) { return ParamOr(&CGlobalGameJorrParams::ggp_fStayInAreaShellRatio, 0.25f); }
FLOAT aiStayInAreaHysteresisRatio(void) {
  return ParamOr(&CGlobalGameJorrParams::ggp_fStayInAreaHysteresisRatio, 0.25f);
}

FLOAT aiGlobalMovePeriod(FLOAT fDistance) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return 1.0f;
  // The finite test must come before std::max, which would return a NaN first argument unchanged.
  return std::max(aiFiniteOrZero(pggp->ggp_ghMovePeriodOverDistance.GetValueAt(fDistance)), MOVER_MIN_PERIOD);
}
