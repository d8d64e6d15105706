#pragma once
// Post-processing effect volumes: a box in the world that gives its preset's
// parameter set to every frame whose viewer stands in it, fully inside the
// box shrunk by the fade distance and fading out towards the box's faces.
// Smaller boxes get higher priority. The post-processing effect entity
// places one and sets its preset, box, fade distance and priority.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

class CGenericAnimator;

// The sort key of the volumes' effect commands.
#define PPE_SORT_KEY 0xB0000UL
// The unbounded box of a volume that covers the whole world.
#define PPE_UNBOUNDED 1e6f

class CPostProcessingEffect : public CRenderable {
public:
  Ptr<CPostProcessingPreset> ppe_pppp;
  Box3f re_boxInfluence = Box3f(Vector3f(-PPE_UNBOUNDED, -PPE_UNBOUNDED, -PPE_UNBOUNDED),
                                Vector3f(PPE_UNBOUNDED, PPE_UNBOUNDED, PPE_UNBOUNDED));
  FLOAT re_fFadeDistance = 10.0f;
  Ptr<CGenericAnimator> re_pgaGenericAnimator;  // scales the weight

  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return re_boxInfluence; }
  FLOAT TestRay(void) override { return 0.0f; }
  // An effect command (key 0xB0000) while the image-processing switch is on
  // and the viewer is inside the box.
  CObjRenCmd *CollectRenderCommands(void) override;
  // Adds the preset's set to the frame list (root view only).
  void RenderEffect(CRenCmd *prc) override;
};

// The weight and priority of a volume for a viewer in the volume's own
// space; the fade distance is raised to 0.001 first.
void renPostProcessVolumeWeight(const Box3f &boxInfluence, FLOAT fFadeDistance, const Vector3f &vViewerLocal,
                                FLOAT &fWeight, FLOAT &fPriority);

// The base aspect of rendering effects (haze, fog); the aspect's operations
// unchanged.
class CRenderingEffect : public CAspect {
public:
  CDataType *mdGetDataType(void) const override;
};
