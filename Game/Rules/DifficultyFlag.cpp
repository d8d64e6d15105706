/*
 * Shifts 1 by the difficulty's value, so casual, 1, gives 2; the range check also bounds the
 * shift.
 */
#include "Game/Rules/DifficultyFlag.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"

ULONG GetDifficultyFlag(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return 0;
  const INDEX iDifficulty = pgie->GetDifficulty();
  if (iDifficulty < GD_CASUAL || iDifficulty > GD_FRANTIC) return 0;
  return 1UL << iDifficulty;
}
