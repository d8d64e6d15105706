#include "Game/Projectiles/ProjectileParams.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"

CBaseProjectileParams::~CBaseProjectileParams() {
  if (ba_pgrTrailPowerOverVelocity != nullptr) obDeleteObject(ba_pgrTrailPowerOverVelocity);
}

CDataType *CBaseProjectileParams::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileParams>(); }
CDataType *CBaseProjectileProperties::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileProperties>(); }

void CBaseProjectileParams::mdScriptPostRead(void) { CEntityParams::mdScriptPostRead(); }
void CBaseProjectileProperties::mdPostRead(void) { SBaseProperties::mdPostRead(); }

SLONG CBaseProjectileParams::DirectDamageAt(FLOAT fPower, BOOL bEasy) const {
  SLONG d = bp_slDirectDamage, D = bp_slDirectDamageMax;
  if (bEasy) {
    if (bp_slDirectDamageEasy >= 0) d = bp_slDirectDamageEasy;
    if (bp_slDirectDamageEasyMax >= 0) D = bp_slDirectDamageEasyMax;
  }
  return (SLONG)(d + (FLOAT)(D - d) * fPower);
}
FLOAT CBaseProjectileParams::AreaDamageAt(FLOAT fPower, BOOL bEasy) const {
  SLONG a = bp_slAreaDamage, A = bp_slAreaDamageMax;
  if (bEasy) {
    if (bp_slAreaDamageEasy >= 0) a = bp_slAreaDamageEasy;
    if (bp_slAreaDamageEasyMax >= 0) A = bp_slAreaDamageEasyMax;
  }
  return a + (FLOAT)(A - a) * fPower;
}
FLOAT CBaseProjectileParams::HotSpotAt(FLOAT fPower) const {
  return bp_fDamageHotspot + (bp_fDamageHotspotMax - bp_fDamageHotspot) * fPower;
}
FLOAT CBaseProjectileParams::FallOffAt(FLOAT fPower) const {
  return bp_fDamageFalloff + (bp_fDamageFalloffMax - bp_fDamageFalloff) * fPower;
}

Ptr<CBaseProjectileParams> ObtainProjectileParams(const CString &strFile) {
  if (strFile.IsEmpty()) return Ptr<CBaseProjectileParams>();
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CBaseProjectileParams>(), 0, FALSE, TRUE, 3, strFile.ConstData(), "");
  return Ptr<CBaseProjectileParams>(dynamic_cast<CBaseProjectileParams *>(pres.Get()));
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
  MD_MEMBER(CBaseProjectileProperties, bpp_fDamageMultiplier, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CBaseProjectileProperties, bpp_henImmediatellyHit, mdByIndex(0)),
  MD_MEMBER(CBaseProjectileProperties, bpp_henSpawner, mdByIndex(0)),
  MD_MEMBER(CBaseProjectileProperties, bpp_iSpawnee, "INDEX"),
  MD_MEMBER(CBaseProjectileProperties, bpp_fStretch, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_fProjectileLifeAfterTouch, "FLOAT"),
  MD_MEMBER(CBaseProjectileProperties, bpp_vLaunchAngularVelocity, "Vector3f"),
  MD_MEMBER(CBaseProjectileProperties, bpp_idDamageInflictorWeapon, "IDENT"),
};
constexpr SDeclRecord _adrProjectileParams[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CBaseProjectileParams>("CBaseProjectileParams").Base("CEntityParams").Members(_admBaseProjectileParams),
  mdStruct<CBaseProjectileProperties>("CBaseProjectileProperties").Base("SBaseProperties")
    .Members(_admBaseProjectileProperties),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/ProjectileParams", _adrProjectileParams);
