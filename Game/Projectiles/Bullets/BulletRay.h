#pragma once
// The "bullet" ray from an entity to a point: from a puppet's eye height
// above its position, from any other entity's up axis at the point nearest
// the target. A puppet's ride and the projectiles it fired are passed. The
// request holds the hit. Simulation thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CBaseEntity;
class CLOSRequest;

// Resets the request first; without a shooter nothing is cast.
void CastBulletRay(CBaseEntity *penShooter, const Vector3f &vTarget, CLOSRequest &lrq);
