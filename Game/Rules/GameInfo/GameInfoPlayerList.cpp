// The player list of the HUD and the kick menu, and the extra life given
// to every player.

#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Network/GameEnv/GameEnvInterface.h"

namespace {

// Without a game environment the slot number itself becomes the identity: slot 3 gives "3".
CString SlotIdentity(CGameEnvInterface *pgei, INDEX iSlot) {
  if (pgei == nullptr) return CString::PrintF("%1", iSlot);
  CString strText;
  pgei->GetPlayerIDText(strText, iSlot);
  return strText;
}

INDEX SlotState(CGameEnvInterface *pgei, INDEX iSlot) { return pgei != nullptr ? pgei->GetPlayerVoiceState(iSlot) : 0; }

// Needs a non-null environment, unlike the two helpers above. Both calls below run only while
// bPlatformNames is set, and that flag already includes the null check.
CString PlatformName(CGameEnvInterface *pgei, INDEX iSlot) {
  CString strName;
  pgei->GetPlayerName(strName, iSlot);
  return strName;
}

}  // namespace

// Appends without clearing, so the returned count includes whatever the caller left in the list.
// Slots with a puppet come first and platform-named slots without one follow: with puppets in 0
// and 2 and a player still joining in 1, the order is 0, 2, 1. Readers must therefore use
// ple_iSlot and not the position.
INDEX CollectPlayerListEntries(CStaticStackArray<SPlayerListEntry> &aple) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return 0;
  CGameEnvInterface *pgei = genvGetCurrent();
  const BOOL bPlatformNames = pgei != nullptr && pgei->UsesPlatformSessions();
  INDEX aiWithoutPuppet[GAME_PLAYER_SLOTS];
  INDEX ctWithoutPuppet = 0;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iSlot);
    // The cast accepts any CPuppetEntity, so a brain steering something other than a player puppet
    // is still listed with health and position. Armor and ping need the narrower cast below.
    CPuppetEntity *ppup = pbr != nullptr ? dynamic_cast<CPuppetEntity *>(pbr->en_henPuppet.Get()) : nullptr;
    if (ppup == nullptr) {
      aiWithoutPuppet[ctWithoutPuppet++] = iSlot;
      continue;
    }
    CPlayerPuppetEntity *pplp = dynamic_cast<CPlayerPuppetEntity *>(ppup);
    SPlayerListEntry &ple = aple.Push();
    ple.ple_iSlot = iSlot;
    if (bPlatformNames) {
      ple.ple_strName = PlatformName(pgei, iSlot);
      ple.ple_strPlatformIdentity = SlotIdentity(pgei, iSlot);
    } else if (pplp != nullptr) {
      ple.ple_strName = pplp->en_strCurrentPlayerName;
      ple.ple_strPlatformIdentity = pplp->en_strCurrentPlayerName;
    }
    ple.ple_slHealth = ppup->GetHealth();
    if (pplp != nullptr) {
      ple.ple_slArmor = pplp->GetArmor();
      ple.ple_iPing = pplp->en_iPing;
    }
    QuatVect qv;
    ppup->GetPlacement(qv);
    ple.ple_afPosition[0] = qv.v.x;
    ple.ple_afPosition[1] = qv.v.y;
    ple.ple_afPosition[2] = qv.v.z;
    ple.ple_iPlatformState = SlotState(pgei, iSlot);
  }
  // Connected players whose puppet is not there yet.
  for (INDEX i = 0; bPlatformNames && i < ctWithoutPuppet; i++) {
    const INDEX iSlot = aiWithoutPuppet[i];
    const CString strName = PlatformName(pgei, iSlot);
    // An empty platform name is taken to mean that nobody holds the slot.
    if (strName.IsEmpty()) continue;
    SPlayerListEntry &ple = aple.Push();
    ple.ple_iSlot = iSlot;
    ple.ple_strName = strName;
    ple.ple_strPlatformIdentity = SlotIdentity(pgei, iSlot);
    ple.ple_iPlatformState = SlotState(pgei, iSlot);
  }
  return aple.Count();
}

void CGameInfoEntity::AddLifeToAllPlayers(BOOL bByScore) {
  // Nobody gets a life while the statistics are frozen or in a deathmatch.
  if (en_gsGameStats.gs_bFrozenStatistic.Get() != 0 || GetGameType() == GT_DEATHMATCH) return;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    if (CPlayerPuppetEntity *ppup = GetPlayerPuppet(iSlot)) ppup->OnAddLife(bByScore);
  }
}
