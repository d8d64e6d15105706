// Copies between software canvases: a rectangle of one colour buffer
// stretched into a rectangle of another, as screen-space effects take the
// frame behind an object into a smaller texture.

#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A rectangle clamped into the canvas; the whole canvas when none is given
// or it is turned over.
Box2l SwrCopyRect(const SLONG *psl, const CCanvas *pcv) {
  if (psl == nullptr || psl[2] < psl[0] || psl[3] < psl[1]) return Box2l(0, 0, pcv->cv_pixWidth, pcv->cv_pixHeight);
  const SLONG x0 = std::clamp<SLONG>(std::min(psl[0], psl[2]), 0, pcv->cv_pixWidth);
  const SLONG x1 = std::clamp<SLONG>(std::max(psl[0], psl[2]), 0, pcv->cv_pixWidth);
  const SLONG y0 = std::clamp<SLONG>(std::min(psl[1], psl[3]), 0, pcv->cv_pixHeight);
  const SLONG y1 = std::clamp<SLONG>(std::max(psl[1], psl[3]), 0, pcv->cv_pixHeight);
  return Box2l(x0, y0, x1, y1);
}

// The bilinear blend of four 0xAARRGGBB texels, channel by channel.
ULONG SwrBlendTexels(ULONG ul00, ULONG ul10, ULONG ul01, ULONG ul11, FLOAT fx, FLOAT fy) {
  ULONG ulResult = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const FLOAT f00 = (FLOAT)((ul00 >> iShift) & 0xFF), f10 = (FLOAT)((ul10 >> iShift) & 0xFF);
    const FLOAT f01 = (FLOAT)((ul01 >> iShift) & 0xFF), f11 = (FLOAT)((ul11 >> iShift) & 0xFF);
    const FLOAT fTop = f00 + (f10 - f00) * fx, fBottom = f01 + (f11 - f01) * fx;
    const FLOAT f = fTop + (fBottom - fTop) * fy;
    ulResult |= (ULONG)std::clamp<INDEX>((INDEX)(f + 0.5f), 0, 255) << iShift;
  }
  return ulResult;
}

}  // namespace

BOOL CGfxDeviceSWR::CopyCanvas(CCanvas *pcvSrc, const SLONG *pslSrc, GfxCubeFace, CCanvas *pcvDst,
                               const SLONG *pslDst, GfxCubeFace, BOOL bFiltered, INDEX) {
  const SSwrSurface *psS = pcvSrc != nullptr ? (const SSwrSurface *)pcvSrc->cv_psSurface : nullptr;
  const SSwrSurface *psD = pcvDst != nullptr ? (const SSwrSurface *)pcvDst->cv_psSurface : nullptr;
  if (psS == nullptr || psD == nullptr || psS->ss_pulColor == nullptr || psD->ss_pulColor == nullptr) return FALSE;
  const Box2l bS = SwrCopyRect(pslSrc, pcvSrc), bD = SwrCopyRect(pslDst, pcvDst);
  const PIX pixSW = bS.x1 - bS.x0, pixSH = bS.y1 - bS.y0, pixDW = bD.x1 - bD.x0, pixDH = bD.y1 - bD.y0;
  if (pixSW < 1 || pixSH < 1 || pixDW < 1 || pixDH < 1) return FALSE;
  // Read from a copy of the source rectangle: source and target may be the
  // same canvas.
  std::vector<ULONG> aulSource((size_t)pixSW * pixSH);
  for (PIX y = 0; y < pixSH; y++) {
    const ULONG *pulRow = psS->ss_pulColor + (size_t)(bS.y0 + y) * pcvSrc->cv_pixWidth + bS.x0;
    std::copy(pulRow, pulRow + pixSW, aulSource.begin() + (size_t)y * pixSW);
  }
  const FLOAT fScaleX = (FLOAT)pixSW / pixDW, fScaleY = (FLOAT)pixSH / pixDH;
  for (PIX y = 0; y < pixDH; y++) {
    ULONG *pulRow = psD->ss_pulColor + (size_t)(bD.y0 + y) * pcvDst->cv_pixWidth + bD.x0;
    // Each target pixel's centre mapped into the source rectangle.
    const FLOAT fY = std::clamp((y + 0.5f) * fScaleY - 0.5f, 0.0f, (FLOAT)(pixSH - 1));
    const PIX y0 = (PIX)fY, y1 = std::min<PIX>(y0 + 1, pixSH - 1);
    for (PIX x = 0; x < pixDW; x++) {
      const FLOAT fX = std::clamp((x + 0.5f) * fScaleX - 0.5f, 0.0f, (FLOAT)(pixSW - 1));
      const PIX x0 = (PIX)fX, x1 = std::min<PIX>(x0 + 1, pixSW - 1);
      const ULONG *pul0 = &aulSource[(size_t)y0 * pixSW], *pul1 = &aulSource[(size_t)y1 * pixSW];
      if (!bFiltered) {
        pulRow[x] = aulSource[(size_t)(PIX)(fY + 0.5f) * pixSW + (PIX)(fX + 0.5f)];
        continue;
      }
      pulRow[x] = SwrBlendTexels(pul0[x0], pul0[x1], pul1[x0], pul1[x1], fX - x0, fY - y0);
    }
  }
  return TRUE;
}
