#pragma once
// What the round primitives' pair tests share inside this folder: the hulls
// of a pair, their rotations, and one way to emit a contact.

#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <cmath>

// Rolling friction about the contact's tangents and its normal.
constexpr ULONG PHY_ROLLING_FLAGS = CF_USE_ROLLING_FRICTION | CF_USE_ROLLING_FRICTION_TWIST;

inline CPrimitiveHull &phyPrimitiveA(SHullPair &hp) { return *static_cast<CPrimitiveHull *>(hp.hp_phuA); }
inline CPrimitiveHull &phyPrimitiveB(SHullPair &hp) { return *static_cast<CPrimitiveHull *>(hp.hp_phuB); }

// A reciprocal length clamped to the engine's infinity.
inline FLOAT phyInverseLength(FLOAT fLength) {
  const FLOAT fInv = 1.0f / fLength;
  return fInv < 3e38f ? fInv : 3e38f;
}

inline BOOL phyIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Emits one contact with both hulls' materials in force. A contact that is
// not finite (shapes of sizes or placements beyond float range) is dropped
// as handled: the solver must never see it.
INDEX phyEmitPairContact(SCollisionThreadContext &ctc, SHullPair &hp, const Vector3f &vPoint,
                         const Vector3f &vNormal, FLOAT fDepth, ULONG ulFlags);

// Opens "prim-prim" for the tests that keep their own scope.
class CPrimPrimScope {
public:
  CPrimPrimScope();
private:
  CProfileScope pps_ps;
};
