/*
 * Picks the menu scale for a screen height: a positive override wins, else the project parameters'
 * graph is read at that height, and without parameters the scale is 1.
 */
#include "Game/Menus/Framework/MenuScale.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include <cmath>

FLOAT menSaneScale(FLOAT fScale) { return std::isfinite(fScale) && fScale > 0.0f ? fScale : 1.0f; }

FLOAT menGetScale(INDEX pixScreenHeight) {
  // An infinite override passes this test and gives 1; a NaN fails it and leaves the choice to the
  // graph.
  if (men_fScaleOverride > 0.0f) return menSaneScale(men_fScaleOverride);
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return 1.0f;
  // The graph comes from content: a curve may give anything.
  return menSaneScale(pggp->ggp_ghMenuScaling.GetValueAt((FLOAT)pixScreenHeight));
}
