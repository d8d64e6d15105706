/*
 * Turns plain lists of positions and triangles into collision meshes for tests. A recursive
 * builder sorts the triangle numbers into split nodes held in growable vectors, and a mesh is
 * allocated and filled only once the whole tree is known to fit its 16-bit fields. The tiling path
 * calls that same build and takes a refusal as the signal to halve the triangles and try each
 * half. The floor helper makes input for the build, and the configuration helper wraps its result
 * in a model. Triangle indices are used unchecked, so they must lie within the positions.
 */
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <algorithm>
#include <cmath>

namespace {

// Component k of the vector (0 x, 1 y, 2 z); relies on the three lying next to each other in
// memory.
inline FLOAT Comp(const Vector3f &v, INDEX k) { return (&v.x)[k]; }

// The deepest a tree is split: far beyond what the node count allows.
#define MTS_MAX_DEPTH 40
// What the 16-bit node fields address: the lower child's number, and the
// first listed entry and the count of a node.
#define MTS_MAX_FIELD 0xFFFF

// The working state of one tree build. It refers to the caller's positions and triangles without
// copying them, so both must outlive it. The caller makes node 0 before the first Build, and reads
// the results only if b_bOverflow is still false.
struct SBuilder {
  const std::vector<Vector3f> &b_av;
  const std::vector<SMeshTestTriangle> &b_att;
  Box3f b_boxMesh;
  INDEX b_ctLeaf;
  std::vector<Box3f> b_aboxTriangles;
  std::vector<CCollisionMeshNode> b_and;
  // Triangle numbers of all nodes, one run after another. A triangle sent to both sides of a split
  // appears more than once, so this can be longer than the triangle list.
  std::vector<INDEX> b_aiListed;
  // Once set it stays set: each later Build returns at once, and the nodes may be left half
  // filled.
  BOOL b_bOverflow = FALSE;

  // The leaf size is raised to at least 1, so a single triangle always ends as a leaf; Tile relies
  // on this to finish.
  SBuilder(const std::vector<Vector3f> &av, const std::vector<SMeshTestTriangle> &att, const Box3f &boxMesh,
           INDEX ctLeaf)
    : b_av(av), b_att(att), b_boxMesh(boxMesh), b_ctLeaf(std::max<INDEX>(ctLeaf, 1)) {
    b_aboxTriangles.reserve(att.size());
    for (const SMeshTestTriangle &tt : att) {
      Box3f box = Box3f::Empty();
      for (INDEX c = 0; c < 3; c++) box.Include(av[(size_t)tt.mtt_ai[c]]);
      b_aboxTriangles.push_back(box);
    }
  }

  FLOAT Min(INDEX t, INDEX k) const { return Comp(b_aboxTriangles[(size_t)t].Min(), k); }
  FLOAT Max(INDEX t, INDEX k) const { return Comp(b_aboxTriangles[(size_t)t].Max(), k); }

  // The corner coordinate on axis k nearest to the middle of the region,
  // when one lies within a quarter of the region from it; else the middle.
  FLOAT SplitNear(const std::vector<INDEX> &ai, const Box3f &boxRegion, INDEX k) const {
    const FLOAT fLo = Comp(boxRegion.Min(), k), fHi = Comp(boxRegion.Max(), k);
    const FLOAT fMiddle = (fLo + fHi) * 0.5f;
    // Starting at a quarter of the region makes this both the limit and the best so far. In a
    // region from 0 to 8 the middle is 4 and the limit 2: corners at 3 and 7 give 3, while a
    // corner at exactly 6 is too far and the middle stays.
    FLOAT fBest = fMiddle, fBestDistance = (fHi - fLo) * 0.25f;
    for (INDEX t : ai) {
      for (INDEX c = 0; c < 3; c++) {
        const FLOAT f = Comp(b_av[(size_t)b_att[(size_t)t].mtt_ai[c]], k);
        if (f > fLo && f < fHi && std::fabs(f - fMiddle) < fBestDistance) {
          fBest = f;
          fBestDistance = std::fabs(f - fMiddle);
        }
      }
    }
    return fBest;
  }

  void List(CCollisionMeshNode &nd, const std::vector<INDEX> &ai) {
    nd.mnd_iFirstTri = 0;
    nd.mnd_ctTriCount = 0;
    if (ai.empty()) return;
    // The start is tested before the append, so a run may begin at entry 65,535 at the latest.
    if (b_aiListed.size() > MTS_MAX_FIELD || ai.size() > MTS_MAX_FIELD) {
      b_bOverflow = TRUE;
      return;
    }
    nd.mnd_iFirstTri = (UWORD)b_aiListed.size();
    nd.mnd_ctTriCount = (UWORD)ai.size();
    b_aiListed.insert(b_aiListed.end(), ai.begin(), ai.end());
  }

  // Fills node iNode with the triangles of the region.
  void Build(INDEX iNode, const std::vector<INDEX> &ai, const Box3f &boxRegion, INDEX iDepth) {
    if (b_bOverflow) return;
    // Filled as a local copy, because the resize further down can move the node vector.
    CCollisionMeshNode nd;
    const Vector3f vSize = boxRegion.Size();
    // The longest axis of the region; on a tie the earlier axis wins.
    INDEX k = 0;
    if (vSize.y > Comp(vSize, k)) k = 1;
    if (vSize.z > Comp(vSize, k)) k = 2;
    // Splits are encoded relative to the whole mesh box, not the node's region, so each level uses
    // the same scale on an axis.
    const FLOAT fMeshMin = Comp(b_boxMesh.Min(), k), fMeshSize = Comp(b_boxMesh.Size(), k);
    std::vector<INDEX> aiLower, aiUpper, aiHere;
    INDEX iValue = 0;
    if ((INDEX)ai.size() > b_ctLeaf && iDepth < MTS_MAX_DEPTH && fMeshSize > 0.0f) {
      const FLOAT fWanted = SplitNear(ai, boxRegion, k);
      // Rays measure the split in 16383ths of the box, box queries in
      // 16384ths with 0.01 of slack (half of it used, for rounding in the
      // query box). A side alone takes a triangle that lies on it for
      // both. One that crosses the ray's split by at most two steps of the
      // encoding (a triangle at a grid line the encoding cannot hit) goes
      // to both sides: each of its points is then on a side that lists
      // it. Others stay at the node.
      iValue = std::clamp((INDEX)std::lround((fWanted - fMeshMin) / fMeshSize * 16383.0f), (INDEX)0, (INDEX)0x3FFF);
      const FLOAT fSplitBox = fMeshMin + fMeshSize * ((FLOAT)iValue / 16384.0f);
      const FLOAT fSplitRay = fMeshMin + fMeshSize * ((FLOAT)iValue / 16383.0f);
      const FLOAT fBand = 2.0f * fMeshSize / 16384.0f;
      // To go to the lower side alone, a triangle must satisfy both conventions. With a mesh from
      // 0 to 1000 and iValue 8192, the box split is 500 and the ray split about 500.03, so the
      // limit is 500.005. The ray split is never below the box split, so the upper side needs to
      // test only the ray split.
      const FLOAT fLowerMax = std::min(fSplitBox + 0.005f, fSplitRay);
      // Example: a mesh from 0 to 16 wanted split at 4 gives iValue 4096, a ray split of about
      // 4.0002 and a band of about 0.002. A triangle ending at 4 goes to the lower side; one
      // starting at 4 is just short of the ray split but within the band, so it goes to both; one
      // from 3 to 5 stays here.
      for (INDEX t : ai) {
        const FLOAT fMin = Min(t, k), fMax = Max(t, k);
        if (fMax <= fLowerMax) {
          aiLower.push_back(t);
        } else if (fMin >= fSplitRay) {
          aiUpper.push_back(t);
        } else if (fMax <= fSplitRay + fBand || fMin >= fSplitRay - fBand) {
          aiLower.push_back(t);
          aiUpper.push_back(t);
        } else {
          aiHere.push_back(t);
        }
      }
      // A split that separates nothing ends the branch.
      if (aiHere.size() == ai.size() || (aiLower.size() == ai.size() && aiUpper.size() == ai.size())) {
        aiHere = ai;
        aiLower.clear();
        aiUpper.clear();
      }
    } else {
      aiHere = ai;
    }
    const BOOL bLeaf = aiLower.empty() && aiUpper.empty();
    List(nd, aiHere);
    if (bLeaf) {
      // Marks a leaf. No real split can have this value: the axis is at most 2, so an encoded
      // split is at most 0xBFFF.
      nd.mnd_uwSplitOffset = 0xFFFF;
      b_and[(size_t)iNode] = nd;
      return;
    }
    if (b_and.size() > MTS_MAX_FIELD) {
      b_bOverflow = TRUE;
      return;
    }
    // The axis goes in the top two bits and the position in the lower 14: axis 1 with iValue 4096
    // gives 0x5000.
    nd.mnd_uwSplitOffset = (UWORD)((k << 14) | iValue);
    // The children are made as a pair, so only the lower one's number is stored and the upper one
    // is the next.
    const INDEX iLower = (INDEX)b_and.size();
    nd.mnd_uwFrontNodeIndex = (UWORD)iLower;
    b_and[(size_t)iNode] = nd;
    b_and.resize(b_and.size() + 2);
    const FLOAT fSplit = fMeshMin + fMeshSize * ((FLOAT)iValue / 16383.0f);
    // The regions only steer the choice of later splits; triangles are not clipped to them. The
    // clamps keep a split that was rounded to just outside the region from turning a child's box
    // inside out.
    Box3f boxLower = boxRegion, boxUpper = boxRegion;
    (&boxLower.x1)[k] = std::max(fSplit, Comp(boxRegion.Min(), k));
    (&boxUpper.x0)[k] = std::min(fSplit, Comp(boxRegion.Max(), k));
    Build(iLower, aiLower, boxLower, iDepth + 1);
    Build(iLower + 1, aiUpper, boxUpper, iDepth + 1);
  }
};

}  // namespace

CCollisionMesh *phytBuildCollisionMesh_t(CExceptionContext &ec, const std::vector<Vector3f> &av,
                                         const std::vector<SMeshTestTriangle> &att, INDEX ctLeaf) {
  Box3f box = Box3f::Empty();
  for (const Vector3f &v : av) box.Include(v);
  SBuilder b(av, att, box, ctLeaf);
  // Build writes its node by index, so the root must exist first.
  b.b_and.resize(1);
  std::vector<INDEX> ai;
  for (size_t t = 0; t < att.size(); t++) ai.push_back((INDEX)t);
  b.Build(0, ai, box, 0);
  // Tested before the mesh is allocated, so a refusal leaves nothing to free.
  if (b.b_bOverflow) {
    ec.SetErrorF("A node tree over %1 triangles needs more nodes or listed entries than 16-bit node fields "
                 "address; split the mesh.",
                 (INDEX)att.size());
    return nullptr;
  }
  CCollisionMesh *pcm = memNewTypedObject<CCollisionMesh>(mdTypeOf<CCollisionMesh>());
  CCollisionMesh &cm = *pcm;
  cm.cm_avPositions.New((INDEX)av.size());
  for (size_t i = 0; i < av.size(); i++) cm.cm_avPositions[(INDEX)i] = av[i];
  cm.cm_ctVertices = (INDEX)av.size();
  cm.cm_boxMesh = box;
  // With 65,536 vertices the highest index is 65,535, which still fits in 16 bits.
  const BOOL bLong = av.size() > 0x10000;
  if (bLong) {
    cm.cm_aulIndices.New((INDEX)att.size() * 3);
  } else {
    cm.cm_auwIndices.New((INDEX)att.size() * 3);
  }
  cm.cm_aubSurfaceIndices.New((INDEX)att.size());
  UBYTE ubSurfaces = 0;
  for (size_t t = 0; t < att.size(); t++) {
    for (INDEX i = 0; i < 3; i++) {
      if (bLong) {
        cm.cm_aulIndices[(INDEX)t * 3 + i] = (ULONG)att[t].mtt_ai[i];
      } else {
        cm.cm_auwIndices[(INDEX)t * 3 + i] = (UWORD)att[t].mtt_ai[i];
      }
    }
    cm.cm_aubSurfaceIndices[(INDEX)t] = att[t].mtt_ubSurface;
    ubSurfaces = std::max(ubSurfaces, (UBYTE)(att[t].mtt_ubSurface + 1));
  }
  // Numbers 0 and 3 give four surfaces, the gap included; a mesh without triangles still gets one.
  cm.cm_acmsSurfaces.New(std::max<INDEX>(ubSurfaces, 1));
  cm.cm_aNodes.New((INDEX)b.b_and.size());
  for (size_t i = 0; i < b.b_and.size(); i++) cm.cm_aNodes[(INDEX)i] = b.b_and[i];
  cm.cm_aiTriangles.New((INDEX)b.b_aiListed.size());
  for (size_t i = 0; i < b.b_aiListed.size(); i++) cm.cm_aiTriangles[(INDEX)i] = b.b_aiListed[i];
  return pcm;
}

CCollisionMesh *phytNewCollisionMesh(const std::vector<Vector3f> &av, const std::vector<SMeshTestTriangle> &att,
                                     INDEX ctLeaf) {
  CExceptionContext ec;
  CCollisionMesh *pcm = phytBuildCollisionMesh_t(ec, av, att, ctLeaf);
  if (CODEGUARD_CHECK(ec.HasException())) return nullptr;
  return pcm;
}

namespace {

// Appends the meshes of one part to apcm, lower half before upper. The indices in att refer to av,
// so the two must be passed on together.
void Tile(const std::vector<Vector3f> &av, const std::vector<SMeshTestTriangle> &att, INDEX ctLeaf,
          std::vector<CCollisionMesh *> &apcm) {
  // The part's own vertices, in the order of their first use.
  std::vector<INDEX> aiRenumbered(av.size(), -1);
  std::vector<Vector3f> avPart;
  std::vector<SMeshTestTriangle> attPart = att;
  for (SMeshTestTriangle &tt : attPart) {
    for (INDEX c = 0; c < 3; c++) {
      // Triangles {7, 2, 9} and {2, 7, 4} become {0, 1, 2} and {1, 0, 3}; unused vertices drop out
      // and so do not widen the part's box.
      INDEX &i = aiRenumbered[(size_t)tt.mtt_ai[c]];
      if (i < 0) {
        i = (INDEX)avPart.size();
        avPart.push_back(av[(size_t)tt.mtt_ai[c]]);
      }
      tt.mtt_ai[c] = i;
    }
  }
  // A context of its own for each part: a refusal here only leads to halving and does not reach
  // the caller.
  CExceptionContext ec;
  CCollisionMesh *pcm = phytBuildCollisionMesh_t(ec, avPart, attPart, ctLeaf);
  if (pcm != nullptr) {
    apcm.push_back(pcm);
    return;
  }
  // Halves by the triangles' centres along the longest axis of the centres.
  std::vector<Vector3f> avCentres;
  Box3f box = Box3f::Empty();
  for (const SMeshTestTriangle &tt : attPart) {
    avCentres.push_back((avPart[(size_t)tt.mtt_ai[0]] + avPart[(size_t)tt.mtt_ai[1]] + avPart[(size_t)tt.mtt_ai[2]]) /
                        3.0f);
    box.Include(avCentres.back());
  }
  const Vector3f vSize = box.Size();
  INDEX k = 0;
  if (vSize.y > Comp(vSize, k)) k = 1;
  if (vSize.z > Comp(vSize, k)) k = 2;
  std::vector<INDEX> aiOrder(attPart.size());
  for (size_t i = 0; i < aiOrder.size(); i++) aiOrder[i] = (INDEX)i;
  // Halving by count rather than by position separates even triangles with equal centres: 5 give 2
  // and 3. A single triangle always fits, so a refused part has at least two and neither half is
  // empty.
  const size_t iHalf = aiOrder.size() / 2;
  std::nth_element(aiOrder.begin(), aiOrder.begin() + (ptrdiff_t)iHalf, aiOrder.end(), [&](INDEX a, INDEX b) {
    return Comp(avCentres[(size_t)a], k) < Comp(avCentres[(size_t)b], k);
  });
  // Puts each half back in its incoming order, as nth_element leaves the order within the halves
  // open.
  std::sort(aiOrder.begin(), aiOrder.begin() + (ptrdiff_t)iHalf);
  std::sort(aiOrder.begin() + (ptrdiff_t)iHalf, aiOrder.end());
  std::vector<SMeshTestTriangle> attLower, attUpper;
  for (size_t i = 0; i < aiOrder.size(); i++) {
    (i < iHalf ? attLower : attUpper).push_back(attPart[(size_t)aiOrder[i]]);
  }
  Tile(avPart, attLower, ctLeaf, apcm);
  Tile(avPart, attUpper, ctLeaf, apcm);
}

}  // namespace

std::vector<CCollisionMesh *> phytNewCollisionMeshTiles(const std::vector<Vector3f> &av,
                                                        const std::vector<SMeshTestTriangle> &att, INDEX ctLeaf) {
  std::vector<CCollisionMesh *> apcm;
  if (!att.empty()) Tile(av, att, ctLeaf, apcm);
  return apcm;
}

// The collision mesh must not be null, since its box is read here; check a build that may have
// been refused before passing its result on.
Ptr<CModelConfiguration> phytNewMeshConfiguration(CCollisionMesh *pcm) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  CMesh *pmesh = mdlNewMesh();
  pmesh->msh_pcmCollision = pcm;
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(pcm->cm_boxMesh);
  return pmc;
}

// Both counts must be at least 1, as they divide the extents. The old contents of av and att are
// dropped.
void phytMakeFloor(INDEX nx, INDEX nz, FLOAT fHalfX, FLOAT fHalfZ, FLOAT fY, std::vector<Vector3f> &av,
                   std::vector<SMeshTestTriangle> &att) {
  av.clear();
  att.clear();
  const FLOAT fStepX = 2.0f * fHalfX / (FLOAT)nx, fStepZ = 2.0f * fHalfZ / (FLOAT)nz;
  for (INDEX iz = 0; iz <= nz; iz++) {
    for (INDEX ix = 0; ix <= nx; ix++) av.push_back(Vector3f(-fHalfX + ix * fStepX, fY, -fHalfZ + iz * fStepZ));
  }
  for (INDEX iz = 0; iz < nz; iz++) {
    for (INDEX ix = 0; ix < nx; ix++) {
      // Vertices run along x first, nx + 1 to a row. With nx 2 and nz 1, the quad at ix 1 has
      // corners 1, 2, 4 and 5 and gives triangles {1, 4, 2} and {2, 4, 5}, which run along their
      // shared diagonal in opposite directions and so face the same way.
      const INDEX i00 = iz * (nx + 1) + ix, i10 = i00 + 1, i01 = i00 + nx + 1, i11 = i01 + 1;
      // (x, z) to (x, z + 1) to (x + 1, z): facing +y.
      att.push_back({{i00, i01, i10}, 0});
      att.push_back({{i10, i01, i11}, 0});
    }
  }
}

// Null when the grid needs more than one tree can address; for such sizes, pass the output of
// phytMakeFloor to phytNewCollisionMeshTiles.
CCollisionMesh *phytNewFloorMesh(INDEX n, FLOAT fHalf, FLOAT fY, INDEX ctLeaf) {
  std::vector<Vector3f> av;
  std::vector<SMeshTestTriangle> att;
  phytMakeFloor(n, n, fHalf, fHalf, fY, av, att);
  return phytNewCollisionMesh(av, att, ctLeaf);
}
