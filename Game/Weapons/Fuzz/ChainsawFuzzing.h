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

  wpnFuzzReadyPlayer(ppl);
  CChainsawWeaponProperties *pprp = new (mdTypeOf<CChainsawWeaponProperties>()) CChainsawWeaponProperties;
  pprp->ep_henOwner = Handle<CEntity>(ppl);
  CChainsawWeaponEntity *pen = new (mdTypeOf<CChainsawWeaponEntity>()) CChainsawWeaponEntity;
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  obDeleteObject(pprp);
  pen->en_pbwpWeaponParams = pcwp;
  // Held for a second and a half, let go, held again from 2 s; the put-down
  // is asked for while it cuts, at 2.5 s.
  constexpr INDEX ctRate = 30;
  SWeaponFuzzKind wfk;
  wfk.wfk_fnBeforeStep = [](CBaseWeaponEntity *penLive, INDEX iStep) {
    if (iStep == 5 * ctRate / 2) penLive->PutDown(FALSE);
  };
  const BOOL bSound = wpnFuzzFireHeld(ppl, pen, WI_CHAINSAW, 0x3F, ctRate, 3, wfk);
  mth_rsRandom = rsSaved;
  return bSound ? 1 : 0;
}
