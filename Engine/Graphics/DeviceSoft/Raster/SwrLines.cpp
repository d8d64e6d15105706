// Lines of the software rasterizer: clipped in homogeneous space, walked by
// a digital differential analyser along their major axis, one pixel per
// step, with depth testing and translucent blending. Lines ignore textures,
// the alpha test, the line width and the pixel routine.

#include "Engine/Graphics/DeviceSoft/Raster/SwrRaster.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// Clips the line against -w <= x, y, z <= w; FALSE when nothing is left.
static BOOL ClipLine(FLOAT *pfPos0, FLOAT *pfPos1, FLOAT *pfCol0, FLOAT *pfCol1) {
  for (INDEX iPlane = 0; iPlane < 6; iPlane++) {
    const INDEX c = iPlane / 2;
    const FLOAT s = (iPlane & 1) ? -1.0f : 1.0f;
    const FLOAT d0 = pfPos0[3] - s * pfPos0[c], d1 = pfPos1[3] - s * pfPos1[c];
    const BOOL bOut0 = d0 <= -0.0001f, bOut1 = d1 <= -0.0001f;
    if (bOut0 && bOut1) return FALSE;
    if (!bOut0 && !bOut1) continue;
    // The outside end moves to the intersection.
    const FLOAT t = d0 / (d0 - d1);
    FLOAT *pfPosOut = bOut0 ? pfPos0 : pfPos1, *pfColOut = bOut0 ? pfCol0 : pfCol1;
    FLOAT afPos[4], afCol[4];
    for (INDEX i = 0; i < 4; i++) {
      afPos[i] = pfPos0[i] + (pfPos1[i] - pfPos0[i]) * t;
      afCol[i] = pfCol0[i] + (pfCol1[i] - pfCol0[i]) * t;
    }
    memcpy(pfPosOut, afPos, sizeof(afPos));
    memcpy(pfColOut, afCol, sizeof(afCol));
  }
  return TRUE;
}

void swrDrawLine(const FLOAT *pfPos0, const FLOAT *pfPos1, const FLOAT *pfCol0, const FLOAT *pfCol1) {
  const SSwrRaster &rs = swr_rs;
  if (rs.rs_pulColor == nullptr) return;
  FLOAT afP0[4], afP1[4], afC0[4], afC1[4];
  memcpy(afP0, pfPos0, sizeof(afP0));
  memcpy(afP1, pfPos1, sizeof(afP1));
  memcpy(afC0, pfCol0, sizeof(afC0));
  memcpy(afC1, pfCol1, sizeof(afC1));
  if (!ClipLine(afP0, afP1, afC0, afC1)) return;
  if (!(afP0[3] > 0.0f) || !(afP1[3] > 0.0f)) return;
  // Projection as for triangles.
  for (FLOAT *p : {afP0, afP1}) {
    const FLOAT k = 0.5f / p[3];
    p[0] = std::clamp((0.5f + k * p[0]) * rs.rs_fViewWidth, 0.0f, rs.rs_fViewWidth);
    p[1] = std::clamp((1.0f - (0.5f + k * p[1])) * rs.rs_fViewHeight, 0.0f, rs.rs_fViewHeight);
    p[2] = rs.rs_fDepthMin + rs.rs_fDepthSpan * (0.5f + k * p[2]);
  }
  const FLOAT fDX = afP1[0] - afP0[0], fDY = afP1[1] - afP0[1];
  const BOOL bMajorX = fabsf(fDX) >= fabsf(fDY);
  FLOAT fMajor = bMajorX ? fDX : fDY;
  if (fMajor < 0.0f) {
    std::swap(afP0, afP1);
    std::swap(afC0, afC1);
    fMajor = -fMajor;
  }
  // Shorter than a pixel (or not a number): nothing.
  if (!(fMajor >= 1.0f)) return;
  const INDEX ctSteps = (INDEX)fMajor;
  // Divided rather than multiplied by a reciprocal, so that the major axis
  // steps by exactly one pixel.
  FLOAT x = afP0[0], y = afP0[1], z = afP0[2];
  const FLOAT fSX = (afP1[0] - afP0[0]) / fMajor, fSY = (afP1[1] - afP0[1]) / fMajor;
  const FLOAT fSZ = (afP1[2] - afP0[2]) / fMajor;
  FLOAT afC[4], afSC[4];
  for (INDEX i = 0; i < 4; i++) {
    afC[i] = afC0[i];
    afSC[i] = (afC1[i] - afC0[i]) / fMajor;
  }
  const SSwrPixelState &ps = swr_ps;
  const BOOL bDepth = ps.ps_bDepthTest && rs.rs_pulDepth != nullptr;
  const BOOL bDepthWrite = bDepth && ps.ps_bDepthWrite;
  for (INDEX i = 0; i < ctSteps; i++) {
    const INDEX ix = (INDEX)x, iy = (INDEX)y;
    if (ix >= rs.rs_pixClipLeft && ix < rs.rs_pixClipRight && iy >= rs.rs_pixClipTop && iy < rs.rs_pixClipBottom) {
      const SLONG slIndex = iy * rs.rs_pixStride + ix;
      const FLOAT fZ = z > 0.0f ? std::min(z, 1.0f) : 0.0f;
      ULONG ulDepth;
      memcpy(&ulDepth, &fZ, 4);
      if (!bDepth || rs.rs_pulDepth[slIndex] >= ulDepth) {
        COLOR col = swrPackColor(afC);
        if (ps.ps_bBlend) col = swrLerp(rs.rs_pulColor[slIndex], col, col >> 24);
        rs.rs_pulColor[slIndex] = col;
        if (bDepthWrite) rs.rs_pulDepth[slIndex] = ulDepth;
      }
    }
    x += fSX;
    y += fSY;
    z += fSZ;
    for (INDEX c = 0; c < 4; c++) afC[c] += afSC[c];
  }
}
