#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>
#include <vector>

static const UWORD _auwBoxEdges[24] = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7, 7, 6, 6, 4, 0, 4, 2, 6, 1, 5, 3, 7};

void gfuDrawBox(const Box3f &box, COLOR colFill, COLOR colLine) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || (colFill == 0 && colLine == 0)) return;
  Vector3f av[8];
  for (INDEX k = 0; k < 8; k++) {
    av[k] = Vector3f((k & 4) ? box.x1 : box.x0, (k & 2) ? box.y0 : box.y1, (k & 1) ? box.z0 : box.z1);
  }
  gfuSetSimpleShader(GFU_SHD_POS);
  if (colFill != 0) {
    gfuSetSimpleColor(colFill);
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
    pgd->SetIndicesFromMemory(gfx_auwBoxIndices, 36, GFX_UWORD);
    pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 12, 8, 0);
  }
  if (colLine != 0) {
    gfuSetSimpleColor(colLine);
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
    pgd->SetIndicesFromMemory(_auwBoxEdges, 24, GFX_UWORD);
    pgd->DrawIndexedPrimitives(GFX_LINES, 12, 8, 0);
  }
}

#define PIE_STEPS 32

void gfuDrawPieSlice(const Vector3f &vOrigin, const Vector3f &vAxisA, const Vector3f &vAxisB, FLOAT fRadius1,
                     FLOAT fRadius2, FLOAT fStartAngle, FLOAT fEndAngle, FLOAT fHeight, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  if (fStartAngle > fEndAngle) col = 0xFFFFFFFFUL;
  // Local frame: x along axis A, y along B x A, z along B.
  const Vector3f vX = vAxisA;
  const Vector3f vY = Cross(vAxisB, vAxisA);
  const Vector3f vZ = vAxisB;
  auto Point = [&](FLOAT fAngle, FLOAT fRadius, FLOAT fUp) {
    const FLOAT fLX = fRadius * sinf(fAngle), fLZ = -fRadius * cosf(fAngle);
    return vOrigin + vX * fLX + vY * fUp + vZ * fLZ;
  };
  std::vector<Vector3f> av;
  av.reserve(PIE_STEPS * 16 + 8);
  const FLOAT fStep = (fEndAngle - fStartAngle) / PIE_STEPS;
  for (INDEX i = 0; i < PIE_STEPS; i++) {
    const FLOAT a0 = fStartAngle + fStep * i, a1 = a0 + fStep;
    // Inner wall, outer wall, bottom, top.
    for (const Vector3f &v : {Point(a0, fRadius1, 0), Point(a1, fRadius1, 0), Point(a1, fRadius1, fHeight), Point(a0, fRadius1, fHeight),
                              Point(a0, fRadius2, 0), Point(a0, fRadius2, fHeight), Point(a1, fRadius2, fHeight), Point(a1, fRadius2, 0),
                              Point(a0, fRadius1, 0), Point(a0, fRadius2, 0), Point(a1, fRadius2, 0), Point(a1, fRadius1, 0),
                              Point(a0, fRadius1, fHeight), Point(a1, fRadius1, fHeight), Point(a1, fRadius2, fHeight), Point(a0, fRadius2, fHeight)}) {
      av.push_back(v);
    }
  }
  // The two ends.
  for (const Vector3f &v : {Point(fStartAngle, fRadius1, 0), Point(fStartAngle, fRadius1, fHeight), Point(fStartAngle, fRadius2, fHeight),
                            Point(fStartAngle, fRadius2, 0), Point(fEndAngle, fRadius1, 0), Point(fEndAngle, fRadius2, 0),
                            Point(fEndAngle, fRadius2, fHeight), Point(fEndAngle, fRadius1, fHeight)}) {
    av.push_back(v);
  }
  gfuSetSimpleShader(GFU_SHD_POS);
  gfuSetSimpleColor(col);
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av.data(), GFX_FLOAT3, (SLONG)(av.size() * sizeof(Vector3f)), sizeof(Vector3f));
  pgd->DrawPrimitives(GFX_QUADS, (INDEX)av.size() / 4, 0);
}

static Matrix34f PlacementOf(const SGfuShape &sh) {
  const Quaternion &q = sh.sh_qRotation;
  const Matrix33f m(1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y - q.z * q.w), 2 * (q.x * q.z + q.y * q.w),
                    2 * (q.x * q.y + q.z * q.w), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z - q.x * q.w),
                    2 * (q.x * q.z - q.y * q.w), 2 * (q.y * q.z + q.x * q.w), 1 - 2 * (q.x * q.x + q.y * q.y));
  return Matrix34f(m, sh.sh_vPosition);
}

void gfuDrawPlacedBox(const SGfuShape &sh) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || (sh.sh_colFill >> 24) != 0xFF) return;
  pgd->SetObjectPlacement(PlacementOf(sh));
  const Vector3f vHalf = sh.sh_vSize * 0.5f;
  gfuDrawBox(Box3f(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z), sh.sh_colFill, sh.sh_colLine);
  pgd->SetObjectPlacement(Matrix34f::Identity());
}

void gfuDrawPlacedRectangle(const SGfuShape &sh) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || (sh.sh_colFill >> 24) != 0xFF) return;
  pgd->SetObjectPlacement(PlacementOf(sh));
  gfuDrawRectangleShape(sh, sh.sh_colFill, 1);
  pgd->SetObjectPlacement(Matrix34f::Identity());
}

// The texture's own coordinate mapping: u' = u * scaleU + offsetU, and so for v.
static void MapTextureBox(CTexture *ptex, Box3f &box) {
  const Vector4f vUVmad = ptex->GetUVMapping();
  box.x0 = box.x0 * vUVmad.x + vUVmad.z;
  box.x1 = box.x1 * vUVmad.x + vUVmad.z;
  box.y0 = box.y0 * vUVmad.y + vUVmad.w;
  box.y1 = box.y1 * vUVmad.y + vUVmad.w;
}

void gfuDrawTexturedQuad(CTexture *ptex, const Vector3f (&av)[4], const Box3f &boxTex, const Color4f (&acol)[4]) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  Box3f box = boxTex;
  if (ptex != nullptr) {
    shaSetTexture(0, ptex, FALSE, 0);
    MapTextureBox(ptex, box);
  }
  const Vector3f avTex[4] = {Vector3f(box.x0, box.y0, box.z0), Vector3f(box.x0, box.y1, box.z1),
                             Vector3f(box.x1, box.y1, box.z0), Vector3f(box.x1, box.y0, box.z1)};
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS_TEX_COL);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT3, sizeof(avTex), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, acol, GFX_FLOAT4, sizeof(acol), sizeof(Color4f));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
}

void gfuDrawQuadVertices(const Vector3f (&av)[4], const Vector3f (&avTex)[4], const COLOR (&acol)[4]) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS_TEX_COL);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT3, sizeof(avTex), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, acol, GFX_COLOR, sizeof(acol), sizeof(COLOR));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
}

static BOOL _bFlatSampling = FALSE;

BOOL gfxSetFlatSampling(BOOL bFlat) {
  const BOOL bWas = _bFlatSampling;
  _bFlatSampling = bFlat;
  return bWas;
}

BOOL gfxGetPixelAxes(Vector2f &vX, Vector2f &vY) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (pdp == nullptr) return FALSE;
  const Matrix44f m = pgd->gd_mProjection * Matrix44f(pgd->gd_mView * pgd->gd_mObject);
  if (m.m30 != 0.0f || m.m31 != 0.0f || m.m32 != 0.0f || !(std::fabs(m.m33) > 0.0f)) return FALSE;
  // The projection spans the port's full size from -1 to 1.
  const FLOAT fX = 0.5f * (FLOAT)pdp->GetFullWidth() / m.m33, fY = 0.5f * (FLOAT)pdp->GetFullHeight() / m.m33;
  vX = Vector2f(m.m00 * fX, m.m10 * fY);
  vY = Vector2f(m.m01 * fX, m.m11 * fY);
  return std::isfinite(vX.x + vX.y + vY.x + vY.y);
}

// gfxGetPixelAxes as one array: x in (afAxes[0], afAxes[1]), y in
// (afAxes[2], afAxes[3]).
static BOOL QuadPixelAxes(FLOAT (&afAxes)[4]) {
  Vector2f vX, vY;
  if (!gfxGetPixelAxes(vX, vY)) return FALSE;
  afAxes[0] = vX.x, afAxes[1] = vX.y, afAxes[2] = vY.x, afAxes[3] = vY.y;
  return TRUE;
}

// Whether a flat quad shows no texel of the texture smaller than a pixel:
// its corners (v0 getting the box's minimum, v1 its v maximum, v3 its u
// maximum, as gfxDrawQuad gives them) a parallelogram in a plane facing the
// screen, whose sides, at right angles on the screen, are at least as many
// pixels long as they cross texels. The texture coordinates then change
// by no more than a texel a pixel in any direction.
static BOOL QuadShowsWholeTexels(const FLOAT (&afAxes)[4], const Vector3f *pv, const Box3f &boxMapped, FLOAT fTexW,
                                 FLOAT fTexH) {
  const Vector3f vU = pv[3] - pv[0], vV = pv[1] - pv[0], vOpposite = pv[2] - pv[0];
  const FLOAT fSpan = std::fabs(vU.x) + std::fabs(vU.y) + std::fabs(vV.x) + std::fabs(vV.y);
  const Vector3f vSkew = vOpposite - vU - vV;
  if (vU.z != 0.0f || vV.z != 0.0f || boxMapped.z0 != boxMapped.z1) return FALSE;
  if (!(std::fabs(vSkew.x) + std::fabs(vSkew.y) + std::fabs(vSkew.z) <= 1e-4f * fSpan)) return FALSE;
  const FLOAT fUX = afAxes[0] * vU.x + afAxes[2] * vU.y, fUY = afAxes[1] * vU.x + afAxes[3] * vU.y;
  const FLOAT fVX = afAxes[0] * vV.x + afAxes[2] * vV.y, fVY = afAxes[1] * vV.x + afAxes[3] * vV.y;
  const FLOAT fU2 = fUX * fUX + fUY * fUY, fV2 = fVX * fVX + fVY * fVY;
  const FLOAT fDot = fUX * fVX + fUY * fVY;
  if (!(fDot * fDot <= 1e-8f * fU2 * fV2)) return FALSE;
  const FLOAT fTexelsU = std::fabs(boxMapped.x1 - boxMapped.x0) * fTexW;
  const FLOAT fTexelsV = std::fabs(boxMapped.y1 - boxMapped.y0) * fTexH;
  return fTexelsU * fTexelsU <= fU2 && fTexelsV * fTexelsV <= fV2;
}

// Whether every quad of a flat drawing shows whole texels of the texture
// (its coordinate boxes as mapped); never outside flat sampling, where
// anisotropic filtering reads what it reads.
static BOOL QuadsShowWholeTexels(CTexture *ptex, INDEX ctQuads, const Vector3f *av, const Box3f *aboxMapped) {
  if (!_bFlatSampling || ptex == nullptr || ctQuads <= 0) return FALSE;
  const FLOAT fTexW = (FLOAT)ptex->GetWidth(), fTexH = (FLOAT)ptex->GetHeight();
  FLOAT afAxes[4];
  if (!(fTexW > 0.0f && fTexH > 0.0f) || !QuadPixelAxes(afAxes)) return FALSE;
  for (INDEX i = 0; i < ctQuads; i++) {
    if (!QuadShowsWholeTexels(afAxes, av + (size_t)i * 4, aboxMapped[i], fTexW, fTexH)) return FALSE;
  }
  return TRUE;
}

// Whether a fully transparent texel drawn now leaves its pixel as it was:
// flat sampling, no depth written and blending that takes the texel at
// nothing and adds the target whole or, translucent, weighs it by one.
static BOOL ClearTexelsChangeNoPixel(const CGfxDevice *pgd) {
  return _bFlatSampling && pgd != nullptr && pgd->gd_bAlphaBlend && !pgd->gd_bDepthWrite &&
         pgd->gd_gbBlendOp == GFX_ADD && pgd->gd_gbBlendSrc == GFX_SRC_ALPHA &&
         (pgd->gd_gbBlendDst == GFX_INV_SRC_ALPHA || pgd->gd_gbBlendDst == GFX_ONE);
}

BOOL gfxQuadChangesNoPixel(CTexture *ptex, const Vector3f (&av)[4], const Box3f &boxTex) {
  if (ptex == nullptr || !ClearTexelsChangeNoPixel(gfx_pGfxDevice) || ptex->HasUVMapping()) return FALSE;
  Box3f box = boxTex;
  MapTextureBox(ptex, box);
  if (!QuadsShowWholeTexels(ptex, 1, av, &box)) return FALSE;
  const FLOAT fW = (FLOAT)ptex->GetWidth(), fH = (FLOAT)ptex->GetHeight();
  const FLOAT fU0 = std::min(box.x0, box.x1) * fW, fU1 = std::max(box.x0, box.x1) * fW;
  const FLOAT fV0 = std::min(box.y0, box.y1) * fH, fV1 = std::max(box.y0, box.y1) * fH;
  const FLOAT fLargest = std::max({std::fabs(fU0), std::fabs(fU1), std::fabs(fV0), std::fabs(fV1)});
  if (!std::isfinite(fU0 + fU1 + fV0 + fV1) || fLargest > 1e6f) return FALSE;
  // Bilinear filtering reads the texels the box covers and one beyond each
  // side of it.
  const Box2l boxTexels((SLONG)std::floor(fU0 - 0.5f), (SLONG)std::floor(fV0 - 0.5f), (SLONG)std::floor(fU1 - 0.5f) + 2,
                        (SLONG)std::floor(fV1 - 0.5f) + 2);
  return ptex->IsClearIn(boxTexels);
}

// After a draw that read the top level alone, the sampler filters as flat
// sampling leaves it: what is drawn next may read the sampler as it finds
// it, and so finds what it found before.
static void LeaveQuadTexture(CTexture *ptex, BOOL bSRGB, BOOL bWholeTexels) {
  if (_bFlatSampling && bWholeTexels && ptex != nullptr) shaSetFlatTexture(0, ptex, bSRGB);
}

// The 2D quads' texture in sampler 0, sampled as the caller's drawing asks;
// from its top level alone when the quads show whole texels.
static void SetQuadTexture(CTexture *ptex, BOOL bSRGB, BOOL bWholeTexels = FALSE) {
  if (_bFlatSampling && bWholeTexels) {
    shaSetTopLevelTexture(0, ptex, bSRGB);
  } else if (_bFlatSampling) {
    shaSetFlatTexture(0, ptex, bSRGB);
  } else {
    shaSetTexture(0, ptex, bSRGB, 0);
  }
}

void gfxDrawQuad(CTexture *ptex, const Vector3f (&av)[4], const Box3f &boxTex, const COLOR (&acol)[4]) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  Box3f box = boxTex;
  // High-precision targets blend in linear light; RGBE texels are linear already.
  const BOOL bSRGB = ptex != nullptr && pgd->IsHighPrecisionCanvas() && ptex->GetFormat() != TXF_RGBE8;
  BOOL bWholeTexels = FALSE;
  if (ptex != nullptr) {
    MapTextureBox(ptex, box);
    bWholeTexels = QuadsShowWholeTexels(ptex, 1, av, &box);
    SetQuadTexture(ptex, bSRGB, bWholeTexels);
  }
  const Vector3f avTex[4] = {Vector3f(box.x0, box.y0, box.z0), Vector3f(box.x0, box.y1, box.z1),
                             Vector3f(box.x1, box.y1, box.z0), Vector3f(box.x1, box.y0, box.z1)};
  gfuDrawQuadVertices(av, avTex, acol);
  LeaveQuadTexture(ptex, bSRGB, bWholeTexels);
}

void gfxDrawTexturedStrip(CTexture *ptex, const Vector2f &vStart, const Vector2f &vEnd, FLOAT fWidth,
                          const Box2f &boxTexels, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const Vector2f vD = vEnd - vStart;
  const FLOAT fLength = sqrtf(vD.x * vD.x + vD.y * vD.y);
  // A segment of no length still gets a (degenerate) strip, never a division by 0.
  const FLOAT fInvLength = fLength > 0 ? std::min(1.0f / fLength, 3e38f) : 3e38f;
  const Vector2f vN = Vector2f(-vD.y * fInvLength, vD.x * fInvLength) * (fWidth * 0.5f);
  const Vector2f av[4] = {vStart + vN, vEnd + vN, vEnd - vN, vStart - vN};
  Box3f box(boxTexels.x0, boxTexels.y0, 0, boxTexels.x1, boxTexels.y1, 0);
  if (ptex != nullptr) {
    SetQuadTexture(ptex, FALSE);
    MapTextureBox(ptex, box);
  } else {
    pgd->SetTexture(0, 0, FALSE);
  }
  const Vector3f av3[4] = {Vector3f(av[0].x, av[0].y, 0), Vector3f(av[1].x, av[1].y, 0),
                           Vector3f(av[2].x, av[2].y, 0), Vector3f(av[3].x, av[3].y, 0)};
  const Vector3f avTex[4] = {Vector3f(box.x0, box.y0, 0), Vector3f(box.x1, box.y0, 0), Vector3f(box.x1, box.y1, 0),
                             Vector3f(box.x0, box.y1, 0)};
  const COLOR acol[4] = {col, col, col, col};
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  gfuDrawQuadVertices(av3, avTex, acol);
}

void gfxDrawQuads(CTexture *ptex, INDEX ctQuads, const Vector3f *av, const Box3f *aboxTex, const COLOR *acol) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || ctQuads <= 0 || av == nullptr || aboxTex == nullptr || acol == nullptr) return;
  // In draws of up to a batch, the coordinates on the stack: nothing is
  // allocated.
  constexpr INDEX ctBatch = 256;
  const BOOL bSRGB = ptex != nullptr && pgd->IsHighPrecisionCanvas() && ptex->GetFormat() != TXF_RGBE8;
  BOOL bWholeTexels = FALSE;
  if (ptex != nullptr) {
    bWholeTexels = _bFlatSampling;
    for (INDEX iFirst = 0; iFirst < ctQuads && bWholeTexels; iFirst += ctBatch) {
      Box3f aboxMapped[ctBatch];
      const INDEX ct = std::min(ctBatch, ctQuads - iFirst);
      for (INDEX i = 0; i < ct; i++) {
        aboxMapped[i] = aboxTex[iFirst + i];
        MapTextureBox(ptex, aboxMapped[i]);
      }
      bWholeTexels = QuadsShowWholeTexels(ptex, ct, av + (size_t)iFirst * 4, aboxMapped);
    }
    SetQuadTexture(ptex, bSRGB, bWholeTexels);
  }
  Vector3f avTex[ctBatch * 4];
  for (INDEX iFirst = 0; iFirst < ctQuads; iFirst += ctBatch) {
    const INDEX ct = std::min(ctBatch, ctQuads - iFirst);
    for (INDEX i = 0; i < ct; i++) {
      Box3f box = aboxTex[iFirst + i];
      if (ptex != nullptr) MapTextureBox(ptex, box);
      Vector3f *pv = &avTex[i * 4];
      pv[0] = Vector3f(box.x0, box.y0, box.z0);
      pv[1] = Vector3f(box.x0, box.y1, box.z1);
      pv[2] = Vector3f(box.x1, box.y1, box.z0);
      pv[3] = Vector3f(box.x1, box.y0, box.z1);
    }
    const SLONG slBytes = (SLONG)(ct * 4 * sizeof(Vector3f));
    pgd->ResetStreams(0xFFFF);
    gfuSetSimpleShader(GFU_SHD_POS_TEX_COL);
    pgd->SetStreamFromMemory(GFU_SSI_POS, av + (size_t)iFirst * 4, GFX_FLOAT3, slBytes, sizeof(Vector3f));
    pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT3, slBytes, sizeof(Vector3f));
    pgd->SetStreamFromMemory(GFU_SSI_COL, acol + (size_t)iFirst * 4, GFX_COLOR, (SLONG)(ct * 4 * sizeof(COLOR)),
                             sizeof(COLOR));
    pgd->DrawPrimitives(GFX_QUADS, ct, 0);
  }
  LeaveQuadTexture(ptex, bSRGB, bWholeTexels);
}

static FLOAT SignHalf(FLOAT f) { return f > 0 ? 0.5f : (f < 0 ? -0.5f : 0.0f); }

void gfxDrawTexturedQuad(CTexture *ptex, const Vector2f &vCentre, FLOAT fWidth, FLOAT fHeight, FLOAT fAngle,
                         COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const FLOAT fEX = fabsf(fWidth) * 0.5f, fEY = fabsf(fHeight) * 0.5f;
  Vector3f av[4] = {Vector3f(-fEX, -fEY, 0), Vector3f(-fEX, fEY, 0), Vector3f(fEX, fEY, 0), Vector3f(fEX, -fEY, 0)};
  // A negative size runs the coordinates the other way: the image mirrors in place.
  const FLOAT fSX = SignHalf(fWidth), fSY = SignHalf(fHeight);
  Box3f boxTex(0.5f - fSX, 0.5f - fSY, 0, 0.5f + fSX, 0.5f + fSY, 0);
  if (ptex != nullptr) MapTextureBox(ptex, boxTex);
  const Vector3f avTex[4] = {Vector3f(boxTex.x0, boxTex.y0, 0), Vector3f(boxTex.x0, boxTex.y1, 0),
                             Vector3f(boxTex.x1, boxTex.y1, 0), Vector3f(boxTex.x1, boxTex.y0, 0)};
  const FLOAT fCos = cosf(fAngle), fSin = sinf(fAngle);
  for (Vector3f &v : av) {
    if (fAngle != 0) v = Vector3f(v.x * fCos - v.y * fSin, v.x * fSin + v.y * fCos, 0);
    v.x += vCentre.x;
    v.y += vCentre.y;
  }
  const BOOL bWholeTexels = ptex != nullptr && QuadsShowWholeTexels(ptex, 1, av, &boxTex);
  if (ptex != nullptr) SetQuadTexture(ptex, FALSE, bWholeTexels);
  const COLOR acol[4] = {col, col, col, col};
  gfuDrawQuadVertices(av, avTex, acol);
  LeaveQuadTexture(ptex, FALSE, bWholeTexels);
}

// The stretches of one axis where a repeat's ink can show: bilinear
// filtering reads an inked texel t for positions from t - 0.5 to t + 1.5,
// so around the ink box of every period, from its start less one texel to
// its end plus one, within the length. One stretch over the whole length
// when these meet.
static void RepeatInkStretches(FLOAT fLength, PIX pixPeriod, SLONG slInk0, SLONG slInk1,
                               std::vector<Vector2f> &avStretches) {
  avStretches.clear();
  const FLOAT fPeriod = (FLOAT)pixPeriod, fReach0 = (FLOAT)slInk0 - 1.0f, fReach1 = (FLOAT)slInk1 + 1.0f;
  if (fReach1 - fReach0 >= fPeriod) {
    avStretches.push_back(Vector2f(0.0f, fLength));
    return;
  }
  for (FLOAT fStart = std::floor(-fReach1 / fPeriod) * fPeriod; fStart + fReach0 < fLength; fStart += fPeriod) {
    const FLOAT f0 = std::max(0.0f, fStart + fReach0), f1 = std::min(fLength, fStart + fReach1);
    if (f1 > f0) avStretches.push_back(Vector2f(f0, f1));
  }
}

// More quads than this draw the texture whole, as one.
#define GFX_REPEAT_MAX_QUADS 16384

void gfxDrawRepeatedTexture(CTexture *ptex, const Box2f &box, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || ptex == nullptr) return;
  const PIX pixW = ptex->GetWidth(), pixH = ptex->GetHeight();
  const FLOAT fW = box.x1 - box.x0, fH = box.y1 - box.y0;
  if (pixW <= 0 || pixH <= 0 || !(fW > 0.0f && fH > 0.0f) || !std::isfinite(box.x0 + box.y0 + fW + fH)) return;
  const Vector3f av[4] = {Vector3f(box.x0, box.y0, 0), Vector3f(box.x0, box.y1, 0), Vector3f(box.x1, box.y1, 0),
                          Vector3f(box.x1, box.y0, 0)};
  const Box3f boxTex(0, 0, 0, fW / (FLOAT)pixW, fH / (FLOAT)pixH, 0);
  const COLOR acol[4] = {col, col, col, col};
  // The inked parts alone where the clear texels would change no pixel:
  // the texture repeats in place and shows whole texels.
  GfxTexWrap gtwU = GFX_CLAMP, gtwV = GFX_CLAMP;
  ptex->GetWrapping(gtwU, gtwV);
  Box2l boxInk;
  Box3f boxMapped = boxTex;
  MapTextureBox(ptex, boxMapped);
  if (!ClearTexelsChangeNoPixel(pgd) || gtwU != GFX_REPEAT || gtwV != GFX_REPEAT || ptex->HasUVMapping() ||
      !ptex->GetInkBox(boxInk) || !QuadsShowWholeTexels(ptex, 1, av, &boxMapped)) {
    gfxDrawQuad(ptex, av, boxTex, acol);
    return;
  }
  // No ink at all: drawn whole, so that the sampler is left as ever.
  if (boxInk.x1 <= boxInk.x0 || boxInk.y1 <= boxInk.y0) {
    gfxDrawQuad(ptex, av, boxTex, acol);
    return;
  }
  static std::vector<Vector2f> _avRepeatU, _avRepeatV;
  RepeatInkStretches(fW, pixW, boxInk.x0, boxInk.x1, _avRepeatU);
  RepeatInkStretches(fH, pixH, boxInk.y0, boxInk.y1, _avRepeatV);
  const size_t ctQuads = _avRepeatU.size() * _avRepeatV.size();
  if (ctQuads > GFX_REPEAT_MAX_QUADS) {
    gfxDrawQuad(ptex, av, boxTex, acol);
    return;
  }
  static std::vector<Vector3f> _avRepeatCorners;
  static std::vector<Box3f> _aboxRepeatTex;
  static std::vector<COLOR> _acolRepeat;
  _avRepeatCorners.clear();
  _aboxRepeatTex.clear();
  _acolRepeat.assign(ctQuads * 4, col);
  for (const Vector2f &vV : _avRepeatV) {
    for (const Vector2f &vU : _avRepeatU) {
      const FLOAT fX0 = box.x0 + vU.x, fX1 = box.x0 + vU.y, fY0 = box.y0 + vV.x, fY1 = box.y0 + vV.y;
      _avRepeatCorners.push_back(Vector3f(fX0, fY0, 0));
      _avRepeatCorners.push_back(Vector3f(fX0, fY1, 0));
      _avRepeatCorners.push_back(Vector3f(fX1, fY1, 0));
      _avRepeatCorners.push_back(Vector3f(fX1, fY0, 0));
      const FLOAT fTexW = (FLOAT)pixW, fTexH = (FLOAT)pixH;
      _aboxRepeatTex.push_back(Box3f(vU.x / fTexW, vV.x / fTexH, 0, vU.y / fTexW, vV.y / fTexH, 0));
    }
  }
  gfxDrawQuads(ptex, (INDEX)ctQuads, _avRepeatCorners.data(), _aboxRepeatTex.data(), _acolRepeat.data());
}
