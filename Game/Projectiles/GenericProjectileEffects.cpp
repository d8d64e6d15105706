// The material effects of a generic projectile's touches: a bump into a
// solid surface and rolling over one, each rate-limited.
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include <algorithm>
#include <cmath>

namespace {
// Slower contacts make no effect at all.
constexpr FLOAT GPR_MIN_EFFECT_SPEED = 0.5f;
// The speed into the surface that makes a full bump, and the weakest bump
// that shows.
constexpr FLOAT GPR_FULL_BUMP_SPEED = 5.0f;
constexpr FLOAT GPR_MIN_BUMP_STRENGTH = 0.2f;
constexpr FLOAT GPR_BUMP_INTERVAL = 0.5f;
// The same for rolling; a faster roll repeats its effect sooner.
constexpr FLOAT GPR_FULL_ROLL_SPEED = 10.0f;
constexpr FLOAT GPR_MIN_ROLL_STRENGTH = 0.1f;
constexpr FLOAT GPR_ROLL_INTERVAL_AT_FULL = 0.2f;
// The effects' sound ranges at full strength.
constexpr FLOAT GPR_EFFECT_FALL_OFF = 15.0f;
constexpr FLOAT GPR_EFFECT_HOT_SPOT = 5.0f;

void SpawnEffect(const IDENT &idTerm, CEntity *penThis, const SContactNotification &cn, FLOAT fStrength) {
  matSpawnHitEffect(idTerm, penThis, cn.cn_pmaOther, cn.cn_vPoint, Quaternion::Identity(), Vector3f(0, 0, 0),
                    -cn.cn_vNormal, fStrength, fStrength, 1, fStrength * GPR_EFFECT_FALL_OFF,
                    fStrength * GPR_EFFECT_HOT_SPOT);
}
}  // namespace

void CGenericProjectileEntity::SpawnContactEffects(const SContactNotification &cn) {
  const CGenericProjectileParams *pgpp = GetGenericParams();
  if (pgpp == nullptr) return;
  const BOOL bHit = pgpp->gpp_idHitEffectTerm != IDENT();
  const BOOL bRoll = pgpp->gpp_idRollEffectTerm != IDENT();
  if (!bHit && !bRoll) return;
  if (cn.cn_pmaOther == nullptr || cn.cn_phuOther == nullptr) return;
  static const CCollisionCategory caSolid("solid");
  if (!(cn.cn_phuOther->hu_caCategory == caSolid)) return;
  const Vector3f v = cn.cn_vVelocityThis - cn.cn_vVelocityOther;
  const FLOAT fSpeed = Length(v);
  // Not a number never passes.
  if (!(fSpeed >= GPR_MIN_EFFECT_SPEED)) return;
  const Time tmNow = tim_tmCurrentTime;

  if (bHit && tmNow > en_tmNextHitEffectAllowed) {
    const FLOAT fStrength = std::min(std::fabs(Dot(v, cn.cn_vNormal)) / GPR_FULL_BUMP_SPEED, 1.0f);
    if (fStrength > GPR_MIN_BUMP_STRENGTH) {
      SpawnEffect(pgpp->gpp_idHitEffectTerm, this, cn, fStrength);
      en_tmNextHitEffectAllowed = timAddTime(tmNow, GPR_BUMP_INTERVAL);
    }
  }
  if (bRoll && tmNow > en_tmNextRollEffectAllowed) {
    const FLOAT fStrength = std::min(fSpeed / GPR_FULL_ROLL_SPEED, 1.0f);
    if (fStrength > GPR_MIN_ROLL_STRENGTH) {
      SpawnEffect(pgpp->gpp_idRollEffectTerm, this, cn, fStrength);
      en_tmNextRollEffectAllowed = timAddTime(tmNow, GPR_ROLL_INTERVAL_AT_FULL / fStrength);
    }
  }
}
