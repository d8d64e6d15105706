#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CGenericProjectileParams::mdGetDataType(void) const { return mdTypeOf<CGenericProjectileParams>(); }
void CGenericProjectileParams::mdScriptPostRead(void) { CBaseProjectileParams::mdScriptPostRead(); }
CDataType *CGenericProjectileProperties::mdGetDataType(void) const {
  return mdTypeOf<CGenericProjectileProperties>();
}
CGenericProjectileEntity::CGenericProjectileEntity() {}
CGenericProjectileEntity::~CGenericProjectileEntity() {}
CDataType *CGenericProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CGenericProjectileEntity>(); }

void CGenericProjectileEntity::OnCreate(CEntityProperties *pep) {
  if (CGenericProjectileProperties *pgpp = dynamic_cast<CGenericProjectileProperties *>(pep)) {
    en_pbppProjectileParams = Ptr<CBaseProjectileParams>(
      dynamic_cast<CBaseProjectileParams *>(pgpp->ep_pgppProjectileParams.Get()));
  }
  CBaseProjectileEntity::OnCreate(pep);
}
void CGenericProjectileEntity::OnTouch(const SContactNotification &cn) { CBaseProjectileEntity::OnTouch(cn); }
void CGenericProjectileEntity::OnStep(void) { CBaseProjectileEntity::OnStep(); }
BOOL CGenericProjectileEntity::IsAimable(void) const { return FALSE; }
void CGenericProjectileEntity::OnReceiveDamage(CDamage &) {}
BOOL CGenericProjectileEntity::WantsAllContacts(void) { return FALSE; }
void CGenericProjectileEntity::OnPierced(CEntity *) {}
IDENT CGenericProjectileEntity::GetCollisionCategory(void) { return IDENT("projectile_solid"); }
const CGenericProjectileParams *CGenericProjectileEntity::GetGenericParams(void) const {
  return dynamic_cast<const CGenericProjectileParams *>(en_pbppProjectileParams.Get());
}
void CGenericProjectileEntity::SpawnContactEffects(const SContactNotification &) {}
void CGenericProjectileEntity::OnProjectileKilled(void) {}
void CGenericProjectileEntity::AwardCannonExpert(void) {}

namespace {
constexpr SDeclMember _admGenericProjectileProperties[] = {
  MD_MEMBER(CGenericProjectileProperties, ep_pgppProjectileParams, mdByIndex(0)).Alias("gpp_pgppProjectileParams")
    .Display("Projectile params"),
};
constexpr SDeclRecord _adrGenericProjectile[] = {
  mdSmartPointerType(0, "Ptr<CEntityParams>", "CEntityParams"),
  mdStruct<CGenericProjectileParams>("CGenericProjectileParams").Base("CBaseProjectileParams"),
  mdStruct<CGenericProjectileProperties>("CGenericProjectileProperties").Base("CBaseProjectileProperties")
    .Display("Generic projectile").Members(_admGenericProjectileProperties),
  mdStruct<CGenericProjectileEntity>("CGenericProjectileEntity").Base("CBaseProjectileEntity")
    .Display("Generic projectile"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/GenericProjectile", _adrGenericProjectile);
