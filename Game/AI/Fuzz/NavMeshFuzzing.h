#pragma once
// A navigation mesh read from outside bytes (as a world file holds it),
// for the fuzz entry points and the test that runs them:
//  - queried in a world's navigation domain: paths, straight moves and
//    distances to the edge between points drawn from the bytes, then domain
//    steps with three obstacles, one of them hit, moved and deleted;
//  - cut by a cut island with footprints drawn from the bytes, and uncut.
// Whatever the bytes hold, no query reads outside the mesh's arrays or
// hangs, paths on a mesh of finite vertices are finite, every index the
// mesh holds stays inside its arrays, and cutting then uncutting gives the
// static links and used bits back with the created triangles and vertices
// on the free stacks.

#include "Game/AI/Fuzz/BrainFuzzing.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/Obstacles/Cutting/NavMeshCutter.h"
#include "Game/AI/Navigation/Paths/NavigationRayCasts.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Game/AI/Navigation/Obstacles/Cutting/CutGeometry.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#define AI_FUZZ_NAV_QUERIES 100

inline std::string aiFuzzNavMeshBytes(CTriangularNavMesh *ptnm) {
  const std::string str = filFuzzObjectBytes(ptnm->mdGetDataType(), ptnm);
  FUZZ_CHECK(!str.empty());
  return str;
}

// A seed: a grid of nx x nz linked 2 m squares at height 0, two triangles
// each, turned as the builder turns them.
inline std::string aiFuzzNavGridSeed(INDEX nx, INDEX nz) {
  aiFuzzDeclareTypes();
  CTriangularNavMesh *ptnm = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  for (INDEX z = 0; z <= nz; z++) {
    for (INDEX x = 0; x <= nx; x++) ptnm->tnm_avVertices.Push(Vector3f(x * 2.0f, 0.0f, z * 2.0f));
  }
  auto Vertex = [nx](INDEX x, INDEX z) { return (UWORD)(z * (nx + 1) + x); };
  for (INDEX z = 0; z < nz; z++) {
    for (INDEX x = 0; x < nx; x++) {
      // (x+1, z), (x, z), (x, z+1) and (x+1, z), (x, z+1), (x+1, z+1).
      const UWORD uwA = Vertex(x + 1, z), uwB = Vertex(x, z), uwC = Vertex(x, z + 1), uwD = Vertex(x + 1, z + 1);
      for (UWORD uw : {uwA, uwB, uwC, uwA, uwC, uwD}) ptnm->tnm_auwNodeVertices.Push(uw);
      const INDEX t = (z * nx + x) * 2;
      const UWORD uwBelow = z > 0 ? (UWORD)(t - nx * 2 + 1) : NAV_NONE;
      const UWORD uwLeft = x > 0 ? (UWORD)(t - 1) : NAV_NONE;
      const UWORD uwRight = x + 1 < nx ? (UWORD)(t + 2) : NAV_NONE;
      const UWORD uwAbove = z + 1 < nz ? (UWORD)(t + nx * 2) : NAV_NONE;
      // Edges a-b (below), b-c (left), c-a (diagonal); a-c, c-d (above), d-a (right).
      for (UWORD uw : {uwBelow, uwLeft, (UWORD)(t + 1), (UWORD)t, uwAbove, uwRight}) ptnm->tnm_auwNodeLinks.Push(uw);
    }
  }
  const std::string str = aiFuzzNavMeshBytes(ptnm);
  obDeleteObject(ptnm);
  return str;
}

// Every index the mesh holds stays inside its arrays.
inline BOOL aiFuzzNavMeshIsSound(const CTriangularNavMesh &tnm) {
  const INDEX ctTriangles = tnm.GetTriangleCount();
  if (tnm.tnm_auwNodeLinks.Count() != tnm.tnm_auwNodeVertices.Count()) return FALSE;
  for (INDEX i = 0; i < tnm.tnm_auwNodeVertices.Count(); i++) {
    if (tnm.tnm_auwNodeVertices[i] >= tnm.GetVertexCount()) return FALSE;
    if (tnm.tnm_auwNodeLinks[i] != NAV_NONE && tnm.tnm_auwNodeLinks[i] >= ctTriangles) return FALSE;
  }
  for (INDEX i = 0; i < tnm.tnm_auwSrcTriangles.Count(); i++) {
    if (tnm.tnm_auwSrcTriangles[i] >= ctTriangles) return FALSE;
  }
  return TRUE;
}

// Whether every link of a static triangle names a static triangle that
// links back across the same two vertices: only then does an uncut owe the
// links it found.
inline BOOL aiFuzzNavStaticLinksMatch(const CTriangularNavMesh &tnm) {
  const INDEX ctStatic = tnm.tnm_ctStaticTriangles;
  for (INDEX t = 0; t < ctStatic; t++) {
    for (INDEX j = 0; j < 3; j++) {
      const UWORD uwNeighbour = tnm.tnm_auwNodeLinks[t * 3 + j];
      if (uwNeighbour == NAV_NONE) continue;
      if (uwNeighbour >= ctStatic) return FALSE;
      const UWORD uwA = tnm.tnm_auwNodeVertices[t * 3 + j], uwB = tnm.tnm_auwNodeVertices[t * 3 + (j + 1) % 3];
      BOOL bBack = FALSE;
      for (INDEX k = 0; k < 3; k++) {
        bBack |= tnm.tnm_auwNodeLinks[uwNeighbour * 3 + k] == (UWORD)t &&
                 tnm.tnm_auwNodeVertices[uwNeighbour * 3 + k] == uwB &&
                 tnm.tnm_auwNodeVertices[uwNeighbour * 3 + (k + 1) % 3] == uwA;
      }
      if (!bBack) return FALSE;
    }
  }
  return TRUE;
}

// Random points around the mesh's vertices, drawn from the bytes.
class CNavFuzzPoints {
public:
  explicit CNavFuzzPoints(const CTriangularNavMesh &tnm, const uint8_t *pub, size_t ct) {
    uint32_t ulSeed = (uint32_t)ct;
    for (size_t i = 0; i < ct; i += 1 + ct / 64) ulSeed = ulSeed * 31 + pub[i];
    nfp_rng.seed(ulSeed);
    nfp_box = Box3f::Empty();
    for (INDEX i = 0; i < tnm.GetVertexCount(); i++) {
      const Vector3f &v = tnm.tnm_avVertices[i];
      if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) < 1e6f &&
          std::fabs(v.y) < 1e6f && std::fabs(v.z) < 1e6f) {
        nfp_box.Include(v);
      }
    }
    if (nfp_box.IsEmpty()) nfp_box = Box3f(-10, -1, -10, 10, 1, 10);
  }
  Vector3f Point(void) {
    std::uniform_real_distribution<FLOAT> fU(0.0f, 1.0f);
    return Vector3f(nfp_box.x0 - 1.0f + (nfp_box.x1 - nfp_box.x0 + 2.0f) * fU(nfp_rng),
                    nfp_box.y0 + (nfp_box.y1 - nfp_box.y0) * fU(nfp_rng),
                    nfp_box.z0 - 1.0f + (nfp_box.z1 - nfp_box.z0 + 2.0f) * fU(nfp_rng));
  }
  FLOAT Unit(void) { return std::uniform_real_distribution<FLOAT>(0.0f, 1.0f)(nfp_rng); }

private:
  std::mt19937 nfp_rng;
  Box3f nfp_box;
};

// Whether every vertex is a number small enough that sums of distances
// between them cannot overflow.
inline BOOL aiFuzzNavVerticesFinite(const CTriangularNavMesh &tnm) {
  for (INDEX i = 0; i < tnm.GetVertexCount(); i++) {
    const Vector3f &v = tnm.tnm_avVertices[i];
    if (!(std::fabs(v.x) < 1e15f && std::fabs(v.y) < 1e15f && std::fabs(v.z) < 1e15f)) return FALSE;
  }
  return TRUE;
}

// An ownerless obstacle of a 1 m box at the point, registered with the
// current world's domain.
inline CNavObstacle *aiFuzzNewNavObstacle(const Vector3f &v, FLOAT fHeading) {
  CNavObstacle *pno = new (mdTypeOf<CNavObstacle>()) CNavObstacle;
  pno->as_ulFlags |= ASF_OWNERLESS;
  pno->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, fHeading), v));
  pno->Activate();
  return pno;
}

// The queries and steps over the mesh the bytes hold, in the world's domain.
inline BOOL aiFuzzNavMeshQueries(const uint8_t *pub, size_t ct, CWorld *pwo) {
  aiFuzzDeclareTypes();
  CTriangularNavMesh *ptnmRead = filFuzzReadObject<CTriangularNavMesh>(pub, ct);
  if (ptnmRead == nullptr) return TRUE;
  FUZZ_CHECK(aiFuzzNavMeshIsSound(*ptnmRead));
  CNavigationDomain *pnd = pwo->wo_pndNavigation;
  CTriangularNavMesh *ptnmOwn = pnd->nd_ptnmTriNavMesh;
  pnd->nd_ptnmTriNavMesh = ptnmRead;
  CNavFuzzPoints nfp(*ptnmRead, pub, ct);
  const BOOL bFinite = aiFuzzNavVerticesFinite(*ptnmRead);
  for (INDEX i = 0; i < AI_FUZZ_NAV_QUERIES; i++) {
    const Vector3f vA = nfp.Point(), vB = nfp.Point();
    const FLOAT fDown = nfp.Unit() * 5.0f, fUp = nfp.Unit() * 3.0f;
    if (CTriangularPathFinder *ptpf = CreatePathFinder(vA, vB, fDown, fUp)) {
      FUZZ_CHECK(ptpf->GetPathPointCount() <= ptnmRead->GetTriangleCount() + 2);
      for (INDEX j = 0; bFinite && j < ptpf->GetPathPointCount(); j++) {
        const Vector3f v = ptpf->GetPathPoint(j);
        FUZZ_CHECK(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
      }
      FUZZ_CHECK(!bFinite || std::isfinite(ptpf->GetPathLength()));
      obDeleteObject(ptpf);
    }
    (void)CanMoveFromAToB(vA, vB, fDown, fUp);
    const FLOAT fDistance = GetDistanceToMeshEdge(vA, vB - vA, fDown, fUp);
    FUZZ_CHECK(!bFinite || fDistance >= 0.0f);
  }
  // Three obstacles; the first is hit.
  CNavObstacle *apno[3];
  for (CNavObstacle *&pno : apno) pno = aiFuzzNewNavObstacle(nfp.Point(), nfp.Unit() * 6.3f);
  apno[0]->as_ulFlags |= ASF_RAY_HIT;
  pnd->Step();
  FUZZ_CHECK(aiFuzzNavMeshIsSound(*ptnmRead));
  (void)CanMoveFromAToB(nfp.Point(), nfp.Point(), 4.0f, 2.0f);
  apno[1]->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), nfp.Point()));
  apno[0]->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), nfp.Point()));
  pnd->Step();
  FUZZ_CHECK(aiFuzzNavMeshIsSound(*ptnmRead));
  for (CNavObstacle *pno : apno) obDeleteObject(pno);
  pnd->Step();
  FUZZ_CHECK(aiFuzzNavMeshIsSound(*ptnmRead));
  pnd->DeleteObstacleIslands();
  pnd->nd_ptnmTriNavMesh = ptnmOwn;
  obDeleteObject(ptnmRead);
  return TRUE;
}

// A cut island over the mesh the bytes hold: a few footprints drawn from
// the bytes, the static triangles under them given to the island, cut and
// uncut.
inline BOOL aiFuzzNavMeshCut(const uint8_t *pub, size_t ct) {
  aiFuzzDeclareTypes();
  CTriangularNavMesh *ptnm = filFuzzReadObject<CTriangularNavMesh>(pub, ct);
  if (ptnm == nullptr) return TRUE;
  const INDEX ctStatic = ptnm->tnm_ctStaticTriangles;
  if (ctStatic <= 0 || ptnm->tnm_apnoiTrianglesIslands.Count() < ctStatic) {
    obDeleteObject(ptnm);
    return TRUE;
  }
  const std::vector<UWORD> auwLinksBefore(&ptnm->tnm_auwNodeLinks[0], &ptnm->tnm_auwNodeLinks[0] + ctStatic * 3);
  std::vector<BOOL> abUsedBefore;
  for (INDEX t = 0; t < ctStatic; t++) abUsedBefore.push_back(ptnm->IsTriangleInUse(t));
  const BOOL bLinksMatch = aiFuzzNavStaticLinksMatch(*ptnm);
  CNavFuzzPoints nfp(*ptnm, pub, ct);
  CNavObstacleIsland *pnoi = new (mdTypeOf<CNavObstacleIsland>()) CNavObstacleIsland;
  CNavMeshCutIsland *pnmci = ptnm->tnm_nmcCutter.AddCutIsland(pnoi);
  Vector3f aavFootprints[3][4];
  const INDEX ctFootprints = 1 + (INDEX)(nfp.Unit() * 2.99f);
  for (INDEX f = 0; f < ctFootprints; f++) {
    SNavObstacleBox nob;
    nob.nob_vCenter = nfp.Point();
    const FLOAT fHeading = nfp.Unit() * 6.2831855f;
    nob.nob_avAxes[0] = Vector3f(std::cos(fHeading), 0, -std::sin(fHeading));
    nob.nob_avAxes[2] = Vector3f(std::sin(fHeading), 0, std::cos(fHeading));
    nob.nob_vHalfExtents = Vector3f(0.2f + nfp.Unit() * 4.0f, 1.0f, 0.2f + nfp.Unit() * 4.0f);
    navGetBoxFootprint(nob, aavFootprints[f]);
  }
  // The island takes the static triangles in use that some footprint touches.
  for (INDEX t = 0; t < ctStatic; t++) {
    if (!ptnm->IsTriangleInUse(t)) continue;
    Vector3f av[3];
    for (INDEX j = 0; j < 3; j++) av[j] = ptnm->tnm_avVertices[ptnm->tnm_auwNodeVertices[t * 3 + j]];
    for (INDEX f = 0; f < ctFootprints; f++) {
      if (navDoesPolygonTouchFootprint(av, 3, aavFootprints[f])) ptnm->tnm_apnoiTrianglesIslands[t] = pnoi;
    }
  }
  pnmci->CutFootprints(ptnm, aavFootprints, ctFootprints);
  FUZZ_CHECK(aiFuzzNavMeshIsSound(*ptnm));
  const INDEX ctCreatedTriangles = pnmci->nmci_auwCreatedPlgs.Count();
  const INDEX ctCreatedVertices = pnmci->nmci_auwCreatedVertices.Count();
  const INDEX ctFreedTrianglesBefore = ptnm->tnm_auwFreedDynTriangles.Count();
  const INDEX ctFreedVerticesBefore = ptnm->tnm_auwFreedDynVertices.Count();
  pnmci->Uncut(ptnm);
  FUZZ_CHECK(aiFuzzNavMeshIsSound(*ptnm));
  for (INDEX i = 0; bLinksMatch && i < ctStatic * 3; i++) {
    FUZZ_CHECK(ptnm->tnm_auwNodeLinks[i] == auwLinksBefore[(size_t)i]);
  }
  for (INDEX t = 0; t < ctStatic; t++) FUZZ_CHECK(ptnm->IsTriangleInUse(t) == abUsedBefore[(size_t)t]);
  FUZZ_CHECK(ptnm->tnm_auwFreedDynTriangles.Count() == ctFreedTrianglesBefore + ctCreatedTriangles);
  FUZZ_CHECK(ptnm->tnm_auwFreedDynVertices.Count() == ctFreedVerticesBefore + ctCreatedVertices);
  ptnm->tnm_nmcCutter.Clear();
  obDeleteObject(pnoi);
  obDeleteObject(ptnm);
  return TRUE;
}
