/*
 * Turns a remaining frag count into the counter's text, and clears the old text once the count
 * leaves the range.
 */
#include "Game/Hud/FragsCounterHudElement.h"
#include "Engine/Core/Translation/Translation.h"

void CFragsCounterHudElement::SetFragsLeft(INDEX ctFragsLeft) {
  if (ctFragsLeft < 1 || ctFragsLeft > 5) {
    fche_strText.Clear();
    return;
  }
  fche_strText =
    CString::PrintF("%1 %2", ctFragsLeft, strTranslate("RORUHudElement.FragsCounter.FragsLeft=frags left"));
}
