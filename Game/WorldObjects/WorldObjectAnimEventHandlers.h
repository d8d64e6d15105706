#pragma once
// The animation event handlers of world objects: a static model's, which
// plays only sound events, and a door's. Both act as the entities' common
// handler otherwise.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"

class CStaticModelAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
  // A null event logs that a static model plays only sound events.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
};

class CDoorAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
};
