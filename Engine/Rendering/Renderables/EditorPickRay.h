#pragma once
// The editor's current pick ray: the editing tools set it before they ask
// renderables for their ray tests, and a renderable that is hit nearer than
// the nearest hit so far makes its distance the new nearest.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CPrimitiveDesc;

struct SEditorPickRay {
  Vector3f epr_vOrigin = Vector3f(0, 0, 0);
  Vector3f epr_vDirection = Vector3f(0, 0, -1);
  FLOAT epr_fMinDistance = 0.0f;    // hits at or before it do not count
  FLOAT epr_fNearest = 3e38f;       // the nearest hit so far
};
extern SEditorPickRay renEditorPickRay;

// The pick window of every editor pick test: a hit distance counts only when
// it lies strictly between the minimum distance and the nearest hit so far;
// a counted hit becomes the new nearest. Whether it counted.
BOOL renAcceptPickHit(FLOAT fDistance);

// The hit distance of the pick ray on the shape at the placement (the ray
// carried into the shape's space): 0 for no hit; a hit nearer than the
// nearest so far becomes the nearest.
FLOAT renTestPickRayOnShape(const QuatVect &qvPlacement, const CPrimitiveDesc &pd);
