/*
 * Makes the benchmark's scene once per process and copies its mesh into a navigation mesh on
 * request. MakeScene places the random boxes, then takes the mesh either from the engine's
 * builder, run in a temporary world, or from MakeGridMesh, which works on the box footprints
 * alone. MakePairs comes last, since it draws its points from the finished triangles. All random
 * draws come from generators with constant seeds.
 */
#include "bench/AI/NavPathScene.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

constexpr FLOAT NPS_HALF = 100.0f;   // the terrain's half size
constexpr INDEX NPS_BOXES = 50;
// Gives 100 x 100 quads, so at most 20,000 triangles and 10,201 vertices. A finer grid has to keep
// both counts below 0xFFFF, as indices and links are stored as UWORD.
constexpr FLOAT NPS_GRID_STEP = 2.0f;
constexpr FLOAT NPS_SEED_CLEARANCE = 4.0f;
const Vector3f NPS_SEED(0.0f, 0.0f, 0.0f);

struct SNpsBox {
  Vector3f nb_vSize;
  Vector3f nb_vCentre;
  FLOAT nb_fYaw;
  Vector3f nb_avCorners[4];  // of the footprint, in order around it

  // A turn by nb_fYaw about y as a unit quaternion, which takes the half angle; a yaw of 0 gives
  // (0, 0, 0, 1).
  QuatVect Placement(void) const {
    return QuatVect(Quaternion(0, std::sin(nb_fYaw * 0.5f), 0, std::cos(nb_fYaw * 0.5f)), nb_vCentre);
  }
};

std::vector<SNpsBox> MakeBoxes(void) {
  std::mt19937 rng(106);
  // Centres stay 8 m inside the terrain's edge. The widest box, 10 x 10 m, has a half diagonal of
  // about 7.1 m, so no footprint hangs over the edge at any yaw.
  std::uniform_real_distribution<FLOAT> fdPos(-NPS_HALF + 8.0f, NPS_HALF - 8.0f), fdWidth(2.0f, 10.0f),
    fdHeight(1.0f, 4.0f), fdYaw(0.0f, 6.2831853f);
  std::vector<SNpsBox> anb;
  while ((INDEX)anb.size() < NPS_BOXES) {
    SNpsBox nb;
    nb.nb_vSize = Vector3f(fdWidth(rng), fdHeight(rng), fdWidth(rng));
    nb.nb_vCentre = Vector3f(fdPos(rng), nb.nb_vSize.y * 0.5f, fdPos(rng));
    nb.nb_fYaw = fdYaw(rng);
    // The seed stands free.
    const FLOAT fReach = 0.5f * Length(Vector3f(nb.nb_vSize.x, 0, nb.nb_vSize.z)) + NPS_SEED_CLEARANCE;
    // A rejected box is drawn anew, so the count still comes to NPS_BOXES. A 6 x 8 m box has a
    // half diagonal of 5 m and a reach of 9 m: its centre may not be nearer to the seed than that.
    if (LengthSquared(Vector3f(nb.nb_vCentre.x, 0, nb.nb_vCentre.z) - NPS_SEED) < fReach * fReach) continue;
    const Matrix34f m = nb.Placement().ToMatrix();
    const FLOAT fX = nb.nb_vSize.x * 0.5f, fZ = nb.nb_vSize.z * 0.5f;
    const Vector3f av[4] = {Vector3f(-fX, 0, -fZ), Vector3f(fX, 0, -fZ), Vector3f(fX, 0, fZ), Vector3f(-fX, 0, fZ)};
    // The corners end up at the height of the box's centre, which does not matter as the footprint
    // tests ignore y.
    for (INDEX i = 0; i < 4; i++) nb.nb_avCorners[i] = m * av[i];
    anb.push_back(nb);
  }
  return anb;
}

// A closed box of the size around the origin, every face wound outwards.
CCollisionMesh *NewBoxMesh(const Vector3f &vSize) {
  const Vector3f vHalf = vSize * 0.5f;
  std::vector<Vector3f> av;
  // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (+x, -y,
  // +z).
  for (INDEX i = 0; i < 8; i++) {
    av.push_back(Vector3f(i & 1 ? vHalf.x : -vHalf.x, i & 2 ? vHalf.y : -vHalf.y, i & 4 ? vHalf.z : -vHalf.z));
  }
  // Each face's four corners in order around it, and its outward direction.
  const INDEX aaiFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  const Vector3f avOut[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                             Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
  std::vector<SMeshTestTriangle> att;
  for (INDEX f = 0; f < 6; f++) {
    const INDEX *ai = aaiFaces[f];
    for (INDEX k = 0; k < 2; k++) {
      INDEX a = ai[0], b = ai[1 + k], c = ai[2 + k];
      // The face table fixes no winding, so a triangle whose normal points inwards is turned round
      // here. On face 0 the corners (0, 2, 6) give a normal along +x while outwards is -x, so it
      // becomes (0, 6, 2).
      if (Dot(Cross(av[b] - av[a], av[c] - av[a]), avOut[f]) < 0.0f) std::swap(b, c);
      att.push_back({{a, b, c}, 0});
    }
  }
  return phytNewCollisionMesh(av, att);
}

CModelHull *AddModelHull(CPhysicsBenchWorld &pbw, CCollisionMesh *pcm, const QuatVect &qv) {
  CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
  phu->SetModelConfiguration(phytNewMeshConfiguration(pcm));
  phu->SetAbsolutePlacement(qv);
  phu->Activate();
  pbw.Own(phu);
  return phu;
}

// The plan cross product of b - a and c - a (the mesh's navCrossY of the two).
FLOAT CrossY(const Vector3f &a, const Vector3f &b, const Vector3f &c) {
  // Positive for a grid triangle in its order (a, b, c): with 2 m sides along z and then x it is 2
  // * 2 - 0 = 4.
  return (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
}

// Inside means that v is not on different sides of two edges. This works for either winding, and a
// point on the outline counts as inside.
BOOL IsInFootprint(const SNpsBox &nb, const Vector3f &v) {
  INDEX ctPositive = 0, ctNegative = 0;
  for (INDEX i = 0; i < 4; i++) {
    const FLOAT f = CrossY(nb.nb_avCorners[i], nb.nb_avCorners[(i + 1) % 4], v);
    ctPositive += f > 0.0f ? 1 : 0;
    ctNegative += f < 0.0f ? 1 : 0;
  }
  return ctPositive == 0 || ctNegative == 0;
}

BOOL IsInTriangle(const Vector3f &a, const Vector3f &b, const Vector3f &c, const Vector3f &v) {
  const FLOAT f0 = CrossY(a, b, v), f1 = CrossY(b, c, v), f2 = CrossY(c, a, v);
  return (f0 >= 0 && f1 >= 0 && f2 >= 0) || (f0 <= 0 && f1 <= 0 && f2 <= 0);
}

// Whether a box stands on the triangle: a corner of either inside the other,
// or its centroid under the box.
BOOL IsCovered(const std::vector<SNpsBox> &anb, const Vector3f &a, const Vector3f &b, const Vector3f &c) {
  const Vector3f vCentroid = (a + b + c) * (1.0f / 3.0f);
  for (const SNpsBox &nb : anb) {
    if (IsInFootprint(nb, a) || IsInFootprint(nb, b) || IsInFootprint(nb, c) || IsInFootprint(nb, vCentroid)) {
      return TRUE;
    }
    for (const Vector3f &v : nb.nb_avCorners) {
      if (IsInTriangle(a, b, c, v)) return TRUE;
    }
  }
  return FALSE;
}

// The grid mesh of the class comment into the scene's arrays.
void MakeGridMesh(const std::vector<SNpsBox> &anb, SNavBenchScene &nbs) {
  const INDEX ctQuads = (INDEX)(2.0f * NPS_HALF / NPS_GRID_STEP);
  const auto Vertex = [&](INDEX ix, INDEX iz) {
    return Vector3f(-NPS_HALF + ix * NPS_GRID_STEP, 0.0f, -NPS_HALF + iz * NPS_GRID_STEP);
  };
  const INDEX ctTriangles = 2 * ctQuads * ctQuads;
  // Triangle 2q is (a, b, c) and 2q + 1 is (b, d, c) of quad q = ix + iz n,
  // with a = (ix, iz), b = (ix, iz + 1), c = (ix + 1, iz), d = (ix + 1, iz + 1).
  std::vector<INDEX> aiCorners(3 * ctTriangles), aiLinks(3 * ctTriangles, -1);
  for (INDEX iz = 0; iz < ctQuads; iz++) {
    for (INDEX ix = 0; ix < ctQuads; ix++) {
      const INDEX q = ix + iz * ctQuads, t0 = 2 * q, t1 = t0 + 1;
      // A row has one vertex more than it has quads. Quad (3, 2) is q = 203 with triangles 406 and
      // 407, and its corners are a = 205, b = 306, c = 206, d = 307.
      const INDEX a = ix + iz * (ctQuads + 1), b = a + ctQuads + 1, c = a + 1, d = b + 1;
      const INDEX aiC[6] = {a, b, c, b, d, c};
      for (INDEX j = 0; j < 6; j++) aiCorners[3 * t0 + j] = aiC[j];
      // Edges run from corner j to corner j + 1.
      aiLinks[3 * t0 + 0] = ix > 0 ? 2 * (q - 1) + 1 : -1;
      aiLinks[3 * t0 + 1] = t1;
      aiLinks[3 * t0 + 2] = iz > 0 ? 2 * (q - ctQuads) + 1 : -1;
      // Triangle 1 of a quad borders on triangle 0 of the next quads in z and x, and the other way
      // round. For quad 203, triangle 406 links to 405, 407 and 207, and triangle 407 to 606, 408
      // and 406.
      aiLinks[3 * t1 + 0] = iz + 1 < ctQuads ? 2 * (q + ctQuads) : -1;
      aiLinks[3 * t1 + 1] = ix + 1 < ctQuads ? 2 * (q + 1) : -1;
      aiLinks[3 * t1 + 2] = t0;
    }
  }
  const auto Corner = [&](INDEX t, INDEX j) {
    const INDEX i = aiCorners[3 * t + j];
    // Undoes the vertex numbering: 205 is column 3, row 2, at (-94, 0, -96).
    return Vertex(i % (ctQuads + 1), i / (ctQuads + 1));
  };
  std::vector<BOOL> abFree(ctTriangles);
  INDEX iSeedTriangle = -1;
  for (INDEX t = 0; t < ctTriangles; t++) {
    abFree[t] = !IsCovered(anb, Corner(t, 0), Corner(t, 1), Corner(t, 2));
    // The seed is a grid vertex shared by six triangles and the test includes corners, so the
    // first free one in order is taken.
    if (abFree[t] && iSeedTriangle < 0 && IsInTriangle(Corner(t, 0), Corner(t, 1), Corner(t, 2), NPS_SEED)) {
      iSeedTriangle = t;
    }
  }
  // What the seed reaches, numbered in the order found.
  std::vector<INDEX> aiNew(ctTriangles, -1), aiOrder;
  if (iSeedTriangle >= 0) {
    aiNew[iSeedTriangle] = 0;
    aiOrder.push_back(iSeedTriangle);
  }
  // Breadth first, with aiOrder as the queue. It grows inside the loop, so it is walked by index;
  // aiNew both marks a triangle as reached and holds its new number.
  for (size_t i = 0; i < aiOrder.size(); i++) {
    for (INDEX j = 0; j < 3; j++) {
      const INDEX tNext = aiLinks[3 * aiOrder[i] + j];
      if (tNext >= 0 && abFree[tNext] && aiNew[tNext] < 0) {
        aiNew[tNext] = (INDEX)aiOrder.size();
        aiOrder.push_back(tNext);
      }
    }
  }
  std::vector<INDEX> aiNewVertex((ctQuads + 1) * (ctQuads + 1), -1);
  for (const INDEX t : aiOrder) {
    for (INDEX j = 0; j < 3; j++) {
      INDEX &iNew = aiNewVertex[aiCorners[3 * t + j]];
      // A vertex gets its number at first use, so vertices that no kept triangle uses are left
      // out.
      if (iNew < 0) {
        iNew = (INDEX)nbs.nbs_avVertices.size();
        nbs.nbs_avVertices.push_back(Corner(t, j));
      }
      nbs.nbs_auwTriangles.push_back((UWORD)iNew);
      const INDEX tNext = aiLinks[3 * t + j];
      // Links need the new triangle numbers, so this waits until the search above is complete. The
      // terrain's edge and covered neighbours become NAV_NONE.
      nbs.nbs_auwLinks.push_back(tNext >= 0 && aiNew[tNext] >= 0 ? (UWORD)aiNew[tNext] : (UWORD)NAV_NONE);
    }
  }
}

void MakePairs(SNavBenchScene &nbs) {
  const INDEX ctTriangles = nbs.TriangleCount();
  // Without triangles the distribution's range would be 0 to -1, which is not valid; the scene
  // then has no pairs.
  if (ctTriangles == 0) return;
  std::mt19937 rng(161);
  std::uniform_int_distribution<INDEX> idTriangle(0, ctTriangles - 1);
  std::uniform_real_distribution<FLOAT> fdUnit(0.0f, 1.0f);
  const auto Point = [&](UWORD &uwTriangle) {
    // Each triangle is equally likely whatever its size, so regions of small triangles get more
    // points per area.
    uwTriangle = (UWORD)idTriangle(rng);
    const Vector3f &a = nbs.nbs_avVertices[nbs.nbs_auwTriangles[3 * uwTriangle]];
    const Vector3f &b = nbs.nbs_avVertices[nbs.nbs_auwTriangles[3 * uwTriangle + 1]];
    const Vector3f &c = nbs.nbs_avVertices[nbs.nbs_auwTriangles[3 * uwTriangle + 2]];
    // Uniform over the triangle's area.
    const FLOAT fS = std::sqrt(fdUnit(rng)), fT = fdUnit(rng);
    // The three weights add up to 1. Draws of 0.25 and 0.5 give fS = 0.5 and weights 0.5, 0.25 and
    // 0.25; without the root the points would crowd around a.
    return a * (1.0f - fS) + b * (fS * (1.0f - fT)) + c * (fS * fT);
  };
  for (INDEX i = 0; i < NAVB_PAIRS; i++) {
    SNavBenchPair nbp;
    nbp.nbp_vStart = Point(nbp.nbp_uwStartTriangle);
    nbp.nbp_vEnd = Point(nbp.nbp_uwEndTriangle);
    nbs.nbs_anbp.push_back(nbp);
  }
}

SNavBenchScene MakeScene(void) {
  SNavBenchScene nbs;
  const std::vector<SNpsBox> anb = MakeBoxes();
  const char *strGrid = std::getenv("VIMO_BENCH_NAV_GRID");
  const BOOL bGridAsked = strGrid != nullptr && std::strcmp(strGrid, "1") == 0;
  if (!bGridAsked) {
    CPhysicsBenchWorld pbw;
    pbw.Start(0.01f, -30.0f);
    std::vector<CModelHull *> aphu;
    aphu.push_back(AddModelHull(pbw, phytNewFloorMesh(50, NPS_HALF), QuatVect::Identity()));
    for (const SNpsBox &nb : anb) aphu.push_back(AddModelHull(pbw, NewBoxMesh(nb.nb_vSize), nb.Placement()));
    CTriangularNavMesh *ptnm = wldGetNavigationMesh(pbw.pbw_pwo);
    ptnm->tnm_avStartingPositions.Push() = NPS_SEED;
    ptnm->Build(FALSE);
    // The arrays are copied out before Clear and before the world is stopped, so the scene does
    // not depend on either.
    for (INDEX i = 0; i < ptnm->GetVertexCount(); i++) nbs.nbs_avVertices.push_back(ptnm->tnm_avVertices[i]);
    for (INDEX i = 0; i < ptnm->tnm_auwNodeVertices.Count(); i++) {
      nbs.nbs_auwTriangles.push_back(ptnm->tnm_auwNodeVertices[i]);
    }
    for (INDEX i = 0; i < ptnm->tnm_auwNodeLinks.Count(); i++) nbs.nbs_auwLinks.push_back(ptnm->tnm_auwNodeLinks[i]);
    ptnm->Clear();
    for (CModelHull *phu : aphu) phu->DeleteSubtree();
    pbw.Stop();
    // Usable means at least one triangle and exactly three links for each.
    nbs.nbs_bFromBuilder = nbs.TriangleCount() > 0 && nbs.nbs_auwLinks.size() == nbs.nbs_auwTriangles.size();
    if (!nbs.nbs_bFromBuilder) {
      std::fprintf(stderr, "NavPathBench: the builder made no usable mesh; the paths run on the %.0f m grid mesh.\n",
                   NPS_GRID_STEP);
    }
  }
  if (!nbs.nbs_bFromBuilder) {
    // MakeGridMesh appends and numbers its links from triangle 0, so leftovers of a failed build
    // have to go first.
    nbs = SNavBenchScene();
    MakeGridMesh(anb, nbs);
  }
  MakePairs(nbs);
  return nbs;
}

}  // namespace

const SNavBenchScene &navbScene(void) {
  // The static lives until the process ends, so callers may keep the reference or a pointer to it.
  static const SNavBenchScene nbs = MakeScene();
  return nbs;
}

void navbLoadMesh(const SNavBenchScene &nbs, CTriangularNavMesh &tnm) {
  // The loops below append, and the stored indices count from 0, so the arrays have to start
  // empty.
  tnm.Clear();
  for (const Vector3f &v : nbs.nbs_avVertices) tnm.tnm_avVertices.Push() = v;
  for (const UWORD uw : nbs.nbs_auwTriangles) tnm.tnm_auwNodeVertices.Push() = uw;
  for (const UWORD uw : nbs.nbs_auwLinks) tnm.tnm_auwNodeLinks.Push() = uw;
  tnm.AddAllTrianglesToGrid();
  tnm.MarkCurrentAsStatic();
}
