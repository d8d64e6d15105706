/*
 * Ties an element to its HUD and its parameter record, and decides whether it shows. An element's
 * Step passes its own need to IsRenderedNow and stores the answer, which the HUD's passes then
 * read.
 */
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Profile/ProfileOptionCvars.h"

void CHudElement::FindParams(void) { he_hhepParams = hudFindElementParams(mdGetDataType()); }

void CHudElement::Initialize(const Handle<CHUD> &hhud) {
  he_hhud = hhud;
  FindParams();
  // Has to follow FindParams, which sets the handle read here; without a record the mode stays as
  // it was.
  if (CHudElementParams *phep = he_hhepParams.Get()) he_hcrmRenderOnCamera = phep->hep_hcrmRenderOnCamera;
}

BOOL CHudElement::IsRenderedNow(BOOL bNeeded) const {
  if (menIsAnyScreenOpen()) return FALSE;
  const BOOL bNeededAndShown = bNeeded && hud_bShowInfo;
  const CHudElementParams *phep = he_hhepParams.Get();
  if (phep == nullptr) return bNeededAndShown;
  switch (phep->hep_rheRender) {
    case RHE_AUTO: return bNeededAndShown;
    case RHE_IF_HUD_IS_RENDERED: return hud_bShowInfo != 0;
    case RHE_ALWAYS_WHEN_NEEDED: return bNeeded != 0;
    case RHE_ALWAYS: return TRUE;
    // Hidden, and what a file may hold past the values.
    default: return FALSE;
  }
}

INDEX CHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  return 0;
}
