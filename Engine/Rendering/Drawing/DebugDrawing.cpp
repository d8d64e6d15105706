/*
 * Draws debug shapes at once through the global device, either line by line with gfuDrawLine or by
 * pointing the simple shader's streams at arrays in memory. The corner and colour helpers are pure
 * calculations, and the plane drawing gets its corners from the first of them. Depth, blend, cull
 * and placement states set here are not put back, so later drawing inherits them.
 */
#include "Engine/Rendering/Drawing/DebugDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>
#include <vector>

void gfuDrawBoxOutline(const Box3f &box, COLOR col, BOOL bDepthWrite) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->EnableDepthTest();
  if (bDepthWrite) pgd->EnableDepthWrite();
  else pgd->DisableDepthWrite();
  Vector3f av[8];
  for (INDEX k = 0; k < 8; k++) {
    // Bits 0, 1 and 2 of k choose the far side in x, y and z, so corner 5 is (x1, y0, z1).
    av[k] = Vector3f((k & 1) ? box.x1 : box.x0, (k & 2) ? box.y1 : box.y0, (k & 4) ? box.z1 : box.z0);
  }
  // Each pair joins corners whose numbers differ in one bit: four edges along x, then four along
  // y, then four along z.
  static const INDEX aiEdges[24] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 2, 1, 3, 4, 6, 5, 7, 0, 4, 1, 5, 2, 6, 3, 7};
  for (INDEX i = 0; i < 24; i += 2) gfuDrawLine(av[aiEdges[i]], av[aiEdges[i + 1]], col, GFU_STIPPLE_SOLID);
}

void gfuDrawEllipse(const Vector3f &vCentre, const Vector3f &vAxisU, const Vector3f &vAxisV, FLOAT fRadiusU,
                    FLOAT fRadiusV, COLOR col) {
  auto Point = [&](INDEX i) {
    // A step is 1/32 of a turn, so i = 8 gives a quarter turn and lands on vCentre + vAxisV *
    // fRadiusV. Point(32) comes back to Point(0) and closes the curve.
    const DOUBLE d = i * 2.0 * 3.14159265358979323846 / 32.0;
    return vCentre + vAxisU * (fRadiusU * (FLOAT)cos(d)) + vAxisV * (fRadiusV * (FLOAT)sin(d));
  };
  for (INDEX i = 0; i < 32; i++) gfuDrawLine(Point(i), Point(i + 1), col, GFU_STIPPLE_SOLID);
}

void gfuGetPlaneCorners(const Plane4f &pl, Vector3f (&av)[4]) {
  const Vector3f vN = pl.Normal();
  const FLOAT afN[3] = {fabsf(vN.x), fabsf(vN.y), fabsf(vN.z)};
  INDEX iAxis = 0;
  // The strict comparison leaves ties with the lower axis. Dropping the largest component keeps
  // the square from being edge-on to the plane, where its projection would collapse to a line.
  if (afN[1] > afN[iAxis]) iAxis = 1;
  if (afN[2] > afN[iAxis]) iAxis = 2;
  // The two remaining axes in cyclic order: a normal along y (1) gives iU = 2 and iV = 0.
  const INDEX iU = (iAxis + 1) % 3, iV = (iAxis + 2) % 3;
  static const FLOAT afCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (INDEX i = 0; i < 4; i++) {
    FLOAT af[3] = {0, 0, 0};
    af[iU] = afCorners[i][0] * 2048.0f;
    af[iV] = afCorners[i][1] * 2048.0f;
    const Vector3f v(af[0], af[1], af[2]);
    // Moves the corner along the normal by its signed distance, which needs a normal of unit
    // length to end on the plane.
    av[i] = v - vN * pl.PointDistance(v);
  }
}

void gfuDrawPlane(const Plane4f &pl, COLOR col, BOOL bNoCulling) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  Vector3f av[4];
  gfuGetPlaneCorners(pl, av);
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  if (col != 0) {
    if (bNoCulling) pgd->SetCullFace(GFX_NONE);
    static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
    gfuSetSimpleColor(col);
    pgd->SetIndicesFromMemory(auwIndices, 6, GFX_UWORD);
    pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 2, 4, 0);
  }
  // Reached for colour 0 too, so a caller that had another cull mode finds GFX_BACK afterwards.
  pgd->SetCullFace(GFX_BACK);
}

COLOR gfuColorForFrameRate(FLOAT fValue) {
  // Tested from the highest limit down, so the first match wins: 45 fails 100 and 60 and returns
  // at 30. Zero and negative values fall through to the last return.
  if (fValue >= 100) return 0xFFFFFFUL;
  if (fValue >= 60) return 0x00FFFFUL;
  if (fValue >= 30) return 0x00FF00UL;
  if (fValue >= 20) return 0xFFFF00UL;
  if (fValue >= 10) return 0xFF7F7FUL;
  return 0xFF0000UL;
}

// Line lists through the simple shader, a colour per vertex.
static void DrawColouredLines(const std::vector<Vector3f> &av, const std::vector<COLOR> &acol) {
  // The shorter array sets the count, so neither is read past its end.
  gfuDrawLineList(av.data(), acol.data(), (INDEX)std::min(av.size(), acol.size()));
}

void gfuDrawMeshTangentFrames(const Matrix34f &mPlacement, const Vector3f *avPositions, const Vector3f *avNormals,
                              const Vector4f *avTangents, INDEX ctVertices) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || avPositions == nullptr || avNormals == nullptr || ctVertices <= 0) return;
  // The lines are built in the mesh's own space and moved by this placement, so a scale in it also
  // scales their 0.1 length.
  pgd->SetObjectPlacement(mPlacement);
  pgd->DisableAlphaTest(FALSE);
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  std::vector<Vector3f> av;
  std::vector<COLOR> acol;
  for (INDEX i = 0; i < ctVertices; i++) {
    const Vector3f &vP = avPositions[i], &vN = avNormals[i];
    // Positions and colours must grow in step, because they are paired by index: two entries for
    // the normal and four more when there are tangents.
    av.insert(av.end(), {vP, vP + vN * 0.1f});
    acol.insert(acol.end(), {0xFF0000FFUL, 0xFF0000FFUL});
    if (avTangents == nullptr) continue;
    const Vector3f vT(avTangents[i].x, avTangents[i].y, avTangents[i].z);
    // The sign of w turns the third line round: with w = -1 it runs along the negative cross
    // product.
    av.insert(av.end(), {vP, vP + vT * 0.1f, vP, vP + Cross(vN, vT) * (0.1f * avTangents[i].w)});
    acol.insert(acol.end(), {0xFFFF0000UL, 0xFFFF0000UL, 0xFF00FF00UL, 0xFF00FF00UL});
  }
  DrawColouredLines(av, acol);
}

void gfuDrawClothEdges(const QuatVect &qvPlacement, const Vector3f *avNodes, INDEX ctNodes, const UWORD *auwEdges,
                       INDEX ctEdges) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || avNodes == nullptr || auwEdges == nullptr || ctNodes <= 0 || ctEdges <= 0) return;
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->DisableAlphaTest(FALSE);
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->SetObjectPlacement(qvPlacement.ToMatrix());
  // An edge naming a node the cloth lacks is left out.
  std::vector<UWORD> auw;
  auw.reserve((size_t)ctEdges * 2);
  for (INDEX i = 0; i < ctEdges; i++) {
    // Both ends are checked, since one bad index would make the draw read beyond avNodes.
    if (auwEdges[2 * i] >= ctNodes || auwEdges[2 * i + 1] >= ctNodes) continue;
    auw.insert(auw.end(), {auwEdges[2 * i], auwEdges[2 * i + 1]});
  }
  if (auw.empty()) return;
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS);
  gfuSetSimpleColor(0x000000FFUL);
  pgd->SetStreamFromMemory(GFU_SSI_POS, avNodes, GFX_FLOAT3, (SLONG)(ctNodes * sizeof(Vector3f)), sizeof(Vector3f));
  pgd->SetIndicesFromMemory(auw.data(), (INDEX)auw.size(), GFX_UWORD);
  // Counts the edges that were kept, not ctEdges: 10 indices draw 5 lines.
  pgd->DrawIndexedPrimitives(GFX_LINES, (INDEX)auw.size() / 2, ctNodes, 0);
}
