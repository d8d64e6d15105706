#pragma once
// What the shaped approaches share: the side a path bends to, turns about
// the vertical axis, the fixed random numbers of the first-episode kinds
// and the checks of their numbers after reading.

#include "Game/AI/Movers/Approach/ApproachMovers.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <initializer_list>

// pi/180: angles in data are degrees.
constexpr FLOAT APPROACH_DEG_TO_RAD = 3.14159265358979323846f / 180.0f;

// -1 to bend left, +1 to bend right; both ways by the mover's random number
// (an unknown value counts as both).
FLOAT aiApproachSide(AllowedMovingDirections amd, FLOAT fMoverRnd);
// v turned by the angle (radians) about the vertical axis:
// x' = x cos a - z sin a, z' = x sin a + z cos a.
Vector3f aiApproachTurn(const Vector3f &v, FLOAT fRadians);
// d turned by the angle (radians) about the up axis of the frame q, so the
// turn follows the puppet's own up even when it is tilted.
Vector3f aiApproachTurnInFrame(const Quaternion &q, const Vector3f &d, FLOAT fRadians);
// f clamped to [0, 1].
FLOAT aiApproachClamp01(FLOAT f);
// Sets the global random-table offset from the mover's random number and
// reads the first three shifted table values: the same for the whole life
// of a mover.
void aiApproachTableRandoms(FLOAT fMoverRnd, FLOAT afRandoms[3]);
// +1 when both angles are positive, -1 when both are negative, else by the
// side of the random number around 0.5.
FLOAT aiApproachAngleSign(FLOAT fMinAngle, FLOAT fMaxAngle, FLOAT fRandom);
// The puppet's random number; 0 for none or for no finite value.
FLOAT aiApproachPuppetRnd(CPuppetEntity *pen);

// After reading: an enumeration outside its values bends either way, and
// periods and distances that are no finite number count as 0.
void aiApproachFixDirections(AllowedMovingDirections &amd, const char *strOwner);
struct SApproachNumber {
  FLOAT *an_pfValue;
  const char *an_strMember;
};
void aiApproachFixZero(std::initializer_list<SApproachNumber> aan, const char *strOwner);
