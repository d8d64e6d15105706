#pragma once
// The wind that pushes particles: before it steps its particles, an effect
// that feels the wind collects the world's wind hulls near its box, and each
// particle then takes the wind of every collected hull whose box holds it.
//
//   prtCollectWindHulls(boxAbs);
//   v += prtGetWindAt(vPosition);
//
// The list is process-wide scratch state: main thread only, one effect at a
// time.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

// Empties the list, then keeps the current world's hulls near the box that
// are wind hulls (or derive from them), in the order found.
void prtCollectWindHulls(const Box3f &box);
// The sum of the wind of the collected hulls whose absolute box holds the
// point (bounds included); zero when none does.
Vector3f prtGetWindAt(const Vector3f &vPoint);
// Forgets the collected hulls (before the world they belong to goes).
void prtClearWindHulls(void);
