#include "tools/SampleLevel/Surfaces/SampleWeaponIcons.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/Weapons/AmmoTypes.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One part of an outline, in texels of the icon (x right, y down).
struct SIconPart {
  enum EKind { IP_RECT, IP_DISC, IP_POLYGON } ip_eKind;
  FLOAT ip_af[8];   // rectangle x0, y0, x1, y1; disc x, y, radius; polygon's corners
  INDEX ip_ctCorners = 0;
  BOOL ip_bCut = FALSE;  // cuts the part out of the others

  BOOL Contains(FLOAT fX, FLOAT fY) const {
    switch (ip_eKind) {
      case IP_RECT: return fX >= ip_af[0] && fX < ip_af[2] && fY >= ip_af[1] && fY < ip_af[3];
      case IP_DISC: {
        const FLOAT fDX = fX - ip_af[0], fDY = fY - ip_af[1];
        return fDX * fDX + fDY * fDY < ip_af[2] * ip_af[2];
      }
      default: {
        // A convex polygon given clockwise on the screen: inside every edge.
        for (INDEX i = 0; i < ip_ctCorners; i++) {
          const INDEX j = (i + 1) % ip_ctCorners;
          const FLOAT fEX = ip_af[2 * j] - ip_af[2 * i], fEY = ip_af[2 * j + 1] - ip_af[2 * i + 1];
          if (fEX * (fY - ip_af[2 * i + 1]) - fEY * (fX - ip_af[2 * i]) < 0.0f) return FALSE;
        }
        return TRUE;
      }
    }
  }
};

SIconPart Rect(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, BOOL bCut = FALSE) {
  return SIconPart{SIconPart::IP_RECT, {fX0, fY0, fX1, fY1}, 0, bCut};
}
SIconPart Disc(FLOAT fX, FLOAT fY, FLOAT fRadius, BOOL bCut = FALSE) {
  return SIconPart{SIconPart::IP_DISC, {fX, fY, fRadius}, 0, bCut};
}
SIconPart Quad(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, FLOAT fX2, FLOAT fY2, FLOAT fX3, FLOAT fY3) {
  return SIconPart{SIconPart::IP_POLYGON, {fX0, fY0, fX1, fY1, fX2, fY2, fX3, fY3}, 4, FALSE};
}

// A drawing: parts placed at an offset and scale (a weapon drawn twice).
struct SIconLayer {
  std::vector<SIconPart> il_aip;
  FLOAT il_fOffsetX = 0.0f, il_fOffsetY = 0.0f, il_fScale = 1.0f;
};

std::vector<SIconPart> ColtParts(void) {
  return {Rect(11, 1, 13, 2),  Rect(10, 2, 14, 17), Rect(8.5f, 13, 15.5f, 19), Rect(10, 17, 16, 21),
          Quad(11, 20, 16, 20, 19, 30, 14, 31), Disc(9, 22, 3), Disc(9, 22, 1.6f, TRUE)};
}

// The weapons in their index order, each an outline of a few parts.
std::vector<SIconLayer> WeaponLayers(INDEX iWeapon) {
  switch (iWeapon) {
    case WI_KNIFE:
      return {{{Quad(12, 1, 15, 8, 15, 20, 9, 20), Quad(12, 1, 12.5f, 2, 9, 20, 9, 8), Rect(6, 20, 18, 22),
                Rect(10, 22, 14, 29), Disc(12, 29.5f, 2.5f)}}};
    case WI_CHAINSAW:
      return {{{Rect(9, 3, 15, 18), Disc(12, 3.5f, 3), Rect(11, 5, 13, 16, TRUE), Rect(5, 17, 19, 26),
                Rect(8, 26, 16, 31), Rect(10, 26, 14, 29, TRUE)}}};
    case WI_COLT: return {{ColtParts()}};
    case WI_DOUBLE_COLT:
      return {{ColtParts(), -3.5f, 4.0f, 0.8f}, {ColtParts(), 5.0f, 1.0f, 0.8f}};
    case WI_SINGLE_SHOTGUN:
      return {{{Rect(11, 1, 13, 17), Rect(10, 10, 14, 15), Rect(9.5f, 16, 14.5f, 21),
                Quad(10, 21, 14, 21, 16, 31, 9, 31), Disc(15.5f, 22, 2.5f), Disc(15.5f, 22, 1.3f, TRUE)}}};
    case WI_DOUBLE_SHOTGUN:
      return {{{Rect(8.5f, 1, 11.5f, 16), Rect(12.5f, 1, 15.5f, 16), Rect(8, 16, 16, 21),
                Quad(9, 21, 15, 21, 17, 31, 8, 31)}}};
    case WI_TOMMY_GUN:
      return {{{Rect(11, 1, 13, 8), Rect(10, 4, 14, 8), Rect(10, 8, 14, 20), Disc(12, 13.5f, 5.5f),
                Disc(12, 13.5f, 2, TRUE), Quad(12, 20, 15, 20, 17, 25, 14, 26), Rect(10.5f, 20, 13.5f, 31),
                Rect(9, 27, 15, 31)}}};
    case WI_MINI_GUN:
      return {{{Rect(7, 1, 9, 16), Rect(11, 1, 13, 16), Rect(15, 1, 17, 16), Rect(6, 5, 18, 7), Rect(6, 12, 18, 14),
                Rect(6, 16, 18, 25), Disc(12, 28, 3.5f), Disc(12, 28, 2, TRUE)}}};
    case WI_ROCKET_LAUNCHER:
      return {{{Rect(8, 3, 16, 29), Rect(7, 1, 17, 4), Rect(10, 1, 14, 3, TRUE), Rect(7, 28, 17, 31),
                Quad(16, 16, 19, 16, 21, 22, 18, 22), Rect(5, 10, 8, 13)}}};
    case WI_GRENADE_LAUNCHER:
      return {{{Rect(9, 2, 15, 14), Rect(10.5f, 2, 13.5f, 4, TRUE), Disc(12, 17, 6), Disc(12, 17, 2, TRUE),
                Quad(10, 22, 14, 22, 16, 31, 9, 31)}}};
    case WI_FLAMER:
      return {{{Rect(10.5f, 3, 13.5f, 28), Rect(10, 1, 14, 3), Rect(5, 12, 9, 26), Disc(7, 12, 2), Disc(7, 26, 2),
                Rect(15, 12, 19, 26), Disc(17, 12, 2), Disc(17, 26, 2), Rect(9, 18, 15, 20)}}};
    case WI_LASER:
      return {{{Rect(10, 1, 14, 18), Rect(10, 5, 14, 6, TRUE), Rect(10, 9, 14, 10, TRUE),
                Rect(10, 13, 14, 14, TRUE), Rect(8, 17, 16, 24), Disc(12, 20.5f, 2, TRUE),
                Quad(11, 24, 14, 24, 15, 31, 12, 31)}}};
    case WI_SNIPER:
      return {{{Rect(11.3f, 0, 12.7f, 18), Rect(14, 7, 17.5f, 17), Rect(13, 11, 14, 13), Rect(10, 17, 14, 22),
                Quad(10, 22, 14, 22, 15, 31, 8, 31), Disc(11.5f, 26, 1.5f, TRUE)}}};
    case WI_CANNON:
      return {{{Quad(9.5f, 2, 14.5f, 2, 16.5f, 22, 7.5f, 22), Rect(8.5f, 2, 15.5f, 4), Disc(12, 22, 4.5f),
                Disc(12, 25, 6), Disc(12, 25, 4.5f, TRUE), Rect(11.4f, 19, 12.6f, 31), Rect(6, 24.4f, 18, 25.6f)}}};
    case WI_BROVIK_BOMB:
      return {{{Disc(12, 20, 9), Rect(10, 9, 14, 12), Rect(11.3f, 4, 12.7f, 10), Disc(12, 3, 2.5f)}}};
    default: return {};
  }
}

// Whether the point is in the drawing: in a part of a layer and in none of
// its cuts.
BOOL IsInside(const std::vector<SIconLayer> &ail, FLOAT fX, FLOAT fY) {
  for (const SIconLayer &il : ail) {
    const FLOAT fLX = (fX - il.il_fOffsetX) / il.il_fScale, fLY = (fY - il.il_fOffsetY) / il.il_fScale;
    BOOL bIn = FALSE, bCut = FALSE;
    for (const SIconPart &ip : il.il_aip) {
      if (!ip.Contains(fLX, fLY)) continue;
      (ip.ip_bCut ? bCut : bIn) = TRUE;
    }
    if (bIn && !bCut) return TRUE;
  }
  return FALSE;
}

UBYTE IconByte(FLOAT f) { return (UBYTE)std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f); }

}  // namespace

CStaticTexture *smpNewWeaponIcon(INDEX iWeapon) {
  if (iWeapon < 0 || iWeapon >= WEAPON_COUNT) return nullptr;
  const std::vector<SIconLayer> ail = WeaponLayers(iWeapon);
  constexpr INDEX iW = SMP_WEAPON_ICON_WIDTH, iH = SMP_WEAPON_ICON_HEIGHT, ctSub = 4;
  // The share of each texel the outline covers, from 4 x 4 samples.
  std::vector<FLOAT> afCover((size_t)(iW * iH), 0.0f);
  for (INDEX y = 0; y < iH; y++) {
    for (INDEX x = 0; x < iW; x++) {
      INDEX ctIn = 0;
      for (INDEX sy = 0; sy < ctSub; sy++) {
        for (INDEX sx = 0; sx < ctSub; sx++) {
          ctIn += IsInside(ail, x + (sx + 0.5f) / ctSub, y + (sy + 0.5f) / ctSub) ? 1 : 0;
        }
      }
      afCover[(size_t)(y * iW + x)] = (FLOAT)ctIn / (FLOAT)(ctSub * ctSub);
    }
  }
  // A dark rim one texel wide keeps the white outline readable over a
  // bright view.
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    for (INDEX x = 0; x < iW; x++) {
      FLOAT fRim = 0.0f;
      for (INDEX dy = -1; dy <= 1; dy++) {
        for (INDEX dx = -1; dx <= 1; dx++) {
          const INDEX nx = x + dx, ny = y + dy;
          if (nx >= 0 && nx < iW && ny >= 0 && ny < iH) fRim = std::max(fRim, afCover[(size_t)(ny * iW + nx)]);
        }
      }
      const FLOAT fCover = afCover[(size_t)(y * iW + x)];
      const UBYTE ubGrey = IconByte(fCover);
      aul[(size_t)(y * iW + x)] = colFromRGBA(ubGrey, ubGrey, ubGrey, IconByte(std::max(fCover, 0.7f * fRim)));
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Drawn at its texel size: no mips.
  ptx->Initialize(iW, iH, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

CImageMatrix *smpNewHudFilter(CResourceFile *prf) {
  constexpr INDEX iSize = 8, iBorder = 3;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      // Distance from the square shrunk by the corner's radius.
      const FLOAT fX = x + 0.5f, fY = y + 0.5f;
      const FLOAT fDX = fX - std::clamp(fX, (FLOAT)iBorder, (FLOAT)(iSize - iBorder));
      const FLOAT fDY = fY - std::clamp(fY, (FLOAT)iBorder, (FLOAT)(iSize - iBorder));
      const FLOAT fCover = (FLOAT)iBorder + 0.5f - std::sqrt(fDX * fDX + fDY * fDY);
      aul[(size_t)(y * iSize + x)] = colFromRGBA(255, 255, 255, IconByte(fCover));
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iSize, iSize, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  CImageMatrix *pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
  pim->wim_slHLine2 = pim->wim_slVLine2 = iBorder;
  pim->wim_slHLine3 = pim->wim_slVLine3 = iSize - iBorder;
  prf->AssignResourceID(ptx, -1);
  prf->AssignResourceID(pim, -1);
  return pim;
}
