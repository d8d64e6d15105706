#pragma once
// Any bytes as the chainsaw's parameter file, then a chainsaw with those
// parameters in the fuzz player's hand for 3 s at 30 steps a second: fire
// held for a second and a half, let go, held again, and a put-down asked
// for while it cuts. Whatever the values, the saw stays in a state of its
// machine, its tick clock never runs ahead of the game and every step
// ends. Shared by the fuzz entry point and the tests.

#include "Game/Weapons/Fuzz/WeaponFiringFuzzing.h"
#include "Game/Weapons/Kinds/ChainsawWeapon.h"

// The bytes of default chainsaw parameters as their file holds them.
inline std::string wpnChainsawFuzzSeed(void) {
  pupFuzzDeclareTypes();
  CChainsawWeaponParams *pcwp = new (mdTypeOf<CChainsawWeaponParams>()) CChainsawWeaponParams;
  const std::string strParams = filFuzzObjectBytes(mdTypeOf<CChainsawWeaponParams>(), pcwp);
  obDeleteObject(pcwp);
  return strParams;
}

// -1 when the bytes hold no chainsaw parameters, 0 when the saw broke what
// must hold, 1 otherwise.
inline INDEX wpnFuzzChainsaw(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPlayerPuppetEntity *ppl = wpnFuzzPlayer();
  CPuppetFuzzScope pfs(pfw);
  CChainsawWeaponParams *pcwpRead = filFuzzReadObject<CChainsawWeaponParams>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pcwpRead == nullptr) return -1;
  const Ptr<CChainsawWeaponParams> pcwp(pcwpRead);
  const SRandomState rsSaved = mth_rsRandom;
  constexpr INDEX ctRate = 30;

  ppl->StartStepping(0);
  if (CBaseEntity *penBrain = dynamic_cast<CBaseEntity *>(ppl->en_henBrain.Get())) penBrain->StartStepping(0);
  ppl->en_pnfNetFlags |= PNF_ALIVE;
  ppl->en_piPlayerInventory.pi_ulWeapons.Set(1 << WI_CHAINSAW);
  CChainsawWeaponProperties *pprp = new (mdTypeOf<CChainsawWeaponProperties>()) CChainsawWeaponProperties;
  pprp->ep_henOwner = Handle<CEntity>(ppl);
  CChainsawWeaponEntity *pen = new (mdTypeOf<CChainsawWeaponEntity>()) CChainsawWeaponEntity;
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  obDeleteObject(pprp);
  pen->en_pbwpWeaponParams = pcwp;
  const Handle<CEntity> henWeapon(pen);
  ppl->en_henCurrentRightHandWeapon = henWeapon;
  ppl->en_wiDesiredRightHandWeapon = WI_CHAINSAW;
  pen->BringUp(TRUE);

  CSimulation *psim = pfw.pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppl->en_henOperator.Get());
  const Time tmStart = psim->sim_tmCurrent;
  BOOL bSound = TRUE;
  for (INDEX iStep = 1; iStep <= 3 * ctRate && bSound; iStep++) {
    const BOOL bHold = iStep < 3 * ctRate / 2 || iStep >= 2 * ctRate;
    if (pbr != nullptr) pbr->en_ubFireButtonStates = bHold ? 1 : 0;
    if (!bHold) ppl->FireButtonReleased(0);
    psim->sim_fLastTickLength = 1.0f / (FLOAT)ctRate;
    psim->sim_tmCurrent = tmStart + timFromTicks(iStep, ctRate);
    timSetCurrentTime(psim->sim_tmCurrent);
    if (iStep == 5 * ctRate / 2) {
      if (CBaseWeaponEntity *penLive = dynamic_cast<CBaseWeaponEntity *>(henWeapon.Get())) penLive->PutDown(FALSE);
    }
    psd->Step();
    psd->DeleteScheduledEntities();
    CChainsawWeaponEntity *penLive = dynamic_cast<CChainsawWeaponEntity *>(henWeapon.Get());
    if (penLive == nullptr) break;
    bSound = penLive->en_wsState >= WS_IDLE && penLive->en_wsState <= WS_WAIT_FUSE_TO_BURN &&
             (penLive->en_tmLastFire == WPN_TIME_NONE || penLive->en_tmLastFire <= psim->sim_tmCurrent);
  }
  if (pbr != nullptr) pbr->en_ubFireButtonStates = 0;
  if (CEntity *penLive = henWeapon.Get()) penLive->Delete();
  psd->DeleteScheduledEntities();
  ppl->DeleteHandWeapons();
  ppl->StopStepping();
  if (CBaseEntity *penBrain = dynamic_cast<CBaseEntity *>(ppl->en_henBrain.Get())) penBrain->StopStepping();
  mth_rsRandom = rsSaved;
  return bSound ? 1 : 0;
}
