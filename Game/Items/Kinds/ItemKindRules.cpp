/*
 * Answers questions the item kinds share from the cheat settings, the game mode and the difficulty
 * options, and keeps no state of its own.
 */
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Engine/Core/Translation/Translation.h"

BOOL itmTestBotTakesEverything(void) { return cht_bEnableCheats > 0 && dbg_iAutoTestBotMode != 0; }

BOOL itmOnlyFirstPlayerPicks(const CBaseItemEntity *pen, BOOL CDifficultyOptions::*pbStays) {
  if (pen->en_bOnlyFirstPlayerPicks) return TRUE;
  // Outside cooperative games the stay options are never read; the item's own mark alone decides.
  if (!prjIsCooperative()) return FALSE;
  // Without the game's information the options keep their defaults.
  const CGameInfoEntity *pgie = wldGetGameInfo();
  const CDifficultyOptions dopDefault;
  const CDifficultyOptions &dop = pgie != nullptr ? pgie->en_gamGameParams.sgp_doDifficulty : dopDefault;
  // Inverted because the option says "stays": on gives FALSE, off gives TRUE.
  return !(dop.*pbStays);
}

CString itmTranslated(const char *strTrans) { return CString(strTranslate(strTrans)); }
