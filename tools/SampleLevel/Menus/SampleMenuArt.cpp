/*
 * Computes the menu pictures texel by texel and hands them to the caller's resource file. The
 * painters fill an array of packed colours from a gradient, a distance to an edge or the cover of
 * icon outlines; smpNewMenuArtTexture turns it into a texture, and smpNewMenuArtMatrix wraps that
 * where the picture must stretch. The panel shade and the game logo store colours already
 * multiplied by alpha, while the others are plain white with the shape in alpha, so the two kinds
 * need different blending. Nothing is cached: a second call makes new resources.
 */
#include "tools/SampleLevel/Menus/SampleMenuArt.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <algorithm>
#include <cmath>
#include <vector>

// The array must hold iW * iH colours, since SetContent is given a pointer and no length.
CStaticTexture *smpNewMenuArtTexture(CResourceFile *prf, INDEX iW, INDEX iH, const std::vector<ULONG> &aul) {
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iW, iH, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  prf->AssignResourceID(ptx, -1);
  return ptx;
}

CImageMatrix *smpNewMenuArtMatrix(CResourceFile *prf, CStaticTexture *ptx, INDEX iBorder) {
  CImageMatrix *pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
  // Places the cutting lines iBorder texels in from each side. A 16 texel picture with a border of
  // 4 is cut at 4 and 12, so the middle 8 stretch and the corners keep their size. With 0 the
  // lines stay as the constructor left them.
  if (iBorder > 0) {
    pim->wim_slHLine2 = pim->wim_slVLine2 = iBorder;
    pim->wim_slHLine3 = pim->wim_slVSize - iBorder;
    pim->wim_slVLine3 = pim->wim_slHSize - iBorder;
  }
  prf->AssignResourceID(pim, -1);
  return pim;
}

namespace {

// Clear texels are white too, so filtering between neighbours changes only the alpha and brings no
// dark fringe into the edge.
COLOR MenuArtWhite(FLOAT fAlpha) { return colFromRGBA(255, 255, 255, smpIconByte(fAlpha)); }

// Signed distance of the point from the edge of a square of the size with
// rounded corners (negative inside).
FLOAT RoundedSquareDistance(FLOAT fX, FLOAT fY, FLOAT fSize, FLOAT fRadius) {
  // The offset from the nearest point of the inner square that holds the corner centres. For size
  // 16 and radius 4, the point (0.5, 0.5) is 3.5 off both ways, a length of 4.95, and so lies 0.95
  // outside; (8, 0.5) gives -0.5. The radius must not exceed half the size, or the clamp's bounds
  // cross.
  const FLOAT fCX = fX - std::clamp(fX, fRadius, fSize - fRadius);
  const FLOAT fCY = fY - std::clamp(fY, fRadius, fSize - fRadius);
  if (fCX != 0.0f || fCY != 0.0f) return std::sqrt(fCX * fCX + fCY * fCY) - fRadius;
  // Inside the straight part: the nearest edge.
  return -std::min({fX, fY, fSize - fX, fSize - fY});
}

// The most any neighbour within one texel covers: the dark rim round a shape.
FLOAT MenuArtRim(const std::vector<FLOAT> &afCover, INDEX iW, INDEX iH, INDEX x, INDEX y) {
  FLOAT fRim = 0.0f;
  for (INDEX dy = -1; dy <= 1; dy++) {
    for (INDEX dx = -1; dx <= 1; dx++) {
      const INDEX nx = x + dx, ny = y + dy;
      // The texel itself is among the nine, so the rim is never less than its own cover.
      // Neighbours beyond the picture are skipped, as their index would land in another row or
      // outside the array.
      if (nx >= 0 && nx < iW && ny >= 0 && ny < iH) fRim = std::max(fRim, afCover[(size_t)(ny * iW + nx)]);
    }
  }
  return fRim;
}

// "VIMO" in strokes 5 texels wide, 24 high from y = 4, 108 wide from x = 4.
std::vector<SIconPart> GameNameLetters(void) {
  return {
    // V
    smpQuad(4, 4, 9.5f, 4, 18.5f, 28, 13.5f, 28), smpQuad(22.5f, 4, 28, 4, 18.5f, 28, 13.5f, 28),
    // I
    smpRect(36, 4, 41, 28),
    // M
    smpRect(49, 4, 54, 28), smpRect(74, 4, 79, 28), smpQuad(49, 4, 55, 4, 66.5f, 21, 61.5f, 21),
    smpQuad(73, 4, 79, 4, 66.5f, 21, 61.5f, 21),
    // O
    smpDisc(100, 16, 12), smpDisc(100, 16, 7, TRUE),
  };
}

}  // namespace

CImageMatrix *smpNewMenuPanelShade(CResourceFile *prf) {
  constexpr INDEX iW = 8, iH = 64;
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    // From a lighter slate at the top to a deeper blue-grey at the bottom.
    const FLOAT f = (FLOAT)y / (FLOAT)(iH - 1);
    // Dividing by iH - 1 lets the last row reach the end values: alpha runs from 0.72 to 0.84 and
    // red from 34 to 20. Each colour is multiplied by its row's alpha below, so the top red is
    // stored as about 24.
    const FLOAT fR = 34 - 14 * f, fG = 46 - 18 * f, fB = 60 - 20 * f, fA = 0.72f + 0.12f * f;
    const ULONG ul = colFromRGBA(smpIconByte(fR * fA / 255.0f), smpIconByte(fG * fA / 255.0f),
                                 smpIconByte(fB * fA / 255.0f), smpIconByte(fA));
    for (INDEX x = 0; x < iW; x++) aul[(size_t)(y * iW + x)] = ul;
  }
  return smpNewMenuArtMatrix(prf, smpNewMenuArtTexture(prf, iW, iH, aul), 0);
}

CImageMatrix *smpNewMenuPanelGrid(CResourceFile *prf) {
  constexpr INDEX iW = 512, iH = 256, iStep = 32;
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    for (INDEX x = 0; x < iW; x++) {
      // Lines sit in the middle of each 32 texel step, at 16, 48, 80 and so on, which keeps them
      // off the picture's edges. The bright ones are at 16, 144, 272 and 400 across and at 16 and
      // 144 down.
      const BOOL bRow = y % iStep == iStep / 2, bColumn = x % iStep == iStep / 2;
      const BOOL bMajor = (bRow && (y / iStep) % 4 == 0) || (bColumn && (x / iStep) % 4 == 0);
      aul[(size_t)(y * iW + x)] = MenuArtWhite(bMajor ? 1.0f : bRow || bColumn ? 0.5f : 0.0f);
    }
  }
  return smpNewMenuArtMatrix(prf, smpNewMenuArtTexture(prf, iW, iH, aul), 0);
}

CImageMatrix *smpNewMenuPanelBorder(CResourceFile *prf) {
  constexpr INDEX iSize = 16, iBorder = 4;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      const INDEX iEdge = std::min({x, y, iSize - 1 - x, iSize - 1 - y});
      // Corners: the line two texels thick for the border's length.
      const INDEX iNearX = std::min(x, iSize - 1 - x), iNearY = std::min(y, iSize - 1 - y);
      // The thicker part ends where the matrix is cut, so it lies in the unstretched corners.
      // Texel (3, 1) is full white, while (4, 1) falls back to the glow of 0.35.
      const BOOL bCorner = iNearX < iBorder && iNearY < iBorder && iEdge <= 1;
      const FLOAT fAlpha = iEdge == 0 || bCorner ? 1.0f : iEdge == 1 ? 0.35f : iEdge == 2 ? 0.12f : 0.0f;
      aul[(size_t)(y * iSize + x)] = MenuArtWhite(fAlpha);
    }
  }
  return smpNewMenuArtMatrix(prf, smpNewMenuArtTexture(prf, iSize, iSize, aul), iBorder);
}

CImageMatrix *smpNewWidgetBorder(CResourceFile *prf, BOOL bSharp) {
  // The border must be larger than the corner radius of 4, so that stretching leaves the rounding
  // alone.
  constexpr INDEX iSize = 16, iBorder = 5;
  const FLOAT fRadius = bSharp ? 0.0f : 4.0f;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      const FLOAT fDist = RoundedSquareDistance(x + 0.5f, y + 0.5f, (FLOAT)iSize, fRadius);
      // A line 1.5 texels wide inside the edge and a faint face within.
      const FLOAT fLine = std::clamp(1.0f - std::fabs(fDist + 1.0f) + 0.25f, 0.0f, 1.0f);
      // Along a straight side the texel centres lie at -0.5, -1.5 and -2.5. The first two get a
      // line of 0.75 each, which adds up to the 1.5 texels, and the third gets only the face.
      const FLOAT fFace = fDist < -1.5f ? 0.16f : 0.0f;
      aul[(size_t)(y * iSize + x)] = MenuArtWhite(std::max(fLine, fFace));
    }
  }
  return smpNewMenuArtMatrix(prf, smpNewMenuArtTexture(prf, iSize, iSize, aul), iBorder);
}

CImageMatrix *smpNewWidgetFill(CResourceFile *prf) {
  constexpr INDEX iSize = 16, iBorder = 5;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      const FLOAT fDist = RoundedSquareDistance(x + 0.5f, y + 0.5f, (FLOAT)iSize, 4.0f);
      // Half a texel either side of the edge fades from full to clear. Texels along a straight
      // side, at -0.5, are full; in the rounded corner (0, 0) is clear and (1, 0), about 0.3
      // outside, gets 0.2.
      aul[(size_t)(y * iSize + x)] = MenuArtWhite(std::clamp(0.5f - fDist, 0.0f, 1.0f));
    }
  }
  return smpNewMenuArtMatrix(prf, smpNewMenuArtTexture(prf, iSize, iSize, aul), iBorder);
}

CStaticTexture *smpNewGameLogo(CResourceFile *prf) {
  // The frame fits the logo to the band's height: the word takes the lower
  // part of it, so that it stays clear of the title beside it.
  constexpr INDEX iW = 128, iH = 80;
  constexpr FLOAT fTop = 42.0f;
  // The letters span x 4 to 112: centred.
  const std::vector<FLOAT> afCover = smpIconCover({{GameNameLetters(), 6.0f, fTop - 4.0f, 1.0f}}, iW, iH);
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    // Pale green at the top to the menus' green at the bottom.
    const FLOAT f = std::clamp((y - fTop) / 24.0f, 0.0f, 1.0f);
    // Ends at (62, 255, 52), the 0xFF3EFF34 that the menu palette uses for its texts; change both
    // together to keep them matching.
    const FLOAT fR = 190 - 128 * f, fG = 255, fB = 182 - 130 * f;
    for (INDEX x = 0; x < iW; x++) {
      const FLOAT fCover = afCover[(size_t)(y * iW + x)];
      const FLOAT fRim = MenuArtRim(afCover, iW, iH, x, y);
      // The colours scale with the cover alone, but alpha also takes the rim. A clear texel beside
      // a fully covered one therefore becomes black at alpha 0.75, which is the dark outline.
      aul[(size_t)(y * iW + x)] = colFromRGBA(smpIconByte(fR * fCover / 255.0f), smpIconByte(fG * fCover / 255.0f),
                                              smpIconByte(fB * fCover / 255.0f),
                                              smpIconByte(std::max(fCover, 0.75f * fRim)));
    }
  }
  return smpNewMenuArtTexture(prf, iW, iH, aul);
}

CStaticTexture *smpNewMakerLogo(CResourceFile *prf) {
  constexpr INDEX iSize = 32;
  const std::vector<SIconPart> aip = {
    smpDisc(16, 16, 15), smpDisc(16, 16, 12.5f, TRUE),
  };
  // The strokes stay within the ring's hole: their farthest corner, (7.5, 8), is about 11.7 from
  // the centre, against a radius of 12.5.
  const std::vector<SIconPart> aipV = {
    smpQuad(7.5f, 8, 11.5f, 8, 17.5f, 25, 14.5f, 25), smpQuad(20.5f, 8, 24.5f, 8, 17.5f, 25, 14.5f, 25),
  };
  const std::vector<FLOAT> afCover = smpIconCover({{aip}, {aipV}}, iSize, iSize);
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX i = 0; i < iSize * iSize; i++) aul[(size_t)i] = MenuArtWhite(afCover[(size_t)i]);
  return smpNewMenuArtTexture(prf, iSize, iSize, aul);
}
