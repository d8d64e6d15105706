#pragma once
// Any bytes as the laser's parameter file, then the laser in the fuzz
// player's hand firing for 3 s while fire is pressed and released as the
// bytes say. The first two bytes choose the fire pattern (one bit per
// quarter second) and the step rate; the rest is the parameter file. Whatever the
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
  CWorld *pwo = wldGetCurrentWorld();
  const INDEX ctEntitiesBefore = pwo->wo_cenEntities.Count();

  wpnFuzzReadyPlayer(ppl);
  CLaserWeaponProperties *pprp = new (mdTypeOf<CLaserWeaponProperties>()) CLaserWeaponProperties;
  pprp->ep_henOwner = Handle<CEntity>(ppl);
  CLaserWeaponEntity *pen = new (mdTypeOf<CLaserWeaponEntity>()) CLaserWeaponEntity;
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  obDeleteObject(pprp);
  pen->en_pbwpWeaponParams = pbwp;
  SWeaponFuzzKind wfk;
  wfk.wfk_fnHolds = [](CBaseWeaponEntity *penLive) {
    const INDEX iBarrel = static_cast<CLaserWeaponEntity *>(penLive)->en_iLaserBarrel;
    return iBarrel >= 0 && iBarrel < 4;
  };
  const BOOL bSound = wpnFuzzFireHeld(ppl, pen, WI_LASER, pubData[0], wpnFuzzStepRate(pubData[1]), 3, wfk);
  // The bolts go with the run: the world serves the other entries too.
  for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= ctEntitiesBefore; i--) {
    CEntity *penNew = pwo->wo_cenEntities[i];
    if (penNew != nullptr && !penNew->IsBeingDeleted() &&
        mdIsDerivedFrom(penNew->mdGetDataType(), mdTypeOf<CBaseProjectileEntity>())) {
      penNew->Delete();
    }
  }
  pwo->wo_psdScripting->DeleteScheduledEntities();
  mth_rsRandom = rsSaved;
  return bSound ? 1 : 0;
}
