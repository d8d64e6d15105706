#pragma once
// Decals cut out of the triangles of models. A decal is an oriented box in
// the world: every model renderable that takes dynamic decals and meets the
// box gets the part of its surfaces inside the box, clipped to it, with
// texture coordinates projected from the decal's plane and the vertices'
// normals, tangents, light-map coordinates and bone influences carried
// along. The geometry goes into the model instance's decal holder, one
// batch per decal configuration on each receiving surface.
//
//   CStaticStackArray<SDecalTarget> adt;
//   renCollectModelDecals(iSerial, pdc, mPlacement, boxUV, 89.0f, fAngle, Vector2f(1, 1), adt);
//
// The placement's position is the decal's centre, its z axis points out of
// the surface (the decal projects along -z). Main thread only: the model
// precache and the decal build data are global.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"

class CDecalConfig;
class CModelInstance;
class CModelRenderable;
struct SModelRenderParams;


// The decal box in a model's space: six planes (kept side inside), the
// texture projection and the box's bounds.
class CDecalProjection {
public:
  CStaticStackArray<Vector4f> dp_avPlanes;
  BOOL dp_bValid = FALSE;
  Matrix44f dp_mTextureProjection = Matrix44f::Identity();
  Vector3f dp_vBoxMin = Vector3f(0, 0, 0);
  Vector3f dp_vBoxMax = Vector3f(0, 0, 0);
  // Set: coordinates spread over the four corners in the (x, z) plane,
  // piecewise over the triangles (0, 1, 2) and (0, 2, 3), instead of the
  // texture projection.
  BOOL dp_bCornerTexture = FALSE;
  Vector3f dp_avCorners[4] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
  Vector2f dp_avCornerUVs[4] = {Vector2f(0, 0), Vector2f(0, 0), Vector2f(0, 0), Vector2f(0, 0)};

  // The box of the configuration's size times the absolute size factors
  // (depth: the larger side), turned by the angle about its z axis and
  // placed by the placement (in the model's space). The texture rectangle
  // (first u, first v, second u, second v) covers the box's face.
  void Init(FLOAT fRotationAngle, const Matrix34f &mPlacement, const CDecalConfig &dc, const Box2f &boxUV,
            const Vector2f &vSizeFactors);
  // The texture coordinates of a point in the model's space.
  Vector2f ProjectTexture(const Vector3f &v) const;
};

// The model renderables of the current world's renderable grid whose cells
// meet the decal's box and that can take it: model renderables, not
// invisible, with ASF_DYNAMIC_DECALS, whose absolute box meets the decal's.
void renFindDecalCandidates(const CDecalConfig &dc, const Matrix34f &mPlacement, const Vector2f &vSizeFactors,
                            CStaticStackArray<CModelRenderable *> &apmrOut);
// Projects the decal onto every candidate (only the selected target while
// one is set) and appends each model that received triangles: the decal
// spawns' collector.
void renCollectModelDecals(INDEX iDecalSerial, CDecalConfig *pdc, const Matrix34f &mPlacement, const Box2f &boxUV,
                           FLOAT fMaxAngle, FLOAT fRotationAngle, const Vector2f &vSizeFactors,
                           CStaticStackArray<SDecalTarget> &adtOut);
// Restricts renCollectModelDecals to one renderable (null: any).
void renSetDecalTargetRenderable(CModelRenderable *pmr);
CModelRenderable *renGetDecalTargetRenderable(void);

// The decal onto one model; the count of decal triangles made. Nothing for
// a model with a zero stretch component. A negative size factor mirrors the
// texture on that axis. fMaxAngle is in degrees: faces turned further from
// the decal receive nothing.
INDEX renProjectDecalOnModel(INDEX iDecalSerial, CModelRenderable *pmr, CDecalConfig *pdc, const Matrix34f &mPlacement,
                             const Box2f &boxUV, FLOAT fMaxAngle, FLOAT fRotationAngle, const Vector2f &vSizeFactors);
// Clips the model's decal-taking surfaces against the projections (in the
// model's space, vDecalDirection the projection direction) and adds the
// geometry to the instance's decal holder; the count of decal triangles.
// Spawned decals stop where the frame's budget of new triangles ends; laid
// ones (bFrameBudget FALSE) are made whole.
INDEX renClipDecalToModel(CStaticStackArray<CDecalProjection> &adp, INDEX iDecalSerial, CModelInstance *pmi,
                          CDecalConfig *pdc, FLOAT fMaxAngle, const Vector3f &vDecalDirection,
                          const SModelRenderParams &mrp, BOOL bFrameBudget = TRUE);

// Reduces up to 12 bone influences to the four strongest, packed four bytes
// each (first influence in the lowest byte), the weights summing to 255;
// without a weight above 0, four zero weights.
void renPackBoneInfluences(const SLONG aiIndices[12], const FLOAT afWeights[12], ULONG &ulIndices, ULONG &ulWeights);
