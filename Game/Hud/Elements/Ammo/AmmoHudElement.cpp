/*
 * Draws the ammunition list in two passes. The first walks the places from right to left, gathers
 * those that show and adds up their extent, because the backdrop must be drawn before the icons
 * that lie on it. The second takes the same steps leftwards and draws each icon with its bar. The
 * element keeps the last drawn amount of each place between frames, and a difference from it
 * starts the shake.
 */
#include "Game/Hud/Elements/Ammo/AmmoHudElement.h"
#include "Game/Hud/Elements/AmmoIcons.h"
#include "Game/Hud/Elements/HudFactors.h"
#include "Game/Hud/Elements/SimpleHudElement.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>

namespace {

// Sizes from a record that are no number draw as nothing.
FLOAT AmmoFiniteOrZero(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }

// One place of the list that shows this frame.
struct SShownAmmo {
  // Place in the full list, which also indexes the stored changes. It differs from the entry's
  // position in the gathered array, which runs from right to left and has no gaps.
  INDEX sa_iPlace = 0;
  INDEX sa_iType = 0;
  SLONG sa_slQuantity = 0;
  CTexture *sa_ptxIcon = nullptr;
  FLOAT sa_fWidth = 0.0f;
  FLOAT sa_fHeight = 0.0f;
};

}  // namespace

CAmmoHudElement::CAmmoHudElement() { he_aAmmoQuantityChanges.New(HUD_AMMO_LIST_LENGTH); }

CAmmoHudElementParams *CAmmoHudElement::GetParams(void) const {
  // A record of another class gives null here just as a missing one does, so callers must test the
  // result.
  return dynamic_cast<CAmmoHudElementParams *>(he_hhepParams.Get());
}

CTexture *CAmmoHudElement::GetAmmoIcon(INDEX iAmmoType) { return hudGetAmmoIcon(iAmmoType); }

void CAmmoHudElement::Step(void) { he_bIsVisible = GetParams() != nullptr ? IsRenderedNow(TRUE) : FALSE; }

INDEX CAmmoHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  // The list has a place of its own: the running layout state stays.
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  const CAmmoHudElementParams *phep = GetParams();
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  if (phep == nullptr || ppup == nullptr || !hudIsFinite(phep->hep_vPosition)) return 0;
  // A saved HUD of another length starts its changes anew.
  if (he_aAmmoQuantityChanges.Count() != HUD_AMMO_LIST_LENGTH) {
    he_aAmmoQuantityChanges.Clear();
    he_aAmmoQuantityChanges.New(HUD_AMMO_LIST_LENGTH);
  }
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  const FLOAT fScale = hudGetScale();
  const FLOAT fStretch = AmmoFiniteOrZero(phep->hep_fIconStretch) * fScale;
  const FLOAT fSpacing = AmmoFiniteOrZero(phep->hep_fIconBarSpacing) * fScale;
  const FLOAT fBarWidth = AmmoFiniteOrZero(phep->hep_fBarWidth) * fScale;
  const Vector2f vAnchor = MapToScreen(phep->hep_vPosition);

  // The extent, from the right end leftwards.
  SShownAmmo asa[HUD_AMMO_LIST_LENGTH];
  INDEX ctShown = 0;
  FLOAT fLeft = vAnchor.x, fBottom = vAnchor.y;
  for (INDEX iPlace = HUD_AMMO_LIST_LENGTH - 1; iPlace >= 0; iPlace--) {
    const INDEX iType = hud_aaiAmmoListOrder[iPlace];
    const SLONG slQuantity = ppup->en_piPlayerInventory.pi_aslAmmoQuantity[iType].Get();
    // Skipping before any width is added closes the gap: the types further left move up to the
    // right.
    if (slQuantity < 0) continue;
    CTexture *ptx = GetAmmoIcon(iType);
    // One missing icon gives up the whole list. Nothing has been drawn yet at this point, so no
    // half list appears.
    if (CODEGUARD_CHECK(ptx == nullptr)) return 0;
    SShownAmmo &sa = asa[ctShown++];
    sa.sa_iPlace = iPlace;
    sa.sa_iType = iType;
    sa.sa_slQuantity = slQuantity;
    sa.sa_ptxIcon = ptx;
    sa.sa_fWidth = (FLOAT)ptx->GetWidth() * fStretch;
    sa.sa_fHeight = (FLOAT)ptx->GetHeight() * fStretch;
    // Must equal what the second pass takes off fX for one entry, or the backdrop no longer fits.
    // An icon 32 wide with spacing 1 and bar width 3 takes 35.2 + 2 + 3 = 40.2.
    fLeft -= 1.1f * sa.sa_fWidth + 2.0f * fSpacing + fBarWidth;
    fBottom = std::max(fBottom, vAnchor.y + sa.sa_fHeight);
  }
  if (CGfxDevice *pgd = gfx_pGfxDevice) pgd->SetBlendType(GFU_BT_TRANSLUCENT);

  const CImageMatrix *pimFilter = pcshep->cshep_pimFilter.Get();
  // With no type to show, both edges still sit on the anchor and the backdrop is left out.
  if (pimFilter != nullptr && fLeft < vAnchor.x && fBottom > vAnchor.y) {
    const FLOAT fMarginX = AmmoFiniteOrZero(phep->hep_vFilterMargins.x) * fScale;
    const FLOAT fMarginY = AmmoFiniteOrZero(phep->hep_vFilterMargins.y) * fScale;
    pimFilter->Render(Box2f(fLeft - fMarginX, vAnchor.y - fMarginY, vAnchor.x + fMarginX, fBottom + fMarginY),
                      pcshep->cshep_colFilter);
  }

  const Time tmNow = prjGetCurrentTime();
  FLOAT fX = vAnchor.x;
  for (INDEX i = 0; i < ctShown; i++) {
    const SShownAmmo &sa = asa[i];
    fX -= 2.0f * fSpacing + fBarWidth;
    CAmmoQuantityChange &aqc = he_aAmmoQuantityChanges[sa.sa_iPlace];
    // A fresh entry holds -1, which no shown amount equals, so a type also shakes when it is first
    // drawn.
    if (sa.sa_slQuantity != aqc.slLastQuantity) {
      aqc.slLastQuantity = sa.sa_slQuantity;
      aqc.tmLastChange = tmNow;
    }
    Vector2f vShake(0.0f, 0.0f);
    if (aqc.tmLastChange != Time{-1}) {
      vShake = CSimpleHudElement::GetShakeOffset(timToSeconds(tmNow - aqc.tmLastChange)) * (4.0f * fScale);
    }
    const FLOAT fW = sa.sa_fWidth, fH = sa.sa_fHeight;
    const FLOAT fIconRight = fX + vShake.x, fIconTop = vAnchor.y + vShake.y;
    const COLOR colIcon = sa.sa_slQuantity >= 1 ? pcshep->cshep_colActive : pcshep->cshep_colDisabled;
    // The quad is placed by its centre, hence half the size is taken from the right edge and added
    // to the top.
    gfxDrawTexturedQuad(sa.sa_ptxIcon, Vector2f(fIconRight - fW / 2.0f, fIconTop + fH / 2.0f), fW, fH, 0.0f,
                        colIcon);
    // The bar follows the icon sideways only, so that its fill stays level.
    const FLOAT fRatio = hudBarRatio((FLOAT)sa.sa_slQuantity, (FLOAT)GetMaxAmmo(sa.sa_iType));
    if (fRatio > 0.0f && fBarWidth > 0.0f) {
      const FLOAT fBarLeft = fX + fSpacing + vShake.x;
      const FLOAT fBarBottom = vAnchor.y + 0.9f * fH;
      // The bar grows upwards from a tenth above the icon's bottom. For a 40 high icon at ratio
      // 0.5 it spans 20 to 36 below the anchor; a full one starts at 4.
      const FLOAT fBarTop = fBarBottom - fRatio * 0.8f * fH;
      const COLOR col = pcshep->cshep_colActive;
      gfuDrawSimpleQuad(Box3f(fBarLeft, fBarTop, 0.0f, fBarLeft + fBarWidth, fBarBottom, 0.0f), col, col, col, col);
    }
    // The extra tenth of the icon's width is the gap to the next entry on the left.
    fX -= 1.1f * fW;
  }
  // Also returned when no type was shown; 0 stands for a missing record, owner or icon, or a
  // position that is not finite.
  return 1;
}
