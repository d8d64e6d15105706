/*
 * Carries out animation events on the puppet behind the event handler. Each Start finds that
 * entity, hands the names stored in the event to one method of the puppet and returns FALSE
 * whether or not it acted. A handler without a fitting entity leads to a message and no action.
 * The descriptions put an event's main name into readable text.
 */
#include "Game/Puppet/AnimEvents/PuppetActionAnimEvents.h"
#include "Game/Puppet/AnimEvents/PuppetEventTarget.h"
#include "Engine/Base/Math/Numeric/Random.h"

// Shows the regular blast only, even when an alternative is set.
CString CPuppetFireAnimEvent::GetDescription(void) {
  return CString::PrintF("Shoot blast (%1)", pfae_idBlast.GetName());
}

// The forced attack goes along with whichever blast is chosen, so the puppet can tell both
// variants belong to it.
BOOL CPuppetFireAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Puppet shooting blast animation event can be started only on puppet entities.\n");
  if (penPuppet == nullptr) return FALSE;
  // The alternative is a variant of a forced attack only; the draw is made
  // only when there is a choice, so other events keep the random sequence.
  IDENT idBlast = pfae_idBlast;
  // The draw stands last so that it is skipped unless both names are set. A draw of 0.7 takes the
  // alternative, one of exactly 0.5 keeps the regular blast.
  if (!pfae_idForcedAttack.IsEmpty() && !pfae_idAlternativeBlast.IsEmpty() && mthRndF() > 0.5f) {
    idBlast = pfae_idAlternativeBlast;
  }
  penPuppet->OnShootAnimEvent(idBlast, pfae_idForcedAttack);
  return FALSE;
}

// Names the effect term; the attachment it plays at is not shown.
CString CPuppetMaterialEffectAnimEvent::GetDescription(void) {
  return CString::PrintF("Material effect (term %1)", pme_idEffectTerm.GetName());
}

BOOL CPuppetMaterialEffectAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Puppet material effect animation event can be started only on puppet entities.\n");
  // The message for a wrong entity was already handed to paeGetPuppet, so null needs nothing more
  // here.
  if (penPuppet != nullptr) penPuppet->OnMaterialEffectAnimEvent(pme_idEffectTerm, pme_idAttachment);
  return FALSE;
}

CString CMeleeDamageAnimEvent::GetDescription(void) {
  return CString::PrintF("Melee blast (\"%1\")", mdae_idBlast.GetName());
}

// Passes on only the blast's name; what it hits is up to the puppet.
BOOL CMeleeDamageAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet =
    paeGetPuppet<CPuppetEntity>(paeh, "Melee damage blast animation event can be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->OnMeleeDamageAnimEvent(mdae_idBlast);
  return FALSE;
}

CString CRagdollAnimEvent::GetDescription(void) { return CString("Convert to ragdoll"); }

// The handler is checked before its entity is fetched as a legged puppet, and both failures end in
// the same null.
BOOL CRagdollAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  // One message whatever is wrong: the handler, a missing entity or one
  // that is not legged.
  CLeggedPuppetEntity *penLegged =
    paeIsPuppetHandler(paeh) ? aeGetHandlerEntity<CLeggedPuppetEntity>(paeh) : nullptr;
  if (penLegged == nullptr) {
    conInfo("Ragdoll event can be started only on legged puppet entities.\n");
    return FALSE;
  }
  penLegged->SetRagdollMechanism();
  return FALSE;
}

CString CAnimEventStep::GetDescription(void) {
  return CString::PrintF("Step \"%1\"", aes_idAttachment.GetName());
}

// Unlike the ragdoll event, this tells the two failures apart: a handler that is no puppet's, and
// a puppet without legs.
BOOL CAnimEventStep::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  if (!paeIsPuppetHandler(paeh)) {
    conInfo("Step event can be started only on puppet entities.\n");
    return FALSE;
  }
  CLeggedPuppetEntity *penLegged = aeGetHandlerEntity<CLeggedPuppetEntity>(paeh);
  if (penLegged == nullptr) {
    conInfo("Step event can be started only on legged puppet entities.\n");
    return FALSE;
  }
  // The foot type is passed as a plain index, so the order of its enumeration matters to
  // SpawnStepEffects.
  penLegged->SpawnStepEffects(aes_idAttachment, (INDEX)aes_sftStepFootType);
  return FALSE;
}

CString CPuppetReleaseSpawneeAnimEvent::GetDescription(void) {
  return CString::PrintF("Release spawnee (\"%1\")", psae_idAttachment.GetName());
}

// The attachment's name tells the puppet which spawnee to let go.
BOOL CPuppetReleaseSpawneeAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CPuppetEntity *penPuppet = paeGetPuppet<CPuppetEntity>(
    paeh, "Puppet release spawnee animation event can be started only on puppet entities.\n");
  if (penPuppet != nullptr) penPuppet->ReleaseSpawnee(psae_idAttachment);
  return FALSE;
}
