/*
 * Turns a screen height into a menu scale that is finite and above 0, whatever the override or the
 * curve gives.
 */
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include <cmath>

// The finite test is there for infinity, which is above 0.
FLOAT menPositiveOrOne(FLOAT f) { return std::isfinite(f) && f > 0.0f ? f : 1.0f; }

FLOAT menGetScale(INDEX pixScreenHeight) {
  if (men_fScaleOverride > 0.0f) return menPositiveOrOne(men_fScaleOverride);
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return 1.0f;
  // The graph comes from content: a curve may give anything.
  return menPositiveOrOne(pggp->ggp_ghMenuScaling.GetValueAt((FLOAT)pixScreenHeight));
}
