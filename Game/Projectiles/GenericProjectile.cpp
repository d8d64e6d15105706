#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBaseProjectileParams::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileParams>(); }
CDataType *CBaseProjectileProperties::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileProperties>(); }
CDataType *CGenericProjectileProperties::mdGetDataType(void) const {
  return mdTypeOf<CGenericProjectileProperties>();
}
CDataType *CBaseProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileEntity>(); }
CDataType *CGenericProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CGenericProjectileEntity>(); }

void CBaseProjectileEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CBaseProjectileProperties *pbpp = dynamic_cast<CBaseProjectileProperties *>(pep)) {
    en_fFireingPower = pbpp->bpp_fFireingPower;
    en_fLaunchVelocity = pbpp->bpp_fLaunchVelocity;
    en_diInflictor = pbpp->bpp_diInflictor;
    en_idDamageInflictorWeapon = pbpp->bpp_idDamageInflictorWeapon;
    en_henImmediatellyHit = pbpp->bpp_henImmediatellyHit;
    en_qvPlacement = pbpp->GetAbsolutePlacement();
  }
  if (!IsStepping()) StartStepping(0);
}

void CBaseProjectileEntity::OnStep(void) { Delete(); }

void CGenericProjectileEntity::OnCreate(CEntityProperties *pep) {
  CBaseProjectileEntity::OnCreate(pep);
  if (CGenericProjectileProperties *pgpp = dynamic_cast<CGenericProjectileProperties *>(pep)) {
    en_pgppProjectileParams = pgpp->ep_pgppProjectileParams;
  }
}

namespace {
constexpr SDeclMember _admBaseProjectileParams[] = {
  MD_MEMBER(CBaseProjectileParams, bp_ulFlags, "ULONG"),
  MD_MEMBER(CBaseProjectileParams, bp_fFlyingSpeed, "FLOAT"),
  MD_MEMBER(CBaseProjectileParams, bp_bAddShooterVelocity, "BOOL"),
};
constexpr SDeclMember _admBaseProjectileProperties[] = {
  MD_MEMBER(CBaseProjectileProperties, bpp_fFireingPower, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_fLaunchVelocity, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CBaseProjectileProperties, bpp_idDamageInflictorWeapon, "IDENT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_henImmediatellyHit, mdByIndex(0)),
  MD_MEMBER(CBaseProjectileProperties, bpp_fStretch, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_fProjectileLifeAfterTouch, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_henSpawner, mdByIndex(0)),
  MD_MEMBER(CBaseProjectileProperties, bpp_iSpawnee, "INDEX"),
};
constexpr SDeclMember _admGenericProjectileProperties[] = {
  MD_MEMBER(CGenericProjectileProperties, ep_pgppProjectileParams, mdByIndex(1)).Alias("gpp_pgppProjectileParams")
    .Display("Projectile params"),
};
constexpr SDeclMember _admBaseProjectile[] = {
  MD_MEMBER(CBaseProjectileEntity, en_fFireingPower, "FLOAT"),
  MD_MEMBER(CBaseProjectileEntity, en_fLaunchVelocity, "FLOAT"),
  MD_MEMBER(CBaseProjectileEntity, en_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CBaseProjectileEntity, en_idDamageInflictorWeapon, "IDENT"),
  MD_MEMBER(CBaseProjectileEntity, en_henImmediatellyHit, mdByIndex(0)),
};
constexpr SDeclMember _admGenericProjectile[] = {
  MD_MEMBER(CGenericProjectileEntity, en_pgppProjectileParams, mdByIndex(1)),
};
constexpr SDeclRecord _adrProjectiles[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CEntityParams>", "CEntityParams"),
  mdStruct<CBaseProjectileParams>("CBaseProjectileParams").Base("CEntityParams").Members(_admBaseProjectileParams),
  mdStruct<CBaseProjectileProperties>("CBaseProjectileProperties").Base("SBaseProperties")
    .Members(_admBaseProjectileProperties),
  mdStruct<CGenericProjectileProperties>("CGenericProjectileProperties").Base("CBaseProjectileProperties")
    .Display("Generic projectile").Members(_admGenericProjectileProperties),
  mdStruct<CBaseProjectileEntity>("CBaseProjectileEntity").Base("SBaseEntity").Members(_admBaseProjectile),
  mdStruct<CGenericProjectileEntity>("CGenericProjectileEntity").Base("CBaseProjectileEntity")
    .Display("Generic projectile").Members(_admGenericProjectile),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/GenericProjectile", _adrProjectiles);
