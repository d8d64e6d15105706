#pragma once
// The global game parameters the entity framework reads: how damage turns
// into a push of what it hits (PreprocessDamage). The game's own record
// (CGlobalGameJorrParams) derives from it; installing that one installs
// this part too. Without parameters damage pushes nothing.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CGlobalGameParams : public CResource {
public:
  FLOAT ggp_fDamageToKineticEnergyConversionFactor = 100.0f;
  FLOAT ggp_fDamageKineticEnergyUpRatio = 0.5f;

  ~CGlobalGameParams() override = default;
  CDataType *mdGetDataType(void) const override;
};

// The installed parameters, or null; the caller keeps ownership. Parameters
// replaced by a reload are followed to their successor, which is installed
// in their place.
CGlobalGameParams *ggpGetGlobalGameParams(void);
void ggpSetGlobalGameParams(CGlobalGameParams *pggp);
