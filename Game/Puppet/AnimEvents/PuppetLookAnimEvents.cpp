/*
 * Turns each animation event into a single call on the puppet behind the handler: the puppet is
 * looked up first, and without one the event ends there. Most kinds leave the lookup and its
 * message to paeGetPuppet, while the VedOzi kind does it in two steps to tell a wrong handler from
 * a wrong puppet. Every Start returns FALSE on all paths, so its result does not show whether the
 * puppet was reached.
 */
#include "Game/Puppet/AnimEvents/PuppetLookAnimEvents.h"
#include "Game/Puppet/AnimEvents/PuppetEventTarget.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"

BOOL CPuppetDisappearAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Disappear animation event can be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->Disappear(TRUE);
  return FALSE;
}

BOOL CPuppetAppearAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Appear animation event can be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->Appear(TRUE);
  return FALSE;
}

BOOL CShowAttachmentAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Show attachment animation event be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->ShowAttachmentByEvent(saae_idAttachment);
  return FALSE;
}

BOOL CHideAttachmentAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Hide attachment animation event be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->HideAttachmentByEvent(haae_idAttachment);
  return FALSE;
}

BOOL CPuppetExplodeAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Explode tool animation event can be started only on puppet entities.\n");
  if (penPuppet == nullptr) return FALSE;
  // Has to precede Explode(), so that the puppet already carries the explosion as its death damage
  // type while it blows up.
  penPuppet->en_dmtDeathDamageType = DMT_EXPLOSION;
  penPuppet->Explode();
  return FALSE;
}

BOOL CVedOziDestroyTargetAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  if (!paeIsPuppetHandler(paeh)) {
    conInfo("VedOzi animation event can be started only on puppet entities.\n");
    return FALSE;
  }
  // A puppet of another kind passes the handler check above but gives null here, and so gets the
  // second message. An entity that is already gone ends up with that message too.
  CVQ1VedOziPuppetEntity *penVedOzi = aeGetHandlerEntity<CVQ1VedOziPuppetEntity>(paeh);
  if (penVedOzi == nullptr) {
    conInfo("VedOzi animation event can be started only on VedOzi puppet entity.\n");
    return FALSE;
  }
  penVedOzi->DestroyTarget(m_bTarget1);
  return FALSE;
}
