/*
 * Builds one record for each match notice and appends them to the given database, leaving a null
 * database alone. Each record starts from its constructor's defaults, and just the deaths and the
 * vote get a position on top. Records already present are not looked for.
 */
#include "Game/Hud/Elements/Match/MatchDefaults.h"
#include "Game/Hud/Elements/Match/FragsCounterHudElement.h"
#include "Game/Hud/Elements/Match/PlayerDeathHudElement.h"
#include "Game/Hud/Elements/Match/TimeRemainHudElement.h"
#include "Game/Hud/Elements/Match/VotingInfoHudElement.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void hudAddDefaultMatchParams(CHudElementsParamsDatabase *phed) {
  if (phed == nullptr) return;
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CTimeRemainHudElementParams>(mdTypeOf<CTimeRemainHudElementParams>()));
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CFragsCounterHudElementParams>(mdTypeOf<CFragsCounterHudElementParams>()));
  // The deaths run down the left edge, below where the log's lines reach.
  CPlayerDeathHudElementParams *ppdhep =
    memNewTypedObject<CPlayerDeathHudElementParams>(mdTypeOf<CPlayerDeathHudElementParams>());
  ppdhep->hep_vPosition = Vector2f(8.0f, 260.0f);
  phed->hed_chepHudElementsParams.Add(ppdhep);
  CVotingInfoHudElementParams *pvihep =
    memNewTypedObject<CVotingInfoHudElementParams>(mdTypeOf<CVotingInfoHudElementParams>());
  // The same position that CVotingInfoHudElement::Render falls back to without a record; change
  // both together.
  pvihep->hep_vPosition = Vector2f(5.0f, 200.0f);
  phed->hed_chepHudElementsParams.Add(pvihep);
}
