#pragma once
// The post-processing effect entity as the renderer meets it: from its
// settings it makes and places the effect volume (a CPostProcessingEffect
// renderable) with the preset, the influence box, the fade distance and the
// animator.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"

class CGenericAnimator;
class CPostProcessingEffect;
class CPostProcessingPreset;

// The entity's placed settings.
class CPostProcessingEffectProperties {
public:
  Ptr<CPostProcessingPreset> ep_pppp;        // "Post processing preset"
  BOOL ep_bInfiniteRange = TRUE;             // "Infinite range": the size is ignored
  FLOAT ep_fFadeDistance = 10.0f;            // "Fade distance"
  FLOAT ep_fSizeX = 10.0f;                   // "Width"
  FLOAT ep_fSizeY = 10.0f;                   // "Height"
  FLOAT ep_fSizeZ = 10.0f;                   // "Depth"
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;  // "Animator"
};

class CPostProcessingEffectEntity {
public:
  CPostProcessingEffect *en_preEffect = nullptr;  // owned
  BOOL en_bInfiniteRange = FALSE;
  FLOAT en_fFadeDistance = 0.0f;

  CPostProcessingEffectEntity() = default;
  CPostProcessingEffectEntity(const CPostProcessingEffectEntity &) = delete;
  CPostProcessingEffectEntity &operator=(const CPostProcessingEffectEntity &) = delete;
  ~CPostProcessingEffectEntity();
  // Makes the volume from the settings (in place of one made before),
  // places it at the entity's absolute placement and activates it.
  void InitializeEffect(const CPostProcessingEffectProperties &epp, const QuatVect &qvPlacement);
};
