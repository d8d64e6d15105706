#include "Game/Player/PlayerInventory.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"

void CPlayerInventory::Reset(void) {
  pi_ulWeapons.Set(PI_DEFAULT_WEAPONS);
  pi_ulDoubleWeapons.Set(PI_DEFAULT_DOUBLE_WEAPONS);
  for (CSyncedSLONG &sl : pi_aslAmmoQuantity) sl.Set(-1);
  for (Time &tm : pi_atmPowerUp) tm = Time{-1000 * TIM_ONESECOND};
  CGameInfoEntity *pgi = wldGetGameInfo();
  if (pgi != nullptr) pi_ctLives = pgi->en_gamGameParams.sgp_doDifficulty.do_iRespawnCredits;
}
