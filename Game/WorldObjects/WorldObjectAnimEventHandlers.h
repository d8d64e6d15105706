#pragma once
// The animation event handlers of world objects: a static model's, which
// plays only sound events (StaticModelAnimEventHandler.h), and a door's.
// Both act as the entities' common handler otherwise.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Game/WorldObjects/StaticModels/StaticModelAnimEventHandler.h"

class CDoorAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
};
