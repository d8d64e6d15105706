/*
 * Turns layers of simple shapes into a white icon with a dark rim, as an RGBA texture.
 * smpPaintIcon first has smpIconCover work out each texel's share of cover by testing sample
 * points against the layers, then spreads that cover by one texel for the rim. Nothing is kept
 * between calls, so the same layers and size give the same texels.
 */
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <algorithm>
#include <cmath>

BOOL SIconPart::Contains(FLOAT fX, FLOAT fY) const {
  switch (ip_eKind) {
    case IP_RECT: return fX >= ip_af[0] && fX < ip_af[2] && fY >= ip_af[1] && fY < ip_af[3];
    case IP_DISC: {
      const FLOAT fDX = fX - ip_af[0], fDY = fY - ip_af[1];
      return fDX * fDX + fDY * fDY < ip_af[2] * ip_af[2];
    }
    // No edge's cross product may be negative, which marks the inside only for convex corners
    // running clockwise with y down. For the edge (0,0) to (10,0), the point (5,5) gives 10 * 5 -
    // 0 * 5 = 50 and stays, while (5,-1) gives -10 and is out.
    default: {
      // Inside every edge.
      for (INDEX i = 0; i < ip_ctCorners; i++) {
        const INDEX j = (i + 1) % ip_ctCorners;
        const FLOAT fEX = ip_af[2 * j] - ip_af[2 * i], fEY = ip_af[2 * j + 1] - ip_af[2 * i + 1];
        if (fEX * (fY - ip_af[2 * i + 1]) - fEY * (fX - ip_af[2 * i]) < 0.0f) return FALSE;
      }
      return TRUE;
    }
  }
}

SIconPart smpRect(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, BOOL bCut) {
  return SIconPart{SIconPart::IP_RECT, {fX0, fY0, fX1, fY1}, 0, bCut};
}
SIconPart smpDisc(FLOAT fX, FLOAT fY, FLOAT fRadius, BOOL bCut) {
  return SIconPart{SIconPart::IP_DISC, {fX, fY, fRadius}, 0, bCut};
}
SIconPart smpQuad(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, FLOAT fX2, FLOAT fY2, FLOAT fX3, FLOAT fY3) {
  return SIconPart{SIconPart::IP_POLYGON, {fX0, fY0, fX1, fY1, fX2, fY2, fX3, fY3}, 4, FALSE};
}

namespace {

// Whether the point is in the drawing: in a part of a layer and in none of
// its cuts.
BOOL IsInside(const std::vector<SIconLayer> &ail, FLOAT fX, FLOAT fY) {
  for (const SIconLayer &il : ail) {
    // Takes the point back into the layer's own coordinates, so the scale must not be zero.
    const FLOAT fLX = (fX - il.il_fOffsetX) / il.il_fScale, fLY = (fY - il.il_fOffsetY) / il.il_fScale;
    BOOL bIn = FALSE, bCut = FALSE;
    for (const SIconPart &ip : il.il_aip) {
      if (!ip.Contains(fLX, fLY)) continue;
      (ip.ip_bCut ? bCut : bIn) = TRUE;
    }
    // A cut works only within its layer: a point cut from one layer can still be inside through a
    // later one.
    if (bIn && !bCut) return TRUE;
  }
  return FALSE;
}

}  // namespace

UBYTE smpIconByte(FLOAT f) { return (UBYTE)std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f); }

std::vector<FLOAT> smpIconCover(const std::vector<SIconLayer> &ail, INDEX iW, INDEX iH) {
  constexpr INDEX ctSub = 4;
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
  return afCover;
}

CStaticTexture *smpPaintIcon(const std::vector<SIconLayer> &ail, INDEX iW, INDEX iH) {
  // The share of each texel the outline covers.
  const std::vector<FLOAT> afCover = smpIconCover(ail, iW, iH);
  // A dark rim one texel wide keeps the white outline readable over a
  // bright view.
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    for (INDEX x = 0; x < iW; x++) {
      FLOAT fRim = 0.0f;
      for (INDEX dy = -1; dy <= 1; dy++) {
        for (INDEX dx = -1; dx <= 1; dx++) {
          const INDEX nx = x + dx, ny = y + dy;
          // Neighbours off the icon are skipped, so an outline needs a texel of margin to show its
          // whole rim.
          if (nx >= 0 && nx < iW && ny >= 0 && ny < iH) fRim = std::max(fRim, afCover[(size_t)(ny * iW + nx)]);
        }
      }
      const FLOAT fCover = afCover[(size_t)(y * iW + x)];
      const UBYTE ubGrey = smpIconByte(fCover);
      // The grey follows the cover alone, while the alpha also counts the rim: a bare texel beside
      // a fully covered one turns black at about 0.7 alpha, a covered one white at full alpha.
      aul[(size_t)(y * iW + x)] = colFromRGBA(ubGrey, ubGrey, ubGrey, smpIconByte(std::max(fCover, 0.7f * fRim)));
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iW, iH, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}
