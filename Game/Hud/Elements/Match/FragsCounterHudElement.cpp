/*
 * Turns a count of frags into an animated text and draws it. Step decides visibility alone; the
 * text comes from ShowFragsLeft, which its caller runs when a count is to be told, and Render then
 * draws whatever the queue holds.
 */
#include "Game/Hud/Elements/Match/FragsCounterHudElement.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Core/Translation/Translation.h"

CFragsCounterHudElementParams *CFragsCounterHudElement::GetParams(void) const {
  // Null both without a record and for a record of another class, so callers must test it.
  return dynamic_cast<CFragsCounterHudElementParams *>(he_hhepParams.Get());
}

void CFragsCounterHudElement::Step(void) { he_bIsVisible = IsRenderedNow(prjIsDeathmatch()); }

void CFragsCounterHudElement::ShowFragsLeft(INDEX ctFragsLeft) {
  const CFragsCounterHudElementParams *pfchep = GetParams();
  if (pfchep == nullptr || pfchep->fchep_ptfxcMessage.Get() == nullptr) return;
  // Earlier counts are not remembered: 3 given twice sets the text twice.
  if (ctFragsLeft < 1 || ctFragsLeft > 5) return;
  fche_tqTextQueue.SetText(pfchep->fchep_ptfxcMessage,
                           CString::PrintF("%1 %2", ctFragsLeft,
                                           strTranslate("RORUHudElement.FragsCounter.FragsLeft=frags left")));
}

INDEX CFragsCounterHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  fche_tqTextQueue.Render2D(FALSE);
  return 1;
}
