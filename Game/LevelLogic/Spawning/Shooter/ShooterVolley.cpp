/*
 * Fires a volley of bullets from the stored shot origin. The other entry points first turn their
 * arguments into that origin, from two points, two entities or a ready placement, and then call
 * FireVolley. A bullet can destroy the shooter itself, so a flag travels from the bullet code back
 * to the caller, and once it is set no member may be touched.
 */
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"

void CShooterEntity::FireVolley(BOOL &bShooterGone) {
  bShooterGone = FALSE;
  bulResetVolleyState();
  INDEX ctBullets = en_ctBulletsToFire;
  if (ctBullets < 1) return;
  FLOAT fDamageMultiplier = 1.0f;
  if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henOwner.Get())) {
    // Read once, so all bullets of the volley share one factor even if a hit changes the puppet
    // meanwhile.
    fDamageMultiplier = penPuppet->GetDamageFactor();
  }
  // A damaged parameter file must not stall the step.
  if (CODEGUARD_CHECK(ctBullets > SHOOTER_MAX_BULLETS_PER_VOLLEY)) ctBullets = SHOOTER_MAX_BULLETS_PER_VOLLEY;
  // Local copies: each bullet scatters from the same aim, not from the bullet before it.
  const Matrix33f mOrigin = mthQuaternionToMatrix(en_qvShootOrigin.q);
  const Vector3f vOrigin = en_qvShootOrigin.v;
  for (INDEX iBullet = 0; iBullet < ctBullets; iBullet++) {
    const Vector2f vPattern = en_Pattern.GetOffset(iBullet);
    const Matrix33f mShot =
      ScatterShot(mOrigin, vPattern.x * en_vPatternStretch.x, vPattern.y * en_vPatternStretch.y);
    // A shot looks along its negative Z axis, as in ScatterShot, so the third column is negated.
    const Vector3f vDirection = -mShot.Column(2);
    const BOOL bPlayHitSound = iBullet < 2;
    if (sho_pfVolleyBullet != nullptr) {
      sho_pfVolleyBullet(*this, vOrigin, vDirection, bPlayHitSound, fDamageMultiplier, TRUE, bShooterGone);
    } else {
      FireOneBullet(vOrigin, vDirection, bPlayHitSound, fDamageMultiplier, TRUE, bShooterGone);
    }
    // Must come before the loop reads en_Pattern again, which would be memory of a deleted
    // shooter.
    if (bShooterGone) return;
  }
}

void CShooterEntity::FireFromTo(const Vector3f &vOrigin, const Vector3f &vTarget, BOOL &bShooterGone) {
  en_qvShootOrigin = QuatVect(shoQuaternionFacing(vTarget - vOrigin), vOrigin);
  FireVolley(bShooterGone);
}

void CShooterEntity::FireFromEntityAtEntity(CEntity *penShooting, CEntity *penTarget) {
  CBaseEntity *penFrom = dynamic_cast<CBaseEntity *>(penShooting);
  CBaseEntity *penAt = dynamic_cast<CBaseEntity *>(penTarget);
  if (penFrom == nullptr || penAt == nullptr) return;
  const Vector3f vTarget = penAt->GetLOSTargetPoint(LRP_SHOOT);
  const Vector3f vOrigin = penFrom->GetLOSPlacement(LRP_SHOOT).v;
  // The flag can be dropped here because nothing of the shooter is used after the call.
  BOOL bShooterGone = FALSE;
  FireFromTo(vOrigin, vTarget, bShooterGone);
}

void CShooterEntity::FireFromPlacement(const QuatVect &qvPlacement) {
  en_qvShootOrigin = qvPlacement;
  BOOL bShooterGone = FALSE;
  FireVolley(bShooterGone);
  // The bullet may have deleted the shooter together with its owner.
  if (bShooterGone || en_henThis.Get() == nullptr) return;
  if (dynamic_cast<CPlayerPuppetEntity *>(en_henOwner.Get()) == nullptr) return;
  if (CGameInfoEntity *pgi = wldGetGameInfo()) pgi->en_ulFlags |= GIF_PLAYER_SHOT;
}
