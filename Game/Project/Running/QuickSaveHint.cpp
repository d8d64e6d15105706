// The one-time hint of single-player games that quick saving exists.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"

void CPlayerPuppetEntity::ShowQuickSaveHint(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr || pgie->GetGameType() != GT_SINGLEPLAYER) return;
  if (GetPlayerFlags() & PPF_SAWQUICKSAVEHINT) return;
  // Exactly 25 health still passes. This return changes no flag, so a later call can show the hint
  // once the player has recovered.
  if (GetHealth() < 25) return;
  ShowCenterMessage("RORUMessages.QuicksaveHint=Hint: You can press %1 to quick-save the game.", "{plcmdQuickSave}",
                    3.0f, FALSE);
}
