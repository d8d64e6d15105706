/*
 * Restarts a puppet through its own shut-down and boot, checking a handle after each in case it
 * was deleted, and moves puppets by teleport.
 */
#include "Game/Player/Brain/PlayerPuppetRestart.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

void plrRestartPuppet(CPuppetEntity *penPuppet) {
  if (penPuppet == nullptr) return;
  const Handle<CEntity> hen(penPuppet);
  penPuppet->OnShutDown();
  if (hen.Get() == nullptr) return;
  penPuppet->en_ulBaseFlags |= BEF_SHUTEDDOWN;
  penPuppet->OnBoot();
  if (hen.Get() != nullptr) penPuppet->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
}

void plrPlacePuppet(CPuppetEntity *penPuppet, const QuatVect &qvPlacement, BOOL bWithEffect) {
  if (penPuppet == nullptr) return;
  penPuppet->Teleport(qvPlacement, bWithEffect);
  // A puppet that keeps its placement apart from its body stands there too.
  QuatVect qvNow;
  penPuppet->GetPlacement(qvNow);
  // Only positions are compared, so a difference in rotation alone does not cause a second
  // placement.
  if (!(qvNow.v == qvPlacement.v)) penPuppet->SetPlacement(qvPlacement);
}
