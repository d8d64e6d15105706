// The gauges of the running game: the world's timer, the points and the
// lives.
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Text/StringFunctions.h"

// The two early exits keep the last text and bar values, which do not matter while the element is
// hidden.
void CTimeSimpleHudElement::Step(void) {
  CSimpleHudElement::Step();
  const CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) {
    he_bIsVisible = FALSE;
    return;
  }
  // A duration of exactly -1 marks a world without a timer. IsRenderedNow is still asked, with
  // FALSE, so the final say on visibility stays with it.
  if (pwie->en_fTimerDuration == -1.0f) {
    he_bIsVisible = IsRenderedNow(FALSE);
    return;
  }
  const FLOAT fDuration = pwie->en_fTimerDuration;
  const FLOAT fRemaining = fDuration - pwie->en_fTimerPassedTime;
  // The text is made from one second more than the bar gets: with a duration of 60 and 50.8
  // passed, 9.2 is left, the text is made from 10.2 and the bar keeps 9.2.
  hshe_strText = hudIntegerText((DOUBLE)fRemaining + 1.0) + "s";
  // A timer of no duration has an empty bar (the ratio's rule).
  hshe_fBarValue1 = fRemaining;
  hshe_fBarValue1Max = fDuration;
  he_bIsVisible = IsRenderedNow(TRUE);
}

void CPointsSimpleHudElement::Step(void) {
  // Tested before the base class's Step, so a hidden gauge skips that work too.
  if (IsStatisticFrozen() || prjIsDeathmatch()) {
    he_bIsVisible = FALSE;
    return;
  }
  CSimpleHudElement::Step();
  // Stands when there are no statistics to read, so the gauge shows a zero rather than an old
  // score.
  hshe_strText = "0";
  if (const CGameStats *pgs = GetGameStatsPointer()) {
    hshe_strText = strFromIntGrouped(pgs->gs_lsCurrent.ls_slScore.Get());
  }
  he_bIsVisible = IsRenderedNow(TRUE);
}

void CLivesSimpleHudElement::Step(void) {
  if (prjIsSinglePlayer() || IsStatisticFrozen() || prjIsDeathmatch()) {
    he_bIsVisible = FALSE;
    return;
  }
  CSimpleHudElement::Step();
  const CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) {
    he_bIsVisible = FALSE;
    return;
  }
  const SLONG slCredits = pgie->en_gsGameStats.gs_iRespawnCredits.Get();
  // Only a negative count hides the gauge; 0 credits are still shown as a number.
  if (slCredits < 0) {
    he_bIsVisible = FALSE;
    return;
  }
  hshe_strText = hudIntegerText((DOUBLE)slCredits);
  he_bIsVisible = IsRenderedNow(TRUE);
}
