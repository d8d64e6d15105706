/*
 * Draws the HUD's weapon icons from lists of simple shapes, and the rounded square behind the
 * HUD's cells from a distance formula. For an icon, smpNewWeaponIcon checks the index,
 * WeaponLayers picks the shapes, and smpPaintIcon turns them into a texture. The filter takes a
 * separate path: its texels are computed here, loaded into a texture, wrapped in an image matrix,
 * and both are handed to the resource file. Nothing is kept between calls.
 */
#include "tools/SampleLevel/Surfaces/SampleWeaponIcons.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/Weapons/AmmoTypes.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Shared by the single and the double Colt, so an edit here changes both icons. Coordinates are
// texels of the 24 by 32 icon with y growing downwards, which puts the muzzle at y = 1.
std::vector<SIconPart> ColtParts(void) {
  return {smpRect(11, 1, 13, 2),  smpRect(10, 2, 14, 17), smpRect(8.5f, 13, 15.5f, 19), smpRect(10, 17, 16, 21),
          smpQuad(11, 20, 16, 20, 19, 30, 14, 31), smpDisc(9, 22, 3), smpDisc(9, 22, 1.6f, TRUE)};
}

// The weapons in their index order, each an outline of a few parts.
std::vector<SIconLayer> WeaponLayers(INDEX iWeapon) {
  switch (iWeapon) {
    case WI_KNIFE:
      return {{{smpQuad(12, 1, 15, 8, 15, 20, 9, 20), smpQuad(12, 1, 12.5f, 2, 9, 20, 9, 8), smpRect(6, 20, 18, 22),
                smpRect(10, 22, 14, 29), smpDisc(12, 29.5f, 2.5f)}}};
    case WI_CHAINSAW:
      return {{{smpRect(9, 3, 15, 18), smpDisc(12, 3.5f, 3), smpRect(11, 5, 13, 16, TRUE), smpRect(5, 17, 19, 26),
                smpRect(8, 26, 16, 31), smpRect(10, 26, 14, 29, TRUE)}}};
    case WI_COLT: return {{ColtParts()}};
    case WI_DOUBLE_COLT:
      // The same outline twice, each layer with its own placement numbers and the same 0.8.
      return {{ColtParts(), -3.5f, 4.0f, 0.8f}, {ColtParts(), 5.0f, 1.0f, 0.8f}};
    case WI_SINGLE_SHOTGUN:
      return {{{smpRect(11, 1, 13, 17), smpRect(10, 10, 14, 15), smpRect(9.5f, 16, 14.5f, 21),
                smpQuad(10, 21, 14, 21, 16, 31, 9, 31), smpDisc(15.5f, 22, 2.5f), smpDisc(15.5f, 22, 1.3f, TRUE)}}};
    case WI_DOUBLE_SHOTGUN:
      return {{{smpRect(8.5f, 1, 11.5f, 16), smpRect(12.5f, 1, 15.5f, 16), smpRect(8, 16, 16, 21),
                smpQuad(9, 21, 15, 21, 17, 31, 8, 31)}}};
    case WI_TOMMY_GUN:
      return {{{smpRect(11, 1, 13, 8), smpRect(10, 4, 14, 8), smpRect(10, 8, 14, 20), smpDisc(12, 13.5f, 5.5f),
                smpDisc(12, 13.5f, 2, TRUE), smpQuad(12, 20, 15, 20, 17, 25, 14, 26), smpRect(10.5f, 20, 13.5f, 31),
                smpRect(9, 27, 15, 31)}}};
    case WI_MINI_GUN:
      return {{{smpRect(7, 1, 9, 16), smpRect(11, 1, 13, 16), smpRect(15, 1, 17, 16), smpRect(6, 5, 18, 7), smpRect(6, 12, 18, 14),
                smpRect(6, 16, 18, 25), smpDisc(12, 28, 3.5f), smpDisc(12, 28, 2, TRUE)}}};
    case WI_ROCKET_LAUNCHER:
      return {{{smpRect(8, 3, 16, 29), smpRect(7, 1, 17, 4), smpRect(10, 1, 14, 3, TRUE), smpRect(7, 28, 17, 31),
                smpQuad(16, 16, 19, 16, 21, 22, 18, 22), smpRect(5, 10, 8, 13)}}};
    case WI_GRENADE_LAUNCHER:
      return {{{smpRect(9, 2, 15, 14), smpRect(10.5f, 2, 13.5f, 4, TRUE), smpDisc(12, 17, 6), smpDisc(12, 17, 2, TRUE),
                smpQuad(10, 22, 14, 22, 16, 31, 9, 31)}}};
    case WI_FLAMER:
      return {{{smpRect(10.5f, 3, 13.5f, 28), smpRect(10, 1, 14, 3), smpRect(5, 12, 9, 26), smpDisc(7, 12, 2), smpDisc(7, 26, 2),
                smpRect(15, 12, 19, 26), smpDisc(17, 12, 2), smpDisc(17, 26, 2), smpRect(9, 18, 15, 20)}}};
    case WI_LASER:
      return {{{smpRect(10, 1, 14, 18), smpRect(10, 5, 14, 6, TRUE), smpRect(10, 9, 14, 10, TRUE),
                smpRect(10, 13, 14, 14, TRUE), smpRect(8, 17, 16, 24), smpDisc(12, 20.5f, 2, TRUE),
                smpQuad(11, 24, 14, 24, 15, 31, 12, 31)}}};
    case WI_SNIPER:
      return {{{smpRect(11.3f, 0, 12.7f, 18), smpRect(14, 7, 17.5f, 17), smpRect(13, 11, 14, 13), smpRect(10, 17, 14, 22),
                smpQuad(10, 22, 14, 22, 15, 31, 8, 31), smpDisc(11.5f, 26, 1.5f, TRUE)}}};
    case WI_CANNON:
      return {{{smpQuad(9.5f, 2, 14.5f, 2, 16.5f, 22, 7.5f, 22), smpRect(8.5f, 2, 15.5f, 4), smpDisc(12, 22, 4.5f),
                smpDisc(12, 25, 6), smpDisc(12, 25, 4.5f, TRUE), smpRect(11.4f, 19, 12.6f, 31), smpRect(6, 24.4f, 18, 25.6f)}}};
    case WI_BROVIK_BOMB:
      return {{{smpDisc(12, 20, 9), smpRect(10, 9, 14, 12), smpRect(11.3f, 4, 12.7f, 10), smpDisc(12, 3, 2.5f)}}};
    // A weapon added to the index range needs its own case: the range check in smpNewWeaponIcon
    // lets it through, and smpPaintIcon would then get an empty list.
    default: return {};
  }
}

}  // namespace

CStaticTexture *smpNewWeaponIcon(INDEX iWeapon) {
  // WEAPON_COUNT itself is refused too, and callers must be ready for null.
  if (iWeapon < 0 || iWeapon >= WEAPON_COUNT) return nullptr;
  return smpPaintIcon(WeaponLayers(iWeapon), SMP_WEAPON_ICON_WIDTH, SMP_WEAPON_ICON_HEIGHT);
}

CImageMatrix *smpNewHudFilter(CResourceFile *prf) {
  // A border of 3 on each side of 8 leaves a middle band of 2 texels, from 3 to 5.
  constexpr INDEX iSize = 8, iBorder = 3;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      // Distance from the square shrunk by the corner's radius.
      const FLOAT fX = x + 0.5f, fY = y + 0.5f;
      // The offset is zero between 3 and 5, so only the corners come out round. For x = 0 the
      // centre 0.5 clamps to 3, giving -2.5.
      const FLOAT fDX = fX - std::clamp(fX, (FLOAT)iBorder, (FLOAT)(iSize - iBorder));
      const FLOAT fDY = fY - std::clamp(fY, (FLOAT)iBorder, (FLOAT)(iSize - iBorder));
      // The extra half texel puts half cover exactly at the radius. An outer texel mid-edge gets
      // 3.5 - 2.5 = 1, the corner texel 3.5 - 3.54 = -0.04, and the middle 3.5, so smpIconByte
      // receives values outside 0 to 1.
      const FLOAT fCover = (FLOAT)iBorder + 0.5f - std::sqrt(fDX * fDX + fDY * fDY);
      // Clear texels stay white as well and only alpha varies, so blending neighbours at a corner
      // brings in no dark fringe.
      aul[(size_t)(y * iSize + x)] = colFromRGBA(255, 255, 255, smpIconByte(fCover));
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iSize, iSize, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  CImageMatrix *pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
  // The second and third cut lines fall at 3 and 5 on both axes, matching the clamp range above;
  // both use iBorder, so the cuts follow the painted radius.
  pim->wim_slHLine2 = pim->wim_slVLine2 = iBorder;
  pim->wim_slHLine3 = pim->wim_slVLine3 = iSize - iBorder;
  // The matrix is built on this texture, so both are given to the file. prf is used without a null
  // check and must be valid.
  prf->AssignResourceID(ptx, -1);
  prf->AssignResourceID(pim, -1);
  return pim;
}
