#pragma once
// The viewer of the scene being prepared. Scene preparation records it once
// per view; what fades with the distance to the viewer reads it, also while
// shadow buffers are drawn from a light's point of view.

#include "Engine/Base/Math/Algebra/Vector.h"

void renSetPreparedViewerPosition(const Vector3f &vPosition);
// The origin until a scene has been prepared.
const Vector3f &renGetPreparedViewerPosition(void);
