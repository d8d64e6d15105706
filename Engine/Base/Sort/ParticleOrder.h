#pragma once
// The order of particles along the view: particles are records whose first
// three floats are the position; two compare by their distance apart along
// the sort direction, rounded to a whole unit, so particles less than half a
// unit apart compare equal. Sorting indices with it gives the particles by
// increasing distance along the direction.
//
//   mthSetParticleOrder(&apiParticles[0], sizeof(CParticleInstance), vViewAxis);
//   qsort(aiIndices, ct, sizeof(INDEX), mthCompareParticleIndices);
//
// The particles and the direction are process-wide: main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The particles that the indices name (the first one and the bytes from
// one to the next) and the direction they are sorted along.
void mthSetParticleOrder(const void *pvFirstParticle, INDEX iStride, const Vector3f &vDirection);
// round-to-nearest(d . (pa - pb)) for the particles of the two indices.
INDEX mthCompareParticlesAlongView(INDEX iParticleA, INDEX iParticleB);
// The same for two pointers to INDEX, as the C library's sort takes them.
int mthCompareParticleIndices(const void *pvIndexA, const void *pvIndexB);
