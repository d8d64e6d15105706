// The player's life cycle in a world: start, boots on a chapter or in a
// deathmatch, respawn, use and score, in their plain forms.
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/PlayerSave.h"
#include "Game/LevelLogic/ChapterInfoEntity.h"
#include "Game/Rules/GameInfo/SpawnMarkerChoice.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Log/Log.h"
#include "ScriptLua/GenericArgStack.h"
#include "Network/NetworkState.h"

void plrTeleportPuppet(CPlayerPuppetEntity *ppup, const QuatVect &qvPlacement) {
  CEntity *penPuppet = ppup != nullptr ? ppup->GetEntity() : nullptr;
  if (penPuppet == nullptr) return;
  penPuppet->SetPlacement(qvPlacement);
  if (CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penPuppet)) pbe->SetLinearVelocity(0.0f, 0.0f, 0.0f);
}

void CPlayerBrainEntity::StartUp(void) {
  // A network player is spared for a moment after it appears.
  en_bInvulnerablePeriodOnBootActive = prjIsNetworkGame();
}

void CPlayerBrainEntity::GotoCurrentChapter(ChapterBootType cbt) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr) BootOnChapter(pwie->en_henCurrentChapter.Get(), cbt);
}

void CPlayerBrainEntity::BootPlayerInDeathmatch(BOOL bRebootPuppet) {
  (void)bRebootPuppet;
  BootOnDeathmatch();
}

void CPlayerBrainEntity::BootOnDeathmatch(void) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return;
  CEntity *penMarker = gamChooseSpawnMarker(this);
  if (penMarker == nullptr) {
    conLog("Spawn marker entity can't be found. Player will be placed on default position.\n");
    plrTeleportPuppet(ppup, QuatVect::Identity());
    return;
  }
  QuatVect qv;
  penMarker->GetPlacement(qv);
  plrTeleportPuppet(ppup, qv);
}

void CPlayerBrainEntity::BootOnChapter(CChapterInfoEntity *penChapter, INDEX iBootType) {
  (void)iBootType;
  if (penChapter != nullptr) plrTeleportPuppet(GetPuppet(), penChapter->GetPlayerStartPlacement(0));
}

void CPlayerBrainEntity::StoreChapterSaveData(CPlayerSave *pps) {
  if (pps == nullptr) return;
  pps->ps_strPlayerName = en_strPlayerName;
  if (CPlayerPuppetEntity *ppup = GetPuppet()) pps->ps_slHealth = ppup->CPuppetEntity::GetHealth();
}

void CPlayerBrainEntity::ReceiveScore(SLONG slScore) { (void)slScore; }

void CPlayerBrainEntity::OnUse(void) {
  if (netIsClient()) {
    CGenericArgStack as;
    BeginCall(as);
    SendToServer(as, "OnUse");
  } else if (!AcceptsReceivedCall("OnUse")) {
    return;
  }
  en_bUsedSuccess = FALSE;
}

void CPlayerBrainEntity::DoRespawn(void) {
  if (netIsClient()) {
    CGenericArgStack as;
    BeginCall(as);
    SendToServer(as, "DoRespawn");
  } else if (!AcceptsReceivedCall("DoRespawn")) {
    return;
  }
  if (netHasAuthority() || !prjIsNetworkGame()) ExecuteRespawn();
}

void CPlayerBrainEntity::ExecuteRespawn(void) {
  CGenericArgStack as;
  BeginCall(as);
  if (!RunsFromAuthority(as, "ExecuteRespawn")) return;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (prjIsDeathmatch()) {
    BootOnDeathmatch();
  } else if (pwie != nullptr) {
    BootOnChapter(pwie->en_henCurrentChapter.Get(), CBT_RESPAWN_AFTER_DEATH);
  }
}

void CPlayerBrainEntity::PerformInitialAppear(void) {
  if (netIsClient()) {
    CGenericArgStack as;
    BeginCall(as);
    SendToServer(as, "PerformInitialAppear");
  } else if (!AcceptsReceivedCall("PerformInitialAppear")) {
    return;
  }
}
