#pragma once
// Any bytes as the laser's parameter file, then the laser in the fuzz
// player's hand firing for 3 s while fire is pressed and released as the
// bytes say. The first two bytes choose the fire pattern (one bit per
// 3/8 s) and the step rate; the rest is the parameter file. Whatever the
// values, the laser stays in a state of its machine, fires from one of its
// four barrels and every step ends. Shared by the fuzz entry point and the
// tests.

#include "Game/Weapons/Fuzz/WeaponFiringFuzzing.h"
#include "Game/Weapons/Kinds/LaserWeapon.h"
#include "Game/Projectiles/ProjectileEntity.h"
#include "Engine/Reflection/Types/TypeRelations.h"

// Default laser parameters as their file holds them, after the choices of
// a second held at 30 steps a second.
inline std::string wpnLaserFuzzSeed(void) {
  pupFuzzDeclareTypes();
  CLaserWeaponParams *plwp = new (mdTypeOf<CLaserWeaponParams>()) CLaserWeaponParams;
  plwp->bwp_fMinRecoilDuration = 0.1f;
  plwp->bwp_fMaxRecoilDuration = 0.1f;
  const std::string strParams = filFuzzObjectBytes(mdTypeOf<CLaserWeaponParams>(), plwp);
  obDeleteObject(plwp);
  return std::string("\x07\x01", 2) + strParams;
}

// Runs the bytes; -1 when they hold no laser parameters, 0 when the laser
// broke what must hold, 1 otherwise.
inline INDEX wpnLaserFuzzFiring(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 2) return -1;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPlayerPuppetEntity *ppl = wpnFuzzPlayer();
  CPuppetFuzzScope pfs(pfw);
  CLaserWeaponParams *plwpRead = filFuzzReadObject<CLaserWeaponParams>(pubData + 2, ctBytes - 2);
  resRunPendingResourceTasks();
  if (plwpRead == nullptr) return -1;
  const Ptr<CBaseWeaponParams> pbwp(plwpRead);
  const SRandomState rsSaved = mth_rsRandom;
  const UBYTE ubPattern = pubData[0];
  static const INDEX _actRates[4] = {20, 30, 60, 144};
  const INDEX ctRate = _actRates[pubData[1] & 3];
  CWorld *pwo = wldGetCurrentWorld();
  const INDEX ctEntitiesBefore = pwo->wo_cenEntities.Count();

  ppl->StartStepping(0);
  if (CBaseEntity *penBrain = dynamic_cast<CBaseEntity *>(ppl->en_henBrain.Get())) penBrain->StartStepping(0);
  ppl->en_pnfNetFlags |= PNF_ALIVE;
  ppl->en_piPlayerInventory.pi_ulWeapons.Set(1L << WI_LASER);
  ppl->en_piPlayerInventory.pi_aslAmmoQuantity[AI_ELECTRICITY].Set(40);
  CLaserWeaponProperties *pprp = new (mdTypeOf<CLaserWeaponProperties>()) CLaserWeaponProperties;
  pprp->ep_henOwner = Handle<CEntity>(ppl);
  CLaserWeaponEntity *pen = new (mdTypeOf<CLaserWeaponEntity>()) CLaserWeaponEntity;
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  obDeleteObject(pprp);
  pen->en_pbwpWeaponParams = pbwp;
  const Handle<CEntity> henWeapon(pen);
  ppl->en_henCurrentRightHandWeapon = henWeapon;
  ppl->en_wiDesiredRightHandWeapon = WI_LASER;
  pen->BringUp(TRUE);

  CSimulation *psim = pfw.pfw_psim;
  CScriptingDomain *psd = pwo->wo_psdScripting;
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppl->en_henOperator.Get());
  const Time tmStart = psim->sim_tmCurrent;
  BOOL bHeld = FALSE;
  BOOL bSound = TRUE;
  for (INDEX iStep = 1; iStep <= 3 * ctRate && bSound; iStep++) {
    const BOOL bHold = (ubPattern >> ((iStep * 8 / (3 * ctRate)) & 7)) & 1;
    if (pbr != nullptr) pbr->en_ubFireButtonStates = bHold ? 1 : 0;
    if (bHeld && !bHold) ppl->FireButtonReleased(0);
    bHeld = bHold;
    psim->sim_fLastTickLength = 1.0f / (FLOAT)ctRate;
    psim->sim_tmCurrent = tmStart + timFromTicks(iStep, ctRate);
    timSetCurrentTime(psim->sim_tmCurrent);
    psd->Step();
    psd->DeleteScheduledEntities();
    CLaserWeaponEntity *penLive = dynamic_cast<CLaserWeaponEntity *>(henWeapon.Get());
    if (penLive == nullptr) break;
    bSound = penLive->en_wsState >= WS_IDLE && penLive->en_wsState <= WS_WAIT_FUSE_TO_BURN &&
             penLive->en_iLaserBarrel >= 0 && penLive->en_iLaserBarrel < 4 &&
             penLive->en_tmLastFire <= psim->sim_tmCurrent;
  }
  if (pbr != nullptr) pbr->en_ubFireButtonStates = 0;
  if (CEntity *penLive = henWeapon.Get()) penLive->Delete();
  // The bolts go with the run: the world serves the other entries too.
  for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= ctEntitiesBefore; i--) {
    CEntity *penNew = pwo->wo_cenEntities[i];
    if (penNew != nullptr && !penNew->IsBeingDeleted() &&
        mdIsDerivedFrom(penNew->mdGetDataType(), mdTypeOf<CBaseProjectileEntity>())) {
      penNew->Delete();
    }
  }
  psd->DeleteScheduledEntities();
  ppl->DeleteHandWeapons();
  ppl->StopStepping();
  if (CBaseEntity *penBrain = dynamic_cast<CBaseEntity *>(ppl->en_henBrain.Get())) penBrain->StopStepping();
  mth_rsRandom = rsSaved;
  return bSound ? 1 : 0;
}
