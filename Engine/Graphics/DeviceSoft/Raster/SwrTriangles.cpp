// The software rasterizer's triangles: the draw calls, the vertex stage,
// clipping in homogeneous space, the viewport mapping, culling and the
// edge-walking scan conversion with its top-left fill convention.

#include "Engine/Graphics/DeviceSoft/Raster/SwrRaster.h"
#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// State of the draw in progress: swrBeginDraw fills it, swrRasterizeTriangle adds the depth bias
// of each triangle, and the edge and span code reads it. Only one draw at a time can use it.
SSwrRaster swr_rs = {};

// ---- Index tables shared by the unindexed draws ----

#define SWR_TABLE_SIZE 65532
// Filled on the first call with 0 to 65531, which still fits 16 bits. The size divides by 2, 3 and
// 6, so whole lines, triangles and quads use up the table exactly.
static const UWORD *SequentialTable(void) {
  static UWORD auw[SWR_TABLE_SIZE];
  static BOOL bMade = FALSE;
  if (!bMade) {
    for (INDEX i = 0; i < SWR_TABLE_SIZE; i++) auw[i] = (UWORD)i;
    bMade = TRUE;
  }
  return auw;
}
// Quad q as the triangles (4q + 1, 4q + 2, 4q) and (4q, 4q + 2, 4q + 3).
static const UWORD *QuadTable(void) {
  // Quad 1 becomes 5, 6, 4, 4, 6, 7. The table holds 10922 quads, and its highest vertex number is
  // 4 * 10921 + 3 = 43687.
  static UWORD auw[SWR_TABLE_SIZE];
  static BOOL bMade = FALSE;
  if (!bMade) {
    for (INDEX q = 0; q < SWR_TABLE_SIZE / 6; q++) {
      const UWORD b = (UWORD)(4 * q);
      const UWORD auwQuad[6] = {(UWORD)(b + 1), (UWORD)(b + 2), b, b, (UWORD)(b + 2), (UWORD)(b + 3)};
      memcpy(&auw[q * 6], auwQuad, sizeof(auwQuad));
    }
    bMade = TRUE;
  }
  return auw;
}

// ---- Draw setup ----

BOOL swrBeginDraw(CGfxDeviceSWR *pgd, BOOL bTriangles) {
  // FALSE means there is nothing to draw, and the caller must stop. The raster state is filled
  // first, then the pixel state, and the span loop is chosen last because the choice depends on
  // both.
  SSwrRaster &rs = swr_rs;
  if (pgd->swr_asStreams[0].ss_pubData == nullptr) return FALSE;
  if (pgd->swr_pixViewWidth <= 0 || pgd->swr_pixViewHeight <= 0) return FALSE;
  if (pgd->swr_pulColor == nullptr && pgd->swr_pulDepth == nullptr) return FALSE;
  rs.rs_pgd = pgd;
  rs.rs_pixStride = pgd->swr_pixStride;
  // The pointers are moved to the viewport's top left pixel, so all later rows and columns, the
  // clip rectangle's too, count from there.
  rs.rs_pulColor = pgd->swr_pulColor != nullptr ? pgd->swr_pulColor + pgd->swr_slViewOffset : nullptr;
  rs.rs_pulDepth = pgd->swr_pulDepth != nullptr ? pgd->swr_pulDepth + pgd->swr_slViewOffset : nullptr;
  // The clip rectangle: the viewport, the canvas and the scissor when one is set.
  PIX l = 0, t = 0, r = pgd->swr_pixViewWidth, b = pgd->swr_pixViewHeight;
  // With the viewport's left at -10 the first 10 columns lie off the canvas and l becomes 10. With
  // a stride of 640, the left at 600 and a width of 100, r becomes 40.
  l = std::max<PIX>(l, -pgd->swr_pixViewLeft);
  t = std::max<PIX>(t, -pgd->swr_pixViewTop);
  r = std::min<PIX>(r, pgd->swr_pixStride - pgd->swr_pixViewLeft);
  b = std::min<PIX>(b, pgd->swr_pixRows - pgd->swr_pixViewTop);
  // A scissor with its sides reversed counts as none. One with equal sides is set but empty: it
  // makes l reach r, and nothing is drawn.
  if (pgd->gd_slScissorLeft <= pgd->gd_slScissorRight && pgd->gd_slScissorTop <= pgd->gd_slScissorBottom) {
    l = std::max<PIX>(l, pgd->gd_slScissorLeft - pgd->swr_pixViewLeft);
    t = std::max<PIX>(t, pgd->gd_slScissorTop - pgd->swr_pixViewTop);
    r = std::min<PIX>(r, pgd->gd_slScissorRight - pgd->swr_pixViewLeft);
    b = std::min<PIX>(b, pgd->gd_slScissorBottom - pgd->swr_pixViewTop);
  }
  if (l >= r || t >= b) return FALSE;
  rs.rs_pixClipLeft = l;
  rs.rs_pixClipTop = t;
  rs.rs_pixClipRight = r;
  rs.rs_pixClipBottom = b;
  rs.rs_fViewWidth = (FLOAT)pgd->swr_pixViewWidth;
  rs.rs_fViewHeight = (FLOAT)pgd->swr_pixViewHeight;
  rs.rs_fDepthMin = pgd->gd_fDepthMin;
  rs.rs_fDepthSpan = pgd->gd_fDepthMax - pgd->gd_fDepthMin;
  rs.rs_mObjectToClip = pgd->GetObjectToClipMatrix();
  // Which face a positive or negative screen area means is settled once per draw; the culling
  // tests only look at the sign.
  rs.rs_iCodePositive = pgd->gd_bFrontFaceCCW ? GFX_FRONT : GFX_BACK;
  rs.rs_iCodeNegative = pgd->gd_bFrontFaceCCW ? GFX_BACK : GFX_FRONT;
  rs.rs_ulSets = 0;
  // Stream 0 holds the positions and has no bit. Streams 1 to 3 become sets 0 to 2, so the colours
  // of stream 3 are bit value 4.
  for (INDEX i = 1; i <= 3; i++) {
    if (pgd->swr_asStreams[i].ss_pubData != nullptr) rs.rs_ulSets |= 1UL << (i - 1);
  }
  // What the pixel routines read.
  SSwrPixelState &ps = swr_ps;
  ps.ps_pulColor = rs.rs_pulColor;
  ps.ps_pulDepth = rs.rs_pulDepth;
  ps.ps_bDepthTest = pgd->gd_bDepthTest;
  ps.ps_bDepthWrite = pgd->gd_bDepthWrite;
  ps.ps_bAlphaTest = pgd->gd_bAlphaTest;
  ps.ps_bBlend = pgd->gd_bAlphaBlend;
  ps.ps_ulAlphaRef = pgd->swr_ulAlphaRef;
  ps.ps_iColorMode = gfu_gssCurrentLayout;
  ps.ps_colConstant = gfu_colCurrent;
  ps.ps_txSampler0 = pgd->swr_atxSamplers[0];
  // Point sampling where sampler 0 magnifies by the nearest texel (the
  // filter's low bit is its magnification).
  ps.ps_bPointSampling = (pgd->gd_pssSamplers[0].ss_ubFilter & 1) == 0;
  // Sets without a stream read as 0, 0, 0, 1 for the whole draw.
  for (FLOAT *pf : ps.ps_aafSets) pf[0] = pf[1] = pf[2] = 0.0f, pf[3] = 1.0f;
  // Lines need only a colour buffer. No span loop is chosen for them, so rs_pfSpan may still be
  // that of an earlier draw.
  if (!bTriangles) return rs.rs_pulColor != nullptr;
  if (pgd->swr_pfPixel == nullptr) return FALSE;
  rs.rs_pfSpan = swrChooseSpan(pgd);
  return rs.rs_pfSpan != nullptr;
}

// ---- Vertex stage ----

static inline FLOAT ReadFloat(const UBYTE *pub) {
  // Copied bytewise because a stream's offset and stride need not keep floats aligned.
  FLOAT f;
  memcpy(&f, pub, 4);
  return f;
}

// Reads an attribute set of a stream element; FALSE when the element is not
// inside the stream.
static BOOL ReadSet(const SSwrStream &ss, INDEX iVertex, FLOAT *pf) {
  // A count of 0 stands for a packed colour of 4 bytes.
  INDEX ctFloats;
  switch (ss.ss_gutUsage) {
    case GFX_COLOR: ctFloats = 0; break;
    case GFX_FLOAT: ctFloats = 1; break;
    case GFX_FLOAT2: ctFloats = 2; break;
    case GFX_FLOAT3: ctFloats = 3; break;
    case GFX_FLOAT4: ctFloats = 4; break;
    default: return TRUE;  // other usages leave the set as it is
  }
  // 64 bits, so that a large vertex number times the stride does not overflow.
  const SQUAD sqOffset = (SQUAD)iVertex * ss.ss_iStride;
  const SQUAD sqBytes = ctFloats == 0 ? 4 : ctFloats * 4;
  // Only the bytes actually read must lie inside, not the full stride: three floats at offset 16
  // fit a stream of 28 bytes.
  if (sqOffset < 0 || sqOffset + sqBytes > ss.ss_slSize) return FALSE;
  const UBYTE *pub = ss.ss_pubData + sqOffset;
  if (ctFloats == 0) {
    ULONG ul;
    memcpy(&ul, pub, 4);
    // The packed order is alpha, red, green, blue from the top byte down, while the set is stored
    // red first: 0xFF800000 gives about 0.5, 0, 0, 1.
    pf[0] = (FLOAT)((ul >> 16) & 0xFF) / 255.0f;
    pf[1] = (FLOAT)((ul >> 8) & 0xFF) / 255.0f;
    pf[2] = (FLOAT)(ul & 0xFF) / 255.0f;
    pf[3] = (FLOAT)(ul >> 24) / 255.0f;
    return TRUE;
  }
  // Components the stream lacks become 0, and the fourth becomes 1: two floats u, v read as u, v,
  // 0, 1.
  for (INDEX i = 0; i < 4; i++) pf[i] = i < ctFloats ? ReadFloat(pub + i * 4) : (i == 3 ? 1.0f : 0.0f);
  return TRUE;
}

BOOL CGfxDeviceSWR::TransformVertices(INDEX iFirstVertex, INDEX &ctVertices, BOOL bClip) {
  // Fills swr_asvVertices with clip-space positions and attributes, slot i holding vertex
  // iFirstVertex + i. ctVertices may come back smaller, and the callers check their indices
  // against that new count.
  const SSwrStream &ss0 = swr_asStreams[0];
  if (iFirstVertex < 0 || ctVertices <= 0 || ss0.ss_iStride <= 0) return FALSE;
  // No more vertices than stream 0 holds.
  const SQUAD sqInStream = (SQUAD)ss0.ss_slSize / ss0.ss_iStride - iFirstVertex;
  if (sqInStream <= 0) return FALSE;
  // The division drops a last vertex whose stride is cut short, so one more is allowed and the
  // check in the loop decides. With 28 bytes, stride 16 and three floats, 28 / 16 + 1 = 2, and the
  // second position ends exactly at 28.
  ctVertices = (INDEX)std::min<SQUAD>(ctVertices, sqInStream + 1);
  // The array only grows, in steps of 16 (20 vertices make 32), and is kept for later draws.
  // Growing can move it, so no pointer into it may be held across this call.
  if (swr_asvVertices.size() < (size_t)ctVertices) swr_asvVertices.resize(((size_t)ctVertices + 15) / 16 * 16);
  const Matrix44f &m = swr_rs.rs_mObjectToClip;
  const BOOL b2D = ss0.ss_gutUsage == GFX_FLOAT2;
  const SQUAD sqPosBytes = b2D ? 8 : 12;
  for (INDEX i = 0; i < ctVertices; i++) {
    SSwrVertex &sv = swr_asvVertices[(size_t)i];
    const INDEX iVertex = iFirstVertex + i;
    const SQUAD sqOffset = (SQUAD)iVertex * ss0.ss_iStride;
    // A vertex that does not fit is marked rather than left out, so the slots stay in step with
    // the indices. Primitives that use it are skipped.
    sv.sv_bInvalid = sqOffset < 0 || sqOffset + sqPosBytes > ss0.ss_slSize;
    if (sv.sv_bInvalid) continue;
    const UBYTE *pub = ss0.ss_pubData + sqOffset;
    const FLOAT x = ReadFloat(pub), y = ReadFloat(pub + 4), z = b2D ? 0.0f : ReadFloat(pub + 8);
    FLOAT *p = sv.sv_afPos;
    p[0] = m.m00 * x + m.m01 * y + m.m02 * z + m.m03;
    p[1] = m.m10 * x + m.m11 * y + m.m12 * z + m.m13;
    p[2] = m.m20 * x + m.m21 * y + m.m22 * z + m.m23;
    p[3] = m.m30 * x + m.m31 * y + m.m32 * z + m.m33;
    // A vertex at or behind the eye (w not above 0) is outside as well.
    const FLOAT fW = fabsf(p[3] + 0.0001f);
    sv.sv_bOutside = bClip && (p[3] <= 0.0f || fabsf(p[0]) > fW || fabsf(p[1]) > fW || fabsf(p[2]) > fW);
    for (INDEX iSet = 0; iSet < 3; iSet++) {
      FLOAT *pf = sv.sv_aafSets[iSet];
      pf[0] = pf[1] = pf[2] = 0.0f;
      pf[3] = 1.0f;
      if (!(swr_rs.rs_ulSets & (1UL << iSet))) continue;
      if (!ReadSet(swr_asStreams[iSet + 1], iVertex, pf)) sv.sv_bInvalid = TRUE;
    }
  }
  return TRUE;
}

// ---- Clipping and projection ----

static void LerpVertex(const SSwrVertex &a, const SSwrVertex &b, FLOAT t, ULONG ulSets, SSwrVertex &r) {
  // Clip-space values are interpolated before the division by w, where they are linear along the
  // edge. Sets missing from ulSets are not written, so later steps must skip them as well.
  for (INDEX i = 0; i < 4; i++) r.sv_afPos[i] = a.sv_afPos[i] + (b.sv_afPos[i] - a.sv_afPos[i]) * t;
  for (INDEX iSet = 0; iSet < 3; iSet++) {
    if (!(ulSets & (1UL << iSet))) continue;
    for (INDEX i = 0; i < 4; i++) {
      r.sv_aafSets[iSet][i] = a.sv_aafSets[iSet][i] + (b.sv_aafSets[iSet][i] - a.sv_aafSets[iSet][i]) * t;
    }
  }
  r.sv_bOutside = FALSE;
  r.sv_bInvalid = FALSE;
}

INDEX swrClipPolygon(SSwrVertex *asv, INDEX ctVertices, ULONG ulSets) {
  // Cuts the polygon by one plane after another, z first, then y and x, and returns the new vertex
  // count, 0 when nothing is left. Each plane can add one vertex to a convex polygon, so asv needs
  // room for 3 + 6 = 9.
  static const INDEX aiCoord[6] = {2, 2, 1, 1, 0, 0};
  static const FLOAT afSign[6] = {1, -1, 1, -1, 1, -1};
  SSwrVertex asvOut[9];
  for (INDEX iPlane = 0; iPlane < 6 && ctVertices > 0; iPlane++) {
    const INDEX c = aiCoord[iPlane];
    const FLOAT s = afSign[iPlane];
    INDEX ctOut = 0;
    for (INDEX i = 0; i < ctVertices; i++) {
      const SSwrVertex &a = asv[i], &b = asv[(i + 1) % ctVertices];
      // The distance is w - s * c, inside from 0 up: with w = 2 and x = 3 the plane x = w gives
      // -1, which is outside. The two planes of a pair together also keep out negative w.
      const FLOAT da = a.sv_afPos[3] - s * a.sv_afPos[c], db = b.sv_afPos[3] - s * b.sv_afPos[c];
      const BOOL bInA = da >= 0.0f, bInB = db >= 0.0f;
      if (bInA && ctOut < 9) asvOut[ctOut++] = a;
      if (bInA != bInB && ctOut < 9) {
        SSwrVertex &r = asvOut[ctOut++];
        // One distance is negative and the other is not, so the divisor cannot be 0. Distances 1
        // and -3 give t = 0.25.
        LerpVertex(a, b, da / (da - db), ulSets, r);
        // Puts the new vertex exactly on the plane, where the interpolation may have left a
        // rounding error.
        r.sv_afPos[c] = s * r.sv_afPos[3];
      }
    }
    ctVertices = ctOut;
    for (INDEX i = 0; i < ctVertices; i++) asv[i] = asvOut[i];
  }
  return ctVertices;
}

void swrProjectVertex(SSwrVertex &sv) {
  const SSwrRaster &rs = swr_rs;
  // Works in place and must run once per vertex, after clipping: the position becomes pixel x,
  // pixel y, depth and 1/w. With w = 2, x = 1 and a width of 640, k is 0.25 and x becomes 0.75 *
  // 640 = 480.
  const FLOAT k = 0.5f / sv.sv_afPos[3];
  sv.sv_afPos[0] = (0.5f + k * sv.sv_afPos[0]) * rs.rs_fViewWidth;
  // Clip space has y going up and the rows go down, hence the 1 minus.
  sv.sv_afPos[1] = (1.0f - (0.5f + k * sv.sv_afPos[1])) * rs.rs_fViewHeight;
  sv.sv_afPos[2] = rs.rs_fDepthMin + rs.rs_fDepthSpan * (0.5f + k * sv.sv_afPos[2]);
  const FLOAT fInvW = 2.0f * k;
  sv.sv_afPos[3] = fInvW;
  for (INDEX iSet = 0; iSet < 3; iSet++) {
    if (!(rs.rs_ulSets & (1UL << iSet))) continue;
    // Attributes divided by w change linearly across the screen, as the edges and spans need; the
    // span loops multiply by w again.
    for (FLOAT &f : sv.sv_aafSets[iSet]) f *= fInvW;
  }
}

// ---- Scan conversion ----

namespace {

// Plane gradients in x and y of depth, 1/w and the attribute sets.
struct SSwrGradients {
  // The X values are the change for one pixel to the right, the Y values for one row down. They
  // hold for the whole triangle.
  FLOAT gr_fZX, gr_fZY, gr_fQX, gr_fQY;
  FLOAT gr_aafAX[3][4], gr_aafAY[3][4];
};

// An edge walked down the scanlines; the left edge of a part also carries
// depth, 1/w and the attributes.
struct SSwrEdge {
  // ed_iY is the current row and ed_ct the number of rows at setup, which stepping does not lower.
  // ed_fX is the edge's x at the current row's centre.
  INDEX ed_iY, ed_ct;
  FLOAT ed_fX, ed_fDX;
  FLOAT ed_fZ, ed_fDZ, ed_fQ, ed_fDQ;
  FLOAT ed_aafA[3][4], ed_aafDA[3][4];
};

void SetupEdge(SSwrEdge &ed, const SSwrVertex &U, const SSwrVertex &L, const SSwrGradients &gr, BOOL bCarry) {
  // U must not lie below L. A row belongs to the edge when its centre, y + 0.5, is at or below U
  // and above L: from 2.5 to 5.5 these are rows 2, 3 and 4. Row 5 falls to the triangle below, so
  // a shared border is neither drawn twice nor left open.
  ed.ed_iY = (INDEX)ceilf(U.sv_afPos[1] - 0.5f);
  ed.ed_ct = (INDEX)ceilf(L.sv_afPos[1] - 0.5f) - ed.ed_iY;
  // Also keeps a horizontal edge from dividing by 0. The other fields are then unset, so callers
  // must look at ed_ct first.
  if (ed.ed_ct <= 0) return;
  ed.ed_fDX = (L.sv_afPos[0] - U.sv_afPos[0]) / (L.sv_afPos[1] - U.sv_afPos[1]);
  // The distance from U down to the first row's centre: U at 2.2 starts at row 2, whose centre 2.5
  // is 0.3 below.
  const FLOAT f = (FLOAT)ed.ed_iY - (U.sv_afPos[1] - 0.5f);
  ed.ed_fX = U.sv_afPos[0] + ed.ed_fDX * f;
  if (!bCarry) return;
  const SSwrRaster &rs = swr_rs;
  const FLOAT fS = ed.ed_fDX;
  // Going f rows down the edge also moves fS * f pixels sideways, so both gradients count.
  ed.ed_fZ = U.sv_afPos[2] + f * gr.gr_fZY + fS * f * gr.gr_fZX;
  ed.ed_fDZ = gr.gr_fZY + fS * gr.gr_fZX;
  // The units are added to the bit pattern as an integer, so each moves the depth by one
  // representable float: 0x3F000000 plus 1 is the next float above 0.5. Biasing the start is
  // enough, since the steps carry it to every row and pixel.
  if (rs.rs_slBiasUnits != 0) {
    ULONG ul;
    memcpy(&ul, &ed.ed_fZ, 4);
    ul += (ULONG)rs.rs_slBiasUnits;
    memcpy(&ed.ed_fZ, &ul, 4);
  }
  ed.ed_fZ += rs.rs_fBiasFactor;
  ed.ed_fQ = U.sv_afPos[3] + f * gr.gr_fQY + fS * f * gr.gr_fQX;
  ed.ed_fDQ = gr.gr_fQY + fS * gr.gr_fQX;
  for (INDEX iSet = 0; iSet < 3; iSet++) {
    if (!(rs.rs_ulSets & (1UL << iSet))) continue;
    for (INDEX c = 0; c < 4; c++) {
      ed.ed_aafA[iSet][c] = U.sv_aafSets[iSet][c] + f * gr.gr_aafAY[iSet][c] + fS * f * gr.gr_aafAX[iSet][c];
      ed.ed_aafDA[iSet][c] = gr.gr_aafAY[iSet][c] + fS * gr.gr_aafAX[iSet][c];
    }
  }
}

// Moves the edge ct rows in one go. The carried values must move along with x, or the spans would
// start with those of another row.
inline void StepEdge(SSwrEdge &ed, BOOL bCarry, INDEX ct) {
  const FLOAT f = (FLOAT)ct;
  ed.ed_fX += ed.ed_fDX * f;
  ed.ed_iY += ct;
  if (!bCarry) return;
  ed.ed_fZ += ed.ed_fDZ * f;
  ed.ed_fQ += ed.ed_fDQ * f;
  const ULONG ulSets = swr_rs.rs_ulSets;
  for (INDEX iSet = 0; iSet < 3; iSet++) {
    if (!(ulSets & (1UL << iSet))) continue;
    for (INDEX c = 0; c < 4; c++) ed.ed_aafA[iSet][c] += ed.ed_aafDA[iSet][c] * f;
  }
}

// The same as StepEdge with ct 1, without the multiplications; a value added to one has to be
// added to both.
inline void StepEdgeOnce(SSwrEdge &ed, BOOL bCarry) {
  ed.ed_fX += ed.ed_fDX;
  ed.ed_iY++;
  if (!bCarry) return;
  ed.ed_fZ += ed.ed_fDZ;
  ed.ed_fQ += ed.ed_fDQ;
  const ULONG ulSets = swr_rs.rs_ulSets;
  for (INDEX iSet = 0; iSet < 3; iSet++) {
    if (!(ulSets & (1UL << iSet))) continue;
    for (INDEX c = 0; c < 4; c++) ed.ed_aafA[iSet][c] += ed.ed_aafDA[iSet][c];
  }
}

// One scanline between the two edges: pixel centres at x + 0.5, the left
// edge inside and the right edge outside.
void DrawSpan(const SSwrEdge &edL, const SSwrEdge &edR, const SSwrGradients &gr, INDEX iY) {
  const SSwrRaster &rs = swr_rs;
  // Edges at 2.5 and 5.5 give pixels 2, 3 and 4. A neighbour whose left edge is at 5.5 starts with
  // pixel 5, so no pixel on the common edge is drawn twice.
  INDEX xS = (INDEX)ceilf(edL.ed_fX - 0.5f), xE = (INDEX)ceilf(edR.ed_fX - 0.5f);
  xS = std::max<INDEX>(xS, rs.rs_pixClipLeft);
  xE = std::min<INDEX>(xE, rs.rs_pixClipRight);
  if (xS >= xE) return;
  // Measured after the clipping, so it also covers the pixels cut off on the left: an edge at 2.2
  // with the clip at 10 gives g = 10 - 1.7 = 8.3.
  const FLOAT g = (FLOAT)xS - (edL.ed_fX - 0.5f);
  SSwrSpan sp;
  sp.sp_slIndex = iY * rs.rs_pixStride + xS;
  // Either buffer may be missing. The chosen span loop has to cope with the null pointer.
  sp.sp_pulColor = rs.rs_pulColor != nullptr ? rs.rs_pulColor + sp.sp_slIndex : nullptr;
  sp.sp_pulDepth = rs.rs_pulDepth != nullptr ? rs.rs_pulDepth + sp.sp_slIndex : nullptr;
  sp.sp_ct = xE - xS;
  sp.sp_fZ = edL.ed_fZ + g * gr.gr_fZX;
  sp.sp_fDZ = gr.gr_fZX;
  sp.sp_fQ = edL.ed_fQ + g * gr.gr_fQX;
  sp.sp_fDQ = gr.gr_fQX;
  for (INDEX iSet = 0; iSet < 3; iSet++) {
    if (!(rs.rs_ulSets & (1UL << iSet))) continue;
    for (INDEX c = 0; c < 4; c++) {
      sp.sp_aafA[iSet][c] = edL.ed_aafA[iSet][c] + g * gr.gr_aafAX[iSet][c];
      sp.sp_aafDA[iSet][c] = gr.gr_aafAX[iSet][c];
    }
  }
  rs.rs_pfSpan(sp);
}

// Walks ct scanlines from the edges' current one, inside the clip rows.
void WalkPart(SSwrEdge &edL, SSwrEdge &edR, BOOL bCarryL, BOOL bCarryR, const SSwrGradients &gr, INDEX ct) {
  // edL must be the left edge and carry the values, and both edges must stand on the same row, as
  // only edL's row is read. The edges are left on the row after the last one walked.
  const SSwrRaster &rs = swr_rs;
  INDEX iY = edL.ed_iY;
  // Rows above the clip rectangle are stepped over at once.
  if (iY < rs.rs_pixClipTop) {
    // No more than the part's own rows are skipped: from row 4 with 3 rows and the clip starting
    // at 10, it steps 3 and draws nothing.
    const INDEX ctSkip = std::min<INDEX>(rs.rs_pixClipTop - iY, ct);
    StepEdge(edL, bCarryL, ctSkip);
    StepEdge(edR, bCarryR, ctSkip);
    ct -= ctSkip;
    iY += ctSkip;
  }
  // This is negative for a part that starts below the clip rectangle, and the loop then does not
  // run.
  ct = std::min<INDEX>(ct, rs.rs_pixClipBottom - iY);
  for (INDEX i = 0; i < ct; i++, iY++) {
    DrawSpan(edL, edR, gr, iY);
    StepEdgeOnce(edL, bCarryL);
    StepEdgeOnce(edR, bCarryR);
  }
}

}  // namespace

void swrRasterizeTriangle(const SSwrVertex &sv0, const SSwrVertex &sv1, const SSwrVertex &sv2) {
  const SSwrRaster &rs = swr_rs;
  const CGfxDeviceSWR *pgd = rs.rs_pgd;
  // Twice the signed area in pixels. Rows count downwards, so (0,0), (10,0), (0,10), clockwise on
  // the screen, gives -100 and takes the code for negative areas.
  const FLOAT A = (sv1.sv_afPos[0] - sv2.sv_afPos[0]) * (sv0.sv_afPos[1] - sv2.sv_afPos[1]) -
                  (sv1.sv_afPos[1] - sv2.sv_afPos[1]) * (sv0.sv_afPos[0] - sv2.sv_afPos[0]);
  // Phrased as a negation so that a NaN area is dropped along with the tiny ones.
  if (!(fabsf(A) > 0.1f)) return;
  const INDEX iCode = A > 0.0f ? rs.rs_iCodePositive : rs.rs_iCodeNegative;
  if (iCode == pgd->gd_gpfCullFace) return;
  const BOOL bFront = iCode == GFX_FRONT;
  // Vertices kept inside the viewport (clipping leaves only rounding to clamp).
  SSwrVertex asv[3] = {sv0, sv1, sv2};
  // Keeps the rows and columns derived from the corners inside the viewport. The clamping can
  // change the shape, so the area is computed again below and may now be 0.
  for (SSwrVertex &sv : asv) {
    sv.sv_afPos[0] = std::clamp(sv.sv_afPos[0], 0.0f, rs.rs_fViewWidth);
    sv.sv_afPos[1] = std::clamp(sv.sv_afPos[1], 0.0f, rs.rs_fViewHeight);
  }
  const FLOAT dx0 = asv[0].sv_afPos[0] - asv[2].sv_afPos[0], dy0 = asv[0].sv_afPos[1] - asv[2].sv_afPos[1];
  const FLOAT dx1 = asv[1].sv_afPos[0] - asv[2].sv_afPos[0], dy1 = asv[1].sv_afPos[1] - asv[2].sv_afPos[1];
  const FLOAT fArea = dx1 * dy0 - dy1 * dx0;
  if (fArea == 0.0f) return;
  const FLOAT fInvArea = 1.0f / fArea;
  // Solves the plane through the three corner values. For corner 2 at (0,0) with 0, corner 1 at
  // (10,0) with 5 and corner 0 at (0,10) with 0, the area is 100, fX is 5 * 10 / 100 = 0.5 and fY
  // is 0.
  auto Gradient = [&](FLOAT s0, FLOAT s1, FLOAT s2, FLOAT &fX, FLOAT &fY) {
    fX = ((s1 - s2) * dy0 - (s0 - s2) * dy1) * fInvArea;
    fY = ((s0 - s2) * dx1 - (s1 - s2) * dx0) * fInvArea;
  };
  SSwrGradients gr;
  Gradient(asv[0].sv_afPos[2], asv[1].sv_afPos[2], asv[2].sv_afPos[2], gr.gr_fZX, gr.gr_fZY);
  Gradient(asv[0].sv_afPos[3], asv[1].sv_afPos[3], asv[2].sv_afPos[3], gr.gr_fQX, gr.gr_fQY);
  for (INDEX iSet = 0; iSet < 3; iSet++) {
    if (!(rs.rs_ulSets & (1UL << iSet))) continue;
    for (INDEX c = 0; c < 4; c++) {
      Gradient(asv[0].sv_aafSets[iSet][c], asv[1].sv_aafSets[iSet][c], asv[2].sv_aafSets[iSet][c],
               gr.gr_aafAX[iSet][c], gr.gr_aafAY[iSet][c]);
    }
  }
  // Depth bias: integer steps of the depth's bit pattern, then the slope
  // factor, limited to a tenth of the depth span.
  FLOAT fFactor = pgd->gd_fPolygonOffsetFactor;
  SLONG slUnits = (SLONG)pgd->gd_fPolygonOffsetUnits;
  if (bFront) {
    fFactor += pgd->swr_fFrontBiasFactor;
    slUnits += pgd->swr_slFrontBiasUnits;
  }
  // The factor is scaled by the steeper of the two depth slopes: factor 2 with slopes 0.01 and
  // 0.003 adds 0.02, before the limit.
  fFactor *= std::max(fabsf(gr.gr_fZX), fabsf(gr.gr_fZY));
  const FLOAT fLimit = 0.1f * rs.rs_fDepthSpan;
  // SetupEdge reads both bias values from the shared state, so they have to be stored before the
  // edges are set up.
  swr_rs.rs_fBiasFactor = std::clamp(fFactor, -fLimit, fLimit);
  swr_rs.rs_slBiasUnits = slUnits;
  // Sorted by y: top, middle, bottom.
  const SSwrVertex *pt = &asv[0], *pm = &asv[1], *pb = &asv[2];
  // Only the pointers are sorted; asv keeps its order. Three compares are enough for three
  // corners.
  if (pm->sv_afPos[1] < pt->sv_afPos[1]) std::swap(pt, pm);
  if (pb->sv_afPos[1] < pm->sv_afPos[1]) std::swap(pm, pb);
  if (pm->sv_afPos[1] < pt->sv_afPos[1]) std::swap(pt, pm);
  // Top (0,0), bottom (0,10) and middle (5,5) give 0 * 5 - 10 * 5 = -50: the long edge is on the
  // left. A result of 0 means the corners lie on one line.
  const FLOAT fCross = (pb->sv_afPos[0] - pt->sv_afPos[0]) * (pm->sv_afPos[1] - pt->sv_afPos[1]) -
                       (pb->sv_afPos[1] - pt->sv_afPos[1]) * (pm->sv_afPos[0] - pt->sv_afPos[0]);
  if (fCross == 0.0f) return;
  // A negative cross product puts the middle vertex right of the long edge.
  const BOOL bLongLeft = fCross < 0.0f;
  SSwrEdge edLong, edTop, edBottom;
  // Only the left side carries depth and attributes: either the long edge, or both short ones.
  SetupEdge(edLong, *pt, *pb, gr, bLongLeft);
  if (edLong.ed_ct <= 0) return;
  SetupEdge(edTop, *pt, *pm, gr, !bLongLeft);
  SetupEdge(edBottom, *pm, *pb, gr, !bLongLeft);
  if (edTop.ed_ct > 0) {
    if (bLongLeft) WalkPart(edLong, edTop, TRUE, FALSE, gr, edTop.ed_ct);
    else WalkPart(edTop, edLong, TRUE, FALSE, gr, edTop.ed_ct);
  }
  if (edBottom.ed_ct > 0) {
    // The long edge goes on from where the upper part left it.
    const INDEX iSkip = edBottom.ed_iY - edLong.ed_iY;
    // This is 0 unless the clip rectangle cut the upper part short. With 10 upper rows from row 0
    // and the clip ending at 6, the long edge stands at 6 and must go 4 rows on to meet the lower
    // one.
    if (iSkip != 0) StepEdge(edLong, bLongLeft, iSkip);
    if (bLongLeft) WalkPart(edLong, edBottom, TRUE, FALSE, gr, edBottom.ed_ct);
    else WalkPart(edBottom, edLong, TRUE, FALSE, gr, edBottom.ed_ct);
  }
}

// ---- Draw calls ----

static void CopyColorOf(const SSwrVertex &sv, BOOL bStreamColor, FLOAT *pf) {
  // Set 2 comes from stream 3. Without a colour stream both ends of a line get the current
  // constant colour, in the same red-first order as ReadSet.
  if (bStreamColor) {
    memcpy(pf, sv.sv_aafSets[2], sizeof(FLOAT) * 4);
    return;
  }
  const COLOR col = gfu_colCurrent;
  pf[0] = (FLOAT)((col >> 16) & 0xFF) / 255.0f;
  pf[1] = (FLOAT)((col >> 8) & 0xFF) / 255.0f;
  pf[2] = (FLOAT)(col & 0xFF) / 255.0f;
  pf[3] = (FLOAT)(col >> 24) / 255.0f;
}

static inline INDEX ReadIndex(const void *pv, BOOL b16Bit, INDEX i) {
  return b16Bit ? (INDEX)((const UWORD *)pv)[i] : (INDEX)((const ULONG *)pv)[i];
}

void CGfxDeviceSWR::DrawTriangles(INDEX ctTriangles, const void *pvIndices, BOOL b16Bit, INDEX iIndexBase,
                                  INDEX iFirstVertex, INDEX ctVertices) {
  if (pvIndices == nullptr || !swrBeginDraw(this, TRUE)) return;
  // Lowers ctVertices to what stream 0 can supply, and the index check below relies on the lowered
  // value.
  if (!TransformVertices(iFirstVertex, ctVertices, TRUE)) return;
  const BOOL bWire = gd_gpmPolygonMode == GFX_LINE;
  const BOOL bStreamColor = swr_asStreams[3].ss_gutUsage == GFX_COLOR && (swr_rs.rs_ulSets & 4);
  const ULONG ulSets = swr_rs.rs_ulSets;
  // Nine places, the most that swrClipPolygon can make of a triangle.
  SSwrVertex asv[9];
  for (INDEX iTri = 0; iTri < ctTriangles; iTri++) {
    const SSwrVertex *apsv[3];
    BOOL bSkip = FALSE, bOutside = FALSE;
    for (INDEX k = 0; k < 3; k++) {
      // An index outside the draw's vertices is never read.
      const SQUAD sqVertex = (SQUAD)iIndexBase + ReadIndex(pvIndices, b16Bit, iTri * 3 + k) - iFirstVertex;
      if (sqVertex < 0 || sqVertex >= ctVertices) {
        bSkip = TRUE;
        break;
      }
      apsv[k] = &swr_asvVertices[(size_t)sqVertex];
      bSkip |= apsv[k]->sv_bInvalid;
      bOutside |= apsv[k]->sv_bOutside;
    }
    if (bSkip) continue;
    // Copies, because clipping and projection overwrite their vertices while the transformed ones
    // may be shared with later triangles.
    for (INDEX k = 0; k < 3; k++) asv[k] = *apsv[k];
    INDEX ctPoly = 3;
    if (bOutside) ctPoly = swrClipPolygon(asv, 3, ulSets);
    // A triangle wholly outside the view ends here, with no vertices left.
    if (ctPoly < 3) continue;
    for (INDEX k = 0; k < ctPoly; k++) swrProjectVertex(asv[k]);
    if (bWire) {
      // The triangle's edges, when the triangle is not culled.
      const FLOAT A = (asv[1].sv_afPos[0] - asv[2].sv_afPos[0]) * (asv[0].sv_afPos[1] - asv[2].sv_afPos[1]) -
                      (asv[1].sv_afPos[1] - asv[2].sv_afPos[1]) * (asv[0].sv_afPos[0] - asv[2].sv_afPos[0]);
      // The same area test as in swrRasterizeTriangle, so that wireframe drops the same small and
      // culled triangles; the two should be changed together.
      if (!(fabsf(A) > 0.1f)) continue;
      if ((A > 0.0f ? swr_rs.rs_iCodePositive : swr_rs.rs_iCodeNegative) == gd_gpfCullFace) continue;
      FLOAT aafCol[3][4];
      for (INDEX k = 0; k < 3; k++) CopyColorOf(*apsv[k], bStreamColor, aafCol[k]);
      for (INDEX k = 0; k < 3; k++) {
        // The lines use the original corners, still in clip space, and not the clipped polygon,
        // whose added edges would show along the view's border.
        swrDrawLine(apsv[k]->sv_afPos, apsv[(k + 1) % 3]->sv_afPos, aafCol[k], aafCol[(k + 1) % 3]);
      }
      continue;
    }
    // The clipped polygon is convex, so it splits into a fan around its first vertex: five corners
    // give 0 1 2, 0 2 3 and 0 3 4, all with the same winding.
    for (INDEX k = 1; k + 1 < ctPoly; k++) swrRasterizeTriangle(asv[0], asv[k], asv[k + 1]);
  }
}

void CGfxDeviceSWR::DrawLines(INDEX ctLines, const void *pvIndices, BOOL b16Bit, INDEX iIndexStep, INDEX iIndexBase,
                              INDEX iFirstVertex, INDEX ctVertices) {
  if (pvIndices == nullptr || !swrBeginDraw(this, FALSE)) return;
  // Without clipping no vertex is marked outside, and the positions go to swrDrawLine in clip
  // space, not projected.
  if (!TransformVertices(iFirstVertex, ctVertices, FALSE)) return;
  const BOOL bStreamColor = swr_asStreams[3].ss_gutUsage == GFX_COLOR && (swr_rs.rs_ulSets & 4);
  for (INDEX iLine = 0; iLine < ctLines; iLine++) {
    const SSwrVertex *apsv[2];
    BOOL bSkip = FALSE;
    for (INDEX k = 0; k < 2; k++) {
      const SQUAD sqVertex = (SQUAD)iIndexBase + ReadIndex(pvIndices, b16Bit, iLine * iIndexStep + k) - iFirstVertex;
      if (sqVertex < 0 || sqVertex >= ctVertices) {
        bSkip = TRUE;
        break;
      }
      apsv[k] = &swr_asvVertices[(size_t)sqVertex];
      bSkip |= apsv[k]->sv_bInvalid;
    }
    if (bSkip) continue;
    FLOAT afCol0[4], afCol1[4];
    CopyColorOf(*apsv[0], bStreamColor, afCol0);
    CopyColorOf(*apsv[1], bStreamColor, afCol1);
    swrDrawLine(apsv[0]->sv_afPos, apsv[1]->sv_afPos, afCol0, afCol1);
  }
}

void CGfxDeviceSWR::DrawPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX iFirstVertex) {
  if (ctPrimitives <= 0) return;
  // Must come before the draw, since swrBeginDraw takes the attribute sets from whichever streams
  // are still bound.
  UpdateStreamMask();
  switch (gp) {
    case GFX_LINES: {
      // 32766 lines use all 65532 table entries; anything beyond that is not drawn.
      const INDEX ct = std::min<INDEX>(ctPrimitives, 32766);
      gfxCountDraw(ct);
      // The first vertex is passed both as index base and as start of the range, so the two cancel
      // out: with 100, table entry 5 means vertex 105, which is slot 5.
      DrawLines(ct, SequentialTable(), TRUE, 2, iFirstVertex, iFirstVertex, 2 * ct);
      return;
    }
    case GFX_LINESTRIP: {
      // A strip needs one index more than it has lines, so 65531 is the most the table allows.
      const INDEX ct = std::min<INDEX>(ctPrimitives, 65531);
      gfxCountDraw(ct);
      DrawLines(ct, SequentialTable(), TRUE, 1, iFirstVertex, iFirstVertex, ct + 1);
      return;
    }
    case GFX_TRIANGLES: {
      const INDEX ct = std::min<INDEX>(ctPrimitives, SWR_TABLE_SIZE / 3);
      gfxCountDraw(ct);
      DrawTriangles(ct, SequentialTable(), TRUE, iFirstVertex, iFirstVertex, 3 * ct);
      return;
    }
    case GFX_QUADS: {
      const INDEX ct = std::min<INDEX>(ctPrimitives, SWR_TABLE_SIZE / 6);
      gfxCountDraw(ct);
      // Each quad is two triangles with six indices but only four vertices to transform.
      DrawTriangles(2 * ct, QuadTable(), TRUE, iFirstVertex, iFirstVertex, 4 * ct);
      return;
    }
    default: return;
  }
}

void CGfxDeviceSWR::DrawIndexedPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX ctVertices,
                                          INDEX iLowestVertex) {
  if (ctPrimitives <= 0) return;
  UpdateStreamMask();
  // No primitive reads past the bound indices.
  const INDEX ctIndices = swr_ctIndices;
  switch (gp) {
    case GFX_LINES: {
      // An incomplete primitive at the end is dropped: 7 indices make 3 lines.
      const INDEX ct = std::min<INDEX>(ctPrimitives, ctIndices / 2);
      gfxCountDraw(ct);
      DrawLines(ct, swr_pvIndices, !swr_b32BitIndices, 2, 0, iLowestVertex, ctVertices);
      return;
    }
    case GFX_LINESTRIP: {
      const INDEX ct = std::min<INDEX>(ctPrimitives, ctIndices - 1);
      gfxCountDraw(ct);
      DrawLines(ct, swr_pvIndices, !swr_b32BitIndices, 1, 0, iLowestVertex, ctVertices);
      return;
    }
    case GFX_TRIANGLES: {
      const INDEX ct = std::min<INDEX>(ctPrimitives, ctIndices / 3);
      gfxCountDraw(ct);
      // The indices are absolute here. The base is 0 and iLowestVertex is taken off on lookup, so
      // index 100 with a lowest vertex of 100 is slot 0.
      DrawTriangles(ct, swr_pvIndices, !swr_b32BitIndices, 0, iLowestVertex, ctVertices);
      return;
    }
    // Quads end here too: unlike DrawPrimitives, the indexed call does not draw them.
    default: return;
  }
}
