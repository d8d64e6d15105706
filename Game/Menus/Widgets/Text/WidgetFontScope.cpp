/*
 * Adapts a template's font instance to one widget for a while and then restores it. wfs_pfi
 * doubles as the open flag: Open, Close and the destructor test it, and Open saves the shadow
 * values before it touches the instance.
 */
#include "Game/Menus/Widgets/Text/WidgetFontScope.h"
#include "Game/Menus/Framework/Widget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Text/FontInstance.h"

CWidgetFontScope::~CWidgetFontScope() {
  if (wfs_pfi != nullptr) Close();
}

void CWidgetFontScope::Open(const CWidget *pwid, const IDENT &idTemplate, FLOAT fSize, BOOL bShadow) {
  if (wfs_pfi != nullptr) Close();
  if (CODEGUARD_CHECK(pwid == nullptr)) return;
  CFontInstance *pfi = menFindFontInstance(idTemplate);
  if (CODEGUARD_CHECK(pfi == nullptr)) return;
  wfs_pfi = pfi;
  wfs_fShadowDistanceWas = pfi->fi_fShadowDistance;
  wfs_aShadowDirectionWas = pfi->fi_aShadowDirection;
  wfs_fShadowFactorXWas = pfi->fi_fShadowFactorX;
  wfs_fShadowFactorYWas = pfi->fi_fShadowFactorY;
  // A size of 20 at a menu scale of 1.5 sets 30.
  wfs_omfsSize.emplace(pfi, fSize * widGetMenuScale(pwid->GetMenuScreen()));
  if (bShadow) {
    pfi->SetShadowDistance(0.1f);
    pfi->SetShadowDirection(-45.0f);
  }
}

void CWidgetFontScope::Close(void) {
  if (CODEGUARD_CHECK(wfs_pfi == nullptr)) return;
  wfs_omfsSize.reset();
  // As they were, bit for bit (the setter would wrap the direction).
  wfs_pfi->fi_fShadowDistance = wfs_fShadowDistanceWas;
  wfs_pfi->fi_aShadowDirection = wfs_aShadowDirectionWas;
  wfs_pfi->fi_fShadowFactorX = wfs_fShadowFactorXWas;
  wfs_pfi->fi_fShadowFactorY = wfs_fShadowFactorYWas;
  // Cleared last, since the lines above still write through it; the destructor then skips a second
  // Close.
  wfs_pfi = nullptr;
}
