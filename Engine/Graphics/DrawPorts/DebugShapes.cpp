/*
 * Builds solids about the origin as plain lists of positions and colours and draws each list with
 * one call on the current device. gfxDrawShape picks a builder by kind; the round builders take
 * their points from a shared table of 16 circle steps, which has to be filled before it is read.
 * Their light is baked into the vertex colours by circle step, with no normals. Each solid ends in
 * DrawShaded, which sets shader and streams and leaves back faces culled. gfuDrawPolygon goes its
 * own way: it loads positions only and relies on the shader and colour its caller has set.
 */
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>
#include <vector>

SGfuCircleTable gfu_ctCircleTable = {};

void gfuInitCircleTable(void) {
  // The table starts zeroed, so the marker differs until the first fill is complete. It is written
  // last, after all 32 values.
  if (gfu_ctCircleTable.ct_ulMarker == GFU_CIRCLE_TABLE_FILLED) return;
  for (INDEX k = 0; k < 16; k++) {
    // Steps of 22.5 degrees, so k = 4 is 90 degrees with sine 1 and k = 8 is 180 degrees. Worked
    // out in double and rounded once when stored.
    const DOUBLE d = k * 2.0 * 3.14159265358979323846 / 16.0;
    gfu_ctCircleTable.ct_afSin[k] = (FLOAT)sin(d);
    gfu_ctCircleTable.ct_afCos[k] = (FLOAT)cos(d);
  }
  gfu_ctCircleTable.ct_ulMarker = GFU_CIRCLE_TABLE_FILLED;
}


// Fills the table itself, so it can be called before any shape is drawn.
COLOR gfuShadeGrey(INDEX iStep) {
  gfuInitCircleTable();
  // The grey runs from 121 at step 12 to 249 at step 4, so it always fits a byte. The mask wraps
  // the step, so 16 gives the same grey as 0.
  const ULONG ulGrey = (ULONG)(INDEX)(185.0f + 64.0f * gfu_ctCircleTable.ct_afSin[iStep & 15]);
  // The multiplication copies the grey into the three low bytes: step 0 gives 185, which is 0xB9,
  // and so 0xFFB9B9B9.
  return 0xFF000000UL | ulGrey * 0x010101UL;
}

// Positions and colours as one draw; culling off for double-sided shapes and
// back on afterwards.
static void DrawShaded(GfxPrimitive gp, INDEX ctVerticesPerPrimitive, const std::vector<Vector3f> &av,
                       const std::vector<COLOR> &acol, BOOL bDoubleSided) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->ResetStreams(0xFFFF);
  if (bDoubleSided) pgd->SetCullFace(GFX_NONE);
  gfuSetSimpleShader(GFU_SHD_POS_COL);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av.data(), GFX_FLOAT3, (SLONG)(av.size() * sizeof(Vector3f)), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, acol.data(), GFX_COLOR, (SLONG)(acol.size() * sizeof(COLOR)), sizeof(COLOR));
  pgd->DrawPrimitives(gp, (INDEX)av.size() / ctVerticesPerPrimitive, 0);
  // Set even when culling was never turned off, so a caller that had another cull mode must set it
  // again.
  pgd->SetCullFace(GFX_BACK);
}

static void DrawTriangles(const std::vector<Vector3f> &av, const std::vector<COLOR> &acol, BOOL bDoubleSided) {
  DrawShaded(GFX_TRIANGLES, 3, av, acol, bDoubleSided);
}

void gfuDrawShapeBox(FLOAT fSizeX, FLOAT fSizeY, FLOAT fSizeZ, COLOR col, BOOL bNoCulling) {
  const FLOAT x = fSizeX * 0.5f, y = fSizeY * 0.5f, z = fSizeZ * 0.5f;
  // Each face wound to face outwards.
  const std::vector<Vector3f> av = {
    Vector3f(-x, -y, z),  Vector3f(x, -y, z),   Vector3f(x, y, z),    Vector3f(-x, y, z),
    Vector3f(-x, -y, -z), Vector3f(-x, y, -z),  Vector3f(x, y, -z),   Vector3f(x, -y, -z),
    Vector3f(x, -y, -z),  Vector3f(x, y, -z),   Vector3f(x, y, z),    Vector3f(x, -y, z),
    Vector3f(-x, -y, -z), Vector3f(-x, -y, z),  Vector3f(-x, y, z),   Vector3f(-x, y, -z),
    Vector3f(-x, y, -z),  Vector3f(-x, y, z),   Vector3f(x, y, z),    Vector3f(x, y, -z),
    Vector3f(-x, -y, -z), Vector3f(x, -y, -z),  Vector3f(x, -y, z),   Vector3f(-x, -y, z)};
  const COLOR colX = colMultiply(col, 0xFFBFBFBFUL), colY = colMultiply(col, 0xFF7F7F7FUL);
  // Vertices 0 to 7 keep the plain colour, 8 to 15 are the faces across x and 16 to 23 those
  // across y.
  std::vector<COLOR> acol(24, col);
  std::fill(acol.begin() + 8, acol.begin() + 16, colX);
  std::fill(acol.begin() + 16, acol.end(), colY);
  DrawShaded(GFX_QUADS, 4, av, acol, bNoCulling);
}

// Radius 1 and height 6 give a wall from y = -2 to 2 and tips at -3 and 3. The height should be at
// least two radii: at exactly two the wall vanishes and a sphere is left, below that fHalf turns
// negative and the halves cross.
void gfuDrawShapeCapsule(FLOAT fRadius, FLOAT fHeight, COLOR col, BOOL bNoCulling) {
  // The lambdas below read the table directly, so it has to be filled before the first of them
  // runs.
  gfuInitCircleTable();
  std::vector<Vector3f> av;
  std::vector<COLOR> acol;
  // The wall takes 16 x 6 = 96 vertices and the caps 4 x 16 x 2 x 6 = 768, together 864, so
  // neither list grows while it is filled.
  av.reserve(864);
  acol.reserve(864);
  const FLOAT fHalf = fHeight * 0.5f - fRadius;
  auto Rim = [&](INDEX k, FLOAT fY) { return Vector3f(fRadius * gfu_ctCircleTable.ct_afCos[k], fY, -fRadius * gfu_ctCircleTable.ct_afSin[k]); };
  auto Shade = [&](INDEX k) { return colMultiply(gfuShadeGrey(k), col); };
  for (INDEX k = 0; k < 16; k++) {
    // Each step joins the previous one to this one; step 0 joins 15, which closes the ring.
    const INDEX p = k == 0 ? 15 : k - 1;
    const COLOR colP = Shade(p), colK = Shade(k);
    av.insert(av.end(), {Rim(p, fHalf), Rim(p, -fHalf), Rim(k, -fHalf), Rim(p, fHalf), Rim(k, -fHalf), Rim(k, fHalf)});
    acol.insert(acol.end(), {colP, colP, colK, colP, colK, colK});
  }
  // The caps: latitude steps of the same table, 0 to 90 degrees.
  for (INDEX b = 0; b < 4; b++) {
    for (INDEX k = 0; k < 16; k++) {
      const INDEX p = k == 0 ? 15 : k - 1;
      for (FLOAT fSign : {1.0f, -1.0f}) {
        // One step of longitude and one of latitude, both read from the circle table: entry 4 is
        // 90 degrees, so at b = 3 the upper edge shrinks to the pole. fSign mirrors the point into
        // the lower cap.
        auto Pt = [&](INDEX iLon, INDEX iLat) {
          const FLOAT c = fRadius * gfu_ctCircleTable.ct_afCos[iLat], s = fRadius * gfu_ctCircleTable.ct_afSin[iLat];
          return Vector3f(c * gfu_ctCircleTable.ct_afCos[iLon], fSign * (fHalf + s), -c * gfu_ctCircleTable.ct_afSin[iLon]);
        };
        // The whole last band is darkened, its lower edge too, so the tone changes in a step there
        // and not gradually.
        auto Col = [&](INDEX iLon) { return b == 3 ? colMultiply(Shade(iLon), 0xFFBFBFBFUL) : Shade(iLon); };
        const Vector3f v0 = Pt(p, b), v1 = Pt(k, b), v2 = Pt(k, b + 1), v3 = Pt(p, b + 1);
        const COLOR c0 = Col(p), c1 = Col(k);
        if (fSign > 0) {
          av.insert(av.end(), {v0, v1, v2, v0, v2, v3});
          acol.insert(acol.end(), {c0, c1, c1, c0, c1, c0});
        } else {
          // Mirroring in y turns the winding round, so the lower cap lists its corners the other
          // way and still faces outwards. The colours must follow the same order.
          av.insert(av.end(), {v0, v2, v1, v0, v3, v2});
          acol.insert(acol.end(), {c0, c1, c1, c0, c0, c1});
        }
      }
    }
  }
  DrawTriangles(av, acol, bNoCulling);
}

// Each of the 16 steps adds two wall triangles and one for each lid, 64 in all. The wall is shaded
// by circle step while the lids keep the plain colour.
void gfuDrawCylinder(FLOAT fRadius, FLOAT fHeight, COLOR col, BOOL bDoubleSided) {
  gfuInitCircleTable();
  std::vector<Vector3f> av;
  std::vector<COLOR> acol;
  const FLOAT fH = fHeight * 0.5f;
  auto Rim = [&](INDEX k, FLOAT fY) { return Vector3f(fRadius * gfu_ctCircleTable.ct_afCos[k], fY, -fRadius * gfu_ctCircleTable.ct_afSin[k]); };
  for (INDEX k = 0; k < 16; k++) {
    const INDEX p = k == 0 ? 15 : k - 1;
    const COLOR colP = colMultiply(gfuShadeGrey(p), col), colK = colMultiply(gfuShadeGrey(k), col);
    av.insert(av.end(), {Rim(p, fH), Rim(p, -fH), Rim(k, -fH), Rim(p, fH), Rim(k, -fH), Rim(k, fH)});
    acol.insert(acol.end(), {colP, colP, colK, colP, colK, colK});
    // The lower lid names its rim points in the opposite order, so that it faces down.
    av.insert(av.end(), {Vector3f(0, fH, 0), Rim(p, fH), Rim(k, fH), Vector3f(0, -fH, 0), Rim(k, -fH), Rim(p, -fH)});
    acol.insert(acol.end(), {col, col, col, col, col, col});
  }
  DrawTriangles(av, acol, bDoubleSided);
}

// The tip lies at half the height above the origin and the base at half below. There are 16 side
// triangles and 16 for the base, which keeps the plain colour.
void gfuDrawCone(FLOAT fRadius, FLOAT fHeight, COLOR col, BOOL bDoubleSided) {
  gfuInitCircleTable();
  std::vector<Vector3f> av;
  std::vector<COLOR> acol;
  const FLOAT fH = fHeight * 0.5f;
  auto Rim = [&](INDEX k) { return Vector3f(fRadius * gfu_ctCircleTable.ct_afCos[k], -fH, -fRadius * gfu_ctCircleTable.ct_afSin[k]); };
  for (INDEX k = 0; k < 16; k++) {
    const INDEX p = k == 0 ? 15 : k - 1;
    const COLOR colP = colMultiply(gfuShadeGrey(p), col), colK = colMultiply(gfuShadeGrey(k), col);
    av.insert(av.end(), {Vector3f(0, fH, 0), Rim(p), Rim(k)});
    // The tip has no circle step of its own, so in each side triangle it takes the shade of the
    // earlier rim point.
    acol.insert(acol.end(), {colP, colP, colK});
    av.insert(av.end(), {Rim(k), Rim(p), Vector3f(0, -fH, 0)});
    acol.insert(acol.end(), {col, col, col});
  }
  DrawTriangles(av, acol, bDoubleSided);
}

void gfuDrawEllipsoid(FLOAT fHalfX, FLOAT fHalfY, FLOAT fHalfZ, COLOR col, BOOL bDoubleSided) {
  gfuInitCircleTable();
  std::vector<Vector3f> av;
  std::vector<COLOR> acol;
  // Latitudes in radians from 0 to 90 degrees in steps of 22.5, the last being the pole.
  static const FLOAT afLat[5] = {0.0f, 0.3926991f, 0.7853982f, 1.1780972f, 1.5707964f};
  const COLOR colPole = colMultiply(col, 0xFFBFBFBF);
  for (INDEX b = 0; b < 4; b++) {
    for (INDEX k = 0; k < 16; k++) {
      const INDEX p = k == 0 ? 15 : k - 1;
      for (FLOAT fSign : {1.0f, -1.0f}) {
        auto Pt = [&](INDEX iLon, INDEX iLat) {
          const FLOAT c = cosf(afLat[iLat]), s = sinf(afLat[iLat]);
          return Vector3f(fHalfX * c * gfu_ctCircleTable.ct_afCos[iLon], fSign * fHalfY * s, -fHalfZ * c * gfu_ctCircleTable.ct_afSin[iLon]);
        };
        // Only the pole vertices take the darker colour, so the last band fades towards it. The
        // other vertices are shaded by longitude alone.
        auto Col = [&](INDEX iLon, INDEX iLat) { return iLat == 4 ? colPole : colMultiply(gfuShadeGrey(iLon), col); };
        const Vector3f v0 = Pt(p, b), v1 = Pt(k, b), v2 = Pt(k, b + 1), v3 = Pt(p, b + 1);
        const COLOR c0 = Col(p, b), c1 = Col(k, b), c2 = Col(k, b + 1), c3 = Col(p, b + 1);
        if (fSign > 0) {
          av.insert(av.end(), {v0, v1, v2, v0, v2, v3});
          acol.insert(acol.end(), {c0, c1, c2, c0, c2, c3});
        } else {
          // The lower half is a mirror image, so corners and colours are both listed in reverse to
          // face outwards.
          av.insert(av.end(), {v0, v2, v1, v0, v3, v2});
          acol.insert(acol.end(), {c0, c2, c1, c0, c3, c2});
        }
      }
    }
  }
  DrawTriangles(av, acol, bDoubleSided);
}

// Sizes are full extents while the round builders want halves, so a capsule of sizes 2, 6 and 9
// gets radius 1 and height 6. The sphere reads only the first size, and capsule, cylinder and cone
// ignore the third.
void gfxDrawShape(const SGfxShape &sh, COLOR col, BOOL bDoubleSided) {
  switch (sh.sh_iKind) {
    case GFX_SHAPE_ELLIPSOID:
      gfuDrawEllipsoid(sh.sh_vSize.x * 0.5f, sh.sh_vSize.y * 0.5f, sh.sh_vSize.z * 0.5f, col, bDoubleSided);
      return;
    case GFX_SHAPE_SPHERE: {
      const FLOAT fHalf = sh.sh_vSize.x * 0.5f;
      gfuDrawEllipsoid(fHalf, fHalf, fHalf, col, bDoubleSided);
      return;
    }
    case GFX_SHAPE_BOX: gfuDrawShapeBox(sh.sh_vSize.x, sh.sh_vSize.y, sh.sh_vSize.z, col, bDoubleSided); return;
    case GFX_SHAPE_CAPSULE: gfuDrawShapeCapsule(sh.sh_vSize.x * 0.5f, sh.sh_vSize.y, col, bDoubleSided); return;
    case GFX_SHAPE_CYLINDER: gfuDrawCylinder(sh.sh_vSize.x * 0.5f, sh.sh_vSize.y, col, bDoubleSided); return;
    case GFX_SHAPE_CONE: gfuDrawCone(sh.sh_vSize.x * 0.5f, sh.sh_vSize.y, col, bDoubleSided); return;
    // For an unknown kind neither the sizes nor col of the caller play a part.
    default: gfuDrawEllipsoid(1, 1, 1, 0xFFC87878UL, bDoubleSided); return;
  }
}

void gfuDrawPolygon(const Vector3f *av, INDEX ctVertices, INDEX iKind) {
  if (CODEGUARD_CHECK(av == nullptr || ctVertices < 3)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  switch (iKind) {
    case 0: case 6: case 8: case 10: case 14: case 16: case 18: case 20: {
      // Static, so the storage is used again by the next call; two threads must not draw outlines
      // at once.
      static std::vector<Vector3f> avOutline;
      avOutline.assign(av, av + ctVertices);
      // A line strip does not close itself, so the first point is repeated: 4 vertices become 5
      // points and 4 lines.
      avOutline.push_back(av[0]);
      pgd->SetStreamFromMemory(GFU_SSI_POS, avOutline.data(), GFX_FLOAT3,
                               (SLONG)(avOutline.size() * sizeof(Vector3f)), sizeof(Vector3f));
      pgd->DrawPrimitives(GFX_LINESTRIP, ctVertices, 0);
      return;
    }
    default:
      pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, (SLONG)(ctVertices * sizeof(Vector3f)), sizeof(Vector3f));
      // The fan turns about the first vertex, 4 vertices giving 2 triangles, so the fill is right
      // only for shapes seen whole from that vertex, such as convex ones.
      pgd->DrawPrimitives(GFX_TRIFAN, ctVertices - 2, 0);
      return;
  }
}
