#pragma once
// The physical material of a surface, named by the materials that draw it.
// The physics keeps one default attributes object, made on first request
// and released by the material service when it stops.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CMaterialAttributes : public CResource {
public:
  // Cosine of the steepest ground a walker stands on; walking contacts on
  // steeper ground do not support.
  FLOAT ma_fClimbSlopeCos = 0.5f;

  CDataType *mdGetDataType(void) const override;
};

// The physics' default attributes (made on the first call; the caller takes
// a reference of its own).
CMaterialAttributes *phyGetDefaultMaterialAttributes(void);
// Lets go of the default attributes; the next request makes them anew.
void phyReleaseDefaultMaterialAttributes(void);
