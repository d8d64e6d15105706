#include "Game/Projectiles/ProjectileEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CBaseProjectileEntity::~CBaseProjectileEntity() {}
CDataType *CBaseProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileEntity>(); }

void CBaseProjectileEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  en_tmSpawnTime = tim_tmCurrentTime;
  if (CBaseProjectileProperties *pbpp = dynamic_cast<CBaseProjectileProperties *>(pep)) {
    en_fFireingPower = pbpp->bpp_fFireingPower;
    en_fLaunchVelocity = pbpp->bpp_fLaunchVelocity;
    en_diInflictor = pbpp->bpp_diInflictor;
    en_idDamageInflictorWeapon = pbpp->bpp_idDamageInflictorWeapon;
    en_henImmediatellyHit = pbpp->bpp_henImmediatellyHit;
    en_henSpawner = pbpp->bpp_henSpawner;
    en_iSpawnee = pbpp->bpp_iSpawnee;
    en_qvNetPlacement = pbpp->GetAbsolutePlacement();
  }
}
void CBaseProjectileEntity::OnDelete(void) { SBaseEntity::OnDelete(); }
void CBaseProjectileEntity::OnStep(void) {}
void CBaseProjectileEntity::SetPlacement(const QuatVect &qvPlacement) { en_qvNetPlacement = qvPlacement; }
void CBaseProjectileEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = en_qvNetPlacement; }
ENetBehavior CBaseProjectileEntity::GetNetBehavior(void) const { return NEB_DYNAMIC; }
INDEX CBaseProjectileEntity::GetNetUpdateValue(void) const { return 0; }
FLOAT CBaseProjectileEntity::GetCullDistance(void) const { return 0.0f; }
void CBaseProjectileEntity::PrepareNetState(void) {}
void CBaseProjectileEntity::ApplyNetState(void) {}
void CBaseProjectileEntity::GetBoundingBox(Box3f &boxBounds) const { SBaseEntity::GetBoundingBox(boxBounds); }
void CBaseProjectileEntity::GetTargetPoint(Vector3f &vPoint, BOOL) { vPoint = en_qvNetPlacement.v; }
CModelRenderable *CBaseProjectileEntity::GetModelRenderable(void) { return en_pre; }
void CBaseProjectileEntity::OnShutDown(void) { Delete(); }
void CBaseProjectileEntity::OnBoot(void) {}
void CBaseProjectileEntity::GetLinearVelocity(Vector3f &vVelocity) { vVelocity = Vector3f(0, 0, 0); }
void CBaseProjectileEntity::SetLinearVelocity(FLOAT, FLOAT, FLOAT) {}
void CBaseProjectileEntity::DestroyParts(void) {}
void CBaseProjectileEntity::FindSeekingTarget(Handle<CEntity> &henTarget) { henTarget = Handle<CEntity>(); }
void CBaseProjectileEntity::UpdateSeekingDebugInfo(void) {}
CEffect *CBaseProjectileEntity::GetFlyingEffect(void) { return nullptr; }
void CBaseProjectileEntity::CreateFlyingTrail(void) {}
void CBaseProjectileEntity::CreateFlyingSound(void) {}
IDENT CBaseProjectileEntity::GetMechanismName(void) { return IDENT("Default"); }
IDENT CBaseProjectileEntity::GetCollisionCategory(void) { return IDENT("projectile_solid"); }
BOOL CBaseProjectileEntity::CreateMechanism(const IDENT &) { return FALSE; }
void CBaseProjectileEntity::SwitchToBigMechanism(void) {}
void CBaseProjectileEntity::StepSeeking(void) {}

Vector3f prjLaunchDirection(const Quaternion &q) {
  return Vector3f(-(2 * q.x * q.z + 2 * q.y * q.w), 2 * q.x * q.w - 2 * q.y * q.z, 2 * q.x * q.x + 2 * q.y * q.y - 1);
}
Vector3f prjSafeNormalize(const Vector3f &v) {
  const FLOAT fLen = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const FLOAT fInv = fLen > 0.0f ? std::min(1.0f / fLen, 3e38f) : 0.0f;
  return v * fInv;
}

namespace {
constexpr SDeclMember _admBaseProjectile[] = {
  MD_MEMBER(CBaseProjectileEntity, en_fFireingPower, "FLOAT"),
  MD_MEMBER(CBaseProjectileEntity, en_fLaunchVelocity, "FLOAT"),
  MD_MEMBER(CBaseProjectileEntity, en_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CBaseProjectileEntity, en_idDamageInflictorWeapon, "IDENT"),
  MD_MEMBER(CBaseProjectileEntity, en_henImmediatellyHit, mdByIndex(0)),
  MD_MEMBER(CBaseProjectileEntity, en_pbppProjectileParams, mdByIndex(1)),
};
constexpr SDeclRecord _adrBaseProjectile[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CBaseProjectileParams>", "CBaseProjectileParams"),
  mdStruct<CBaseProjectileEntity>("CBaseProjectileEntity").Base("SBaseEntity").Display("Base projectile")
    .Members(_admBaseProjectile),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/ProjectileEntity", _adrBaseProjectile);
