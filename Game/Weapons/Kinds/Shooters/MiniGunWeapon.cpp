/*
 * Runs the minigun on top of the base weapon's firing cycle: a private shooter casts the bullets,
 * and en_mgssSpinSound records which spin sound was last asked for. BeginFiring asks for the
 * spin-up, a successful OnFire for the loop and FireReleased for the spin-down, and they all go
 * through SwitchSpinSound, which ignores a repeated state. OnCreate or OnAfterRestore makes the
 * shooter and the two sound sources, and the weapon deletes them itself. A base call or a shot may
 * delete the weapon, so a handle or the stop flag is checked before members are used again.
 */
#include "Game/Weapons/Kinds/Shooters/MiniGunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/AutomaticWeapons.h"
#include "Game/Weapons/Kinds/Shooters/ShooterWeapon.h"
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Game/Weapons/WeaponTiming.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"

namespace {

CSoundSource *MgNewSoundSource(CMiniGunWeaponEntity *pen) {
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  pss->as_penOwner = pen;
  return pss;
}

// Clearing the handle makes a second call harmless, which matters because both OnDelete and the
// destructor come through here.
void MgDeleteSoundSource(Handle<CSoundSource> &hss) {
  if (CSoundSource *pss = hss.Get()) obDeleteObject(pss);
  hss = nullptr;
}

}  // namespace

CMiniGunWeaponEntity::CMiniGunWeaponEntity() {
  en_wiWeaponIndex = WI_MINI_GUN;
  en_ulWeaponChargingType = WCF_SPIN_UP;
  en_bAnimationDefinedRecoilDuration = FALSE;
  en_bScalableRecoilDuration = FALSE;
  en_fThreatSoundRange = 60.0f;
}

// Catches what OnDelete has not already released. The shooter is deleted only here, so it outlasts
// OnDelete.
CMiniGunWeaponEntity::~CMiniGunWeaponEntity() {
  wpnDeleteWeaponShooter(en_henShooter);
  MgDeleteSoundSource(en_hssSpin);
  MgDeleteSoundSource(en_hssClick);
}

CDataType *CMiniGunWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CMiniGunWeaponEntity>(); }

// Copies the parameters into a new shooter, so a later change of them does not reach a shooter
// already made. wpnCreateWeaponShooter overwrites the handle without deleting what it held, so
// call this only while there is no shooter. When the parameters do not fit, the handle stays as it
// was.
void CMiniGunWeaponEntity::CreateShooter(void) {
  RefreshParams();
  CBaseWeaponParams *pbwp = GetParams();
  // The class test has to come before the static_cast below, which checks nothing itself.
  if (pbwp == nullptr || !mdIsDerivedFrom(pbwp->mdGetDataType(), mdTypeOf<CMiniGunWeaponParams>())) return;
  const CMiniGunWeaponParams *pmgwp = static_cast<const CMiniGunWeaponParams *>(pbwp);
  SShooterWeaponSetup sws;
  sws.sws_ctBullets = 1;
  sws.sws_slBulletDamage = pmgwp->mgwp_slBulletDamage;
  sws.sws_dmtDamageType = DMT_BULLET;
  sws.sws_fRayRadius = wpnAutomaticRayRadius();
  wpnCreateWeaponShooter(en_henShooter, *pmgwp, sws);
  if (CShooterEntity *pshe = wpnGetWeaponShooter(en_henShooter)) {
    pshe->SetUpEnergyMultiplier(pmgwp->bswp_fUpEnergyMultiplier);
  }
}

// The sources must exist before the base call, which reaches them through SetupSoundSources. The
// shooter gets its owner after that call, when en_henOwner has been set up.
void CMiniGunWeaponEntity::OnCreate(CEntityProperties *pep) {
  CreateShooter();
  // The base sets them up with the owner.
  en_hssSpin = MgNewSoundSource(this);
  en_hssClick = MgNewSoundSource(this);
  CBaseWeaponEntity::OnCreate(pep);
  wpnReownWeaponShooter(en_henShooter, this);
}

// The run effects end while the weapon is still whole, and the sources go only after the base has
// finished with them.
void CMiniGunWeaponEntity::OnDelete(void) {
  wpnEndRunEffects(this);
  CBaseWeaponEntity::OnDelete();
  MgDeleteSoundSource(en_hssSpin);
  MgDeleteSoundSource(en_hssClick);
}

void CMiniGunWeaponEntity::OnAfterRestore(void) {
  // Only what is absent is made, so a shooter or source that still exists is neither replaced nor
  // leaked.
  if (en_hmiWeapon.Get() == nullptr) {
    if (wpnGetWeaponShooter(en_henShooter) == nullptr) CreateShooter();
    if (en_hssSpin.Get() == nullptr) en_hssSpin = MgNewSoundSource(this);
    if (en_hssClick.Get() == nullptr) en_hssClick = MgNewSoundSource(this);
    // Nothing plays on the new sources yet.
    en_mgssSpinSound = MGSS_SILENT;
  }
  CBaseWeaponEntity::OnAfterRestore();
  wpnReownWeaponShooter(en_henShooter, this);
}

void CMiniGunWeaponEntity::OnStep(void) {
  // The step may delete the weapon (its owner dies, say).
  const Handle<CEntity> henThis = en_henThis;
  CBaseWeaponEntity::OnStep();
  // The handle has to be tested first: en_pvsCharging is a member, and reading it from a deleted
  // weapon would touch freed memory.
  if (henThis.Get() == nullptr || en_pvsCharging == nullptr) return;
  const CBaseWeaponParams *pbwp = GetParams();
  const FLOAT fSpeed = pbwp != nullptr ? pbwp->bwp_fSpinSpeed : 0.0f;
  // A barrel that cannot spin makes no vibration.
  en_pvsCharging->SetStrength(fSpeed > 0.0f ? wpnClampedRatio(en_fSpinningVelocityDeg, fSpeed) : 0.0f);
}

void CMiniGunWeaponEntity::SetupSoundSources(void) {
  CBaseWeaponEntity::SetupSoundSources();
  wpnSetupOwnerSoundSource(en_hssSpin.Get(), this);
  wpnSetupOwnerSoundSource(en_hssClick.Get(), this);
}

// The shooter is handed the owner after the base has stored it; the other way round it would go on
// crediting hits to the previous holder.
void CMiniGunWeaponEntity::SetOwner(CEntity *penOwner) {
  CBaseWeaponEntity::SetOwner(penOwner);
  wpnReownWeaponShooter(en_henShooter, this);
}

void CMiniGunWeaponEntity::ReacquireOwner(void) {
  CBaseWeaponEntity::ReacquireOwner();
  wpnReownWeaponShooter(en_henShooter, this);
}

CMotionHandler *CMiniGunWeaponEntity::CreatePartMover(void) {
  CSpineAdjuster *psa = new (mdTypeOf<CSpineAdjuster>()) CSpineAdjuster;
  psa->AddBone(IDENT("Barrels"), Matrix33f::Identity());
  return psa;
}

void CMiniGunWeaponEntity::PutDown(BOOL bForce) {
  wpnEndRunEffects(this);
  CBaseWeaponEntity::PutDown(bForce);
}

// Only a weapon that is spinning up or spinning changes to the spin-down and clicks. A release
// while silent, or a second one during the spin-down, makes no sound.
void CMiniGunWeaponEntity::FireReleased(void) {
  wpnEndRunEffects(this);
  // Releasing may be what deletes the weapon.
  const Handle<CEntity> henThis = en_henThis;
  CBaseWeaponEntity::FireReleased();
  if (henThis.Get() == nullptr) return;
  if (en_mgssSpinSound != MGSS_SILENT && en_mgssSpinSound != MGSS_SPINNING_DOWN) {
    SwitchSpinSound(MGSS_SPINNING_DOWN);
    PlayClick();
  }
}

// The answer is the shooter's, not the base's: when the base fires but there is no shooter, the
// result is FALSE. bStop comes back TRUE when the shot deleted the weapon, so it is tested before
// the sound is switched. The first shot of a run turns the spin-up into the loop; later shots find
// MGSS_SPINNING already set and do not restart it.
BOOL CMiniGunWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  const BOOL bFired = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  const BOOL bShot = wpnFireWeaponShooter(this, en_henShooter, wpnGetDamageInflictorIdentifier(WI_MINI_GUN), bFired, bStop);
  if (bShot && !bStop) SwitchSpinSound(MGSS_SPINNING);
  return bShot;
}

BOOL CMiniGunWeaponEntity::BeginFiring(BOOL *pbStop) {
  BOOL bLocalStop = FALSE;
  // The caller may pass no stop flag, but the test after the base call needs one, so a local
  // stands in.
  if (pbStop == nullptr) pbStop = &bLocalStop;
  const BOOL bBegun = CBaseWeaponEntity::BeginFiring(pbStop);
  // After a stop the members are left alone. Barrels already in the loop keep it, with no new
  // spin-up or click.
  if (*pbStop || en_mgssSpinSound == MGSS_SPINNING) return bBegun;
  SwitchSpinSound(MGSS_SPINNING_UP);
  PlayClick();
  return bBegun;
}

void CMiniGunWeaponEntity::FireDueShots(FLOAT fFirePower, BOOL *pbStop) {
  // Done before the base call because the shots may delete the weapon, and nothing here touches it
  // afterwards.
  if (en_bFirstInARawFiring) wpnStartRunEffects(this);
  CBaseWeaponEntity::FireDueShots(fFirePower, pbStop);
}

void CMiniGunWeaponEntity::SwitchSpinSound(MiniGunSpinSound mgss) {
  CBaseWeaponParams *pbwp = GetParams();
  if (CODEGUARD_CHECK(pbwp == nullptr || !mdIsDerivedFrom(pbwp->mdGetDataType(), mdTypeOf<CMiniGunWeaponParams>()))) {
    return;
  }
  // Without this return every shot would start the looping sound again from its beginning.
  if (mgss == en_mgssSpinSound) return;
  const CMiniGunWeaponParams *pmgwp = static_cast<const CMiniGunWeaponParams *>(pbwp);
  CBaseSound *pbs = nullptr;
  ULONG ulFlags = WPN_MINIGUN_SOUND_FLAGS;
  switch (mgss) {
    case MGSS_SPINNING_UP: {
      pbs = pmgwp->mgwp_pbsSpinUp.Get();
      CVibrationFX *pvfx = pmgwp->bwp_pvfxChargingVibration.Get();
      // Play only starts the effect; OnStep then sets its strength from the barrel speed on each
      // step.
      if (en_pvsCharging != nullptr && pvfx != nullptr) en_pvsCharging->Play(pvfx, WPN_MINIGUN_SPIN_UP_VIBRATION_FLAGS);
      break;
    }
    case MGSS_SPINNING:
      pbs = pmgwp->mgwp_pbsSpin.Get();
      ulFlags = WPN_MINIGUN_LOOPING_SOUND_FLAGS;
      break;
    case MGSS_SPINNING_DOWN: pbs = pmgwp->mgwp_pbsSpinDown.Get(); break;
    // The silent state leaves pbs null, so the spin channel is stopped below along with the
    // vibration.
    default:
      if (en_pvsCharging != nullptr) en_pvsCharging->vs_pvcChannel->Stop();
      break;
  }
  CSoundSource *pss = en_hssSpin.Get();
  if (pbs != nullptr) {
    if (pss != nullptr) pss->Play(pbs, ulFlags);
  } else if (pss != nullptr && pss->ss_pscChannel->IsPlaying()) {
    pss->ss_pscChannel->Stop();
  }
  // The state is recorded even when the sound or the source is missing, so it tells what was asked
  // for and not what can be heard.
  en_mgssSpinSound = mgss;
}

// The click has its own source, so it can sound together with the spin-up or spin-down that its
// callers start just before it.
void CMiniGunWeaponEntity::PlayClick(void) {
  CBaseWeaponParams *pbwp = GetParams();
  if (CODEGUARD_CHECK(pbwp == nullptr || !mdIsDerivedFrom(pbwp->mdGetDataType(), mdTypeOf<CMiniGunWeaponParams>()))) {
    return;
  }
  CBaseSound *pbs = static_cast<const CMiniGunWeaponParams *>(pbwp)->mgwp_pbsClick.Get();
  CSoundSource *pss = en_hssClick.Get();
  if (pbs != nullptr && pss != nullptr) pss->Play(pbs, WPN_MINIGUN_SOUND_FLAGS);
}

CMiniGunWeaponParams::CMiniGunWeaponParams() {
  bwp_fMinRecoilDuration = 0.05f;
  bswp_btBulletType = BT_RAY_STATIC_TRAIL;
  bswp_fScatterDistance = 10.0f;
  bswp_fScatterRadiusMin = 0.0f;
  bswp_fScatterRadiusMax = 0.35f;
  bswp_fBulletVelocity = 130.0f;
  bswp_fBulletRange = 100.0f;
}

CMiniGunWeaponParams::~CMiniGunWeaponParams() = default;

CDataType *CMiniGunWeaponParams::mdGetDataType(void) const { return mdTypeOf<CMiniGunWeaponParams>(); }

void CMiniGunWeaponParams::mdPostRead(void) {
  // Built once, on the first call, and kept for the rest of the run. It holds the constructor's
  // values, so a default changed there also changes what RepairScatterParams is given.
  static const CMiniGunWeaponParams *const _pmgwpDefaults = memNewObject<CMiniGunWeaponParams>();
  RepairScatterParams(_pmgwpDefaults);
  CEntityParams::mdPostRead();
}

CDataType *CMiniGunWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CMiniGunWeaponProperties>(); }
CDataType *CMiniGunWeaponRenderingParams::mdGetDataType(void) const {
  return mdTypeOf<CMiniGunWeaponRenderingParams>();
}

namespace {
// The flag keeps these handles out of saves and copies, which is why OnAfterRestore has to make
// the objects again.
constexpr SDeclMember _admMiniGunWeapon[] = {
  MD_MEMBER(CMiniGunWeaponEntity, en_henShooter, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMiniGunWeaponEntity, en_hssSpin, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMiniGunWeaponEntity, en_hssClick, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admMiniGunWeaponParams[] = {
  MD_MEMBER(CMiniGunWeaponParams, mgwp_slBulletDamage, "SLONG").Display("Bullet damage"),
  MD_MEMBER(CMiniGunWeaponParams, mgwp_pbsClick, mdByIndex(2)).Display("Click sound"),
  MD_MEMBER(CMiniGunWeaponParams, mgwp_pbsSpin, mdByIndex(2)).Display("Spin sound"),
  MD_MEMBER(CMiniGunWeaponParams, mgwp_pbsSpinUp, mdByIndex(2)).Display("Spin up sound"),
  MD_MEMBER(CMiniGunWeaponParams, mgwp_pbsSpinDown, mdByIndex(2)).Display("Spin down sound"),
};
// The first three records are what mdByIndex(0), (1) and (2) in the member tables refer to.
// Inserting or reordering records ahead of them would give those members the wrong type.
constexpr SDeclRecord _adrMiniGunWeapon[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CSoundSource>", "CSoundSource"),
  mdSmartPointerType(2, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CMiniGunWeaponEntity>("CMiniGunWeaponEntity").Base("CBaseWeaponEntity").Members(_admMiniGunWeapon),
  mdStruct<CMiniGunWeaponParams>("CMiniGunWeaponParams").Base("CBaseScatterWeaponParams")
    .Members(_admMiniGunWeaponParams),
  mdStruct<CMiniGunWeaponProperties>("CMiniGunWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CMiniGunWeaponRenderingParams>("CMiniGunWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/MiniGunWeapon", _adrMiniGunWeapon);
