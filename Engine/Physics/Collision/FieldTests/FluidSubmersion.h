#pragma once
// What a fluid knows of the hulls that dip into it, as the latest physics
// step found them. The fluid pair handler fills the lists on the main
// thread; the fluid's entity reads them (splashes, sounds, swimmers).
// Lists of an older step read as empty and are emptied before the first
// record of a new step, so a fluid nobody reads does not grow them.
//
//   const CFluidSubmersion &fs = phuFluid->hu_fsSubmersion;
//   for (INDEX i = 0; i < fs.GetPartlySubmerged().Count(); i++) Splash(fs.GetPartlySubmerged()[i]);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"

class CHull;
class CFluidHull;

// The hulls are held by handle: one deleted after the step reads as null.

// A hull below the surface in part only (less than 0.998 of its volume).
struct SPartlySubmergedHull {
  Handle<CHull> psh_hhuHull;
  CFluidHull *psh_phuFluid = nullptr;
  Vector3f psh_vBuoyancyCenter = Vector3f(0, 0, 0);  // world space
};

// A hull with an owner in the fluid during a simulated step.
struct SSubmergedHull {
  Handle<CHull> ssh_hhuHull;
  CFluidHull *ssh_phuFluid = nullptr;
  FLOAT ssh_fRatio = 0.0f;  // submerged volume / the hull's volume
  FLOAT ssh_fDepth = 0.0f;  // of the deepest submerged point
};

class CFluidSubmersion {
public:
  const CStaticStackArray<SPartlySubmergedHull> &GetPartlySubmerged(void) const;
  const CStaticStackArray<SSubmergedHull> &GetSubmerged(void) const;
  void AddPartlySubmerged(const SPartlySubmergedHull &psh);
  void AddSubmerged(const SSubmergedHull &ssh);

private:
  BOOL IsCurrent(void) const;
  void Renew(void);
  ULONG fs_ulStep = 0;
  CStaticStackArray<SPartlySubmergedHull> fs_apshPartly;
  CStaticStackArray<SSubmergedHull> fs_asshSubmerged;
};

// Counts the simulated collision steps whose field entries were applied;
// the submersion lists belong to the latest.
ULONG phyGetFieldStep(void);
void phyAdvanceFieldStep(void);
