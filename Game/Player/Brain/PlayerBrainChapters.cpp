// The player's start in a chapter: where it stands and what it carries.

#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Brain/ChapterBoot.h"
#include "Game/Player/Brain/PlayerPuppetRestart.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/PlayerSave.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <algorithm>
#include <cstring>

namespace {

// The one-time start placement of a run started at a chosen place; all
// zero while none is pending.
BOOL IsStartPlacementSet(const QuatVect &qv) {
  // All seven components are checked, so a placement at the world origin still counts as pending:
  // even without a turn its rotation has w = 1.
  return qv.q.x != 0 || qv.q.y != 0 || qv.q.z != 0 || qv.q.w != 0 || qv.v.x != 0 || qv.v.y != 0 || qv.v.z != 0;
}

// The point below the position, straight down, ignoring the entity; FALSE
// when nothing is below.
BOOL FindPlayerFloorBelow(const Vector3f &vFrom, CEntity *penIgnored, Vector3f &vFloor) {
  CCollisionRayCaster crc;
  crc.SetRay(vFrom, Vector3f(0, -1, 0));
  // Close to the largest FLOAT, so the length of the drop does not limit the search.
  crc.SetMaxDistance(3e38f);
  // Without this the ray could end on the player's own puppet instead of the ground.
  crc.SetIgnoredEntity(penIgnored);
  // What a player stands on.
  crc.SetRayType(CCollisionCategory("player"));
  if (!crc.CastRay()) return FALSE;
  // Written only on a hit. On FALSE the callers keep the position they had.
  vFloor = crc.GetHitPoint();
  return TRUE;
}

// Deep water: a fluid hull near the position whose material is at least as
// dense as water.
BOOL IsChapterInDeepWater(const Vector3f &vPosition) {
  CDynamicContainer<CHull> chuNear;
  wldFindHullsNearBox(chuNear, Box3f(vPosition - Vector3f(1, 1, 1), vPosition + Vector3f(1, 1, 1)));
  for (INDEX i = 0; i < chuNear.Count(); i++) {
    CFluidHull *phu = dynamic_cast<CFluidHull *>(chuNear[i]);
    // The cast drops hulls that are not fluids, and the category test drops fluid hulls filed
    // under another category.
    if (phu == nullptr || !(phu->hu_caCategory == CCollisionCategory("fluid"))) continue;
    const CMaterialAttributes *pma = phu->hu_pmaMaterial.Get();
    if (pma != nullptr && pma->ma_fBuoyancyDensity >= 1000.0f) return TRUE;
  }
  return FALSE;
}

// The chapter a player boots on: the one being booted during a reset.
CChapterInfoEntity *GetPlayerBootChapter(CWorldInfoEntity *pwie) {
  // The result can be null in either case, so callers test it before use.
  return pwie->en_bResetChapterInProgress ? pwie->en_henChapterInBooting.Get() : pwie->en_henCurrentChapter.Get();
}

// The first live save with exactly the player's name.
CPlayerSave *FindSaveOfPlayer(CGameInfoEntity *pgie, const CString &strName) {
  CStoredLevelStatus *psls = pgie->GetStoredLevelStatus();
  // Outside a local game no save is found, and a boot that would restore one falls back to the
  // chapter's defaults.
  if (psls == nullptr || !netIsLocalGame()) return nullptr;
  for (const Handle<CPlayerSave> &hps : psls->sls_scsCurrentChapter.scs_ahpsPlayerData) {
    CPlayerSave *pps = hps.Get();
    // Names match exactly: another case is another player.
    if (pps != nullptr && std::strcmp(pps->ps_strPlayerName.ConstData(), strName.ConstData()) == 0) return pps;
  }
  return nullptr;
}

}  // namespace

// Each player index has its own grid offset, turned with the chapter so that the group faces its
// way. On a chapter turned half round about the vertical, an offset of (1, 0, 0) moves the player
// by (-1, 0, 0).
QuatVect CPlayerBrainEntity::GetChapterStartPlacement(CChapterInfoEntity *penChapter, INDEX iPlayer,
                                                      CPuppetEntity *penPuppet) {
  QuatVect qvChapter;
  penChapter->GetPlacement(qvChapter);
  QuatVect qv(qvChapter.q, qvChapter.v + qvChapter.q.Rotate(plrGetChapterGridOffset(iPlayer)));
  // The water test uses the chapter's own position, not the offset one, so players of one chapter
  // get the same answer.
  if (!penChapter->en_bAutoFallDown || IsChapterInDeepWater(qvChapter.v)) return qv;
  // The ray starts two units up along the chapter's own up axis, to find ground slightly above the
  // start. With a level chapter at height 10 and ground at 10.5, a ray from 12 hits it, while one
  // from 10 would start beneath it.
  const Vector3f vRaised = qv.v + qv.q.Rotate(Vector3f(0, 2, 0));
  Vector3f vFloor;
  // With no floor below, the player stays at the unraised position.
  if (FindPlayerFloorBelow(vRaised, penPuppet, vFloor)) qv.v = vFloor;
  return qv;
}

// The placement is worked out first, then the player is booted, and the puppet is moved last, so
// the move applies to the puppet the boot leaves behind.
void CPlayerBrainEntity::GotoCurrentChapter(ChapterBootType cbt) {
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  if (penPuppet == nullptr) {
    conLog("PlayerBrainEntity::GotoCurrentChapter(): Puppet is NULL\n");
    return;
  }
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) {
    conLog("Can't play on this world because there is no world info.\n");
    return;
  }
  // Stays in use when there is neither a pending start placement nor a chapter: the puppet then
  // goes to the origin without a turn.
  QuatVect qv = QuatVect::Identity();
  if (IsStartPlacementSet(plr_qvStartPlacement)) {
    qv = plr_qvStartPlacement;
    Vector3f vFloor;
    if (FindPlayerFloorBelow(qv.v, penPuppet, vFloor)) qv.v = vFloor;
    // Back to the all-zero value that means none, so the next call uses the chapter again.
    plr_qvStartPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(0, 0, 0));
  } else if (CChapterInfoEntity *penChapter = GetPlayerBootChapter(pwie)) {
    qv = GetChapterStartPlacement(penChapter, en_iPlayer, penPuppet);
  }
  if (CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(penPuppet)) ppup->SetStartPlacement(qv);
  // These two boot types only move the puppet; inventory, health and armour stay as they are.
  if (cbt != CBT_DEVELOPER_CUSTOM_CHAPTER && cbt != CBT_INGAME_MENU_RESTART_CHAPTER) {
    const Handle<CEntity> henPuppet(penPuppet);
    BootPlayerOnChapter(cbt);
    // The boot may have replaced the puppet.
    penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
    if (penPuppet == nullptr) return;
  }
  plrPlacePuppet(penPuppet, qv, prjIsNetworkGame());
}

// Builds a new inventory in pi from the chapter, the present inventory and the save, then stores
// it in one assignment. Until then piCurrent still reads the old inventory. The weapon in hand is
// chosen last, as it depends on what the new inventory holds.
void CPlayerBrainEntity::BootPlayerOnChapter(ChapterBootType cbt) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) {
    conLog("SPlayerBrainEntity::BootPlayerOnChapter() called but puppet is NULL.\n");
    return;
  }
  // Read before the restart and the new inventory can change it; it serves as a fallback at the
  // end.
  const INDEX wiDesired = ppup->en_wiDesiredRightHandWeapon;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) {
    conLog("SPlayerBrainEntity::BootPlayerOnChapter() Game info entity doesn't exist.\n");
    return;
  }
  en_ubFireButtonStates = 0;
  en_vOperatorRelMove = Vector3f(0, 0, 0);
  en_tmStartFadein = timGetRealTime();
  // A negative time means that no client action has arrived yet. OnStep does not start counting
  // the protection down until this is zero or more.
  en_tmFirstReceivedClientActionAfterBoot = Time{-TIM_ONESECOND};
  en_bInvulnerablePeriodOnBootActive = TRUE;
  CPlayerSave *pps = FindSaveOfPlayer(pgie, en_strPlayerName);
  // The restart below may remove the save, so the pointer is taken again from this handle
  // afterwards.
  const Handle<CPlayerSave> hps(pps);
  if (cbt == CBT_RESPAWN_AFTER_DEATH || cbt == CBT_COOP_RESPAWN_PLAYER) {
    const Handle<CEntity> henPuppet(ppup);
    plrRestartPuppet(ppup);
    // ppup is a plain pointer and must not be used once the restart has removed its puppet.
    if (henPuppet.Get() == nullptr) return;
    pps = hps.Get();
  }

  CChapterInfoEntity *penChapter = GetPlayerBootChapter(pwie);
  CPlayerInventory pi;
  pi.Reset();
  pi.pi_penOwner = ppup;
  // Weapons are looked up apart from health, armour and ammunition, so one boot can treat the two
  // groups differently.
  AdjustPlayerProperty appHealth = plrGetChapterBootAdjustment(cbt, PP_HEALTH_ARMOR_AMMO);
  AdjustPlayerProperty appWeapons = plrGetChapterBootAdjustment(cbt, PP_WEAPONS);
  const CPlayerInventory &piCurrent = ppup->en_piPlayerInventory;
  INDEX ctLives = piCurrent.pi_ctLives;
  // Without a chapter, health and armour are left alone and the player gets the reset inventory
  // with the present lives.
  if (penChapter != nullptr) {
    SendEntityEvent(this, penChapter, EET_TRIGGER, ppup);
    // A trigger may end the player's chapter; what is left is still booted.
    if (GetPuppet() != ppup) return;
    // The messages the player has go along in single player.
    if (prjIsSinglePlayer()) pi.pi_nmh = piCurrent.pi_nmh;
    // After this, APP_RESTORED implies a save, which is why the cases below use pps without a
    // test.
    if (pps == nullptr) {
      if (appHealth == APP_RESTORED) appHealth = APP_DEFAULT;
      if (appWeapons == APP_RESTORED) appWeapons = APP_DEFAULT;
    }
    // The lives of a restored save come back with it (they are kept
    // otherwise, so a respawn never returns a life just lost).
    if (pps != nullptr && plrGetChapterBootAdjustment(cbt, PP_LIVES_SCORE_SECRETS) == APP_RESTORED) {
      ctLives = pps->ps_ctLives;
    }
    switch (appWeapons) {
      case APP_DEFAULT:
        if (!penChapter->en_bLoseWeapons) plrAddPastChaptersWeapons(pi, pwie, penChapter);
        pi.pi_ulWeapons.OrBits(penChapter->en_ulWeaponsAddedToPlayer);
        break;
      // The weapons this chapter adds are not given here.
      case APP_KEPT: pi.pi_ulWeapons.Set(piCurrent.pi_ulWeapons.Get()); break;
      case APP_RESTORED: pi.pi_ulWeapons.Set(pps->ps_ulWeapons); break;
      case APP_REFILLED:
        // A chapter that takes weapons away does so here only on a level change. If the player
        // holds bits 5 and the chapter adds 2, the result includes 7; on such a level change it is
        // 2 alone.
        if (!(penChapter->en_bLoseWeapons && cbt == CBT_LEVEL_CHANGED)) {
          plrAddPastChaptersWeapons(pi, pwie, penChapter);
          pi.pi_ulWeapons.OrBits(piCurrent.pi_ulWeapons.Get());
        }
        pi.pi_ulWeapons.OrBits(penChapter->en_ulWeaponsAddedToPlayer);
        break;
      default: break;
    }
    // Widened: a level's percentage may be anything.
    const SQUAD sqShare = (SQUAD)plrGetChapterBaseHealth() * penChapter->en_slHealth / 100;
    // With a base of 100, a percentage of 150 and a limit of 120, the share is 150 and the target
    // 120. A negative percentage gives 0.
    const SLONG slTarget = (SLONG)std::clamp(sqShare, (SQUAD)0, (SQUAD)ppup->GetHealthLimit());
    switch (appHealth) {
      case APP_DEFAULT:
        ppup->en_slHealth.Set(slTarget);
        // The qualified call runs the CPuppetEntity version even where the player puppet overrides
        // it.
        ppup->CPuppetEntity::SetArmor(penChapter->en_slArmor);
        plrAddAmmoFromChapter(pi, penChapter);
        break;
      case APP_KEPT:
        // Health and armour already sit on the puppet, but pi starts out reset, so kept ammunition
        // has to be copied.
        for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pi.pi_aslAmmoQuantity[i] = piCurrent.pi_aslAmmoQuantity[i];
        break;
      case APP_RESTORED:
        ppup->en_slHealth.Set(pps->ps_slHealth);
        ppup->CPuppetEntity::SetArmor(pps->ps_slArmor);
        for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pi.pi_aslAmmoQuantity[i].Set(pps->ps_aslAmmoQuantity[i]);
        break;
      case APP_REFILLED:
        // A refill never lowers health: with a target of 100, 40 becomes 100 and 130 stays 130.
        ppup->en_slHealth.Set(std::max(slTarget, ppup->CPuppetEntity::GetHealth()));
        ppup->CPuppetEntity::SetArmor(std::max(penChapter->en_slArmor, ppup->CPuppetEntity::GetArmor()));
        plrAddAmmoFromChapter(pi, penChapter);
        for (INDEX i = 0; i < PI_AMMO_COUNT; i++) {
          // The larger amount counts, not the sum: 30 carried and 50 from the chapter give 50.
          pi.pi_aslAmmoQuantity[i].Set(std::max(pi.pi_aslAmmoQuantity[i].Get(), piCurrent.pi_aslAmmoQuantity[i].Get()));
        }
        break;
      default: break;
    }
    // Runs after both switches, so it works on the finished weapons and ammunition whichever
    // source they came from.
    plrTakeWeaponsAndAmmo(pi, penChapter);
  }
  plrClampAmmo(pi);
  pi.pi_ctLives = ctLives;
  // A saved game's weapons and ammunition may be anything.
  pi.KeepValid();
  ppup->en_piPlayerInventory = pi;

  if ((appWeapons == APP_RESTORED || appWeapons == APP_REFILLED) && pps != nullptr) {
    ppup->SelectWeaponIndex(pps->ps_wiLastSelectedWeapon, FALSE, TRUE);
  }
  // Comes after the saved weapon, so on a refill the chapter's preference is the later choice. A
  // restored player keeps the saved selection.
  if (penChapter != nullptr && appWeapons != APP_RESTORED && penChapter->en_wiPreferredWeapon != WI_NONE) {
    ppup->SelectWeaponIndex(penChapter->en_wiPreferredWeapon, FALSE, TRUE);
  }
  // Reached with an empty hand only: first the weapon wanted before the boot, if still owned, then
  // the best one, then the last in order.
  if (ppup->GetWeaponInRightHand() == WI_NONE) {
    if (wiDesired != WI_NONE && ppup->en_piPlayerInventory.HasWeapon(wiDesired)) {
      ppup->SelectWeaponIndex(wiDesired, FALSE, TRUE);
    } else if (!ppup->SelectBestWeapon(FALSE, TRUE)) {
      ppup->SelectLastWeaponInOrder(FALSE, TRUE);
    }
  }
}

// Fills the fields that the restored cases of BootPlayerOnChapter read back, so a value added to
// one side is needed on the other. The name is the key by which FindSaveOfPlayer finds the save
// again.
void CPlayerBrainEntity::StoreChapterSaveData(CPlayerSave *pps) {
  if (pps == nullptr) return;
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) {
    conLog("PlayerBrain::StoreChapterSaveData() called but player puppet is NULL.\n");
    return;
  }
  const CPlayerInventory &pi = ppup->en_piPlayerInventory;
  pps->ps_strPlayerName = en_strPlayerName;
  pps->ps_ulWeapons = (ULONG)pi.pi_ulWeapons.Get();
  pps->ps_wiLastSelectedWeapon = ppup->en_wiLastSelectedWeapon;
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pps->ps_aslAmmoQuantity[i] = pi.pi_aslAmmoQuantity[i].Get();
  pps->ps_slHealth = ppup->CPuppetEntity::GetHealth();
  pps->ps_slArmor = ppup->CPuppetEntity::GetArmor();
  pps->ps_ctLives = pi.pi_ctLives;
}
