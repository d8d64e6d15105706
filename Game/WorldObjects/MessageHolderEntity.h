#pragma once
// An entity that holds an assistant message: the player analyses it from
// near enough while it is active.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"

class CVQ1MessageHolderEntity : public SBaseEntity {
public:
  Ptr<COrvantaMessageData> en_pomdMessage;
  BOOL en_bActive = TRUE;
  FLOAT en_fDistance = 10.0f;  // the largest distance it is analysed from

  CDataType *mdGetDataType(void) const override;
};
