/*
 * Launches one projectile for a shooter: the shot origin is scattered, launch properties are made
 * for that origin and the shooter's owner, and power, velocity and damage source are filled in
 * before the launch.
 */
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/ProjectileLaunch.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Network/NetworkState.h"

void CShooterEntity::FireProjectile(CEntityParams *pppProjectile, FLOAT fFirePower, FLOAT fLaunchVelocity) {
  // Runs before the client test, so a client's stored origin is turned by the scatter as well.
  en_qvShootOrigin.q =
    mthMatrixToQuaternion(ScatterShot(mthQuaternionToMatrix(en_qvShootOrigin.q), 0.0f, 0.0f));
  if (netIsClient()) return;
  if (pppProjectile == nullptr) return;
  // What stands between the owner and the muzzle is hit first.
  CBaseEntity *penOwner = dynamic_cast<CBaseEntity *>(en_henOwner.Get());
  CGenericProjectileProperties *pgpp = llNewProjectileLaunch(penOwner, en_qvShootOrigin, pppProjectile, TRUE);
  pgpp->bpp_fFireingPower = fFirePower;
  pgpp->bpp_fLaunchVelocity = fLaunchVelocity;
  FillDamageInflictor(en_henOwner.Get(), pgpp->bpp_diInflictor);
  pgpp->bpp_idDamageInflictorWeapon = en_idDamageInflictorWeapon;
  llLaunchProjectile(pgpp);
}
