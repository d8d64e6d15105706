#pragma once
// The first-episode summoner's magic attack: the "Fire" term of its model's
// sound scheme on its attack source, then creatures summoned by projectiles
// thrown from its hand on ballistic paths to spawn points, and the next
// attack step scheduled before the attack animation ends. How many
// creatures of which kinds an attack summons, and the summoner's other
// behaviour, belong to the summoner.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CEntityProperties;
class CModelConfiguration;
class CSoundSource;

// The hand the projectiles leave from, in the summoner's frame at scale 1.
#define VQ1SUMMONER_LAUNCH_POINT Vector3f(0.131292f, 1.61069f, -0.314068f)
// The next attack step comes this long before the attack animation ends.
#define VQ1SUMMONER_ATTACK_LEAD 1.9f

// A place creatures may appear: a point and the radius around it.
struct SVQ1SummonSpawnPoint {
  Vector3f ssp_vPosition;
  FLOAT ssp_fRadius;
};

// One creature's summoning as the attack throws it.
struct SVQ1Summoning {
  Handle<CEntityProperties> sum_hepCreature;  // the template chosen
  Vector3f sum_vLaunch;                        // where the projectile leaves
  Vector3f sum_vTarget;                        // where the creature appears
  FLOAT sum_fElevation;                        // degrees, 25 to 35
  Vector3f sum_vVelocity;                      // the projectile's launch velocity
};

// Plays the attack's sound; FALSE when the scheme has no "Fire" term.
BOOL vq1PlayMagicAttackSound(CModelConfiguration *pmc, CSoundSource *pssAttack);
// Seconds until the next attack step: the "MagicAttack" animation's length
// minus the lead.
FLOAT vq1GetNextAttackDelay(FLOAT fMagicAttackLength);
// The launch point of the summoner's placement and model scale.
Vector3f vq1GetLaunchPoint(const QuatVect &qvSummoner, FLOAT fModelScale);
// A creature of one kind: its template and spawn point drawn uniformly from
// the lists with the engine's global generator, the position at a uniform
// distance up to the point's radius in a uniform horizontal direction, 0.05
// above it, and the elevation between 25 and 35 degrees. FALSE (nothing
// drawn) with an empty list.
BOOL vq1PlanSummoning(SVQ1Summoning &sum, const CStaticStackArray<Handle<CEntityProperties>> &ahepTemplates,
                      const CStaticStackArray<SVQ1SummonSpawnPoint> &asspPoints, const Vector3f &vLaunch,
                      FLOAT fGravity);
// The launch velocity that carries a projectile from the launch point to
// the target under the gravity (a positive magnitude, pulling along -y) at
// the elevation; FALSE (zero velocity) when no such path exists.
BOOL vq1GetBallisticVelocity(Vector3f &vVelocity, const Vector3f &vLaunch, const Vector3f &vTarget,
                             FLOAT fElevationDegrees, FLOAT fGravity);
