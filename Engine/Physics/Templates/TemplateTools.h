#pragma once
// What the templates' drawings and pick tests share.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CPrimitiveDesc;

// The ray carried into the placement's frame: the offset from the position
// and the direction, both turned by the transpose of its rotation.
void phyRayIntoPlacement(const QuatVect &qv, const Vector3f &vOrigin, const Vector3f &vDirection,
                         Vector3f &vLocalOrigin, Vector3f &vLocalDirection);
// A thin ray against the shape at the placement under the editor's pick
// window (renEditorPickRay): an entry strictly between its minimum and its
// nearest becomes the nearest and gives TRUE.
BOOL phyPickShape(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection,
                  const CPrimitiveDesc &pd);
// The device's world matrix becomes the placement, with the states of
// debug drawing (translucent, depth tested, not written).
void phyBeginTemplateDrawing(const QuatVect &qvPlacement);
