#pragma once
// Any bytes as a weapon's parameter file, then a weapon with those
// parameters in a player's hand, firing, charging and spinning for 2 s of
// simulation while fire is pressed and released as the bytes say. The
// first four bytes choose the weapon index (-1 to 15), the charging flags,
// the fire pattern (one bit per quarter second) and the step rate; the rest
// is the parameter file. Whatever the values, the weapon stays in a state of
// its machine, on its ring of sources and every step ends. Shared by the
// fuzz entry point and the tests.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

// The player that holds the weapons, made once in the puppet fuzz world.
inline CPlayerPuppetEntity *wpnFuzzPlayer(void) {
  static CPlayerPuppetEntity *_ppl = nullptr;
  if (_ppl != nullptr) return _ppl;
  CPuppetFuzzScope pfs(pupFuzzWorld());
  _ppl = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(_ppl);
  _ppl->OnCreate(nullptr);
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(_ppl->en_henBrain.Get())) _ppl->SetBrain(pbr);
  _ppl->DeleteHandWeapons();
  _ppl->StopStepping();
  if (CBaseEntity *penBrain = dynamic_cast<CBaseEntity *>(_ppl->en_henBrain.Get())) penBrain->StopStepping();
  return _ppl;
}

// The bytes of default weapon parameters as their file holds them, after
// the four choice bytes of a colt fired for half a second.
inline std::string wpnFuzzFiringSeed(void) {
  pupFuzzDeclareTypes();
  CBaseWeaponParams *pbwp = new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams;
  pbwp->bwp_fMinRecoilDuration = 0.1f;
  pbwp->bwp_fMaxRecoilDuration = 0.2f;
  pbwp->bwp_ctFiresToReload = 3;
  const std::string strParams = filFuzzObjectBytes(mdTypeOf<CBaseWeaponParams>(), pbwp);
  obDeleteObject(pbwp);
  return std::string("\x03\x00\x03\x01", 4) + strParams;
}

// Readies the player for a run: it and its brain step, it lives, carries
// every weapon and some of each ammunition.
inline void wpnFuzzReadyPlayer(CPlayerPuppetEntity *ppl) {
  // The player and its brain step only during a run: the world is shared
  // with other entries, whose runs must not step them.
  ppl->StartStepping(0);
  if (CBaseEntity *penBrain = dynamic_cast<CBaseEntity *>(ppl->en_henBrain.Get())) penBrain->StartStepping(0);
  ppl->en_pnfNetFlags |= PNF_ALIVE;
  ppl->en_piPlayerInventory.pi_ulWeapons.Set(0x7FFF);
  for (CSyncedSLONG &sl : ppl->en_piPlayerInventory.pi_aslAmmoQuantity) sl.Set(20);
}

// What a kind adds to a run: an action before each step (its number from
// 1) and what must hold after it.
struct SWeaponFuzzKind {
  std::function<void(CBaseWeaponEntity *, INDEX)> wfk_fnBeforeStep;
  std::function<BOOL(CBaseWeaponEntity *)> wfk_fnHolds;
};

// The weapon made in the player's right hand, brought up, steps ctSeconds
// at ctRate steps a second with fire held in the quarter seconds whose bits
// of ubPattern are set (the pattern repeats every 2 s); then it is deleted
// and the player rests. FALSE when the weapon broke what must hold.
inline BOOL wpnFuzzFireHeld(CPlayerPuppetEntity *ppl, CBaseWeaponEntity *pen, WeaponIndex wi, UBYTE ubPattern,
                            INDEX ctRate, INDEX ctSeconds, const SWeaponFuzzKind &wfk = {}) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  const Handle<CEntity> henWeapon(pen);
  ppl->en_henCurrentRightHandWeapon = henWeapon;
  ppl->en_wiDesiredRightHandWeapon = wi >= WI_NONE && wi < WEAPON_COUNT ? wi : WI_NONE;
  pen->BringUp(TRUE);

  CSimulation *psim = pfw.pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppl->en_henOperator.Get());
  const Time tmStart = psim->sim_tmCurrent;
  BOOL bHeld = FALSE;
  BOOL bSound = TRUE;
  for (INDEX iStep = 1; iStep <= ctSeconds * ctRate && bSound; iStep++) {
    const BOOL bHold = (ubPattern >> ((iStep * 4 / ctRate) & 7)) & 1;
    if (pbr != nullptr) pbr->en_ubFireButtonStates = bHold ? 1 : 0;
    if (bHeld && !bHold) ppl->FireButtonReleased(0);
    bHeld = bHold;
    psim->sim_fLastTickLength = 1.0f / (FLOAT)ctRate;
    psim->sim_tmCurrent = tmStart + timFromTicks(iStep, ctRate);
    timSetCurrentTime(psim->sim_tmCurrent);
    if (CBaseWeaponEntity *penLive = dynamic_cast<CBaseWeaponEntity *>(henWeapon.Get())) {
      // The base kind has no barrel to spin: it turns as one would.
      penLive->UpdateSpinning();
      if (wfk.wfk_fnBeforeStep) wfk.wfk_fnBeforeStep(penLive, iStep);
    }
    psd->Step();
    psd->DeleteScheduledEntities();
    CBaseWeaponEntity *penLive = dynamic_cast<CBaseWeaponEntity *>(henWeapon.Get());
    // Put down by the player (it could not fire): nothing more to watch.
    if (penLive == nullptr) break;
    bSound = penLive->en_wsState >= WS_IDLE && penLive->en_wsState <= WS_WAIT_FUSE_TO_BURN &&
             penLive->en_iLastSoundSrc >= 0 && penLive->en_iLastSoundSrc < 6 &&
             !std::isnan(penLive->en_fSpinningVelocityDeg) && std::isfinite(penLive->en_fSpinningPartAngleRad) &&
             penLive->en_tmLastFire <= psim->sim_tmCurrent &&
             (!wfk.wfk_fnHolds || wfk.wfk_fnHolds(penLive));
  }
  if (pbr != nullptr) pbr->en_ubFireButtonStates = 0;
  if (CEntity *penLive = henWeapon.Get()) penLive->Delete();
  psd->DeleteScheduledEntities();
  ppl->DeleteHandWeapons();
  ppl->StopStepping();
  if (CBaseEntity *penBrain = dynamic_cast<CBaseEntity *>(ppl->en_henBrain.Get())) penBrain->StopStepping();
  return bSound;
}

// The step rate of a choice byte.
inline INDEX wpnFuzzStepRate(UBYTE ub) {
  static const INDEX _actRates[4] = {20, 30, 60, 144};
  return _actRates[ub & 3];
}

// Runs the bytes; -1 when they hold no weapon parameters, 0 when the weapon
// broke what must hold, 1 otherwise.
inline INDEX wpnFuzzFiring(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 4) return -1;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPlayerPuppetEntity *ppl = wpnFuzzPlayer();
  CPuppetFuzzScope pfs(pfw);
  CBaseWeaponParams *pbwpRead = filFuzzReadObject<CBaseWeaponParams>(pubData + 4, ctBytes - 4);
  resRunPendingResourceTasks();
  if (pbwpRead == nullptr) return -1;
  const Ptr<CBaseWeaponParams> pbwp(pbwpRead);
  const SRandomState rsSaved = mth_rsRandom;
  const WeaponIndex wi = (WeaponIndex)((INDEX)(pubData[0] % 17) - 1);
  const ULONG ulCharging = pubData[1] & (WCF_CHARGING | WCF_SPIN_UP);

  wpnFuzzReadyPlayer(ppl);
  CBaseWeaponProperties *pprp = new (mdTypeOf<CBaseWeaponProperties>()) CBaseWeaponProperties;
  pprp->ep_henOwner = Handle<CEntity>(ppl);
  CBaseWeaponEntity *pen = new (mdTypeOf<CBaseWeaponEntity>()) CBaseWeaponEntity;
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  obDeleteObject(pprp);
  pen->en_pbwpWeaponParams = pbwp;
  pen->en_wiWeaponIndex = wi;
  pen->en_ulWeaponChargingType = ulCharging;
  const BOOL bSound = wpnFuzzFireHeld(ppl, pen, wi, pubData[2], wpnFuzzStepRate(pubData[3]), 2);
  mth_rsRandom = rsSaved;
  return bSound ? 1 : 0;
}
