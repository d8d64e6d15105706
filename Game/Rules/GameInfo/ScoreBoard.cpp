/*
 * Gathers the player puppets from the game information's slots and, in a deathmatch, sorts them by
 * a strict comparison of frags and then deaths.
 */
#include "Game/Rules/GameInfo/ScoreBoard.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include <algorithm>

namespace {
// With 5 frags each, 2 deaths rank above 4. Full equality answers FALSE both ways, as the sort
// requires.
BOOL RanksAbove(const CPlayerPuppetEntity *ppup1, const CPlayerPuppetEntity *ppup2) {
  if (ppup1->en_slFrags != ppup2->en_slFrags) return ppup1->en_slFrags > ppup2->en_slFrags;
  return ppup1->en_slDeaths < ppup2->en_slDeaths;
}
}  // namespace

void SortPlayersByScore(CStaticStackArray<CPlayerPuppetEntity *> &appupOut) {
  appupOut.PopAll();
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    if (CPlayerPuppetEntity *ppup = pgie->GetPlayerPuppet(iSlot)) appupOut.Push(ppup);
  }
  // The count test also keeps the address of element 0 from being taken on an empty list.
  if (pgie->GetGameType() != GT_DEATHMATCH || appupOut.Count() < 2) return;
  // Stable, so that full ties stay in slot order from frame to frame.
  std::stable_sort(&appupOut[0], &appupOut[0] + appupOut.Count(),
                   [](const CPlayerPuppetEntity *p1, const CPlayerPuppetEntity *p2) { return RanksAbove(p1, p2) != FALSE; });
}
