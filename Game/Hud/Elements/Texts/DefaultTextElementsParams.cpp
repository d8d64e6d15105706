/*
 * Fills a parameter database with one record for each plain-text element, in the order log,
 * subtitles, scrolling text, saving notice. Nothing checks for records already present, so a
 * second call appends another four.
 */
#include "Game/Hud/Elements/Texts/DefaultTextElementsParams.h"
#include "Game/Hud/Elements/Texts/HudLogElement.h"
#include "Game/Hud/Elements/Texts/SavingHudElement.h"
#include "Game/Hud/Elements/Texts/SubtitlesHudElement.h"
#include "Game/Hud/Elements/Texts/TextScrollHudElement.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void hudAddDefaultTextElementsParams(CHudElementsParamsDatabase *phed) {
  if (phed == nullptr) return;
  CHudLogElementParams *phlep = memNewTypedObject<CHudLogElementParams>(mdTypeOf<CHudLogElementParams>());
  phlep->hep_vPosition = hud_vDefaultLogPosition;
  phed->hed_chepHudElementsParams.Add(phlep);
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CSubtitlesHudElementParams>(mdTypeOf<CSubtitlesHudElementParams>()));
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CTextScrollHudElementParams>(mdTypeOf<CTextScrollHudElementParams>()));
  // The HUD's pass never draws the notice; the record gives its callers the
  // place and font.
  CSavingHudElementParams *psep = memNewTypedObject<CSavingHudElementParams>(mdTypeOf<CSavingHudElementParams>());
  // The same place CSavingHudElement::Render falls back to without a record; change both together,
  // or the notice moves depending on whether a record exists.
  psep->hep_vPosition = Vector2f(50.0f, 130.0f);
  phed->hed_chepHudElementsParams.Add(psep);
}
