// Starting attacks: the fire buttons of an operated puppet or a script,
// the checks whether the puppet may shoot (not while riding a seat that
// forbids it), and the script functions that let the brain attack.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include "Debug/Objects/DebugValues.h"
#include <limits>

namespace {
// The seat of the ride the puppet sits on; null for none.
const CPuppetSeatData *RideSeat(CPuppetEntity *penRide, const IDENT &idSeat) {
  const CPuppetParams *ppp = penRide != nullptr ? penRide->en_pppPuppetParams.Get() : nullptr;
  if (ppp == nullptr) return nullptr;
  for (INDEX i = 0; i < ppp->pp_csoSeats.Count(); i++) {
    // The first seat of that name wins. The pointer reaches into the ride's params, so use it at
    // once and do not keep it.
    if (ppp->pp_csoSeats[i].psd_idSeatName == idSeat) return &ppp->pp_csoSeats[i];
  }
  return nullptr;
}
}  // namespace

// With no ride, or no seat of that name, nothing forbids shooting. A seat allows it if it operates
// something or lets the rider use its own weapon.
BOOL CPuppetEntity::CanShootFromSeat(void) {
  const CPuppetSeatData *psd = RideSeat(dynamic_cast<CPuppetEntity *>(en_henRide.Get()), en_idSeat);
  if (psd == nullptr) return TRUE;
  return !psd->psd_idOperatedFromSeat.IsEmpty() || (psd->psd_sfSeatFlags & SF_RIDER_CAN_SHOOT_OWN_WEAPON) != 0;
}

// The seat counts only in RS_RIDING, not in other riding states. A puppet already in PS_SHOOTING
// is refused as well, without a recorded reason.
BOOL CPuppetEntity::CanShoot(void) {
  if (en_rsRidingState == RS_RIDING && !CanShootFromSeat()) {
    CBrainEntity *pbr = GetBrain();
    CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get());
    if (dbgIsDebuggingAllowed() && pbr != nullptr && penRide != nullptr) {
      pbr->en_strLastRejection =
        CString::PrintF("Shooting is rejected for rider \"%1\" because seat \"%2\" on ride \"%3\" doesn't allow shooting.",
                        en_idPuppet, en_idSeat, penRide->en_idPuppet);
    }
    return FALSE;
  }
  return en_psState != PS_SHOOTING;
}

// Buttons 0 and 1 map to the two fires; any other number, negative ones included, gives PF_NONE,
// which FireButtonPressed ignores.
PlayerFire CPuppetEntity::FireButtonToPlayerFire(INDEX iButton) {
  if (iButton == 0) return PF_FIRE01;
  if (iButton == 1) return PF_FIRE02;
  return PF_NONE;
}

// A press in any state but default or idle is dropped, not kept for later.
void CPuppetEntity::FireButtonPressed(INDEX iButton, BOOL bHold) {
  if (en_psState != PS_DEFAULT && en_psState != PS_IDLE) return;
  const PlayerFire pf = FireButtonToPlayerFire(iButton);
  if (pf == PF_NONE) return;
  // A held button asks for the largest INDEX of rounds, in effect firing until FireButtonReleased
  // zeroes the count; a tap asks for one.
  const INDEX ctRounds = bHold ? std::numeric_limits<INDEX>::max() : 1;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  IDENT idAttack;
  // The lookup returns the kind of attack and fills idAttack with its name. Without params nothing
  // starts, yet the puppet still counts as non-idle.
  const INDEX iKind = ppp != nullptr ? ppp->pp_paPuppetAttack.FindByPlayerFire(pf, idAttack) : AK_NONE;
  switch (iKind) {
    case AK_SHOOT: Shoot(idAttack, ctRounds); break;
    case AK_MELEE: Melee(idAttack); break;
    case AK_LEAP: Leap(idAttack); break;
    default: break;
  }
  MarkNonIdle();
}

void CPuppetEntity::FireButtonReleased(INDEX iButton) {
  (void)iButton;
  // Only the rounds left are zeroed; the state is not changed here. The button number is ignored,
  // so releasing either button stops the fire.
  if (en_psState == PS_SHOOTING) en_ctShootingRoundsToFire = 0;
  MarkNonIdle();
}

// A script's press counts as held, so shooting goes on until a release.
void CPuppetEntity::ScriptFireButtonPressed(INDEX iButton) { FireButtonPressed(iButton, TRUE); }

void CPuppetEntity::Leap(const IDENT &idAttack) { (void)idAttack; }

// An empty name stands for the first shoot attack in the params. The attack itself is started by
// the brain, so a puppet without one gets the unset label.
CString CPuppetEntity::AttackShoot(const IDENT &idAttack, INDEX ctRounds, INDEX iKeep) {
  IDENT idShoot = idAttack;
  if (idShoot.IsEmpty()) {
    const CPuppetParams *ppp = en_pppPuppetParams.Get();
    if (ppp == nullptr || ppp->pp_paPuppetAttack.pa_aspShoot.Count() == 0) return MWL_UNSET_LABEL;
    idShoot = ppp->pp_paPuppetAttack.pa_aspShoot[0].sp_idName;
  }
  CBrainEntity *pbr = GetBrain();
  // No attack starts: a script's wait on the unset label returns at once.
  return pbr != nullptr ? pbr->AttackShoot(idShoot, ctRounds, iKeep) : CString(MWL_UNSET_LABEL);
}

// Unlike in AttackShoot, an empty name is passed to the brain as it is.
CString CPuppetEntity::AttackMelee(const IDENT &idAttack) {
  CBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->AttackMelee(idAttack) : CString(MWL_UNSET_LABEL);
}
