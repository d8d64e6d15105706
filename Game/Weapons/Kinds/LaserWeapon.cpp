/*
 * Fires from four barrels in turn while a looping "Fire" animation spins the weapon. FireDueShots
 * starts the spin on the first shot of a run, plays the recoil of the current barrel, lets the
 * base class fire, and then moves on to the next barrel. FireReleased swaps the loop for the rest
 * of its current turn, and PlayIdleAnim holds the idle animation back until that turn is over. The
 * barrel index is therefore shared by the recoil animation and the muzzle name, and it may change
 * only after the shots are out.
 */
#include "Game/Weapons/Kinds/LaserWeapon.h"
#include "Game/Weapons/Kinds/RocketLauncherWeapon.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <string>

namespace {

constexpr INDEX LASER_BARRELS = 4;

struct SLaserBarrel {
  IDENT lb_idMuzzle;
  IDENT lb_idRecoilAnim;
};

// The table is built on the first call. The double remainder also brings negative numbers into
// range: -1 becomes 3, and 4 becomes 0.
const SLaserBarrel &LaserBarrel(INDEX iBarrel) {
  static const SLaserBarrel _alb[LASER_BARRELS] = {
    {IDENT("BarrelLU"), IDENT("BarrelFireLU")},
    {IDENT("BarrelLD"), IDENT("BarrelFireLD")},
    {IDENT("BarrelRU"), IDENT("BarrelFireRU")},
    {IDENT("BarrelRD"), IDENT("BarrelFireRD")},
  };
  return _alb[((iBarrel % LASER_BARRELS) + LASER_BARRELS) % LASER_BARRELS];
}

const IDENT &LaserFireAnim(void) {
  static const IDENT _id("Fire");
  return _id;
}

}  // namespace

CLaserWeaponEntity::CLaserWeaponEntity() {
  en_wiWeaponIndex = WI_LASER;
  en_fThreatSoundRange = 20.0f;
}

CDataType *CLaserWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CLaserWeaponEntity>(); }

void CLaserWeaponEntity::mdPostRead(void) {
  CBaseWeaponEntity::mdPostRead();
  if (en_iLaserBarrel >= 0 && en_iLaserBarrel < LASER_BARRELS) return;
  // Folds a stray index back into 0 to 3, so 6 becomes 2; the report below carries the folded
  // value.
  en_iLaserBarrel = ((en_iLaserBarrel % LASER_BARRELS) + LASER_BARRELS) % LASER_BARRELS;
  gmReportValueRepair("CLaserWeaponEntity", "en_iLaserBarrel", std::to_string(en_iLaserBarrel).c_str());
}

void CLaserWeaponEntity::PlayIdleAnim(void) {
  if (en_wsState == WS_RECOIL) return;
  if (CModelInstance *pmi = en_hmiWeapon.Get()) {
    const PlayedAnim pa = CAnimQueue::FindAnim(&pmi->mi_aqAnimQueue, LaserFireAnim());
    // An id of all ones means that no such animation was found, and it must not be looked up
    // further.
    const PlayedAnimImp *ppai = pa.pa_ulAnim != (ULONG)-1 ? CAnimQueue::FindPlayingAnim(&pa) : nullptr;
    if (ppai != nullptr) {
      // A looping "Fire" is a run still on; a single one ends its turn.
      if (ppai->pai_ulFlags & PAF_LOOPING) return;
      // The offset counts as time already played. With a turn of 1 s begun at 0.7, the turn is
      // over 0.3 s after its start.
      const FLOAT fPlayed = timToSeconds(prjGetCurrentTime() - ppai->pai_tmStartTime) + ppai->pai_fTimeOffset;
      if (fPlayed < GetWeaponAnimLength(LaserFireAnim())) return;
    }
  }
  CBaseWeaponEntity::PlayIdleAnim();
}

IDENT CLaserWeaponEntity::GetBarrelName(void) { return LaserBarrel(en_iLaserBarrel).lb_idMuzzle; }

BOOL CLaserWeaponEntity::BeginFiring(BOOL *pbStop) {
  const BOOL bBegun = CBaseWeaponEntity::BeginFiring(pbStop);
  if (!en_bFiring) en_bFiring = TRUE;
  return bBegun;
}

// Plays the animation once more in the newest state, fOffset seconds into
// itself.
static void LaserAddAnim(CLaserWeaponEntity *pen, const IDENT &idAnim, ULONG ulFlags, FLOAT fOffset) {
  CModelInstance *pmi = pen->en_hmiWeapon.Get();
  // A weapon without a model, or a model without this animation, is passed over quietly.
  if (pmi == nullptr || !pen->HasWeaponAnim(idAnim)) return;
  pmi->AddAnim(idAnim, ulFlags, 1.0f, 1.0f, 0);
  // The newest animation in the queue is the one just added, so the offset lands on it and not on
  // an older run of the same name.
  const PlayedAnim pa = CAnimQueue::GetNewestAnim(&pmi->mi_aqAnimQueue);
  if (pa.pa_ulAnim != (ULONG)-1) CAnimQueue::SetAnimTimeOffset(&pa, fOffset);
  pen->OnAnimationsChanged();
}

void CLaserWeaponEntity::FireDueShots(FLOAT fFirePower, BOOL *pbStop) {
  BOOL bLocalStop = FALSE;
  // Gives the base call and the test after it a flag to use when the caller passed none.
  if (pbStop == nullptr) pbStop = &bLocalStop;
  FLOAT fLate = 0.0f;
  if (en_bFirstInARawFiring) {
    en_iLaserBarrel = 0;
    NewWeaponAnimState(FALSE, 0.0f);
    // A run that a reload cut short left its spin in the queue: one spin.
    if (CModelInstance *pmi = en_hmiWeapon.Get()) CModelAnimQueue::RemovePlayingAnim(&pmi->mi_aqAnimQueue, LaserFireAnim());
    LaserAddAnim(this, LaserFireAnim(), PAF_LOOPING, 0.0f);
  } else {
    // Negative while the recoil still runs. With a recoil of 0.1 s and 0.13 s since the last shot,
    // the shot is 0.03 s late.
    fLate = timToSeconds(prjGetCurrentTime() - en_tmLastFire) - GetRecoilDuration();
  }
  const BOOL bRecoil = fLate >= 0.0f;
  // Worked out before the base call, which may move en_tmLastFire. The recoil animation starts as
  // far in as the shot is late, and so stays in time with it.
  if (bRecoil) {
    NewWeaponAnimState(FALSE, 0.0f);
    LaserAddAnim(this, LaserBarrel(en_iLaserBarrel).lb_idRecoilAnim, PAF_REMOVEONEND, fLate);
  }
  // The index still names the barrel whose recoil was just added, so GetBarrelName gives the
  // matching muzzle.
  CBaseWeaponEntity::FireDueShots(fFirePower, pbStop);
  // A stop means the weapon may be gone.
  if (*pbStop || !bRecoil) return;
  // Goes round 0, 1, 2, 3 and back to 0, one place for each call that found a shot due.
  en_iLaserBarrel = (en_iLaserBarrel + 1) % LASER_BARRELS;
}

BOOL CLaserWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  if (!CBaseWeaponEntity::OnFire(fFirePower, bStop) || bStop) return FALSE;
  return wpnLaunchOwnersProjectile(this, IDENT("Laser"));
}

void CLaserWeaponEntity::FireReleased(void) {
  // Releasing may be what deletes the weapon.
  const Handle<CEntity> henThis = en_henThis;
  CBaseWeaponEntity::FireReleased();
  // The handle was copied before the base call, so this test reads no member of an entity that may
  // be gone.
  if (henThis.Get() == nullptr) return;
  CModelInstance *pmi = en_hmiWeapon.Get();
  const IDENT &idFire = LaserFireAnim();
  const PlayedAnim pa = pmi != nullptr ? CAnimQueue::FindAnim(&pmi->mi_aqAnimQueue, idFire) : PlayedAnim();
  const PlayedAnimImp *ppai = pa.pa_ulAnim != (ULONG)-1 ? CAnimQueue::FindPlayingAnim(&pa) : nullptr;
  // Only a looping "Fire" is a spin to end: a released laser that no longer
  // spins adds nothing to its queue.
  if (ppai != nullptr && (ppai->pai_ulFlags & PAF_LOOPING)) {
    const FLOAT fLength = GetWeaponAnimLength(idFire);
    const FLOAT fSpun = timToSeconds(prjGetCurrentTime() - ppai->pai_tmStartTime) + ppai->pai_fTimeOffset;
    // A spin of 1 s that has run for 2.3 s is 0.3 s into its turn. The length test keeps fmod from
    // dividing by zero.
    const FLOAT fIntoTurn = fLength > 0.0f && fSpun > 0.0f ? std::fmod(fSpun, fLength) : 0.0f;
    // pmi cannot be null here, since ppai was found through it. The loop is removed from the new
    // state, and the same animation goes back in without the looping flag.
    pmi->NewClonedState(0.0f);
    CModelAnimQueue::RemovePlayingAnim(&pmi->mi_aqAnimQueue, idFire);
    // Starting at the point already reached makes the change from loop to single turn seamless. At
    // exactly the end of a turn nothing is left to play.
    if (fIntoTurn > 0.0f) LaserAddAnim(this, idFire, 0, fIntoTurn);
  }
  SetState(WS_IDLE);
}

CDataType *CLaserWeaponParams::mdGetDataType(void) const { return mdTypeOf<CLaserWeaponParams>(); }
CDataType *CLaserWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CLaserWeaponProperties>(); }
CDataType *CLaserWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CLaserWeaponRenderingParams>(); }

namespace {
// The index can thus come in from stored data with any value, which is why mdPostRead checks it.
constexpr SDeclMember _admLaserWeapon[] = {
  MD_MEMBER(CLaserWeaponEntity, en_iLaserBarrel, "INDEX"),
  MD_MEMBER(CLaserWeaponEntity, en_bFiring, "BOOL"),
};
constexpr SDeclRecord _adrLaserWeapon[] = {
  mdStruct<CLaserWeaponEntity>("CLaserWeaponEntity").Base("CBaseWeaponEntity").Members(_admLaserWeapon),
  mdStruct<CLaserWeaponParams>("CLaserWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CLaserWeaponProperties>("CLaserWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CLaserWeaponRenderingParams>("CLaserWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/LaserWeapon", _adrLaserWeapon);
