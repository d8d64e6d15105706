// The weapons list on the screen: where its cells lie (two rows at the top,
// or the star around the centre), the central D-pad of the star, and each
// cell's filter, icon and ammunition bar.
#include "Game/Hud/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Game/Hud/WeaponsList/WeaponIcons.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The UTF-8 text of one character of the basic plane.
CString WeaponsListGlyphText(INDEX iCode) {
  // At most three bytes are written below, so the zeroed fourth ends the string. Example: 0x25B2
  // takes the last branch and becomes E2 96 B2.
  char ach[4] = {};
  if (iCode < 0x80) {
    ach[0] = (char)iCode;
  } else if (iCode < 0x800) {
    ach[0] = (char)(0xC0 | (iCode >> 6));
    ach[1] = (char)(0x80 | (iCode & 0x3F));
  } else {
    ach[0] = (char)(0xE0 | ((iCode >> 12) & 0x0F));
    ach[1] = (char)(0x80 | ((iCode >> 6) & 0x3F));
    ach[2] = (char)(0x80 | (iCode & 0x3F));
  }
  return CString(ach);
}

}  // namespace

// Returns the top left corner of a cell in screen coordinates. Without parameters or with a slot
// out of range it is (0, 0); without an owner the layout is the two rows, not the star.
Vector2f CHorizontalWeaponsListHudElement::GetCellCorner(INDEX iSlot, INDEX iRow) const {
  const CHorizontalWeaponsListHudElementParams *phep = GetParams();
  const CPlayerPuppetEntity *ppup = GetOwner();
  if (phep == nullptr || iSlot < 0 || iSlot >= HWL_SLOT_COUNT) return Vector2f(0, 0);
  const FLOAT fScale = hudGetScale();
  const FLOAT fW = phep->hep_fButtonOffsetX * fScale, fH = phep->hep_fButtonOffsetY * fScale;
  const BOOL bSecond = iRow != 0;
  if (ppup == nullptr || !ppup->en_bStarShapedWeaponList) {
    // Always centred: the layout's x is not the record's.
    const Vector2f vStart = MapToScreen(Vector2f(320.0f, phep->hep_vPosition.y));
    // Four cell widths to the left of the middle centre a row of eight. With fW = 60 and the
    // middle at 320, slot 0 starts at 80 and slot 7 at 500, ending at 560.
    return Vector2f(vStart.x - 4.0f * fW + iSlot * fW, vStart.y + (bSecond ? fH : 0.0f));
  }
  const Vector2f vC = MapToScreen(Vector2f(320.0f, 240.0f));
  const FLOAT fR = phep->hep_fStarRadius * fScale;
  const FLOAT fAngle = phep->hep_fStarDiagonalAngle * std::numbers::pi_v<FLOAT> / 180.0f;
  // Screen y grows downwards, so adding fR * fSin goes down. As the result is a top left corner,
  // cells on the left also subtract their width and cells above the centre their height.
  const FLOAT fCos = std::cos(fAngle), fSin = std::sin(fAngle);
  // Down, down-left, left, up-left, up, up-right, right, down-right; the
  // second row lies farther out.
  switch (iSlot) {
    case 0:
      return bSecond ? Vector2f(vC.x - fW / 2, vC.y + fR + fH) : Vector2f(vC.x - fW / 2, vC.y + fR);
    case 1:
      // The outer diagonal cell is half a width and a full height farther out. With centre (320,
      // 240), fR = 100, 45 degrees, fW = 60 and fH = 40, the inner corner is about (189.3, 310.7)
      // and the outer (159.3, 350.7).
      return bSecond ? Vector2f(vC.x - fR * fCos - 1.5f * fW, vC.y + fR * fSin + fH)
                     : Vector2f(vC.x - fR * fCos - fW, vC.y + fR * fSin);
    case 2:
      // Straight to the side the second cell moves out by a full width, and half the height
      // centres both cells on the middle line.
      return bSecond ? Vector2f(vC.x - fR - 2.0f * fW, vC.y - fH / 2) : Vector2f(vC.x - fR - fW, vC.y - fH / 2);
    case 3:
      return bSecond ? Vector2f(vC.x - fR * fCos - 1.5f * fW, vC.y - fR * fSin - 2.0f * fH)
                     : Vector2f(vC.x - fR * fCos - fW, vC.y - fR * fSin - fH);
    case 4:
      return bSecond ? Vector2f(vC.x - fW / 2, vC.y - fR - 2.0f * fH) : Vector2f(vC.x - fW / 2, vC.y - fR - fH);
    case 5:
      return bSecond ? Vector2f(vC.x + fR * fCos + fW / 2, vC.y - fR * fSin - 2.0f * fH)
                     : Vector2f(vC.x + fR * fCos, vC.y - fR * fSin - fH);
    case 6:
      return bSecond ? Vector2f(vC.x + fR + fW, vC.y - fH / 2) : Vector2f(vC.x + fR, vC.y - fH / 2);
    default:
      return bSecond ? Vector2f(vC.x + fR * fCos + fW / 2, vC.y + fR * fSin + fH)
                     : Vector2f(vC.x + fR * fCos, vC.y + fR * fSin);
  }
}

INDEX CHorizontalWeaponsListHudElement::GetDpadGlyph(void) const {
  const INDEX iPressed = hwlhe_iLastNumberPressed;
  const FLOAT fSincePress = timToSeconds(prjGetCurrentTime() - hwlhe_tmLastNumberPressed);
  if (iPressed >= 1 && iPressed <= HWL_SLOT_COUNT && fSincePress < HWL_DPAD_PRESS_SECONDS) {
    // The pressed glyphs follow the numbers in order but start at number 5: 5 gives offset 0, 8
    // gives 3, 1 gives 4 and 4 gives 7.
    return HWL_DPAD_PRESSED_GLYPH + (iPressed + 3) % 8;
  }
  return HWL_DPAD_GLYPH;
}

// Uses the parameters without a null test; RenderList has made it before the call.
void CHorizontalWeaponsListHudElement::RenderDpad(const Vector2f &vCentre) {
  const CHorizontalWeaponsListHudElementParams *phep = GetParams();
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  const FLOAT fScale = hudGetScale();
  // A copy, so that the scale and colour set here do not change the shared parameters.
  CFontInstance fi = pcshep->cshep_fiFont;
  fi.fi_fScale = phep->hep_fCentralDpadStretch * fScale;
  fi.fi_colDefault = pcshep->cshep_colActive;
  const CString strGlyph = WeaponsListGlyphText(GetDpadGlyph());
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, strGlyph.ConstData(), &fi);
  if (CTexture *ptxBack = phep->hep_ptxCentralDpadBackground.Get()) {
    // The background is a square around the glyph's longer side. A 40 x 30 glyph with margin 5 at
    // scale 1 gives fHalf = 25 and a quad of 50 x 50. It is drawn first so that the glyph lies on
    // top.
    const FLOAT fHalf = std::max(vSize.x, vSize.y) / 2.0f + phep->hep_fCentralDpadBackgroundMargin * fScale;
    gfxDrawTexturedQuad(ptxBack, vCentre, 2.0f * fHalf, 2.0f * fHalf, 0.0f, pcshep->cshep_colFilter);
  }
  // The copy is the default only while it prints.
  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  gfxPrintText3D(strGlyph.ConstData(), vCentre.x - vSize.x / 2.0f, vCentre.y - vSize.y / 2.0f);
  gfxSetDefaultFont(pfiWas);
}

void CHorizontalWeaponsListHudElement::RenderCell(const Vector2f &vCorner, WeaponIndex wi) {
  const CHorizontalWeaponsListHudElementParams *phep = GetParams();
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  const FLOAT fScale = hudGetScale();
  if (const CImageMatrix *pimFilter = pcshep->cshep_pimFilter.Get()) {
    // Cells lie one button offset apart, so ending the filter 2 scaled units short leaves a gap
    // between neighbours.
    const Vector2f vFar(vCorner.x + phep->hep_fButtonOffsetX * fScale - 2.0f * fScale,
                        vCorner.y + phep->hep_fButtonOffsetY * fScale - 2.0f * fScale);
    pimFilter->Render(Box2f(vCorner, vFar), pcshep->cshep_colFilter);
  }
  // The filter is already drawn, so an empty slot still shows as a cell.
  if (wi == WI_NONE) return;
  const COLOR col = GetWeaponColor(wi);
  if (CTexture *ptxIcon = hudGetWeaponIcon(wi)) {
    const FLOAT fStretch = phep->hep_fIconStretch * fScale;
    const FLOAT fW = (FLOAT)ptxIcon->GetWidth() * fStretch, fH = (FLOAT)ptxIcon->GetHeight() * fStretch;
    const Vector2f vIcon(vCorner.x + phep->hep_fIconOffsetX * fScale, vCorner.y + phep->hep_fIconOffsetY * fScale);
    // The quad is placed by its centre, hence half the icon's size is added to its corner.
    gfxDrawTexturedQuad(ptxIcon, Vector2f(vIcon.x + fW / 2.0f, vIcon.y + fH / 2.0f), fW, fH, 0.0f, col);
  }
  const CPlayerPuppetEntity *ppup = GetOwner();
  // The -1 without an owner fails the test below, as does an empty weapon's 0, and no bar is
  // drawn.
  const FLOAT fAmmo = ppup != nullptr ? ppup->en_piPlayerInventory.GetWeaponAmmoFraction(wi) : -1.0f;
  if (fAmmo > 0.0f) {
    const FLOAT fX = vCorner.x + phep->hep_fAmmoBarOffsetX * fScale;
    const FLOAT fBottom = vCorner.y + (phep->hep_fAmmoBarOffsetY + phep->hep_fAmmoBarH) * fScale;
    // The bar is filled from the bottom: a fraction of 0.25 and a height of 40 at scale 1 put the
    // top 10 above the bottom edge.
    const FLOAT fTop = fBottom - fAmmo * phep->hep_fAmmoBarH * fScale;
    gfuDrawFilledRectangle(Box2f(fX, fTop, fX + phep->hep_fAmmoBarW * fScale, fBottom), col);
  }
}

// Returns TRUE only when the list was drawn.
BOOL CHorizontalWeaponsListHudElement::RenderList(void) {
  const CHorizontalWeaponsListHudElementParams *phep = GetParams();
  const CPlayerPuppetEntity *ppup = GetOwner();
  if (phep == nullptr || ppup == nullptr) return FALSE;
  const Time tmNow = prjGetCurrentTime();
  const FLOAT fStay = phep->hep_fStayTime;
  // Both times must have run out: a recent weapon change or a recent number press is enough to
  // keep the list up.
  if (timToSeconds(tmNow - ppup->en_tmLastWeaponChange) > fStay &&
      timToSeconds(tmNow - hwlhe_tmLastNumberPressed) > fStay) {
    // Forgetting the number makes GetDpadGlyph return the neutral glyph when a weapon change next
    // brings the list up.
    hwlhe_iLastNumberPressed = -1;
    return FALSE;
  }
  if (ppup->en_wiDesiredRightHandWeapon == WI_NONE) return FALSE;
  // Has to come before the loop, which reads the two row arrays.
  RebuildRows();
  if (CGfxDevice *pgd = gfx_pGfxDevice) pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  if (ppup->en_bStarShapedWeaponList) RenderDpad(MapToScreen(Vector2f(320.0f, 240.0f)));
  for (INDEX iSlot = 0; iSlot < HWL_SLOT_COUNT; iSlot++) {
    RenderCell(GetCellCorner(iSlot, 0), hwlhe_awiFirstRow[iSlot]);
    RenderCell(GetCellCorner(iSlot, 1), hwlhe_awiSecondRow[iSlot]);
  }
  return TRUE;
}

INDEX CHorizontalWeaponsListHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  // Whether anything was drawn is not passed on: the result is 0 either way and the two output
  // arguments stay untouched.
  RenderList();
  return 0;
}
