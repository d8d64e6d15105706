#pragma once
// CFoeManagerEntity: what a brain's fight is about: its state and the foe
// it follows. A brain keeps its foe manager by handle; whether the brain
// has a foe is asked through aiBrainHasFoe.

#include "Engine/World/Entities/SBaseEntity.h"

enum FoeManagerState : INDEX {
  FMS_DISABLED = 0,
  FMS_LOOKING_FOR_FOE = 1,
  FMS_TRACKING_CURRENT_FOE = 2,
};

class CFoeManagerEntity : public SBaseEntity {
public:
  FoeManagerState en_fmsState = FMS_DISABLED;
  Handle<CEntity> en_henFoe;

  CDataType *mdGetDataType(void) const override;
};

// The brain's has-a-foe query: its foe manager resolves and so does the
// manager's foe.
BOOL aiBrainHasFoe(const Handle<CFoeManagerEntity> &henFoeManager);
