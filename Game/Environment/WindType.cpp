/*
 * Gives a wind type's box and its wind at a world point, from a placement passed in by the caller.
 * The base answers with a box of half-size 1 and no wind; the point kind blows away from the
 * placement's position at constant speed within its radius. Neither keeps state between calls.
 */
#include "Game/Environment/WindType.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

CWindType::~CWindType() { grDeleteGraph(wt_pgSpeedModifier); }

CDataType *CWindType::mdGetDataType(void) const { return mdTypeOf<CWindType>(); }

Box3f CWindType::GetLocalBox(void) const { return Box3f(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)); }

Vector3f CWindType::GetWindAt(const QuatVect &, const Vector3f &) const { return Vector3f(0, 0, 0); }

CDataType *CWindPoint::mdGetDataType(void) const { return mdTypeOf<CWindPoint>(); }

Box3f CWindPoint::GetLocalBox(void) const {
  const FLOAT r = wp_fRadius;
  return Box3f(Vector3f(-r, -r, -r), Vector3f(r, r, r));
}

Vector3f CWindPoint::GetWindAt(const QuatVect &qvPlacement, const Vector3f &vPoint) const {
  // Only the position counts; turning a point wind changes nothing.
  const Vector3f vAway = vPoint - qvPlacement.v;
  const FLOAT fDistance = Length(vAway);
  // The centre itself has no direction to blow in.
  if (!(fDistance > 0.0f) || !(fDistance <= wp_fRadius)) return Vector3f(0, 0, 0);
  // Normalises and scales in one step: speed 4 and offset (0, 0, 2) give a factor of 2 and a wind
  // of (0, 0, 4).
  return vAway * (wt_fWindSpeed / fDistance);
}

static constexpr SDeclMember _admWindType[] = {
  MD_MEMBER(CWindType, wt_fWindSpeed, "FLOAT").Display("Speed [m/s]"),
  MD_MEMBER(CWindType, wt_pgSpeedModifier, "CGraph*").Display("Speed modifier").Flags(MDF_OWNS),
};
static constexpr SDeclMember _admWindPoint[] = {
  MD_MEMBER(CWindPoint, wp_fRadius, "FLOAT").Display("Radius"),
};
static constexpr SDeclRecord _adrWindTypes[] = {
  mdStruct<CWindType>("CWindType").Members(_admWindType),
  mdStruct<CWindPoint>("CWindPoint").Base("CWindType").Members(_admWindPoint),
};
// Declared with the engine: the engine's wind hulls point to wind types.
MD_DECLARE_BLOCK("Engine", "Game/Environment/WindType", _adrWindTypes);
