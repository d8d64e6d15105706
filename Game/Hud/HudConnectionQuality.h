#pragma once
// What the player list of the HUD measures: the width of the connection
// quality stars at a height, from the shared connection-quality parameters.

#include "Engine/Base/Types.h"

class CConnectionQualityParams {
public:
  FLOAT cqp_fStarSizeRatio = 1.0f;
  FLOAT cqp_fStarSpacingRatio = 0.0f;
  FLOAT cqp_fStarWidthRatio = 1.0f;
};

// The current parameters (defaults until the menu content sets its own).
CConnectionQualityParams *hudGetConnectionQualityParams(void);
void hudSetConnectionQualityParams(CConnectionQualityParams *pcqp);
// Four stars and three gaps at the height.
FLOAT hudGetConnectionQualityWidth(FLOAT fHeight);
