/*
 * Reads a puppet's placement from its mechanism first, then from its renderable, and falls back to
 * identity, while setting a placement always goes through TeleportMechanism.
 */
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

void CPuppetEntity::GetPlacement(QuatVect &qvPlacement) const {
  if (en_pmch != nullptr) {
    qvPlacement = en_pmch->GetPlacement();
  } else if (en_pre != nullptr) {
    qvPlacement = en_pre->GetAbsolutePlacement();
  } else {
    qvPlacement = QuatVect::Identity();
  }
}

void CPuppetEntity::SetPlacement(const QuatVect &qvPlacement) { TeleportMechanism(qvPlacement, TRUE); }
