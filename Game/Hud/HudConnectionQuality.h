#pragma once
// What the player list of the HUD measures: the width of the connection
// quality stars at a height, from the shared connection-quality parameters
// (a resource the game loads when its service group starts).

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CConnectionQualityParams : public CResource {
public:
  FLOAT cqp_fStarSizeRatio = 1.0f;
  FLOAT cqp_fStarSpacingRatio = 0.0f;
  FLOAT cqp_fStarWidthRatio = 1.0f;

  ~CConnectionQualityParams() override = default;
  CDataType *mdGetDataType(void) const override;
};

// The current parameters (defaults while none are set); the setter's
// caller keeps the parameters alive.
CConnectionQualityParams *hudGetConnectionQualityParams(void);
void hudSetConnectionQualityParams(CConnectionQualityParams *pcqp);
// Four stars and three gaps at the height.
FLOAT hudGetConnectionQualityWidth(FLOAT fHeight);
