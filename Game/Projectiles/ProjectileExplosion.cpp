#include "Game/Projectiles/ProjectileEntity.h"

void CBaseProjectileEntity::Explode(void) {}
void CBaseProjectileEntity::DoExplosion(const Handle<CAspect> &, const Handle<CEntity> &, const Vector3f &,
                                        const Vector3f &, const Vector3f &, const Vector3f &) {}
void CBaseProjectileEntity::SpawnExplosionEffect(const Vector3f &, const Vector3f &, const Vector3f &) {}
void CBaseProjectileEntity::ScheduleRemoval(void) {}
