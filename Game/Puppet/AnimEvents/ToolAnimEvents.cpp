/*
 * Passes tool events on to the puppet behind the handler, together with the event's period where
 * it has one. The events that handle the tool in hand also pass ulPlayedAnim, so the puppet knows
 * which played animation fired them; the throw upon death does without it. Nothing is kept between
 * starts, and each Start returns FALSE.
 */
#include "Game/Puppet/AnimEvents/ToolAnimEvents.h"
#include "Game/Puppet/AnimEvents/PuppetEventTarget.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

BOOL CDrawToolAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG ulPlayedAnim) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Draw tool animation event can be started only on puppet entities.\n");
  // Without a specific tool, Get() yields null, and it is the puppet's part to take its current
  // tool then.
  if (penPuppet != nullptr) penPuppet->OnDrawToolAnimEvent(dtae_fDrawingPeriod, ulPlayedAnim, dtae_pctTool.Get());
  return FALSE;
}

BOOL CStoreToolAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG ulPlayedAnim) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Store tool animation event can be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->OnStoreToolAnimEvent(stae_fStoringPeriod, ulPlayedAnim);
  return FALSE;
}

BOOL CAttachToolAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG ulPlayedAnim) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Tool attaching animation event can be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->OnAttachToolAnimEvent(atae_fLerpPeriod, ulPlayedAnim);
  return FALSE;
}

BOOL CDetachToolAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG ulPlayedAnim) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Tool detaching animation event can be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->OnDetachToolAnimEvent(ulPlayedAnim);
  return FALSE;
}

BOOL CThrowDeathToolsAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Death tool throw event can be started only on puppet entities.\n");
  // A death animation may be cut short by a revival; the tools stay then.
  if (penPuppet == nullptr || (penPuppet->en_pnfNetFlags & PNF_ALIVE) != 0) return FALSE;
  // Reached only with PNF_ALIVE cleared, so the flag has to be cleared before the death animation
  // fires this event; otherwise the tools stay with the puppet.
  penPuppet->ThrowToolsOnDeath();
  return FALSE;
}
