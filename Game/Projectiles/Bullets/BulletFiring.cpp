// Interim: one bullet of a shooter, until the bullets work fills it.
#include "Game/LevelLogic/Spawning/ShooterEntity.h"

void CShooterEntity::FireOneBullet(const Vector3f &vOrigin, const Vector3f &vDirection, BOOL bPlayHitSound,
                                   FLOAT fDamageMultiplier, BOOL bCheckFromOwner, BOOL &bShooterGone) {
  (void)vOrigin; (void)vDirection; (void)bPlayHitSound; (void)fDamageMultiplier; (void)bCheckFromOwner;
  bShooterGone = FALSE;
}
