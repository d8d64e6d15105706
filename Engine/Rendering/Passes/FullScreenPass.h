#pragma once
// What every full-screen pass of the renderer sets up the same way.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CDrawPort;

// No depth test or write, no alpha test, no blending.
void renSetFullScreenPassStates(void);
// The draw port's full rectangle within its canvas as a texture mapping:
// (width / canvas width, height / canvas height, left / canvas width,
// top / canvas height); (1, 1, 0, 0) without a canvas.
Vector4f renGetDrawPortTexMapping(const CDrawPort *pdp);
