// A destruction configuration spawning its effects when an object breaks.

#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Game/Project/Running/ProjectInstance.h"

void CDestructionConfig::Spawn(CDFXParams *pdp) {
  for (INDEX i = 0; i < dc_cdeEffects.Count(); i++) {
    CBaseDFX *pdfx = dc_cdeEffects[i];
    if (pdfx == nullptr) continue;
    // Outside a running application nothing stands in for an effect.
    IProjectInstance *ppi = appGetCurrentState();
    CBaseDFX *pdfxSubstitute = ppi != nullptr ? ppi->GetDestructionEffectSubstitute(pdfx) : pdfx;
    if (pdfxSubstitute == nullptr) continue;
    if (pdfxSubstitute != pdfx && pdfxSubstitute->mdGetDataType() != pdfx->mdGetDataType()) continue;
    pdfx->Spawn(pdp, dc_bIgnoreCollisionWithOwner, pdfxSubstitute);
  }
}
