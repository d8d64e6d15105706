// The math functions of the macro language's function table: a random draw,
// a vector length, and distances and view angles between two entities given
// by handles.

#include "Engine/World/MacroMathFunctions.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// The cap is the largest float below 1, about 0.99999994, so a draw scaled by 4 stays below 4 and
// truncates to index 3 at most.
FLOAT macRnd(void) {
  conWarning("macRnd function is obsolete, you should use mthRndF function instead");
  // The float draw rounds its highest outputs up to 1, which old macros
  // never get: they index with it.
  return std::min(mthRndF(), std::nextafter(1.0f, 0.0f));
}

FLOAT macLenV3f(const Vector3f &v) {
  return Length(v);
}

// Both placements, or false when either entity is gone.
static BOOL GetBothPlacements(const Handle<CEntity> &hen1, const Handle<CEntity> &hen2, QuatVect &qv1, QuatVect &qv2) {
  CEntity *pen1 = hen1.Get();
  CEntity *pen2 = hen2.Get();
  // Both handles are checked before either placement is read, so on FALSE neither output has been
  // written and callers must return their own fallback.
  if (pen1 == nullptr || pen2 == nullptr) return FALSE;
  pen1->GetPlacement(qv1);
  pen2->GetPlacement(qv2);
  return TRUE;
}

FLOAT macGetDistance(const Handle<CEntity> &hen1, const Handle<CEntity> &hen2) {
  QuatVect qv1, qv2;
  // No length is negative, so -1 stays distinct from the 0 of two entities at the same position.
  if (!GetBothPlacements(hen1, hen2, qv1, qv2)) return -1.0f;
  return Length(qv2.v - qv1.v);
}

Vector3f macGetRelDistance3D(const Handle<CEntity> &hen1, const Handle<CEntity> &hen2) {
  QuatVect qv1, qv2;
  if (!GetBothPlacements(hen1, hen2, qv1, qv2)) return Vector3f(0, 0, 0);
  // The subtraction removes the first entity's position, and the transposed rotation matrix, which
  // is its inverse, undoes its orientation. With no rotation, positions (1,0,0) and (1,0,-5) give
  // (0,0,-5).
  return mthQuaternionToMatrix(qv1.q).Transposed() * (qv2.v - qv1.v);
}

Vector3f macGetViewAngle(const Handle<CEntity> &hen1, const Handle<CEntity> &hen2) {
  QuatVect qv1, qv2;
  if (!GetBothPlacements(hen1, hen2, qv1, qv2)) return Vector3f(0, 0, 0);
  // Unit length makes the y component the sine of the pitch.
  const Vector3f vD = Normalize(qv2.v - qv1.v);
  const Vector3f vV = mthQuaternionToMatrix(qv1.q).Transposed() * vD;
  // Rounding can push y slightly past 1, where asin would return NaN.
  const FLOAT fPitch = std::asin(std::clamp(vV.y, -1.0f, 1.0f));
  // Forward is -Z and heading grows towards -X: (0,0,-1) gives 0 and (-1,0,0) gives 90 degrees.
  // Almost straight up or down, x and z are too small to give a meaningful heading, so it is fixed
  // at 0.
  const FLOAT fHeading = std::fabs(vV.y) > 0.99999f ? 0.0f : std::atan2(-vV.x, -vV.z);
  return Vector3f(fHeading * 180.0f * 0.31830987f, fPitch * 180.0f * 0.31830987f, 0.0f);
}

static constexpr SDeclArgument _adaVector[] = {{"Vector3f", "v"}};
static constexpr SDeclArgument _adaEntities[] = {{mdByIndex(0), "hen1"}, {mdByIndex(0), "hen2"}};

// Each function type shares its number with the global after it, and the entity arguments point to
// handle type 0, so these numbers must change together.
static constexpr SDeclRecord _adrMacroMathFunctions[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdFunctionType<&macRnd>(1, "", "Rnd", "FLOAT").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&macRnd>("Rnd", 1),
  mdFunctionType<&macLenV3f, _adaVector>(2, "", "LenV3f", "FLOAT").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&macLenV3f>("LenV3f", 2),
  mdFunctionType<&macGetDistance, _adaEntities>(3, "", "GetDistance", "FLOAT").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&macGetDistance>("GetDistance", 3),
  mdFunctionType<&macGetRelDistance3D, _adaEntities>(4, "", "GetRelDistance3D", "Vector3f").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&macGetRelDistance3D>("GetRelDistance3D", 4),
  mdFunctionType<&macGetViewAngle, _adaEntities>(5, "", "GetViewAngle", "Vector3f").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&macGetViewAngle>("GetViewAngle", 5),
};
MD_DECLARE_BLOCK("Engine", "World/MacroMathFunctions", _adrMacroMathFunctions);
