#pragma once
// The physical material of a surface: friction, rolling friction, bounce,
// buoyancy, damping and the steepest slope a walker climbs. Hulls name one;
// a contact carries the materials of both its hulls into its joint, which
// multiplies the two sides (each side scaled by its body's multipliers).
// The physics keeps one default attributes object, made on first request
// and released by the material service when it stops.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CBody;

// The cosine of a slope given in degrees (single-precision pi and 1/180, as
// the stored cosines always were).
FLOAT phySlopeCos(FLOAT fDegrees);

class CMaterialAttributes : public CResource {
public:
  FLOAT ma_fBuoyancyDensity = 1000.0f;   // density as a fluid
  // Each side's coefficient; a contact multiplies the two sides, so two
  // default materials give friction 0.5 and bounce 0.3.
  FLOAT ma_fFriction = 0.707f;
  FLOAT ma_fRollingFriction = 0.1f;
  FLOAT ma_fBounce = 0.547722f;
  FLOAT ma_fDampingFactor = 1.0f;
  // Cosine of ma_fClimbSlope, derived after reading or editing; walking
  // contacts on steeper ground do not support.
  FLOAT ma_fClimbSlopeCos;
  FLOAT ma_fClimbSlope = 45.0f;          // steepest climbable slope, degrees

  CMaterialAttributes();
  CDataType *mdGetDataType(void) const override;
  // Derives the climb-slope cosine from the slope.
  void mdPostChange(void);
  void mdPostRead(void);
};

// The coefficients of a contact between two sides, each side a material
// (null: the side's default) and a body (null: multiplier 1).
FLOAT phyContactFriction(const CMaterialAttributes *pmaSrc, const CBody *pboSrc, const CMaterialAttributes *pmaDst,
                         const CBody *pboDst);
FLOAT phyContactRollingFriction(const CMaterialAttributes *pmaSrc, const CBody *pboSrc,
                                const CMaterialAttributes *pmaDst, const CBody *pboDst);
FLOAT phyContactBounce(const CMaterialAttributes *pmaSrc, const CBody *pboSrc, const CMaterialAttributes *pmaDst,
                       const CBody *pboDst);

// The climb-slope cosine of a walker's ground: its material's, or 0.5 for
// ground without one.
FLOAT phyClimbSlopeCos(const CMaterialAttributes *pma);

// The physics' default material (made on the first call with the defaults
// above, followed to a reloaded successor; the caller takes a reference of
// its own). Contacts and rays use it for hulls without material.
CMaterialAttributes *phyGetDefaultMaterial(void);
// Lets go of the default attributes; the next request makes them anew.
void phyReleaseDefaultMaterial(void);
