#pragma once
// The global game parameters the entity framework reads: how damage turns
// into a push of what it hits (PreprocessDamage), and whether macro
// properties prune unused variables. The project installs its
// parameters; without them damage pushes nothing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"

class CGlobalGameParams : public CObject {
public:
  FLOAT ggp_fDamageToKineticEnergyConversionFactor = 0.0f;
  FLOAT ggp_fDamageKineticEnergyUpRatio = 0.0f;
  // Macro properties may delete the variables their program does not use.
  BOOL gpp_bAllowMacroVariableAutoRemoval = FALSE;

  CDataType *mdGetDataType(void) const override;
};

// The installed parameters, or null; the caller keeps ownership.
CGlobalGameParams *ggpGetGlobalGameParams(void);
void ggpSetGlobalGameParams(CGlobalGameParams *pggp);
