#include "Game/Projectiles/ProjectileEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"

ULONG CBaseProjectileEntity::OnContact(const SContactNotification &, ULONG ulSideFlags) { return ulSideFlags; }
void CBaseProjectileEntity::OnTouch(const SContactNotification &) {}
BOOL CBaseProjectileEntity::IsContactWithOwner(const CHull *, BOOL &) { return FALSE; }
INDEX CBaseProjectileEntity::GetPiercingVerdict(const SContactNotification &) { return PPV_NOT_PIERCEABLE; }
BOOL CBaseProjectileEntity::WantsAllContacts(void) { return FALSE; }
void CBaseProjectileEntity::OnPierced(CEntity *) {}
BOOL CBaseProjectileEntity::ForcesPiercingProjectileToExplode(void) const { return FALSE; }
FLOAT CBaseProjectileEntity::GetPiercingProjectileResilience(void) const { return -1.0f; }
void CBaseProjectileEntity::BeDestroyedByPeircingProjectile(const Vector3f &, const IDENT &, CEntity *) { Explode(); }
