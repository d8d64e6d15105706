/*
 * Carries a player's brain through creation, boot and each step, and passes buttons, reloading and
 * HUD drawing on to its puppet. OnBoot sends the player to a deathmatch spawn or to the current
 * chapter; OnStep then ends the boot protection, opens the requested assistant screen and, except
 * on a client, tells the network what matters to this player. The puppet is fetched through its
 * handle at each use, as it may be gone or replaced between calls.
 */
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/States/MenuState.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Engine/World/Simulation/Simulation.h"

CDataType *CPlayerBrainProperties::mdGetDataType(void) const { return mdTypeOf<CPlayerBrainProperties>(); }
CDataType *CPlayerBrainEntity::mdGetDataType(void) const { return mdTypeOf<CPlayerBrainEntity>(); }

CPlayerBrainEntity::CPlayerBrainEntity() { en_arvpRecentlyViewed.SetAllocationStep(16); }
CPlayerBrainEntity::~CPlayerBrainEntity() = default;

void CPlayerBrainEntity::OnCreate(CEntityProperties *pep) {
  CBrainEntity::OnCreate(pep);
  en_bsState = BS_DEFAULT;
  StartStepping(0);
  en_tmStartFadein = timGetRealTime();
  en_bInvulnerablePeriodOnBootActive = TRUE;
}

void CPlayerBrainEntity::PostWorldChange(void) {
  CBrainEntity::PostWorldChange();
  StartStepping(0);
  // Cheats do not survive a world change.
  if (CPlayerPuppetEntity *ppup = GetPuppet()) ppup->en_ulCheatFlags = 0;
}

void CPlayerBrainEntity::OrderForIteration(void) {
  CEntity *penPuppet = en_henPuppet.Get();
  // A puppet still waiting for its turn goes first, so the brain comes after it in the order.
  if (penPuppet != nullptr && wldIsPendingForIteration(penPuppet)) penPuppet->OrderForIteration();
  CBrainEntity::OrderForIteration();
}

void CPlayerBrainEntity::AdjustBaseline(INDEX iClient, CEntity *penBaseline) {
  (void)iClient;
  (void)penBaseline;
}

void CPlayerBrainEntity::OnBoot(void) {
  // Whole seconds sit in the upper 32 bits, so this is -100 seconds.
  en_tmLastPressedWayPoint = Time{(SQUAD)-100 << 32};
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = plrGetGameInfo();
  if (pgie != nullptr && pgie->GetGameType() == GT_DEATHMATCH) {
    BootPlayerInDeathmatch(FALSE);
  } else if (pwie != nullptr) {
    GotoCurrentChapter(pwie->en_cbtChapterBootType);
  }
  CBrainEntity::OnBoot();
  // Follows the base class's boot, so thinks set up there are cancelled too.
  CancelThinks();
  en_bsState = BS_DEFAULT;
}

void CPlayerBrainEntity::OnStep(void) {
  CBrainEntity::OnStep();
  const Time tmNow = prjGetCurrentTime();
  // The time is negative until the client first acts. If that happens at 10 s, protection ends on
  // the first step after 13 s.
  if (prjIsNetworkGame() && gieIsServer() && en_tmFirstReceivedClientActionAfterBoot.value >= 0 &&
      timToSeconds(tmNow - en_tmFirstReceivedClientActionAfterBoot) > PLAYER_BOOT_PROTECTION_SECONDS) {
    en_bInvulnerablePeriodOnBootActive = FALSE;
  }
  if (en_tmOrvantaInvoked != TIME_NEVER &&
      timToSeconds(timGetRealTime() - en_tmOrvantaInvoked) > PLAYER_ASSISTANT_DELAY_SECONDS) {
    // Cleared before the menu opens, so one request opens it once.
    en_tmOrvantaInvoked = TIME_NEVER;
    prjShowSavingInProgress();
    prjOpenMenu(MEN_ASSISTANT_CLASS, TRUE, 0.5f, nullptr);
  }
  if (netIsClient()) {
    // The brain or its puppet may have come after the last update.
    TakeServerLinks();
    return;
  }

  // The network sends first what this player sees.
  CEntity *penViewed = GetPlayerCurrentCamera(this);
  // Without a current camera the player sees from the puppet.
  if (penViewed == nullptr) penViewed = en_henPuppet.Get();
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni != nullptr) pni->SetViewerEntity(Handle<CEntity>(penViewed), en_iPlayer);

  for (INDEX i = 0; i < en_arvpRecentlyViewed.Count();) {
    SRecentlyViewedPuppet &rvp = en_arvpRecentlyViewed[i];
    const FLOAT fAge = timToSeconds(tmNow - rvp.rvp_tmLastSeen);
    if (rvp.rvp_henPuppet.Get() == nullptr || fAge > PLAYER_RECENT_VIEW_SECONDS) {
      // The last record fills the gap, and i stays put so that the moved record is checked next.
      rvp = en_arvpRecentlyViewed[en_arvpRecentlyViewed.Count() - 1];
      en_arvpRecentlyViewed.Pop();
      continue;
    }
    SEntityUpdateRecord *peur = pni != nullptr ? pni->FindEntityUpdateRecord(rvp.rvp_henPuppet) : nullptr;
    // The boost fades evenly with age: 64 for a puppet seen just now, 32 after 2.5 s and 0 at 5 s.
    if (peur != nullptr) peur->eur_fPriority += 64.0f * (1.0f - fAge / PLAYER_RECENT_VIEW_SECONDS);
    i++;
  }
}

void CPlayerBrainEntity::PressFireButton(INDEX iButton) {
  if (CPuppetEntity *ppu = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get())) ppu->FireButtonPressed(iButton, TRUE);
}

void CPlayerBrainEntity::ReleaseFireButton(INDEX iButton) {
  if (CPuppetEntity *ppu = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get())) ppu->FireButtonReleased(iButton);
}

CPlayerPuppetEntity *CPlayerBrainEntity::GetPuppet(void) {
  return dynamic_cast<CPlayerPuppetEntity *>(en_henPuppet.Get());
}

void CPlayerBrainEntity::SetUpLocalPlayer(void) {
  if (CPlayerPuppetEntity *ppup = GetPuppet()) ppup->ApplyLocalProfile();
}

void CPlayerBrainEntity::OnReload(void) {
  if (CPlayerPuppetEntity *ppup = GetPuppet()) ppup->ReloadWeapon();
}

void CPlayerBrainEntity::RenderHUD(CDrawPort *pdp) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr || !en_bRenderView) {
    gfxDrawNothing(0);
    return;
  }
  // The view is drawn first, so the overlay lands on top of it.
  CCameraEntity *pcam = RenderViewOfFrame();
  if (pcam != nullptr) {
    ppup->RenderOverlay(pdp, FALSE, TRUE, pcam->GetAspectRatio());
  } else {
    ppup->RenderOverlay(pdp, FALSE);
  }
}

BOOL CPlayerBrainEntity::HasUseTarget(void) { return en_henUsableEntity.Get() != nullptr; }

CGameInfoEntity *plrGetGameInfo(void) {
  if (CGameInfoEntity *pgie = wldGetGameInfo()) return pgie;
  // Between worlds there may be no game information in the world, so the running simulation's is
  // used.
  return simGetCurrentSimulation() != nullptr ? gamGetGameInfoOfSimulation() : nullptr;
}

CPlayerPuppetEntity *jorrGetLocalPlayer(void) {
  CGameInfoEntity *pgie = plrGetGameInfo();
  if (pgie == nullptr) return nullptr;
  for (const Handle<CPlayerBrainEntity> &hbr : pgie->en_ahenPlayers) {
    CPlayerBrainEntity *pbr = hbr.Get();
    // Slots whose brain is gone or has no player puppet are passed over.
    if (CPlayerPuppetEntity *ppup = pbr != nullptr ? pbr->GetPuppet() : nullptr) return ppup;
  }
  return nullptr;
}
