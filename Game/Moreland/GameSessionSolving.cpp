// The solved test of a session's board, the completion of a solved level
// and the change to another level.

#include "Game/Moreland/GameSession.h"
#include "Game/Project/Running/ProjectGame.h"
#include <algorithm>

BOOL CGameSession::IsSolved(void) const {
  const CLevelData *pld = GetPlayedLevel();
  if (pld == nullptr) return FALSE;
  INDEX ctPackets = 0;
  INDEX ctStorePlaces = 0;
  for (INDEX i = 0; i < gs_aleStaticElements.Count(); i++) {
    const BOOL bPacket = gs_aleDynamicElements[i].le_letType == LET_PACKET;
    const BOOL bStorePlace = gs_aleStaticElements[i].le_letType == LET_STORE_PLACE;
    if (bPacket != bStorePlace) return FALSE;
    ctPackets += bPacket ? 1 : 0;
    ctStorePlaces += bStorePlace ? 1 : 0;
  }
  return ctPackets == ctStorePlaces && ctPackets != 0;
}

void CGameSession::CompleteLevel(void) {
  CLevelData *pld = GetPlayedLevel();
  if (pld == nullptr) return;
  pld->ld_apaSolutionActions = gs_apaActions;
  pld->ld_ctSolvingMoves = gs_ctMoves;
  pld->ld_fSolvingTime = timToSeconds(prjGetCurrentTime() - gs_tmSessionStart);
  pld->ld_bSolved = TRUE;
  gs_ss.ss_plpLevelPack.Get()->rs_uqChangeCounter++;
  // The last level, once solved, is played again.
  SwitchLevel(gs_iLevel + 1);
}

void CGameSession::SwitchLevel(INDEX iLevel) {
  CLevelPack *plp = gs_ss.ss_plpLevelPack.Get();
  if (plp == nullptr || plp->ls_aldLevels.Count() == 0) return;
  Clear();
  SetUpLevel(std::clamp<INDEX>(iLevel, 0, plp->ls_aldLevels.Count() - 1));
  Start();
}
