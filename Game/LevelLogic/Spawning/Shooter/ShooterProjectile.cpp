#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Math/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/NetworkState.h"

void CShooterEntity::FireProjectile(CEntityParams *pppProjectile, FLOAT fFirePower, FLOAT fLaunchVelocity) {
  en_qvShootOrigin.q =
    mthMatrixToQuaternion(ScatterShot(mthQuaternionToMatrix(en_qvShootOrigin.q), 0.0f, 0.0f));
  if (netIsClient()) return;
  if (pppProjectile == nullptr) return;
  // What stands between the owner and the muzzle is hit first.
  CBaseEntity *penOwner = dynamic_cast<CBaseEntity *>(en_henOwner.Get());
  CLOSRequest lrq;
  CastBulletRay(penOwner, en_qvShootOrigin.v, lrq);

  CGenericProjectileProperties *pgpp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  QuatVect qvStart = en_qvShootOrigin;
  if (CBaseEntity *penHit = lrq.lrq_henHitEntity.Get()) {
    qvStart.v = lrq.lrq_vHitPoint - lrq.lrq_vDirection * 0.5f;
    static const CCollisionCategory caSolid("solid");
    const CHull *phu = lrq.lrq_phlHitHull.Get();
    if (phu != nullptr && phu->hu_caCategory == caSolid) pgpp->bpp_henImmediatellyHit = penHit;
  }
  pgpp->SetPlacement(qvStart);
  pgpp->ep_pgppProjectileParams = Ptr<CEntityParams>(pppProjectile);
  pgpp->bpp_fFireingPower = fFirePower;
  pgpp->bpp_fLaunchVelocity = fLaunchVelocity;
  FillDamageInflictor(en_henOwner.Get(), pgpp->bpp_diInflictor);
  pgpp->bpp_idDamageInflictorWeapon = en_idDamageInflictorWeapon;
  pgpp->CreateEntity();
  obDeleteObject(pgpp);
}
