#pragma once
// The moving brush as the player's use sees it: the switch that moves it
// answers for it.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Memory/Handle.h"

class CVQ1MovingBrushEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henSwitch;  // the switch that moves the brush; may be empty

  CDataType *mdGetDataType(void) const override;
};
