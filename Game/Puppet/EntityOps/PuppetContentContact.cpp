// A puppet dipping into a content volume (water, lava, acid): how deep it
// is and what it is in, for its movement and its content damage.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include <algorithm>
#include <cmath>

void CPuppetEntity::OnContentContact(INDEX iTouchKind, CEntity *penContent, FLOAT fValue, FLOAT fDepth) {
  const FLOAT fHeight = en_boxCachedMechBoundingBox.IsEmpty() ? 0.0f : en_boxCachedMechBoundingBox.Size().y;
  // A body without height has no share under the surface.
  if ((en_pnfNetFlags & PNF_ALIVE) && fHeight > 0.0f && std::isfinite(fDepth)) {
    en_fFluidRatio = std::max(en_fFluidRatio, std::fabs(fDepth) / fHeight);
    if (fDepth < 0.0f && en_fFluidRatio < 1.0f) en_fFluidRatio = 0.0f;
  }
  if (const CFluidEntity *pfe = dynamic_cast<const CFluidEntity *>(penContent)) {
    en_pmaDipContentMaterial = pfe->GetContentMaterial();
    en_fFluidDensity = pfe->GetContentDensity();
  }
  OnContentContactTaken(iTouchKind, penContent, fValue, fDepth);
}
