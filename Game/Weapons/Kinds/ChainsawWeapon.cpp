/*
 * Runs a held-fire melee weapon from its own step, which does not call the base step. OnStep
 * starts the rev-up through BeginFiring, cuts while fire is held and ends with EndFiring; the
 * rev-up and the rev-down finish in scheduled thinks. en_wsState stays WS_RECOIL from BeginFiring
 * until IdlePoseReached, and en_bFiring marks only the cutting stretch inside it. Cut turns the
 * time since en_tmLastFire into whole ticks of damage. PutDown waits for the idle state unless it
 * is forced, in which case it ends the cutting itself.
 */
#include "Game/Weapons/Kinds/ChainsawWeapon.h"
#include "Game/Weapons/Kinds/MeleeRays.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Game/Weapons/WeaponTiming.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>

namespace {

// Kept in the units of Time, so that Cut counts ticks by whole division.
constexpr Time CHAINSAW_TICK{TIM_ONESECOND / 20};
// At 20 ticks a second this makes 200 a second before the owner's damage factor.
constexpr FLOAT CHAINSAW_DAMAGE_PER_TICK = 10.0f;
constexpr ULONG CHAINSAW_LOOP_FLAGS = 5;   // vibrations that run until stopped
constexpr ULONG CHAINSAW_SOUND_FLAGS = 6;
constexpr ULONG CHAINSAW_LOOPING_SOUND_FLAGS = 7;

IDENT ChainsawRevAnim(void) { return IDENT("Idle_To_Fire"); }
IDENT ChainsawTeethAnim(void) { return IDENT("Teeth"); }

void StopFireVibration(CChainsawWeaponEntity *pen) {
  if (pen->en_pvsFire != nullptr) pen->en_pvsFire->vs_pvcChannel->Stop();
}

// An effect that is not set plays nothing and leaves the source as it was, so callers can pass an
// empty parameter straight in.
void PlayFireSourceVibration(CChainsawWeaponEntity *pen, CVibrationFX *pvfx) {
  if (pen->en_pvsFire != nullptr && pvfx != nullptr) pen->en_pvsFire->Play(pvfx, CHAINSAW_LOOP_FLAGS);
}

// The engine idles: only parameters of the chainsaw's own class know how.
void PlayIdleVibration(CChainsawWeaponEntity *pen) {
  // The cast gives null for missing parameters and for those of another class; such a saw just
  // idles without vibration.
  const CChainsawWeaponParams *pcwp = dynamic_cast<const CChainsawWeaponParams *>(pen->GetParams());
  if (pcwp != nullptr) PlayFireSourceVibration(pen, pcwp->cwp_pvfxIdleVibration.Get());
}

}  // namespace

CChainsawWeaponEntity::CChainsawWeaponEntity() {
  en_wiWeaponIndex = WI_CHAINSAW;
  // Marks the damage clock as not started, which Cut tests for.
  en_tmLastFire = WPN_TIME_NONE;
}

CDataType *CChainsawWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CChainsawWeaponEntity>(); }
CDataType *CChainsawWeaponParams::mdGetDataType(void) const { return mdTypeOf<CChainsawWeaponParams>(); }
CDataType *CChainsawWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CChainsawWeaponProperties>(); }
CDataType *CChainsawWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CChainsawWeaponRenderingParams>(); }

void CChainsawWeaponEntity::OnStep(void) {
  if (en_henOwner.Get() == nullptr) ReacquireOwner();
  if (GetOwnerPuppet() == nullptr) return;
  // During the rev-up neither branch runs: the state is WS_RECOIL and en_bFiring is still FALSE.
  // Fire let go in that time is therefore noticed only after FiringPoseReached.
  if (en_wsState == WS_IDLE || en_wsState == WS_BORING) {
    // A waiting put-down comes before fire, or a player holding fire could postpone it for good.
    if (en_bPutDownRequested) {
      PutDown(FALSE);
      // PutDown stops the vibration only when it interrupts cutting, so the idle vibration has to
      // be ended here.
      StopFireVibration(this);
      HandleAnimEvents();
      return;
    }
    if (IsFireHeld()) {
      BOOL bStop = FALSE;
      BeginFiring(&bStop);
      if (bStop) return;
      const CBaseWeaponParams *pbwp = GetParams();
      // Takes over from the idle vibration as soon as the rev-up begins, not when the cutting
      // does.
      PlayFireSourceVibration(this, pbwp != nullptr ? pbwp->bwp_pvfxFireVibration.Get() : nullptr);
    }
  } else if (en_bFiring) {
    // A put-down request ends the cutting even with fire held; the saw revs down, and the idle
    // branch then carries the request out.
    if (!en_bPutDownRequested && IsFireHeld()) {
      Cut();
      // What the cut hit may have taken the saw with it.
      if (IsBeingDeleted()) return;
      HandleAnimEvents();
      return;
    }
    EndFiring();
    StopFireVibration(this);
    PlayIdleVibration(this);
  }
  HandleAnimEvents();
}

BOOL CChainsawWeaponEntity::BeginFiring(BOOL *pbStop) {
  (void)pbStop;
  // FiringPoseReached sets the clock, so the time spent revving up earns no damage.
  en_tmLastFire = WPN_TIME_NONE;
  en_wsState = WS_RECOIL;
  NewWeaponAnimState(FALSE, 0.0f);
  // The teeth loop through rev-up, cutting and rev-down until IdlePoseReached removes them. The
  // rev animation runs once, and its length times the think below.
  AddWeaponAnim(ChainsawTeethAnim(), PAF_LOOPING, 1.0f);
  AddWeaponAnim(ChainsawRevAnim(), 0, 1.0f);
  ScheduleWeaponThink(GetWeaponAnimLength(ChainsawRevAnim()),
                      &mdMethodThunk<&CChainsawWeaponEntity::FiringPoseReached>);
  PlaySchemeSound(IDENT("BeginFire"), en_pssFire, CHAINSAW_SOUND_FLAGS);
  return TRUE;
}

void CChainsawWeaponEntity::FiringPoseReached(void) {
  en_bFiring = TRUE;
  // The first tick falls due 0.05 s after this moment.
  en_tmLastFire = prjGetCurrentTime();
  PlaySchemeSound(IDENT("Fire"), en_pssFire, CHAINSAW_LOOPING_SOUND_FLAGS);
}

void CChainsawWeaponEntity::Cut(void) {
  const Time tmNow = prjGetCurrentTime();
  // A clock that never started, or one from the future (a saved game), starts now.
  if (en_tmLastFire == WPN_TIME_NONE || en_tmLastFire > tmNow) {
    en_tmLastFire = tmNow;
    return;
  }
  // With 0.12 s gone by, two ticks are due. The cap keeps a long stall from turning into one huge
  // strike.
  const SQUAD ctTicks = std::min<SQUAD>((tmNow - en_tmLastFire).value / CHAINSAW_TICK.value, WPN_MOST_SHOTS_AT_ONCE);
  // The clock stays untouched here, so short steps add up: with steps of 0.02 s the third one
  // finds 0.06 s and strikes.
  if (ctTicks <= 0) return;
  // Moves on by whole ticks only: after 0.12 s the clock advances 0.10 s and 0.02 s is left for
  // the next cut.
  en_tmLastFire = en_tmLastFire + Time{CHAINSAW_TICK.value * ctTicks};
  // Past the cap the backlog is dropped.
  if (ctTicks == WPN_MOST_SHOTS_AT_ONCE) en_tmLastFire = tmNow;
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr) return;
  SMeleeStrike ms;
  ms.ms_fRayRadius = 1.0f;
  ms.ms_bVerticalRays = FALSE;
  ms.ms_bSweptSphere = TRUE;
  // Two ticks make one strike of 20 times the owner's factor, not two strikes of 10.
  ms.ms_fAmount = (FLOAT)ctTicks * CHAINSAW_DAMAGE_PER_TICK * penOwner->GetDamageFactor();
  ms.ms_dmtType = DMT_SAWING;
  ms.ms_idWeapon = wpn_idChainsaw;
  ms.ms_idHitEvent = IDENT("ChainsawHit");
  ms.ms_bSurfaceEffect = TRUE;
  wpnMeleeStrike(this, ms);
}

void CChainsawWeaponEntity::EndFiring(void) {
  en_bFiring = FALSE;
  // The cutting loop shares en_pssFire with the "EndFire" sound played below, so it is stopped
  // first.
  if (en_pssFire != nullptr && en_pssFire->ss_pscChannel->IsPlaying()) en_pssFire->ss_pscChannel->Stop();
  NewWeaponAnimState(FALSE, 0.0f);
  // Takes out the forward rev before the reversed one goes in; the teeth are left running.
  if (CModelInstance *pmi = en_hmiWeapon.Get()) pmi->RemoveAnimation(ChainsawRevAnim());
  AddWeaponAnim(ChainsawRevAnim(), PAF_REVERSE, 1.0f);
  // Until this think runs the state is still WS_RECOIL, so neither new fire nor a waiting put-down
  // is acted on.
  ScheduleWeaponThink(GetWeaponAnimLength(ChainsawRevAnim()), &mdMethodThunk<&CChainsawWeaponEntity::IdlePoseReached>);
  PlaySchemeSound(IDENT("EndFire"), en_pssFire, CHAINSAW_SOUND_FLAGS);
}

void CChainsawWeaponEntity::IdlePoseReached(void) {
  NewWeaponAnimState(FALSE, 0.25f);
  if (CModelInstance *pmi = en_hmiWeapon.Get()) pmi->RemoveAnimation(ChainsawTeethAnim());
  // From here OnStep accepts fire or a waiting put-down again.
  en_wsState = WS_IDLE;
  PlayIdleAnim();
}

void CChainsawWeaponEntity::PutDown(BOOL bForce) {
  // Only a note is taken during rev-up, cutting and rev-down; OnStep calls back with the saw idle,
  // and this test then passes.
  if (!bForce && en_wsState != WS_IDLE && en_wsState != WS_BORING) {
    en_bPutDownRequested = TRUE;
    return;
  }
  // Cleared for a forced put-down too, or an old request would put the saw away again when it next
  // idles.
  en_bPutDownRequested = FALSE;
  // Forced away while cutting: the saw stops at once, without its rev-down
  // (whose think would replace the put-down's).
  if (en_bFiring) {
    en_bFiring = FALSE;
    if (en_pssFire != nullptr) en_pssFire->ss_pscChannel->Stop();
    StopFireVibration(this);
  }
  CBaseWeaponEntity::PutDown(bForce);
}

void CChainsawWeaponEntity::OnWeaponPutDown(void) { CBaseWeaponEntity::OnWeaponPutDown(); }

// The saw vibrates from the moment it is up, before any shot.
void CChainsawWeaponEntity::OnWeaponBroughtUp(void) {
  CBaseWeaponEntity::OnWeaponBroughtUp();
  PlayIdleVibration(this);
}

namespace {
constexpr SDeclMember _admChainsawWeapon[] = {
  MD_MEMBER(CChainsawWeaponEntity, en_bFiring, "BOOL"),
  MD_MEMBER(CChainsawWeaponEntity, en_bPutDownRequested, "BOOL"),
};
constexpr SDeclMember _admChainsawWeaponParams[] = {
  MD_MEMBER(CChainsawWeaponParams, cwp_pvfxIdleVibration, mdByIndex(0)).Display("Idle vibration"),
};
// These numbers name records of _adrChainsawWeapon: 0 is the pointer type, 1 to 4 are the methods.
// Renumbering a record there means changing it here as well.
constexpr SDeclTypeLink _adtlChainsawWeaponMethods[] = {mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4)};
constexpr SDeclRecord _adrChainsawWeapon[] = {
  mdSmartPointerType(0, "Ptr<CVibrationFX>", "CVibrationFX"),
  // Like the base weapon's ends of states, not open to level content.
  MD_METHOD(1, CChainsawWeaponEntity, OnWeaponPutDown, "void"),
  MD_METHOD(2, CChainsawWeaponEntity, OnWeaponBroughtUp, "void"),
  MD_METHOD(3, CChainsawWeaponEntity, IdlePoseReached, "void"),
  MD_METHOD(4, CChainsawWeaponEntity, FiringPoseReached, "void"),
  mdStruct<CChainsawWeaponEntity>("CChainsawWeaponEntity").Base("CBaseWeaponEntity").Members(_admChainsawWeapon)
    .Methods(_adtlChainsawWeaponMethods),
  mdStruct<CChainsawWeaponParams>("CChainsawWeaponParams").Base("CBaseWeaponParams").Members(_admChainsawWeaponParams),
  mdStruct<CChainsawWeaponProperties>("CChainsawWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CChainsawWeaponRenderingParams>("CChainsawWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/ChainsawWeapon", _adrChainsawWeapon);
