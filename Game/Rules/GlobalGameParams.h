#pragma once
// The global game parameters the entity framework reads: how damage turns
// into a push of what it hits (PreprocessDamage). The project installs its
// parameters; without them damage pushes nothing.

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Object.h"

class CGlobalGameParams : public CObject {
public:
  FLOAT ggp_fDamageToKineticEnergyConversionFactor = 0.0f;
  FLOAT ggp_fDamageKineticEnergyUpRatio = 0.0f;

  CDataType *mdGetDataType(void) const override;
};

// The installed parameters, or null; the caller keeps ownership.
CGlobalGameParams *ggpGetGlobalGameParams(void);
void ggpSetGlobalGameParams(CGlobalGameParams *pggp);
