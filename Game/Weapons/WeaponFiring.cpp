// Runs of shots: when one may begin, how many shots are due at the firing
// period, the common work of one shot (threat sound, fire sound on the ring
// of sources, vibration, ammunition) and the end of a run.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/WeaponTiming.h"
#include "Game/AI/Brains/ThreatSounds.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <cmath>

namespace {

// Play and vibration flags of a plain shot and of a loop that runs while
// fire is held; the sources take them as they are.
constexpr ULONG WPN_FIRE_SOUND_FLAGS = 6;
constexpr ULONG WPN_LOOPING_FIRE_SOUND_FLAGS = 7;
constexpr ULONG WPN_FIRE_VIBRATION_FLAGS = 4;
constexpr ULONG WPN_LOOPING_FIRE_VIBRATION_FLAGS = 5;

// The weapon model's configuration: the instance's, else the parameters'.
CModelConfiguration *WeaponModelConfiguration(CBaseWeaponEntity *pen) {
  if (CModelInstance *pmi = pen->en_hmiWeapon.Get()) return pmi->GetConfiguration();
  const CBaseWeaponParams *pbwp = pen->GetParams();
  return pbwp != nullptr ? pbwp->bwp_pmcModel.Get() : nullptr;
}

void PlayFireSound(CBaseWeaponEntity *pen, CSoundSource *pss, ULONG ulFlags) {
  pen->PlaySchemeSound(IDENT("Fire"), pss, ulFlags);
}

void PlayFireVibration(CBaseWeaponEntity *pen, ULONG ulFlags) {
  const CBaseWeaponParams *pbwp = pen->GetParams();
  CVibrationFX *pvfx = pbwp != nullptr ? pbwp->bwp_pvfxFireVibration.Get() : nullptr;
  if (pvfx != nullptr && pen->en_pvsFire != nullptr) pen->en_pvsFire->Play(pvfx, ulFlags);
}


// The owner's firing light at the shooting position: the offset from the
// owner's position.
void StartFiringLight(CBaseWeaponEntity *pen) {
  const CBaseWeaponParams *pbwp = pen->GetParams();
  CFastLightParams *pflp = pbwp != nullptr ? pbwp->bpw_pflpFiringFastLight.Get() : nullptr;
  CPuppetEntity *penOwner = pen->GetOwnerPuppet();
  if (pflp == nullptr || penOwner == nullptr) return;
  QuatVect qvOwner;
  penOwner->GetPlacement(qvOwner);
  penOwner->StartFastLight(pflp, penOwner->GetOriginPlacement(1).v - qvOwner.v);
}

}  // namespace

// The owner's permission to start a run: a right-hand weapon always may; a
// left-hand one only after the right-hand weapon fired and the double
// weapon delay has passed since its last shot, so that a pair alternates.
BOOL wpnMayStartFiring(CBaseWeaponEntity *pen) {
  if (pen->en_wsState != WS_IDLE && pen->en_wsState != WS_BORING) return FALSE;
  if (pen->en_bRightHandWeapon) return TRUE;
  CPlayerPuppetEntity *ppl = dynamic_cast<CPlayerPuppetEntity *>(pen->GetOwnerPuppet());
  CBaseWeaponEntity *penRight =
    ppl != nullptr ? dynamic_cast<CBaseWeaponEntity *>(ppl->en_henCurrentRightHandWeapon.Get()) : nullptr;
  if (penRight == nullptr || penRight == pen || penRight->en_tmLastFire == wpnTimeLongAgo()) return FALSE;
  const CBaseWeaponParams *pbwp = pen->GetParams();
  const FLOAT fDelay = pbwp != nullptr ? pbwp->bwp_fDoubleWeaponFireDelay : 0.0f;
  return timToSeconds(prjGetCurrentTime() - penRight->en_tmLastFire) >= fDelay;
}

void CBaseWeaponEntity::PlaySchemeSound(const IDENT &idTerm, CSoundSource *pss, ULONG ulFlags) {
  CWeightedSound *pws = sndGetSchemeSound(WeaponModelConfiguration(this), idTerm);
  CBaseSound *pbs = pws != nullptr ? pws->ws_pbsSound.Get() : nullptr;
  if (pss == nullptr || pbs == nullptr) return;
  pss->ss_pscChannel->SetVolume(sndClampSchemeValue(pws->ws_fVolume, 0.0f, 1.0f));
  pss->ss_pscChannel->SetPitch(pws->ws_fPitch, pws->ws_fPitchRandom);
  pss->Play(pbs, ulFlags);
}

BOOL CBaseWeaponEntity::CanFire(void) {
  // A replicated or saved index outside the table names no weapon.
  if (en_wiWeaponIndex <= WI_NONE || en_wiWeaponIndex >= WEAPON_COUNT) return FALSE;
  CPuppetEntity *penOwner = GetOwnerPuppet();
  return penOwner != nullptr && penOwner->CanFireWeapon(en_wiWeaponIndex);
}

BOOL CBaseWeaponEntity::IsFireHeld(void) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  return penOwner != nullptr && penOwner->IsFireButtonOfWeaponHandPressed(this);
}

CSoundSource *CBaseWeaponEntity::NextRingSource(void) {
  en_iLastSoundSrc = ((en_iLastSoundSrc % 6) + 6) % 6;
  CSoundSource *pss = en_apssSoundSources[en_iLastSoundSrc];
  en_iLastSoundSrc = (en_iLastSoundSrc + 1) % 6;
  return pss;
}

BOOL CBaseWeaponEntity::BeginFiring(BOOL *pbStop) {
  if (GetOwnerPuppet() == nullptr || !wpnMayStartFiring(this)) return FALSE;
  if (en_wsState == WS_BORING) {
    // The boring animation is cut.
    if (CModelInstance *pmi = en_hmiWeapon.Get()) {
      pmi->NewClonedState(0.0f);
      pmi->AddAnim(GetIdleAnim(), PAF_REMOVEONEND, 1.0f, 1.0f, 0);
      OnAnimationsChanged();
    }
  }
  if (en_ulWeaponChargingType & WCF_SPIN_UP) {
    // The shots come from the step once the barrel spins at full speed.
    SetState(WS_SPIN_FIRING);
  } else if (en_ulWeaponChargingType & WCF_CHARGING) {
    StartCharging();
  } else {
    FireDueShots(0.0f, pbStop);
  }
  return TRUE;
}

void CBaseWeaponEntity::FireDueShots(FLOAT fFirePower, BOOL *pbStop) {
  BOOL bLocalStop = FALSE;
  if (pbStop == nullptr) pbStop = &bLocalStop;
  // A weapon due to reload fires no more: a held fire would otherwise
  // refire in the step that ends the recoil, before the reload begins.
  if (NeedsReload()) return;
  const Time tmNow = prjGetCurrentTime();
  const FLOAT fRecoil = GetRecoilDuration();
  // A charged shot is always the one shot of its run.
  if (en_ulWeaponChargingType & WCF_CHARGING) en_bFirstInARawFiring = TRUE;
  const BOOL bFirstOfRun = en_bFirstInARawFiring;
  INDEX ctDue = 1;
  FLOAT fRemainder = 0.0f;
  if (bFirstOfRun) {
    en_bFirstInARawFiring = FALSE;
  } else {
    const FLOAT fElapsed = timToSeconds(tmNow - en_tmLastFire);
    if (!(fRecoil > 0.0f) || !std::isfinite(fRecoil)) {
      conInfo("Invalid recoil duration for weapon %1\n", mdGetEnumValueIdentifier(IDENT("WeaponIndex"), en_wiWeaponIndex));
      return;
    }
    if (fElapsed == 0.0f) {
      conInfo("Invalid 'delta from last fire time' for weapon %1\n", mdGetEnumValueIdentifier(IDENT("WeaponIndex"), en_wiWeaponIndex));
      return;
    }
    const FLOAT fShots = std::trunc(fElapsed / fRecoil);
    if (!(fShots >= 1.0f)) return;
    // Past the cap the backlog is dropped; only the fraction of a period
    // carries over.
    ctDue = fShots >= (FLOAT)WPN_MOST_SHOTS_AT_ONCE ? WPN_MOST_SHOTS_AT_ONCE : (INDEX)fShots;
    fRemainder = std::clamp(fElapsed - fRecoil * fShots, 0.0f, fRecoil);
  }
  if (bFirstOfRun && HasLoopingFireSound()) {
    CSoundSource *pss = NextRingSource();
    PlayFireSound(this, pss, WPN_LOOPING_FIRE_SOUND_FLAGS);
    en_pssLoopingFireSoundSource = pss;
    PlayFireVibration(this, WPN_LOOPING_FIRE_VIBRATION_FLAGS);
  }
  for (INDEX iShot = 0; iShot < ctDue; iShot++) {
    const BOOL bShot = FireOneShot(fFirePower, pbStop);
    // The shot may have deleted the weapon or lit its fuse.
    if (*pbStop || en_wsState == WS_WAIT_FUSE_TO_BURN) return;
    if (!bShot) {
      SetState(WS_CANT_FIRE);
      return;
    }
    en_ctShootsFiredFromRound++;
    if (NeedsReload()) break;
  }
  // The unused part of a period carries over, so that the average rate is
  // one shot per recoil whatever the frame rate.
  en_tmLastFire = tmNow - timFromSeconds(fRemainder);
  StartRecoil();
  StartFiringLight(this);
}

BOOL CBaseWeaponEntity::FireOneShot(FLOAT fFirePower, BOOL *pbStop) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr || !(penOwner->en_pnfNetFlags & PNF_ALIVE) || !CanFire()) return FALSE;
  en_fLastFirePower = en_bDiscreteFirePower && fFirePower < 1.0f ? 0.0f : fFirePower;
  BOOL bLocalStop = FALSE;
  return OnFire(en_fLastFirePower, pbStop != nullptr ? *pbStop : bLocalStop);
}

BOOL CBaseWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  (void)fFirePower;
  (void)bStop;
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr) return FALSE;
  if (en_fThreatSoundRange > 0.0f) {
    aiEmitThreatSound(TST_PLAYER_WEAPON, penOwner->en_henBrain, Handle<CEntity>(penOwner), en_fThreatSoundRange);
  }
  penOwner->MarkNonIdle();
  // A looping fire sound was started with the run.
  if (!HasLoopingFireSound()) {
    PlayFireSound(this, NextRingSource(), WPN_FIRE_SOUND_FLAGS);
    PlayFireVibration(this, WPN_FIRE_VIBRATION_FLAGS);
  }
  const CPlayerPuppetEntity *ppl = dynamic_cast<const CPlayerPuppetEntity *>(penOwner);
  if (ppl != nullptr && (ppl->en_ulCheatFlags & PCF_INFINITE_AMMO)) return TRUE;
  return penOwner->UseAmmoForOneShot(en_wiWeaponIndex);
}

void CBaseWeaponEntity::StopFiring(void) {
  if (en_wsState == WS_CHARGING) {
    const CBaseWeaponParams *pbwp = GetParams();
    const FLOAT fCharged = timToSeconds(prjGetCurrentTime() - en_tmChargeStartTime);
    BOOL bStop = FALSE;
    FireDueShots(wpnClampedRatio(fCharged, pbwp != nullptr ? pbwp->bwp_fChargingTime : 0.0f), &bStop);
    if (bStop) return;
  }
  if (en_wsState == WS_SPIN_FIRING) SetState(WS_IDLE);
  if (HasLoopingFireSound()) {
    // The loop ends its current pass.
    if (en_pssLoopingFireSoundSource != nullptr) en_pssLoopingFireSoundSource->ss_pscChannel->StopLooping();
    en_pssLoopingFireSoundSource = nullptr;
    if (en_pvsFire != nullptr) en_pvsFire->vs_pvcChannel->Stop();
  }
  StopOwnerFireAnim();
}

void CBaseWeaponEntity::FireReleased(void) {
  // The next press starts a new run with an immediate shot.
  en_bFirstInARawFiring = TRUE;
  StopFiring();
}
