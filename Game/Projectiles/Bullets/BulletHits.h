#pragma once
// What a bullet does where it strikes, shared by ray bullets and flying
// bullets: whether two collision categories stop it, whether a fat ray's
// hit is real or a graze, the shoot-through decal behind what was hit, and
// the volley state that thins the effects and fly-bys of one volley.
// Simulation thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"

class CCollisionCategory;
class CEntity;
class CJorrMaterial;
class CLOSRequest;

// TRUE when neither direction of the pair's relation carries 0x1 (ignore)
// or 0x4 (pass through); otherwise a bullet passes the surface.
BOOL CollisionCategoriesStopBullet(const CCollisionCategory &ca1, const CCollisionCategory &ca2);

// Confirms the hit of a ray with a radius: a thin ray from the hit point
// to the hull must reach the hull's entity, else the hit was a graze and
// the request is cast on past that hull (at most 30 times). FALSE when the
// bullet is to be dropped.
BOOL VerifyBulletRayHit(CLOSRequest &lrq, const IDENT &idCategory, const IDENT &idThickCategory);

// The material's shoot-through decal on the surface found behind the hit
// entity along the bullet's direction.
void SpawnShootThroughDecal(const Vector3f &vDirection, const Vector3f &vHitPoint, CEntity *penHit,
                            CJorrMaterial *psm);

// A bullet's damage times its multiplier as a damage amount: truncated
// toward zero, held within the integer's range, 0 for no number.
SLONG bulDamageAmount(DOUBLE dDamage, DOUBLE dMultiplier);

// The state one volley's bullets share: the fly-by flag (only the first
// bullet that reaches a hit may play fly-bys) and the effect counter and
// last material that thin the hit effects of many pellets on one surface.
struct SBulletVolleyState {
  BOOL bvs_bFlyByAllowed = TRUE;
  INDEX bvs_ctEffects = 0;
  Ptr<CJorrMaterial> bvs_psmLastEffectMaterial;
};
SBulletVolleyState &bulGetVolleyState(void);
// Before each volley: fly-bys allowed, no effects counted, no material.
void bulResetVolleyState(void);
