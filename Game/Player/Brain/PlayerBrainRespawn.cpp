// The player's life cycle: the first appearance, death, score and respawn.

#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Brain/PlayerPuppetRestart.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "ScriptLua/GenericArgStack.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/GameInfo/SpawnMarkerChoice.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Hulls/ShapeTouch.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <algorithm>

namespace {

// The protection after a boot starts over, and no old input carries on.
void RestartPlayerBootState(CPlayerBrainEntity *pbr) {
  pbr->en_ubFireButtonStates = 0;
  pbr->en_vOperatorRelMove = Vector3f(0, 0, 0);
  pbr->en_tmStartFadein = timGetRealTime();
  pbr->en_tmFirstReceivedClientActionAfterBoot = Time{-TIM_ONESECOND};
  pbr->en_bInvulnerablePeriodOnBootActive = TRUE;
}

// The best weapon, else the best of the second kind.
void SelectAnyPlayerWeapon(CPlayerPuppetEntity *ppup) {
  if (!ppup->SelectBestWeapon(FALSE, TRUE)) ppup->SelectLastWeaponInOrder(FALSE, TRUE);
}

// A place is free when no solid hull overlaps the 1 m box 1.5 m above it.
BOOL IsRespawnPlaceFree(const QuatVect &qv) {
  const CCollisionCategory caSolid("solid");
  CDynamicContainer<CHull> chuTouching;
  // The box keeps the identity rotation, so the way the player faced does not matter. A placement
  // at height 10 is tested around height 11.5.
  const QuatVect qvBox(Quaternion::Identity(), qv.v + Vector3f(0, 1.5f, 0));
  // Asked as the player's body, which solids stop.
  phyCollectHullsTouchingShape(qvBox, CPrimitiveDesc(PRT_BOX, 1, 1, 1), CCollisionCategory("player"), chuTouching);
  for (INDEX i = 0; i < chuTouching.Count(); i++) {
    if (chuTouching[i]->hu_caCategory == caSolid) return FALSE;
  }
  return TRUE;
}

}  // namespace

// Moves the puppet to a spawn marker and then, if asked, restarts it. The start placement and the
// brain's boot state are set before the restart, so the puppet's OnShutDown and OnBoot already run
// with the new values. With no marker the puppet goes to the identity placement.
void CPlayerBrainEntity::BootPlayerInDeathmatch(BOOL bReBootPuppet) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) {
    conLog("CPlayerBrainEntity::BootPlayerInDeathmatch() is called but player puppet is NULL.\n");
    return;
  }
  QuatVect qv = QuatVect::Identity();
  if (CEntity *penMarker = gamChooseSpawnMarker(this)) {
    penMarker->GetPlacement(qv);
  } else {
    conLog("Spawn marker entity can't be found. Player will be placed on default position.\n");
  }
  plrPlacePuppet(ppup, qv, TRUE);
  ppup->SetStartPlacement(qv);
  RestartPlayerBootState(this);
  // The restart may delete the puppet, which the raw pointer cannot show. The handle can, and it
  // must be taken while the puppet still exists.
  const Handle<CEntity> henPuppet(ppup);
  if (bReBootPuppet) {
    plrRestartPuppet(ppup);
    if (henPuppet.Get() == nullptr) return;
  }
  ppup->en_piPlayerInventory.Reset();
  ppup->en_piPlayerInventory.pi_penOwner = ppup;
  if (ppup->GetWeaponInRightHand() == WI_NONE) SelectAnyPlayerWeapon(ppup);
}

void CPlayerBrainEntity::PerformInitialAppear(void) {
  // On a client RequestRunsHere sends the request and returns TRUE, so it is the second test that
  // ends the client's part. On the server the first test drops a request made for another client's
  // player.
  if (!RequestRunsHere("PerformInitialAppear") || netIsClient()) return;
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return;
  CModelRenderable *pre = ppup->GetModelRenderable();
  if (pre == nullptr || !pre->IsHidden()) return;
  ppup->Appear(TRUE);
  GotoCurrentChapter(CBT_LEVEL_CHANGED);
}

void CPlayerBrainEntity::OnPuppetDeath(CDamage &dmg) {
  CBrainEntity::OnPuppetDeath(dmg);
  const IDENT idKillerKind = dmg.dmg_idSourceCharacter;
  CGameInfoEntity *pgie = wldGetGameInfo();
  const BOOL bCooperative = pgie != nullptr && pgie->GetGameType() == GT_COOPERATIVE;
  const BOOL bInPlaceAllowed = bCooperative && pgie->en_gamGameParams.sgp_doDifficulty.do_bRespawnInPlace;
  // Drowning counts even without a killer, while other deaths need a source character: crushing
  // with an empty source gives FALSE here.
  const BOOL bByKillerOrWater = dmg.dmg_eType == DMT_DROWNING || !idKillerKind.IsEmpty();
  const BOOL bThrownOut = (dmg.dmg_eType == DMT_CRUSHING || dmg.dmg_eType == DMT_KICKING) &&
                          idKillerKind == IDENT("VedOzi");
  // Each death writes the flag anew, so an earlier permission does not carry over. The placement
  // is stored with it now because ExecuteRespawn needs it later, when the puppet may have moved or
  // gone.
  en_bRespawnInPlace = bInPlaceAllowed && bByKillerOrWater && !bThrownOut;
  if (en_bRespawnInPlace) {
    if (CEntity *penPuppet = en_henPuppet.Get()) penPuppet->GetPlacement(en_qvRespawnPlacement);
  }
  if (pgie == nullptr || !prjIsNetworkGame()) return;
  if (bCooperative) pgie->AddScore(-10000);
  CString strMessage, strFirstName, strSecondName;
  ComposeDeathMessage(dmg, strMessage, strFirstName, strSecondName);
  if (!strMessage.IsEmpty()) pgie->BroadcastLogMessage(strMessage, strFirstName, strSecondName, -1, BLM_DEATH);
}

void CPlayerBrainEntity::ReceiveScore(SLONG slScore) {
  if (netIsClient()) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  // The product is formed in the wider type: a score of 2000000000 with a multiplier of 2 gives
  // 4000000000, which the clamp below brings down to 2147483647.
  SQUAD sqScore = slScore;
  if (CPlayerPuppetEntity *ppup = GetPuppet()) {
    const BOOL bScorePowerUp = ppup->en_piPlayerInventory.pi_atmPowerUp[PUI_BROVIK_SCORE] > prjGetCurrentTime();
    CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    if (bScorePowerUp && pggp != nullptr) sqScore *= pggp->ggp_slBrovikScoreMultiplier;
  }
  // A multiplied score stays a score, not an overflow.
  pgie->AddScore((SLONG)std::clamp(sqScore, (SQUAD)-0x7FFFFFFF - 1, (SQUAD)0x7FFFFFFF));
}

// Settles on the authority whether a respawn is allowed and paid for, then hands over to
// ExecuteRespawn. Credits count only in cooperative games, and a negative number is never used up:
// 3 becomes 2, but -1 stays -1.
void CPlayerBrainEntity::DoRespawn(void) {
  if (!RequestRunsHere("DoRespawn") || !netHasAuthority()) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  CGameStats &gs = pgie->en_gsGameStats;
  const SLONG slCredits = gs.gs_iRespawnCredits.Get();
  if (pgie->GetGameType() == GT_COOPERATIVE && slCredits >= 0) {
    if (slCredits == 0) {
      // With no credits left the respawn is refused, unless the statistic is frozen; then it goes
      // ahead and the count stays at 0.
      if (!gs.gs_bFrozenStatistic.Get()) return;
    } else {
      gs.gs_iRespawnCredits.Set(slCredits - 1);
    }
  }
  ExecuteRespawn();
}

void CPlayerBrainEntity::ExecuteRespawn(void) {
  CGenericArgStack as;
  BeginCall(as);
  if (!RunsFromAuthority(as, "ExecuteRespawn")) return;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pwie == nullptr || pgie == nullptr) return;
  en_tmStartFadein = timGetRealTime();
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup != nullptr && gieIsServer()) {
    CGameEnvInterface *pgenv = genvGetCurrent();
    const CString strName = pgenv != nullptr && pgenv->UsesPlatformSessions() ? genvGetPlayerName(en_iPlayer)
                                                                              : ppup->en_strCurrentPlayerName;
    pgie->BroadcastLogMessage("RORUMessage.PlayerRespawned=%1 is riding the gun again.", strName, "", -1, 0);
  }
  // A local game resets the whole world to the current chapter and stops here, so the stored
  // placement and the deathmatch boot play no part in it.
  if (netIsLocalGame()) {
    pwie->srvResetWorldToChapter(pwie->en_henCurrentChapter, CBT_RESPAWN_AFTER_DEATH, WRT_CURRENT_CHAPTER);
    return;
  }
  // Outside deathmatch the stored placement is tested only if the last death allowed its use,
  // since otherwise it may be out of date. A blocked place leads to the current chapter instead.
  if (pgie->GetGameType() == GT_DEATHMATCH) {
    BootPlayerInDeathmatch(TRUE);
  } else if (en_bRespawnInPlace && IsRespawnPlaceFree(en_qvRespawnPlacement)) {
    RespawnInPlace();
  } else {
    GotoCurrentChapter(CBT_COOP_RESPAWN_PLAYER);
  }
}

void CPlayerBrainEntity::RespawnInPlace(void) {
  Quaternion &q = en_qvRespawnPlacement.q;
  // q is a reference, so the result goes back into the stored placement. An all-zero quaternion
  // has no length to divide by and becomes the identity; (0, 0, 0, 2) becomes (0, 0, 0, 1).
  q = (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) ? Quaternion::Identity() : Normalize(q);
  RestartPlayerBootState(this);
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return;
  // Read before the restart, which may change the choice of weapon. It is selected again below
  // only if the inventory has that weapon after the restart.
  const INDEX wiDesired = ppup->en_wiDesiredRightHandWeapon;
  ppup->SetStartPlacement(en_qvRespawnPlacement);
  const Handle<CEntity> henPuppet(ppup);
  plrRestartPuppet(ppup);
  if (henPuppet.Get() == nullptr) return;
  // Placing comes after the restart, so the puppet ends up here whatever its boot did to the
  // placement.
  plrPlacePuppet(ppup, en_qvRespawnPlacement, TRUE);
  if (ppup->en_piPlayerInventory.HasWeapon(wiDesired)) {
    ppup->SelectWeaponIndex(wiDesired, FALSE, TRUE);
  } else {
    ppup->SelectLastWeaponInOrder(FALSE, TRUE);
  }
}
