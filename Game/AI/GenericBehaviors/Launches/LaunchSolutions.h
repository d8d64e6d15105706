#pragma once
// Where and how to throw a puppet: checking a ballistic path against the
// world, finding a launch onto one hiding spot, and choosing the hiding
// spot to launch onto.

#include "Game/AI/GenericBehaviors/Launches/LaunchTable.h"
#include "Engine/Base/Math/Quaternion.h"

class CEntity;
class CHidingSpot;
class CPuppetEntity;

// Flags of FindHidingSpotForLaunch.
enum HidingSpotSearchFlags : ULONG {
  HSSF_DIRECTION_FILTERS = 1,  // use the direction filters
  HSSF_WITHIN_FACING = 2,      // only spots within 30 degrees of the facing
  HSSF_NEED_SOLUTION = 4,      // require a launch solution
};

// Samples the flight of the pitch from the start towards the target and
// tests it segment by segment against the world, ignoring the puppet.
// TRUE when the path ends within the tolerance of the target and could be
// tested; penHit is the first entity hit, null when the path is free.
BOOL CheckLaunchPath(const CLaunchTable &lt, CPuppetEntity *pen, FLOAT fPitch, FLOAT fDistance, FLOAT fHeight,
                     const Vector3f &vStart, const Vector3f &vTarget, FLOAT fEndTolerance, CEntity *&penHit);
// A launch velocity from the origin onto the spot's placement with one of
// the allowed requests whose path arrives into the spot and is free.
BOOL FindLaunchSolution(CPuppetEntity *pen, const Vector3f &vOrigin, const QuatVect &qvSpot,
                        ULONG ulAllowedFlags, const CLaunchTable &lt, Vector3f &vVelocity);
// The best free hiding spot for the puppet to launch onto, with its
// velocity; the foe puppet may be null.
BOOL FindHidingSpotForLaunch(CPuppetEntity *pen, CPuppetEntity *penFoe, FLOAT fLaunchSpeed, FLOAT fMaxDistance,
                             FLOAT fMinDistance, ULONG ulFlags, CHidingSpot *&phsChosen, Vector3f &vVelocity);
