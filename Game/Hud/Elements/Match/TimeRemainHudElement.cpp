/*
 * Tells the time left in a deathmatch at chosen moments. Step reads the time from the game
 * information, cuts it to whole seconds and passes it to ShowRemainingTime, which picks the notice
 * and fills the queue that Render draws. The last second seen is the state that keeps repeated
 * steps within one second from telling it again.
 */
#include "Game/Hud/Elements/Match/TimeRemainHudElement.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Core/Translation/Translation.h"
#include <cmath>

CTimeRemainHudElementParams *CTimeRemainHudElement::GetParams(void) const {
  return dynamic_cast<CTimeRemainHudElementParams *>(he_hhepParams.Get());
}

void CTimeRemainHudElement::Step(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  const BOOL bDeathmatch = prjIsDeathmatch();
  he_bIsVisible = IsRenderedNow(bDeathmatch && pgie != nullptr && !pgie->IsWinnerDeclared());
  if (!bDeathmatch || pgie == nullptr) return;
  const FLOAT fLeft = pgie->GetTimeLeft();
  // A time limit from a hostile record tells nothing.
  if (!std::isfinite(fLeft) || std::fabs(fLeft) > 2e9f) return;
  // Rounded down, so 30.9 seconds count as 30. The limit of 2e9 above keeps the value within a
  // 32-bit integer.
  ShowRemainingTime((SLONG)std::floor(fLeft));
}

void CTimeRemainHudElement::ShowRemainingTime(SLONG slSeconds) {
  const CTimeRemainHudElementParams *ptrhep = GetParams();
  if (ptrhep == nullptr || ptrhep->trhep_ptfxcMessage.Get() == nullptr) return;
  if (slSeconds == trhe_slLastRemainTime) return;
  const Ptr<CTextEffectConfiguration> &ptfxc = ptrhep->trhep_ptfxcMessage;
  // Time may jump past 0 (a late step): the expiry is told all the same.
  if (trhe_slLastRemainTime > 0 && slSeconds < 1) {
    trhe_tqTextQueue.SetText(ptfxc, strTranslate("RORUHudElement.TimeRemain.TimeExpired=Time expired"), TRUE);
  }
  // Stored before the exits below, so seconds without a notice count as seen too.
  trhe_slLastRemainTime = slSeconds;
  if (slSeconds <= 0) return;
  // 600 tells 10 minutes, 120 tells 2 and 60 tells 1; 180 is a full minute but neither a multiple
  // of 300 nor within the last 120, so it tells nothing.
  if (slSeconds % 300 == 0 || (slSeconds <= 120 && slSeconds % 60 == 0)) {
    trhe_tqTextQueue.SetText(ptfxc, CString::PrintF("%1 %2", (INDEX)(slSeconds / 60),
                                                    strTranslate("RORUHudElement.TimeRemain.MinutesLeft=min left")));
    return;
  }
  // Lets through 30, 15 and 5 down to 1; 20, for example, leaves here.
  if (slSeconds != 30 && slSeconds != 15 && slSeconds > 5) return;
  trhe_tqTextQueue.SetText(ptfxc, CString::PrintF("%1 %2", (INDEX)slSeconds,
                                                  strTranslate("RORUHudElement.TimeRemain.SecondsLeft=sec left")));
  // The last seconds follow each other too fast for the whole effect: each
  // starts half a second into it.
  if (slSeconds <= 5 && trhe_tqTextQueue.tq_cTexts.Count() > 0) {
    CTextInQueue &tiq = *trhe_tqTextQueue.tq_cTexts[0];
    tiq.tiq_tmStartTime = tiq.tiq_tmStartTime - timFromSeconds(0.5f);
  }
}

INDEX CTimeRemainHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  trhe_tqTextQueue.Render2D(FALSE);
  return 1;
}
