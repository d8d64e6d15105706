#pragma once
// The events of one animation, owned, in firing order (not sorted by
// frame). An animation refers to its holder through an_paehHolder, null
// when it has none.

#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"

class CAnimEventHolder : public CObject {
public:
  CDynamicContainer<CAnimEvent, true> aeh_caeEvents;

  CAnimEventHolder() = default;
  CDataType *mdGetDataType(void) const override;
};
