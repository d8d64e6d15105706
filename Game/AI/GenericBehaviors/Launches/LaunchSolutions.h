#pragma once
// Where and how to throw a puppet: checking a ballistic path against the
// world, aiming a launch at a foe, finding a launch onto one hiding spot,
// and choosing the hiding spot to launch onto.

#include "Game/AI/GenericBehaviors/Launches/LaunchTable.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CEntity;
class CHidingSpot;
class CPuppetEntity;

// Flags of FindHidingSpotForLaunch.
enum HidingSpotSearchFlags : ULONG {
  HSSF_DIRECTION_FILTERS = 1,  // use the direction filters
  HSSF_WITHIN_FACING = 2,      // only spots within 30 degrees of the facing
  HSSF_NEED_SOLUTION = 4,      // require a launch solution
};

// How close the end of a flight must come to a foe.
#define LAUNCH_FOE_END_TOLERANCE 1.5f
// Below this squared speed a puppet or a foe counts as standing still.
#define LAUNCH_STILL_SPEED_SQ 0.000001f

// Samples the flight of the pitch from the start towards the target and
// tests it segment by segment against the world, ignoring the puppet.
// TRUE when the path ends within the tolerance of the target and could be
// tested; penHit is the first entity hit, null when the path is free. A
// hull that belongs to no entity blocks the path: FALSE.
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

// The velocity of a launch at the pitch (radians) towards the horizontal
// part of the offset.
Vector3f aiLaunchVelocity(FLOAT fSpeed, FLOAT fPitch, const Vector3f &vOffset);
// How likely a launch at a foe is, by how much the foe (heading in
// radians) faces the launching puppet: 1 within 30 degrees, 0.5 within 45,
// 0.1 within 60, else 0.05; 1 when they stand at one spot.
FLOAT aiLaunchOntoFoeChance(const Vector3f &vPuppet, const Vector3f &vFoe, FLOAT fFoeHeading);
// The requests a launch at a foe that height above the puppet tries, in
// order (up to 3); a puppet on a ledge never launches down the ledge.
INDEX aiLaunchOntoFoeRequests(FLOAT fHeight, BOOL bOnLedge, ULONG aulRequests[3]);
// Aims a launch from the puppet at the foe puppet's aim point with the
// first of the requests whose lookup succeeds, leading a moving foe, and
// checks the path, which may hit nothing but the foe. FALSE without a
// launch; the request and velocity otherwise.
BOOL aiAimLaunchAtFoe(const CLaunchTable &lt, CPuppetEntity *pen, CPuppetEntity *penFoe, const ULONG *aulRequests,
                      INDEX ctRequests, ULONG &ulRequest, Vector3f &vVelocity);
