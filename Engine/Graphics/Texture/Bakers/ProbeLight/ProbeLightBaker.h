#pragma once
// The editing-time renderable that bakes a light probe: placed on an entity
// at the probe's position, it renders the world around that point into a
// cube map, adds the analytic lights whose influence reaches its box, and
// lets the probe builder fill its probe resource (both coefficient sets and
// the reflection cube). In the editor it shows a small sphere lit by the
// probe and answers picking rays.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CProbeBuilder;

// The largest face side a bake renders (a face block of 32 MiB).
#define PLB_MAX_FACE_SIZE 1024
// The face side when neither the renderable nor the probe names one.
#define PLB_DEFAULT_FACE_SIZE 32

class CProbeLightBakerRenderable : public CRenderable {
public:
  Ptr<CProbeResource> plb_ppr;
  Box3f plb_boxSize = Box3f(-1, -1, -1, 1, 1, 1);
  INDEX plb_pixSize = -1;                 // -1: the probe's reflection size, else 32
  BOOL plb_bRenderInNormalMode = FALSE;
  FLOAT plb_fPreviewSize = 0.1f;

  // Not drawn in normal rendering until asked to be.
  CProbeLightBakerRenderable();
  ~CProbeLightBakerRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // Takes part in normal rendering only with plb_bRenderInNormalMode.
  void Activate(void) override;
  Box3f GetBoundingBox(void) const override { return plb_boxSize; }
  // One opaque object command, never culled by distance.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The preview spheres against the editor's pick ray: 1 when one is hit
  // nearer than the ray's nearest hit so far (which it then becomes), else 0.
  FLOAT TestRay(void) override;
  // Bakes the probe: nothing without a current world or a probe resource.
  void Bake(void);
  // The preview: the sphere lit by the probe at the owner's position, and
  // beside it the sphere showing the reflection texture when there is one.
  void Render(CObjRenCmd *porc) override;

  // Where the preview sphere stands: the owner entity's position, or the
  // renderable's own without an owner.
  Vector3f GetPreviewPosition(void) const;
  // Where the reflection preview stands: beside the other, along the
  // view's right axis (the first column of the view's axes).
  Vector3f GetReflectionPreviewPosition(const Matrix33f &mViewAxes) const;
  // The face side a bake renders (1 .. PLB_MAX_FACE_SIZE, a power of two).
  PIX GetBakeFaceSize(void);
  // Adds the lights of the current world that reach the box (absolute
  // space) to the builder as analytic lights.
  static void AddWorldLights(CProbeBuilder &pb, const Box3f &boxAbs);
};

// The nearest hit of a ray with a sphere farther than fMinDistance and
// nearer than fNearest: it becomes fNearest and the answer is TRUE.
BOOL texHitPreviewSphere(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fMinDistance,
                         const Vector3f &vCentre, FLOAT fRadius, FLOAT &fNearest);
