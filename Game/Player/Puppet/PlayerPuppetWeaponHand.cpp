// The most health the player may have; its weapons and hands are in
// Game/Player/Weapons/.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"

INDEX CPlayerPuppetEntity::GetHealthLimit(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  const EGameDifficulty gd = pgie != nullptr ? pgie->GetDifficulty() : GD_NORMAL;
  return gd == GD_CASUAL || gd == GD_EASY ? 300 : 200;
}
