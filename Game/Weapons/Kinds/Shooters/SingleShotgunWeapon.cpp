/*
 * Fires the single shotgun's volleys through a private shooter. CreateShooter copies the pellet
 * pattern, count, damage and ray radius from the parameters, and OnFire lets the base class decide
 * on the shot before the shooter casts it. The shooter is made on creation or after a restore,
 * follows each change of owner and is deleted by the destructor.
 */
#include "Game/Weapons/Kinds/Shooters/SingleShotgunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ShooterWeapon.h"
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Game/Weapons/ShotgunPellets.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CSingleShotgunWeaponEntity::CSingleShotgunWeaponEntity() {
  en_wiWeaponIndex = WI_SINGLE_SHOTGUN;
  en_fThreatSoundRange = 60.0f;
}

CSingleShotgunWeaponEntity::~CSingleShotgunWeaponEntity() { wpnDeleteWeaponShooter(en_henShooter); }

CDataType *CSingleShotgunWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CSingleShotgunWeaponEntity>(); }

// Values are copied once: the default parameters give a shooter of 7 bullets at 10 damage each,
// with a ray radius of 0.1, or 0.3 in a deathmatch. Later changes need a new shooter. The handle
// is overwritten without a delete, so call this only while there is none; parameters that are
// missing or of another class leave it untouched.
void CSingleShotgunWeaponEntity::CreateShooter(void) {
  RefreshParams();
  CBaseWeaponParams *pbwp = GetParams();
  if (pbwp != nullptr && mdIsDerivedFrom(pbwp->mdGetDataType(), mdTypeOf<CSingleShotgunWeaponParams>())) {
    const CSingleShotgunWeaponParams *pwp = static_cast<const CSingleShotgunWeaponParams *>(pbwp);
    SShooterWeaponSetup sws;
    sws.sws_ppatPattern = &wpn_patSingleShotgun;
    sws.sws_ctBullets = pwp->aswp_ctBullets;
    sws.sws_slBulletDamage = pwp->aswp_slBulletDamage;
    sws.sws_dmtDamageType = DMT_SLUG;
    sws.sws_fRayRadius = wpnShotgunRayRadius();
    wpnCreateWeaponShooter(en_henShooter, *pwp, sws);
  }
}

// The new owner is passed on after the base call, because the shooter is made before the base has
// set the weapon up.
void CSingleShotgunWeaponEntity::OnCreate(CEntityProperties *pep) {
  CreateShooter();
  CBaseWeaponEntity::OnCreate(pep);
  wpnReownWeaponShooter(en_henShooter, this);
}

void CSingleShotgunWeaponEntity::OnAfterRestore(void) {
  // The second test keeps a shooter that still exists; making another would leave the first with
  // nobody to delete it.
  if (en_hmiWeapon.Get() == nullptr && wpnGetWeaponShooter(en_henShooter) == nullptr) CreateShooter();
  CBaseWeaponEntity::OnAfterRestore();
  wpnReownWeaponShooter(en_henShooter, this);
}

void CSingleShotgunWeaponEntity::SetOwner(CEntity *penOwner) {
  CBaseWeaponEntity::SetOwner(penOwner);
  wpnReownWeaponShooter(en_henShooter, this);
}

// Like SetOwner, this reads en_henOwner only after the base has updated it.
void CSingleShotgunWeaponEntity::ReacquireOwner(void) {
  CBaseWeaponEntity::ReacquireOwner();
  wpnReownWeaponShooter(en_henShooter, this);
}

// Returns TRUE only when the shooter really fired. If the shot deletes the weapon, bStop is set
// and nothing here touches a member afterwards.
BOOL CSingleShotgunWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  const BOOL bFired = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  return wpnFireWeaponShooter(this, en_henShooter, wpnGetDamageInflictorIdentifier(WI_SINGLE_SHOTGUN), bFired, bStop);
}

// These values also serve as the fallback set in mdPostRead, so changing one alters both new
// parameters and repaired ones.
CSingleShotgunWeaponParams::CSingleShotgunWeaponParams() {
  bswp_btBulletType = BT_PHYSICAL;
  bswp_fScatterDistance = 10.0f;
  bswp_fScatterRadiusMin = 0.0f;
  bswp_fScatterRadiusMax = 0.7f;
  bswp_fBulletVelocity = 100.0f;
  bswp_fBulletRange = 100.0f;
  bwp_ctFiresToReload = 0;
  bwp_fMinRecoilDuration = 1.0f;
}

CDataType *CSingleShotgunWeaponParams::mdGetDataType(void) const { return mdTypeOf<CSingleShotgunWeaponParams>(); }

void CSingleShotgunWeaponParams::mdPostRead(void) {
  // One shared instance, made on the first call and never deleted.
  static const CSingleShotgunWeaponParams *const _paswpDefaults = memNewObject<CSingleShotgunWeaponParams>();
  RepairScatterParams(_paswpDefaults);
  // The count belongs to this class and is not among the scatter parameters, so it needs a repair
  // of its own.
  wpnRepairBulletCount(this, aswp_ctBullets, "aswp_ctBullets");
  CEntityParams::mdPostRead();
}

CDataType *CSingleShotgunWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CSingleShotgunWeaponProperties>(); }
CDataType *CSingleShotgunWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CSingleShotgunWeaponRenderingParams>(); }

namespace {
// Not saved or copied, so a restored weapon starts with an empty handle and OnAfterRestore fills
// it.
constexpr SDeclMember _admSingleShotgunWeapon[] = {
  MD_MEMBER(CSingleShotgunWeaponEntity, en_henShooter, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admSingleShotgunWeaponParams[] = {
  MD_MEMBER(CSingleShotgunWeaponParams, aswp_ctBullets, "SLONG").Display("Bullets"),
  MD_MEMBER(CSingleShotgunWeaponParams, aswp_slBulletDamage, "SLONG").Display("Bullet damage"),
};
// The handle type has to stay first, because en_henShooter refers to it as mdByIndex(0).
constexpr SDeclRecord _adrSingleShotgunWeapon[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CSingleShotgunWeaponEntity>("CSingleShotgunWeaponEntity").Base("CBaseWeaponEntity").Members(_admSingleShotgunWeapon),
  mdStruct<CSingleShotgunWeaponParams>("CSingleShotgunWeaponParams").Base("CBaseScatterWeaponParams")
    .FormerName("SAutoShotgunWeaponParams").Members(_admSingleShotgunWeaponParams),
  mdStruct<CSingleShotgunWeaponProperties>("CSingleShotgunWeaponProperties").Base("CBaseWeaponProperties")
    .FormerName("SAutoShotgunWeaponProperties"),
  mdStruct<CSingleShotgunWeaponRenderingParams>("CSingleShotgunWeaponRenderingParams").Base("CBaseWeaponRenderingParams")
    .FormerName("SAutoShotgunWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/SingleShotgunWeapon", _adrSingleShotgunWeapon);
