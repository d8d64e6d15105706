#pragma once
// Stamping a decal into the current world outside the dynamic decal lists:
// the decal is projected onto the models around it (the spawns' collector,
// DynamicDecalSpawn.h; one renderable only while a target renderable is
// set, ModelDecals.h) and each receiving model keeps the geometry under the
// decal's ID. The IDs come from the world's one decal counter (the decal
// domain's dd_iDecalID), which advances only when some model received
// triangles, so a decal that lands nowhere uses up no ID.
//
//   CStaticStackArray<SDecalTarget> adt;
//   const INDEX iID = wldSpawnDecal(pdc, mPlacement, Box2f(0, 0, 1, 1), fClipRadians, 0.0f, vSize, adt);
//   ... later: mdlRemoveModelDecals(adt[i].dt_pmi, iID) for each receiver still alive.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"

class CDecalConfig;
class CModelRenderable;

// Projects the decal of the configuration at the placement (position on
// the surface, z out of it) with the texture rectangle, the clip angle in
// radians (faces turned further away receive nothing), the rotation about
// z in radians and the size factors; appends one target per model that
// received triangles. The result is the decal's ID: the world's decal
// counter plus one, stored back as the counter only when a target was
// appended. Without a current world (or its decal domain) the code guard
// fires and the result is -1.
INDEX wldSpawnDecal(CDecalConfig *pdc, const Matrix34f &mPlacement, const Box2f &boxUV, FLOAT fClipAngle,
                    FLOAT fRotationAngle, const Vector2f &vSize, CStaticStackArray<SDecalTarget> &adtOut);

// A fresh decal identifier for a caller that lays its decal itself: the
// world's decal counter plus one, stored back at once. Without a current
// world (or its decal domain) the code guard fires and the result is 0.
ULONG wldNewDecalID(void);

// Sets the one renderable that decals are projected onto, for its own
// lifetime, and puts back the previous setting.
class CDecalTargetScope {
public:
  explicit CDecalTargetScope(CModelRenderable *pmr);
  ~CDecalTargetScope();
  CDecalTargetScope(const CDecalTargetScope &) = delete;
  CDecalTargetScope &operator=(const CDecalTargetScope &) = delete;

private:
  CModelRenderable *dts_pmrPrevious;
};
