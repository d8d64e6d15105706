#pragma once
// The parameters of a fast light: a resource shared by the lights, effects
// and projectiles that cast it. Colour over the animation, an optional cube
// projector, the fall-off radius and its shape, and per-axis offset curves
// that make the projector shimmer. Its projector must be a cube map; an
// edit that sets any other texture is undone with a warning.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CTexture;
class CGraph;

// What the colour does once the animation has run its duration.
enum FastLightAnimType : INDEX {
  FLAT_DISAPPEAR_ON_END = 0,
  FLAT_LOOPING = 1,
  FLAT_STOP_ON_END = 2,
};

// The least shimmering start distance the drawing uses (it takes the
// reciprocal).
#define FLP_MIN_SHADOWHOTSPOT 0.01f

class CFastLightParams : public CResource {
public:
  CGradient4f flp_gradColor = CGradient4f(100, 100, 100, 1);  // "Color" over the animation phase
  Ptr<CTexture> flp_ptxProjector;            // a cube map, or null
  FLOAT flp_fFallOff = 20.0f;                // radius where the light reaches 0
  FLOAT flp_fSmoothness = 0.0f;              // 0 quadratic .. 1 linear fall-off; clamped when drawn
  FLOAT flp_fAnimationDuration = 0.0f;       // seconds; 0 holds phase 0
  BOOL flp_bRandomizeAnimation = TRUE;       // looping lights start at a random phase
  CGraph *flp_pgrOffsetX = nullptr;          // owned; the projector's shimmer per axis
  CGraph *flp_pgrOffsetY = nullptr;
  CGraph *flp_pgrOffsetZ = nullptr;
  FLOAT flp_fXAnimationLoopPeriod = 1.0f;
  FLOAT flp_fYAnimationLoopPeriod = 1.0f;
  FLOAT flp_fZAnimationLoopPeriod = 1.0f;
  FLOAT flp_fShadowHotSpot = 1.0f;           // shimmering start distance
  FastLightAnimType flp_flatAnimType = FLAT_DISAPPEAR_ON_END;
  BOOL flp_bExportToGI = TRUE;
  BOOL flp_bLinearFalloff = FALSE;

  CFastLightParams() = default;
  CFastLightParams(const CFastLightParams &) = delete;
  CFastLightParams &operator=(const CFastLightParams &) = delete;
  ~CFastLightParams() override;

  CDataType *mdGetDataType(void) const override;
  // Takes the other's values; the curves are cloned.
  void CopyFrom(const CFastLightParams &flpOther);
  // How long the light plays: -1 for a looping light, else the animation
  // duration.
  FLOAT GetDuration(void) const { return flp_flatAnimType == FLAT_LOOPING ? -1.0f : flp_fAnimationDuration; }
  // How long a placed light lives: its animation duration when it
  // disappears on end, else -1 (it stays).
  FLOAT GetLifeTime(void) const { return flp_flatAnimType == FLAT_DISAPPEAR_ON_END ? flp_fAnimationDuration : -1.0f; }
  // After reading: numbers that are not finite take their defaults and an
  // animation type out of range disappears on end, so that nothing unusable
  // reaches a renderable's box or phase.
  void mdPostRead(void);
  // After any edit: a projector that is not a cube map is dropped.
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
};
