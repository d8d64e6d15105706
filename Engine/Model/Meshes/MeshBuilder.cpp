/*
 * Lays out simple shapes as plain vertex and index arrays and then packs one or more levels of
 * them into a single CMesh. The Add methods append to the surface chosen by UseSurface, and their
 * shared helpers keep a surface's four vertex arrays equally long. AddCylinder and AddSphere leave
 * winding to PushFacingTriangle, while AddQuad relies on the order of its corners. Nothing touches
 * a CMesh until mdlBuildMesh, which checks the levels first, then fills buffers level by level and
 * uploads them at the end. Indices are 16-bit and count from the first vertex of their own
 * surface; only the combined surface counts through the whole level.
 */
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include <algorithm>
#include <cmath>

namespace {

// The handedness of V against the normal and the tangent: +1 when
// normal x tangent points along V.
FLOAT Handedness(const Vector3f &vNormal, const Vector3f &vTangent, const Vector3f &vAlongV) {
  // A dot of exactly zero counts as +1, so a quad folded until its V edge vanishes still gets a
  // valid sign.
  return Dot(Cross(vNormal, vTangent), vAlongV) >= 0.0f ? 1.0f : -1.0f;
}

// Returns the index the new vertex gets, read before the arrays grow. The cast wraps beyond 65535,
// but mdlBuildMesh refuses a level with that many vertices, so a wrapped index never gets into a
// mesh. All four arrays must grow together, since one index addresses them all.
UWORD PushVertex(CMeshBuildSurface &mbs, const Vector3f &vPosition, const Vector3f &vNormal, const Vector4f &vTangent,
                 const Vector2f &vUV) {
  const UWORD uw = (UWORD)mbs.mbs_avPositions.size();
  mbs.mbs_avPositions.push_back(vPosition);
  mbs.mbs_avNormals.push_back(vNormal);
  mbs.mbs_avTangents.push_back(vTangent);
  mbs.mbs_avUVs.push_back(vUV);
  return uw;
}

// A triangle of three pushed vertices, wound counter-clockwise seen from
// their normals; one without area is left out.
void PushFacingTriangle(CMeshBuildSurface &mbs, UWORD uw0, UWORD uw1, UWORD uw2) {
  // The references stay valid because only the index array grows below.
  const Vector3f &v0 = mbs.mbs_avPositions[uw0], &v1 = mbs.mbs_avPositions[uw1], &v2 = mbs.mbs_avPositions[uw2];
  const Vector3f vCross = Cross(v1 - v0, v2 - v0);
  // The cross product is twice the area long, so the limit on its square drops triangles of an
  // area up to about 5e-8.
  if (LengthSquared(vCross) <= 1e-14f) return;
  // The sum of the three normals stands for the outward side, which also works on smooth surfaces
  // where the corners' normals differ.
  const Vector3f vNormal = mbs.mbs_avNormals[uw0] + mbs.mbs_avNormals[uw1] + mbs.mbs_avNormals[uw2];
  if (Dot(vCross, vNormal) < 0.0f) std::swap(uw1, uw2);
  for (UWORD uw : {uw0, uw1, uw2}) mbs.mbs_auwIndices.push_back(uw);
}

// One flat face of a block in the block's own space: from the first corner
// along U for fLengthU and along V for fLengthV, its UVs in metres over the
// repeat length, cut into cells no longer than fMaxCell.
struct SBlockFace {
  // The two directions are unit vectors, because the lengths are applied to them separately and
  // the U direction is stored as the tangent.
  Vector3f bf_vCorner;
  Vector3f bf_vAlongU;
  Vector3f bf_vAlongV;
  FLOAT bf_fLengthU;
  FLOAT bf_fLengthV;
  Vector3f bf_vNormal;
};

// Lays a grid of (ctU + 1) * (ctV + 1) vertices, row after row along U, and joins them into two
// triangles a cell. Neighbouring cells share vertices, but faces share none, so a block's edges
// stay hard.
void AddBlockFace(CMeshBuildSurface &mbs, const QuatVect &qv, const SBlockFace &bf, FLOAT fRepeat, FLOAT fMaxCell) {
  // A length of 2.5 with cells of at most 1 gives 3 cells of about 0.83. At least one cell is kept
  // even for a length of 0, as the grid below divides by the count.
  const INDEX ctU = fMaxCell > 0.0f ? std::max<INDEX>(1, (INDEX)std::ceil(bf.bf_fLengthU / fMaxCell)) : 1;
  const INDEX ctV = fMaxCell > 0.0f ? std::max<INDEX>(1, (INDEX)std::ceil(bf.bf_fLengthV / fMaxCell)) : 1;
  // A repeat length of 0 or less leaves the UVs in plain metres.
  const FLOAT fToUV = fRepeat > 0.0f ? 1.0f / fRepeat : 1.0f;
  const Vector3f vNormal = qv.TransformDirection(bf.bf_vNormal);
  const Vector3f vTangent = qv.TransformDirection(bf.bf_vAlongU);
  // The sign is worked out in the block's own space; turning all three vectors alike would not
  // change it.
  const Vector4f vTangent4(vTangent.x, vTangent.y, vTangent.z,
                           Handedness(bf.bf_vNormal, bf.bf_vAlongU, bf.bf_vAlongV));
  // Taken before the grid is pushed, since the surface may already hold other parts.
  const UWORD uwFirst = (UWORD)mbs.mbs_avPositions.size();
  for (INDEX iV = 0; iV <= ctV; iV++) {
    for (INDEX iU = 0; iU <= ctU; iU++) {
      const FLOAT fU = bf.bf_fLengthU * iU / ctU, fV = bf.bf_fLengthV * iV / ctV;
      const Vector3f v = bf.bf_vCorner + bf.bf_vAlongU * fU + bf.bf_vAlongV * fV;
      PushVertex(mbs, qv.TransformPoint(v), vNormal, vTangent4, Vector2f(fU * fToUV, fV * fToUV));
    }
  }
  // Counter-clockwise seen from the normal, whichever way U and V turn.
  const BOOL bTurn = Dot(Cross(bf.bf_vAlongU, bf.bf_vAlongV), bf.bf_vNormal) < 0.0f;
  for (INDEX iV = 0; iV < ctV; iV++) {
    for (INDEX iU = 0; iU < ctU; iU++) {
      // Corners run round the cell: uw1 is next along U, uw3 is one row further and uw2 lies
      // opposite uw0. With ctU = 2 and uwFirst = 0, the second cell of the first row has uw0 = 1,
      // uw1 = 2, uw3 = 4 and uw2 = 5.
      const UWORD uw0 = (UWORD)(uwFirst + iV * (ctU + 1) + iU), uw1 = (UWORD)(uw0 + 1);
      const UWORD uw3 = (UWORD)(uw0 + ctU + 1), uw2 = (UWORD)(uw3 + 1);
      const UWORD auw[6] = {uw0, uw1, uw2, uw0, uw2, uw3};
      // The same two triangles with their last two corners swapped. All six faces of AddBlock take
      // this order, because their U x V points into the block.
      const UWORD auwTurned[6] = {uw0, uw2, uw1, uw0, uw3, uw2};
      for (UWORD uw : bTurn ? auwTurned : auw) mbs.mbs_auwIndices.push_back(uw);
    }
  }
}

}  // namespace

// Surfaces skipped over are created empty and still count when materials are matched by index.
// Growing the list can move the surfaces, so a reference from an earlier GetSurface must not be
// used after this call. A negative index leaves the current surface as it was.
void CMeshBuildLevel::UseSurface(INDEX iSurface) {
  if (CODEGUARD_CHECK(iSurface < 0)) return;
  if ((size_t)iSurface >= mbl_ambsSurfaces.size()) mbl_ambsSurfaces.resize((size_t)iSurface + 1);
  mbl_iSurface = iSurface;
}

void CMeshBuildLevel::AddQuad(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, const Vector3f &v3,
                              const Vector3f &vNormal) {
  const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
  AddQuad(v0, v1, v2, v3, vNormal, avUV);
}

// Pushes four vertices of its own for each quad, so that adjoining quads keep their flat normals.
// The winding is not tested here: corners given clockwise make a quad that faces away from its
// normal.
void CMeshBuildLevel::AddQuad(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, const Vector3f &v3,
                              const Vector3f &vNormal, const Vector2f (&avUV)[4]) {
  CMeshBuildSurface &mbs = GetSurface();
  const UWORD uwFirst = (UWORD)mbs.mbs_avPositions.size();
  const Vector3f av[4] = {v0, v1, v2, v3};
  // The tangent frame of the triangle of the first, second and last corner.
  const Vector3f vE1 = v1 - v0, vE2 = v3 - v0;
  const Vector2f vD1 = avUV[1] - avUV[0], vD2 = avUV[3] - avUV[0];
  // Solves the two edges for the directions in which U and V grow. For the unit square vD1 = (1,
  // 0) and vD2 = (0, 1), so the determinant is 1 and the results are the edges themselves.
  const FLOAT fDet = vD1.x * vD2.y - vD2.x * vD1.y;
  // The plain edges stand in where the UVs span no area and the division below would fail.
  Vector3f vTangent = vE1, vAlongV = vE2;
  if (std::fabs(fDet) > 1e-12f) {
    vTangent = (vE1 * vD2.y - vE2 * vD1.y) * (1.0f / fDet);
    vAlongV = (vE2 * vD1.x - vE1 * vD2.x) * (1.0f / fDet);
  }
  // Only the tangent needs unit length, as vAlongV gives no more than a sign. A tangent of length
  // 0 becomes the x axis instead of a division by zero.
  const FLOAT fLength = Length(vTangent);
  vTangent = fLength > 0.0f ? vTangent * (1.0f / fLength) : Vector3f(1, 0, 0);
  const Vector4f vTangent4(vTangent.x, vTangent.y, vTangent.z, Handedness(vNormal, vTangent, vAlongV));
  for (INDEX i = 0; i < 4; i++) PushVertex(mbs, av[i], vNormal, vTangent4, avUV[i]);
  for (UWORD uw : {0, 1, 2, 0, 2, 3}) mbs.mbs_auwIndices.push_back((UWORD)(uwFirst + uw));
}

// Makes 24 vertices and 12 triangles. The corner order assumes that vMin is not above vMax on any
// axis; swapping one axis would turn the faces inwards. On the sides V grows upwards, opposite to
// AddBlock.
void CMeshBuildLevel::AddBox(const Vector3f &vMin, const Vector3f &vMax) {
  const FLOAT x0 = vMin.x, y0 = vMin.y, z0 = vMin.z, x1 = vMax.x, y1 = vMax.y, z1 = vMax.z;
  AddQuad(Vector3f(x0, y0, z1), Vector3f(x1, y0, z1), Vector3f(x1, y1, z1), Vector3f(x0, y1, z1), Vector3f(0, 0, 1));
  AddQuad(Vector3f(x1, y0, z0), Vector3f(x0, y0, z0), Vector3f(x0, y1, z0), Vector3f(x1, y1, z0), Vector3f(0, 0, -1));
  AddQuad(Vector3f(x1, y0, z1), Vector3f(x1, y0, z0), Vector3f(x1, y1, z0), Vector3f(x1, y1, z1), Vector3f(1, 0, 0));
  AddQuad(Vector3f(x0, y0, z0), Vector3f(x0, y0, z1), Vector3f(x0, y1, z1), Vector3f(x0, y1, z0), Vector3f(-1, 0, 0));
  AddQuad(Vector3f(x0, y1, z1), Vector3f(x1, y1, z1), Vector3f(x1, y1, z0), Vector3f(x0, y1, z0), Vector3f(0, 1, 0));
  AddQuad(Vector3f(x0, y0, z0), Vector3f(x1, y0, z0), Vector3f(x1, y0, z1), Vector3f(x0, y0, z1), Vector3f(0, -1, 0));
}

// A size of (2, 1, 2) with cells of 1 cuts each side into 2 x 1 cells and the top and bottom into
// 2 x 2, which makes 4 * 6 + 2 * 9 = 42 vertices.
void CMeshBuildLevel::AddBlock(const QuatVect &qvCentre, const Vector3f &vSize, FLOAT fRepeat, FLOAT fMaxCell) {
  const FLOAT hx = vSize.x * 0.5f, hy = vSize.y * 0.5f, hz = vSize.z * 0.5f;
  const Vector3f vX(1, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  // The sides read upright (V down), the top from the -z edge towards +z.
  const SBlockFace abf[6] = {
    {Vector3f(-hx, hy, hz), vX, vY * -1.0f, vSize.x, vSize.y, vZ},
    {Vector3f(hx, hy, -hz), vX * -1.0f, vY * -1.0f, vSize.x, vSize.y, vZ * -1.0f},
    {Vector3f(hx, hy, hz), vZ * -1.0f, vY * -1.0f, vSize.z, vSize.y, vX},
    {Vector3f(-hx, hy, -hz), vZ, vY * -1.0f, vSize.z, vSize.y, vX * -1.0f},
    {Vector3f(-hx, hy, -hz), vX, vZ, vSize.x, vSize.z, vY},
    {Vector3f(-hx, -hy, hz), vX, vZ * -1.0f, vSize.x, vSize.z, vY * -1.0f},
  };
  for (const SBlockFace &bf : abf) AddBlockFace(GetSurface(), qvCentre, bf, fRepeat, fMaxCell);
}

// Angles start at +z and turn towards +x. Each side adds two quads, so 4 sides make 32 vertices
// and 16 triangles, a quarter of them without area. A count of 0 adds nothing.
void CMeshBuildLevel::AddColumn(FLOAT fRadius, FLOAT fHeight, INDEX ctSides) {
  for (INDEX i = 0; i < ctSides; i++) {
    const FLOAT fA0 = 2.0f * MTH_PI * i / ctSides, fA1 = 2.0f * MTH_PI * (i + 1) / ctSides;
    // The normal at the middle angle is square to the flat side, and both ends share it, so the
    // side is shaded flat.
    const FLOAT fMid = (fA0 + fA1) * 0.5f;
    const Vector3f v0(std::sin(fA0) * fRadius, 0, std::cos(fA0) * fRadius);
    const Vector3f v1(std::sin(fA1) * fRadius, 0, std::cos(fA1) * fRadius);
    AddQuad(v0, v1, v1 + Vector3f(0, fHeight, 0), v0 + Vector3f(0, fHeight, 0),
            Vector3f(std::sin(fMid), 0, std::cos(fMid)));
    const Vector3f vTop(0, fHeight, 0);
    // First and last corner coincide, so the second triangle has no area. AddQuad does not filter
    // it, and it stays in the triangle count.
    AddQuad(vTop, v0 + Vector3f(0, fHeight, 0), v1 + Vector3f(0, fHeight, 0), vTop, Vector3f(0, 1, 0));
  }
}

// Builds the side and the two caps from separate vertices, because their normals differ at the
// rim. With n sides that is 4 * (n + 1) vertices and 4 * n triangles: 52 and 48 for 12 sides.
void CMeshBuildLevel::AddCylinder(const QuatVect &qvCentre, FLOAT fRadius, FLOAT fLength, INDEX ctSides,
                                  FLOAT fRepeat) {
  if (CODEGUARD_CHECK(ctSides < 3)) return;
  CMeshBuildSurface &mbs = GetSurface();
  const FLOAT fToUV = fRepeat > 0.0f ? 1.0f / fRepeat : 1.0f;
  const FLOAT fHalf = fLength * 0.5f;
  // The side: two rings, the seam doubled so that U runs on.
  std::vector<UWORD> auwBottom, auwTop;
  // One step more than there are sides: the last pair lies where the first does but carries the
  // full circumference as U. With radius 0.2 and repeat 1 it ends near 1.257 instead of jumping
  // back to 0.
  for (INDEX i = 0; i <= ctSides; i++) {
    const FLOAT fA = 2.0f * MTH_PI * i / ctSides;
    const Vector3f vOut(std::sin(fA), 0, std::cos(fA));
    // The direction in which the angle, and with it U, grows. V grows downwards from 0 at the top
    // ring, hence the -y handed to Handedness.
    const Vector3f vAlong(std::cos(fA), 0, -std::sin(fA));
    const Vector3f vNormal = qvCentre.TransformDirection(vOut);
    const Vector3f vTangent = qvCentre.TransformDirection(vAlong);
    const Vector4f vTangent4(vTangent.x, vTangent.y, vTangent.z, Handedness(vOut, vAlong, Vector3f(0, -1, 0)));
    const FLOAT fU = fA * fRadius * fToUV;
    auwTop.push_back(PushVertex(mbs, qvCentre.TransformPoint(vOut * fRadius + Vector3f(0, fHalf, 0)), vNormal,
                                vTangent4, Vector2f(fU, 0.0f)));
    auwBottom.push_back(PushVertex(mbs, qvCentre.TransformPoint(vOut * fRadius - Vector3f(0, fHalf, 0)), vNormal,
                                   vTangent4, Vector2f(fU, fLength * fToUV)));
  }
  for (INDEX i = 0; i < ctSides; i++) {
    PushFacingTriangle(mbs, auwBottom[i], auwBottom[i + 1], auwTop[i + 1]);
    PushFacingTriangle(mbs, auwBottom[i], auwTop[i + 1], auwTop[i]);
  }
  // The caps: fans about their centres, UVs laid flat.
  for (const FLOAT fSide : {1.0f, -1.0f}) {
    const Vector3f vUp(0, fSide, 0);
    const Vector3f vNormal = qvCentre.TransformDirection(vUp);
    const Vector3f vTangent = qvCentre.TransformDirection(Vector3f(1, 0, 0));
    const Vector4f vTangent4(vTangent.x, vTangent.y, vTangent.z, Handedness(vUp, Vector3f(1, 0, 0), Vector3f(0, 0, 1)));
    // The offset by the radius keeps the cap's UVs from going negative: they run from 0 to twice
    // the radius over the repeat length.
    const UWORD uwCentre = PushVertex(mbs, qvCentre.TransformPoint(vUp * fHalf), vNormal, vTangent4,
                                      Vector2f(fRadius * fToUV, fRadius * fToUV));
    std::vector<UWORD> auwRing;
    for (INDEX i = 0; i < ctSides; i++) {
      const FLOAT fA = 2.0f * MTH_PI * i / ctSides;
      const Vector3f v(std::sin(fA) * fRadius, fHalf * fSide, std::cos(fA) * fRadius);
      auwRing.push_back(PushVertex(mbs, qvCentre.TransformPoint(v), vNormal, vTangent4,
                                   Vector2f((v.x + fRadius) * fToUV, (v.z + fRadius) * fToUV)));
    }
    // The caps' UVs come from position rather than angle, so the ring needs no doubled seam and
    // the last triangle wraps to the first vertex.
    for (INDEX i = 0; i < ctSides; i++) PushFacingTriangle(mbs, uwCentre, auwRing[i], auwRing[(i + 1) % ctSides]);
  }
}

// Pushes (ctRings + 1) * (ctSegments + 1) vertices, the seam and the poles repeated. For 12
// segments there are 6 rings, 91 vertices and 120 triangles: of the 144 in the grid, the 24 that
// collapse at the poles are dropped.
void CMeshBuildLevel::AddSphere(const Vector3f &vCentre, FLOAT fRadius, INDEX ctSegments, FLOAT fRepeat) {
  if (CODEGUARD_CHECK(ctSegments < 4)) return;
  CMeshBuildSurface &mbs = GetSurface();
  const FLOAT fToUV = fRepeat > 0.0f ? 1.0f / fRepeat : 1.0f;
  const INDEX ctRings = std::max<INDEX>(2, ctSegments / 2);
  const UWORD uwFirst = (UWORD)mbs.mbs_avPositions.size();
  for (INDEX iRing = 0; iRing <= ctRings; iRing++) {
    const FLOAT fPhi = MTH_PI * iRing / ctRings;
    // The poles exactly on the axis, so that their degenerate triangles go.
    const FLOAT fSinPhi = iRing == 0 || iRing == ctRings ? 0.0f : std::sin(fPhi);
    const FLOAT fCosPhi = iRing == 0 ? 1.0f : iRing == ctRings ? -1.0f : std::cos(fPhi);
    for (INDEX i = 0; i <= ctSegments; i++) {
      const FLOAT fTheta = 2.0f * MTH_PI * i / ctSegments;
      const Vector3f vOut(fSinPhi * std::sin(fTheta), fCosPhi, fSinPhi * std::cos(fTheta));
      const Vector3f vAlong(std::cos(fTheta), 0, -std::sin(fTheta));
      // The direction of growing fPhi, along which V runs. It keeps its length at the poles, where
      // the outward vector alone gives no direction along the surface, so the handedness is the
      // same there as elsewhere.
      const Vector3f vDown(fCosPhi * std::sin(fTheta), -fSinPhi, fCosPhi * std::cos(fTheta));
      const Vector4f vTangent4(vAlong.x, vAlong.y, vAlong.z, Handedness(vOut, vAlong, vDown));
      // V is the arc length from the upper pole. U is measured at the equator for every ring, so a
      // texture narrows towards the poles.
      PushVertex(mbs, vCentre + vOut * fRadius, vOut, vTangent4,
                 Vector2f(fTheta * fRadius * fToUV, fPhi * fRadius * fToUV));
    }
  }
  for (INDEX iRing = 0; iRing < ctRings; iRing++) {
    for (INDEX i = 0; i < ctSegments; i++) {
      // uw3 lies one ring below uw0, which is ctSegments + 1 vertices further on because of the
      // doubled seam.
      const UWORD uw0 = (UWORD)(uwFirst + iRing * (ctSegments + 1) + i), uw1 = (UWORD)(uw0 + 1);
      const UWORD uw3 = (UWORD)(uw0 + ctSegments + 1), uw2 = (UWORD)(uw3 + 1);
      PushFacingTriangle(mbs, uw0, uw3, uw2);
      PushFacingTriangle(mbs, uw0, uw2, uw1);
    }
  }
}

// Scales about the origin and covers only what has been added so far. UVs stay as they are, so a
// texture stretches with the part.
void CMeshBuildLevel::Scale(const Vector3f &vFactor) {
  // Written as a negated test so that a NaN factor is refused too.
  if (CODEGUARD_CHECK(!(vFactor.x > 0.0f && vFactor.y > 0.0f && vFactor.z > 0.0f))) return;
  for (CMeshBuildSurface &mbs : mbl_ambsSurfaces) {
    // With a factor of (2, 1, 1), a slope with normal (0.707, 0.707, 0) gets (0.354, 0.707, 0),
    // which normalizes to (0.447, 0.894, 0) and is still square to the stretched slope.
    for (Vector3f &v : mbs.mbs_avPositions) v = Vector3f(v.x * vFactor.x, v.y * vFactor.y, v.z * vFactor.z);
    // Normals take the inverse scale, tangents (along the surface) the
    // scale itself; the handedness stays, no axis being mirrored.
    for (Vector3f &v : mbs.mbs_avNormals) v = Normalize(Vector3f(v.x / vFactor.x, v.y / vFactor.y, v.z / vFactor.z));
    for (Vector4f &v : mbs.mbs_avTangents) {
      const Vector3f vT = Normalize(Vector3f(v.x * vFactor.x, v.y * vFactor.y, v.z * vFactor.z));
      v = Vector4f(vT.x, vT.y, vT.z, v.w);
    }
  }
}

Box3f CMeshBuildLevel::GetBounds(void) const {
  Box3f box = Box3f::Empty();
  for (const CMeshBuildSurface &mbs : mbl_ambsSurfaces) {
    for (const Vector3f &v : mbs.mbs_avPositions) box.Include(v);
  }
  return box;
}

namespace {

// The i-th material, or the last where there are fewer; null without any.
CShaderPreset *MaterialOfSurface(const std::vector<CShaderPreset *> &apsp, INDEX iSurface) {
  // With two materials, surface 3 takes the second. The empty test must come first, as size() - 1
  // would wrap around on an empty list.
  return apsp.empty() ? nullptr : apsp[std::min((size_t)iSurface, apsp.size() - 1)];
}

// Whether a surface of the material hides what is behind it everywhere: an
// opaque material without an alpha test (no material draws opaque).
BOOL IsSolid(CShaderPreset *psp) {
  SShaderState ss;
  shaGetCombinedShaderState(psp, &ss);
  // Only a negative threshold means no alpha test; 0 already counts as one.
  return ss.bOpaque && ss.fAlphaThreshold < 0.0f;
}

}  // namespace

CMesh *mdlBuildMesh(const std::vector<CMeshBuildLevel> &ambl, const std::vector<FLOAT> &afMaxDistances,
                    const std::vector<CShaderPreset *> &apspSurfaces) {
  // Both checks come before the mesh is made, so a refused call leaves no half-built mesh behind.
  if (CODEGUARD_CHECK(ambl.empty() || afMaxDistances.size() != ambl.size())) return nullptr;
  for (const CMeshBuildLevel &mbl : ambl) {
    size_t ctVertices = 0;
    for (const CMeshBuildSurface &mbs : mbl.mbl_ambsSurfaces) ctVertices += mbs.mbs_avPositions.size();
    // Counted over the whole level, not per surface, because the combined surface reaches all its
    // vertices with 16-bit indices. Exactly 65536 still fits, the highest index being 65535.
    if (CODEGUARD_CHECK(ctVertices > 65536)) return nullptr;
  }
  CMesh *pmesh = mdlNewMesh();
  const INDEX ctLevels = (INDEX)ambl.size();
  pmesh->NewLODs(ctLevels);
  for (INDEX iLevel = 0; iLevel < ctLevels; iLevel++) {
    const CMeshBuildLevel &mbl = ambl[(size_t)iLevel];
    const INDEX ctSurfaces = (INDEX)mbl.mbl_ambsSurfaces.size();
    pmesh->NewSurfaces(iLevel, ctSurfaces, afMaxDistances[(size_t)iLevel], mbl.GetBounds());
    // Each stream holds every surface's vertices, surface after surface;
    // each surface's indices count from its own first vertex. The combined
    // surface that depth passes draw holds the solid surfaces only: one that
    // lets what is behind show through (blended, added, alpha-tested) draws
    // its own depth, if any.
    std::vector<FLOAT> afVertices;
    std::vector<UWORD> auwIndices, auwCombined;
    std::vector<BOOL> abCombined;
    INDEX ctAllVertices = 0;
    for (INDEX iSurface = 0; iSurface < ctSurfaces; iSurface++) {
      const CMeshBuildSurface &mbs = mbl.mbl_ambsSurfaces[(size_t)iSurface];
      abCombined.push_back(IsSolid(MaterialOfSurface(apspSurfaces, iSurface)));
      for (UWORD uw : mbs.mbs_auwIndices) {
        auwIndices.push_back(uw);
        // ctAllVertices holds the count of the earlier surfaces here. After a first surface of 24
        // vertices, index 3 of the second becomes 27.
        if (abCombined.back()) auwCombined.push_back((UWORD)(uw + ctAllVertices));
      }
      // Advances for surfaces that are not solid as well, since their vertices lie in the shared
      // streams too.
      ctAllVertices += mbs.GetVertexCount();
    }
    // The order of these four loops fixes the byte offsets set below: positions, normals, UVs,
    // tangents, at 12, 12, 8 and 16 bytes a vertex.
    for (const CMeshBuildSurface &mbs : mbl.mbl_ambsSurfaces) {
      for (const Vector3f &v : mbs.mbs_avPositions) afVertices.insert(afVertices.end(), {v.x, v.y, v.z});
    }
    for (const CMeshBuildSurface &mbs : mbl.mbl_ambsSurfaces) {
      for (const Vector3f &v : mbs.mbs_avNormals) afVertices.insert(afVertices.end(), {v.x, v.y, v.z});
    }
    for (const CMeshBuildSurface &mbs : mbl.mbl_ambsSurfaces) {
      for (const Vector2f &v : mbs.mbs_avUVs) afVertices.insert(afVertices.end(), {v.x, v.y});
    }
    for (const CMeshBuildSurface &mbs : mbl.mbl_ambsSurfaces) {
      for (const Vector4f &v : mbs.mbs_avTangents) afVertices.insert(afVertices.end(), {v.x, v.y, v.z, v.w});
    }
    const INDEX ctAllTriangles = (INDEX)auwIndices.size() / 3;
    // Three indices of two bytes make 6 bytes a triangle.
    const INDEX iIndices = pmesh->AddIndexBuffer(GFX_UWORD, auwIndices.data(), ctAllTriangles * 6);
    const INDEX iVertices = pmesh->AddVertexBuffer(afVertices.data(), (SLONG)(afVertices.size() * sizeof(FLOAT)));
    // A lone solid surface's indices serve the combined surface as they are.
    const INDEX ctCombinedTriangles = (INDEX)auwCombined.size() / 3;
    // Sharing works only for a single surface, where the offset added to the combined indices is
    // 0.
    const INDEX iCombined = ctSurfaces == 1 && ctCombinedTriangles == ctAllTriangles
                              ? iIndices
                              : pmesh->AddIndexBuffer(GFX_UWORD, auwCombined.data(), ctCombinedTriangles * 6);
    INDEX iFirstVertex = 0, iFirstTriangle = 0;
    for (INDEX iSurface = 0; iSurface < ctSurfaces; iSurface++) {
      const CMeshBuildSurface &mbs = mbl.mbl_ambsSurfaces[(size_t)iSurface];
      const ULONG ulFirst = (ULONG)iFirstVertex;
      CRenderMeshSurface &rms = pmesh->GetRenderSurface(iLevel, iSurface);
      rms.rms_ctTriangles = mbs.GetTriangleCount();
      rms.rms_ctVertices = mbs.GetVertexCount();
      rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, (ULONG)iFirstTriangle * 6);
      rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, ulFirst * 12);
      rms.rms_rmepNormals.Set(RMET_FLOAT3, iVertices, (ULONG)ctAllVertices * 12 + ulFirst * 12);
      // Skips the streams before it, 12 + 12 + 8 = 32 bytes for every vertex of the level. With 76
      // vertices and a surface starting at 24, positions begin at 288, normals at 1200, UVs at
      // 2016 and tangents at 2816.
      rms.rms_rmepTangents.Set(RMET_FLOAT4, iVertices, (ULONG)ctAllVertices * 32 + ulFirst * 16);
      // The same coordinates serve the material and a model group's light
      // atlas.
      const ULONG ulUVs = (ULONG)ctAllVertices * 24 + ulFirst * 8;
      rms.rms_ctUVMaps = 2;
      rms.rms_aidUVMapIDs[0] = IDENT("Default");
      rms.rms_armepUVMaps[0].Set(RMET_FLOAT2, iVertices, ulUVs);
      rms.rms_aidUVMapIDs[1] = IDENT("Shadow");
      rms.rms_armepUVMaps[1].Set(RMET_FLOAT2, iVertices, ulUVs);
      // Marks just the surfaces whose triangles were copied into the combined indices, so flag and
      // index list must come from the same abCombined.
      if (abCombined[(size_t)iSurface]) rms.rms_ulFlags = (MeshSurfaceFlags)(rms.rms_ulFlags | RMSF_COMBINED);
      rms.SetShaderPreset(MaterialOfSurface(apspSurfaces, iSurface), nullptr);
      iFirstVertex += mbs.GetVertexCount();
      iFirstTriangle += mbs.GetTriangleCount();
    }
    CRenderMesh &rm = *pmesh->GetRenderMesh();
    CCombinedMeshSurface &cms = rm.rm_aMeshLODs[iLevel].rml_rmepShadows;
    cms.cms_ctTriangles = ctCombinedTriangles;
    // Counts every vertex of the level, as the combined positions start at the beginning of the
    // stream even if some surfaces are left out of the indices.
    cms.cms_ctUsedVertices = ctAllVertices;
    cms.cms_rmepIndices.Set(RMET_UWORD, iCombined, 0);
    cms.cms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
    cms.cms_pvbIndex = rm.rm_avbIndexBuffers[iCombined].vbh_vb;
  }
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  // The last level's distance ends the whole mesh, so the levels are expected from near to far.
  rm.rm_fMaxDistance = afMaxDistances.back();
  rm.rm_fFadeLength = 0.0f;
  // Runs once all surfaces have their materials and flags, and before the upload.
  for (INDEX iLevel = 0; iLevel < ctLevels; iLevel++) rm.rm_aMeshLODs[iLevel].UpdateFlags();
  pmesh->Finish();
  return pmesh;
}
