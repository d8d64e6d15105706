#pragma once
// The sample level's navigational beacons: two points a few metres ahead of
// "Start" that the level's script switches on, the first when "Start" starts
// and the second beside it when "Middle" starts; the player's view draws the
// active ones.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CNavigationalBeaconEntity;
class CWorld;

// Where the beacons float: 4 m ahead of "Start", left and right of the
// switch, at eye height.
inline const Vector3f smp_vFirstBeacon(-1.5f, 1.5f, -4.0f);
inline const Vector3f smp_vSecondBeacon(1.5f, 1.5f, -4.0f);

// A beacon named so at the position, with that entity ID, made as the
// level's placed properties make it.
CNavigationalBeaconEntity *smpAddBeacon(CWorld *pwo, ULONG ulEntityID, const char *strName, const Vector3f &vPosition);
