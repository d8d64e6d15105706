#pragma once
// The burning parts of an object: each carries a flickering fast light and
// a looping fire sound at one place of a parent aspect. Points that catch
// fire close to a burning part keep that part burning instead of lighting
// a new one. When the object burns and how its fire spreads belong to the
// object.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CAspect;
class CBaseSound;
class CEntity;
class CFastLightParams;
class CFastLightRenderable;
class CSoundSource;

#define BURNING_FAST_LIGHT "Content/BrovikVimo/Presets/FastLights/BurningFastLight.rsc"
#define BURNING_SOUND "Content/BrovikVimo/Sounds/Fire/Burning.wav"
// How long a part burns on after a point caught fire at it (seconds).
#define BURNING_PART_LIFE 7.5f

struct SBurningPart {
  Vector3f bp_vPosition;                     // relative to the parent aspect
  CFastLightRenderable *bp_pflreLight;       // owned
  CSoundSource *bp_pssSound;                 // owned
  Time bp_tmEnd;                             // it burns until then
};

class CBurningParts {
public:
  CStaticStackArray<SBurningPart> bps_abpParts;
  FLOAT bps_fLargestFireSize = 0.0f;
  Ptr<CFastLightParams> bps_pflpLight;       // the preset, obtained with the first part
  Ptr<CBaseSound> bps_pbsSound;

  CBurningParts() = default;
  CBurningParts(const CBurningParts &) = delete;
  CBurningParts &operator=(const CBurningParts &) = delete;
  // The parts' lights and sounds go.
  ~CBurningParts() { Clear(); }

  // The merge radius: 0.25, or half the largest fire size recorded once
  // that is above 0.5.
  FLOAT GetMergeRadius(void) const { return MergeRadiusFor(bps_fLargestFireSize); }
  static FLOAT MergeRadiusFor(FLOAT fLargestFireSize);
  // A point caught fire at the place relative to the parent aspect: a part
  // within the merge radius burns on until 7.5 s from now; otherwise a new
  // part is lit there (its light and sound attached to the parent). The
  // fire size is recorded first. The index of the part.
  INDEX AddBurningPoint(CEntity *penOwner, CAspect *pasParent, const Vector3f &vPosition, FLOAT fFireSize,
                        const Time &tmNow);
  void Clear(void);
};
