// The sample's auto-aim marker: a white ring with four ticks pointing in at
// the target (the HUD tints it by the target's health).
#include "tools/SampleLevel/Surfaces/SampleHudElements.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Overlays/AutoAimHudElement.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

namespace {

// The marker's texels: drawn at its base size, which is at least 40 units.
#define SMP_AUTOAIM_MARKER_SIZE 64

CStaticTexture *NewAutoAimMarker(void) {
  const FLOAT fC = SMP_AUTOAIM_MARKER_SIZE / 2.0f;
  return smpPaintIcon({{{smpDisc(fC, fC, 29.0f), smpDisc(fC, fC, 25.0f, TRUE), smpRect(fC - 1.5f, 1.0f, fC + 1.5f, 14.0f),
                         smpRect(fC - 1.5f, 50.0f, fC + 1.5f, 63.0f), smpRect(1.0f, fC - 1.5f, 14.0f, fC + 1.5f),
                         smpRect(50.0f, fC - 1.5f, 63.0f, fC + 1.5f)}}},
                      SMP_AUTOAIM_MARKER_SIZE, SMP_AUTOAIM_MARKER_SIZE);
}

}  // namespace

void smpDressHudAmmoAndOverlays(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  if (prf == nullptr || phed == nullptr) return;
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    auto *paahep = dynamic_cast<CAutoAimHudElementParams *>(phed->hed_chepHudElementsParams[i]);
    if (paahep == nullptr) continue;
    CStaticTexture *ptx = NewAutoAimMarker();
    prf->AssignResourceID(ptx, -1);
    paahep->aahep_ptxTexture = ptx;
  }
}
