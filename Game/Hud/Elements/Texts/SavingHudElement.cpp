/*
 * Draws the translated saving notice, taking place and font from the element's record where it has
 * them and from fixed defaults otherwise.
 */
#include "Game/Hud/Elements/Texts/SavingHudElement.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Rendering/Text/TextDrawing.h"

CSavingHudElementParams::CSavingHudElementParams() {
  if (const CFontInstance *pfi = fntGetDefaultFontInstance()) shep_fiMessage = *pfi;
}

// Null for a record of another class as well as for none; Render then uses its defaults.
CSavingHudElementParams *CSavingHudElement::GetParams(void) const {
  return dynamic_cast<CSavingHudElementParams *>(he_hhepParams.Get());
}

INDEX CSavingHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  const CSavingHudElementParams *psep = GetParams();
  Vector2f vAt(50.0f, 130.0f);
  const CFontInstance *pfiSource = fntGetDefaultFontInstance();
  if (psep != nullptr) {
    vAt = psep->hep_vPosition;
    // Place and font fall back separately: a record without a font still decides the place.
    if (psep->shep_fiMessage.GetFont() != nullptr) pfiSource = &psep->shep_fiMessage;
  }
  if (pfiSource == nullptr) return 1;
  // A copy with its shadow derived again from its own settings (a record
  // read from a file keeps only the direction and distance).
  CFontInstance fi = *pfiSource;
  fi.SetShadowDirection(fi.fi_aShadowDirection);
  fi.SetShadowDistance(fi.fi_fShadowDistance);
  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  if (fi.GetFont() != nullptr) gfxPrintText3D(strTranslate("RORUSavingHudElement.Saving=Saving..."), vAt.x, vAt.y);
  // The default font points at the local copy until here, so it must be put back before the
  // function returns.
  gfxSetDefaultFont(pfiWas);
  return 1;
}
