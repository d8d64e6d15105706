#pragma once
// The animation event handlers of world objects: a static model's, which
// hands its events to the static model (StaticModelAnimEventHandler.h), and
// a door's, which acts as the entities' common handler.

#include "Engine/Base/Types.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Game/WorldObjects/StaticModels/StaticModelAnimEventHandler.h"

class CDoorAnimEventHandler : public CJorrAnimEventHandler {
public:
  CDataType *mdGetDataType(void) const override;
};
