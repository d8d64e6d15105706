#pragma once
// The physical material of a surface, named by the materials that draw it.
// The physics keeps one default attributes object, made on first request
// and released by the material service when it stops.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CMaterialAttributes : public CResource {
public:
  FLOAT ma_fBuoyancyDensity = 1000.0f;   // density as a fluid
  // Each side's coefficient; a contact multiplies the two sides, so two
  // default materials give friction 0.5 and bounce 0.3.
  FLOAT ma_fFriction = 0.707f;
  FLOAT ma_fRollingFriction = 0.1f;
  FLOAT ma_fBounce = 0.547722f;
  FLOAT ma_fDampingFactor = 1.0f;
  // Cosine of the steepest ground a walker stands on; walking contacts on
  // steeper ground do not support.
  FLOAT ma_fClimbSlopeCos = 0.5f;

  CDataType *mdGetDataType(void) const override;
};

// The physics' default material (made on the first call with the defaults
// above, followed to a reloaded successor; the caller takes a reference of
// its own). Contacts and rays use it for hulls without material.
CMaterialAttributes *phyGetDefaultMaterial(void);
// Lets go of the default attributes; the next request makes them anew.
void phyReleaseDefaultMaterial(void);
