#pragma once
// The light-map atlas of a world: the pages its objects' light maps are
// packed into. The world owns it, stores it with its data and frees it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"

class CLightmapAtlas : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};
