/*
 * Compares particle indices by reading positions straight out of the caller's records, through a
 * stored base pointer and byte stride. mthSetParticleOrder comes before the sort, since qsort
 * hands its callback no context, and the records must stay in place until the sort ends.
 */
#include "Engine/Base/Sort/ParticleOrder.h"
#include <cmath>

static const UBYTE *_pubOrderedParticles = nullptr;
static INDEX _iOrderedParticleStride = 0;
static Vector3f _vParticleOrderDirection(0, 0, 0);

void mthSetParticleOrder(const void *pvFirstParticle, INDEX iStride, const Vector3f &vDirection) {
  _pubOrderedParticles = static_cast<const UBYTE *>(pvFirstParticle);
  _iOrderedParticleStride = iStride;
  _vParticleOrderDirection = vDirection;
}

static Vector3f OrderedParticlePosition(INDEX iParticle) {
  const FLOAT *pf = reinterpret_cast<const FLOAT *>(_pubOrderedParticles + (size_t)iParticle * _iOrderedParticleStride);
  return Vector3f(pf[0], pf[1], pf[2]);
}

INDEX mthCompareParticlesAlongView(INDEX iParticleA, INDEX iParticleB) {
  if (_pubOrderedParticles == nullptr) return 0;
  // Along direction (0, 0, 1), A at z 5 and B at z 2.6 differ by 2.4, which rounds to 2, so A
  // sorts after B.
  const FLOAT f = Dot(_vParticleOrderDirection, OrderedParticlePosition(iParticleA) - OrderedParticlePosition(iParticleB));
  // A distance beyond the integer range (or not a number) only needs its sign.
  if (!(std::fabs(f) < 2e9f)) return f > 0.0f ? 1 : (f < 0.0f ? -1 : 0);
  return (INDEX)std::lrintf(f);
}

int mthCompareParticleIndices(const void *pvIndexA, const void *pvIndexB) {
  return mthCompareParticlesAlongView(*static_cast<const INDEX *>(pvIndexA), *static_cast<const INDEX *>(pvIndexB));
}
