// Collision triangles near a box: the node walk and the gatherer that hands
// triangles to the narrow phase and to the navigation builder.

#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include <utility>

// Finds the collision triangles of a model instance near a world box and hands them to a callback
// in world space. The gatherer turns the box into mesh space, and the node walk lists candidates
// from the tree, with one bit per triangle to keep the list free of duplicates. Candidates are
// then transformed, tested against the world box and, for a mirrored instance, flipped before the
// callback sees them. The bit set carries over between calls and must be all clear when a
// gathering starts, so the gatherer clears the listed bits before it returns.
void phyFlipTriangle(Vector3f &v0, Vector3f &v1, INDEX &i0, INDEX &i1, UBYTE &ubFlags) {
  std::swap(v0, v1);
  std::swap(i0, i1);
  const UBYTE ub = ubFlags;
  ubFlags = (UBYTE)((ub & (CMEV_VERTEX2 | CMEV_EDGE01)) | ((ub & CMEV_VERTEX0) << 1) | ((ub & CMEV_VERTEX1) >> 1) |
                    ((ub & CMEV_EDGE12) << 1) | ((ub & CMEV_EDGE20) >> 1));
}

namespace {

// Indexes from x on, so x, y and z must lie next to each other and k must be 0, 1 or 2.
inline FLOAT Comp(const Vector3f &v, INDEX k) { return (&v.x)[k]; }

// Pending nodes of a walk; a walk with more pending than this continues in
// a nested walk, so deep trees never need a deep call stack.
#define CMW_STACK 128

// The walk marks triangles straight in the bit set's words: the walk's
// caller checked once that they cover the triangles.
struct SNodeCollector {
  const CCollisionMeshNode *nc_pnd;
  const INDEX *nc_piListed;
  INDEX nc_ctTriangles;
  ULONG *nc_pulBits;
  CStaticStackArray<INDEX> *nc_paiTriangles;

  void Append(const CCollisionMeshNode &nd) const {
    const INDEX *pi = nc_piListed + nd.mnd_iFirstTri;
    for (INDEX i = 0; i < nd.mnd_ctTriCount; i++) {
      const INDEX iTriangle = pi[i];
      // An unchecked mesh may list what does not exist.
      if ((ULONG)iTriangle >= (ULONG)nc_ctTriangles) continue;
      // Triangle 70 lands in word 2, bit 6. A bit already set means that another node listed the
      // triangle before.
      ULONG &ulWord = nc_pulBits[iTriangle >> 5];
      const ULONG ulMask = 1UL << (iTriangle & 31);
      if (ulWord & ulMask) continue;
      ulWord |= ulMask;
      nc_paiTriangles->Push(iTriangle);
    }
  }
};

// Depth-first walk over an explicit stack. A node's children sit next to each other, so one stored
// index gives both: the lower child there, the upper one right after it.
void CollectNodes(const CCollisionMesh &cm, const SNodeCollector &nc, INDEX iNode, const Vector3f &vQueryMin,
                  const Vector3f &vQueryMax) {
  const Vector3f vMin = cm.cm_boxMesh.Min();
  const Vector3f vSize = cm.cm_boxMesh.Size();
  const CCollisionMeshNode *pnd = nc.nc_pnd;
  INDEX aiPending[CMW_STACK];
  INDEX ctPending = 0;
  aiPending[ctPending++] = iNode;
  while (ctPending > 0) {
    const CCollisionMeshNode &nd = pnd[aiPending[--ctPending]];
    // Done before the leaf test because inner nodes can list triangles too.
    nc.Append(nd);
    if (nd.IsLeaf()) continue;
    const INDEX k = nd.GetSplitAxis();
    // The split is stored as a fraction of the mesh box in steps of 1/16384: with a box minimum of
    // -8, a size of 16 and a value of 4096 it lies at -8 + 16 * 0.25 = -4.
    const FLOAT fSplit = Comp(vMin, k) + Comp(vSize, k) * ((FLOAT)nd.GetSplitValue() / 16384.0f);
    const INDEX iLower = nd.mnd_uwFrontNodeIndex;
    // The 0.01 margin keeps triangles on the split from being missed: with a split at 5, a query
    // starting at 5.005 still visits the lower child. Both children may qualify.
    const BOOL bLower = fSplit >= Comp(vQueryMin, k) - 0.01f;
    const BOOL bUpper = Comp(vQueryMax, k) + 0.01f >= fSplit;
    // The lower child is taken first: pushed last.
    if (ctPending + 2 > CMW_STACK) {
      // Two free slots are needed, so a walk with 127 pending nodes nests here. Lower before upper
      // keeps the order that the stack would give.
      if (bLower) CollectNodes(cm, nc, iLower, vQueryMin, vQueryMax);
      if (bUpper) CollectNodes(cm, nc, iLower + 1, vQueryMin, vQueryMax);
      continue;
    }
    if (bUpper) aiPending[ctPending++] = iLower + 1;
    if (bLower) aiPending[ctPending++] = iLower;
  }
}

}  // namespace

// Appends to the list without emptying it. Triangles whose bits are set on entry are left out, so
// stale bits would hide them.
void mdlCollectNodeTriangles(const CCollisionMesh &cm, INDEX iNode, const Box3f &boxQuery,
                             CStaticStackArray<INDEX> &aiTriangles, CBitArray &baTriangles) {
  const INDEX ctTriangles = cm.GetTriangleCount();
  if (ctTriangles <= 0) return;
  // Both the bit count and the words behind it must suffice, as the walk writes words directly: 33
  // triangles need two words.
  if (CODEGUARD_CHECK(baTriangles.Count() < ctTriangles || baTriangles.ba_aulBits.Count() * 32 < ctTriangles)) return;
  const SNodeCollector nc{cm.cm_aNodes.sa_pItems, cm.cm_aiTriangles.sa_pItems, ctTriangles,
                          &baTriangles.ba_aulBits[0], &aiTriangles};
  CollectNodes(cm, nc, iNode, boxQuery.Min(), boxQuery.Max());
}

void mdlGetCollisionTriangles(const CCollisionMesh &cm, BOOL bLongIndices, const Box3f &boxQuery,
                              CStaticStackArray<INDEX> &aiTriangles, CBitArray &baTriangles) {
  (void)bLongIndices;  // the walk reads no corner
  CProfileScope ps;
  const BOOL bProfiling = prfIsProfilingActive();
  if (bProfiling) {
    static const IDENT idScope("mdlGetCollisionTriangles()");
    ps.Begin(idScope);
  }
  if (cm.IsQueryable()) mdlCollectNodeTriangles(cm, 0, boxQuery, aiTriangles, baTriangles);
  if (bProfiling) {
    static const IDENT idCollected("Collected");
    prfAddToScope(idCollected, (FLOAT)aiTriangles.Count());
  }
}

namespace {

// Clears the bits of the listed triangles from the i-th on, so that the bit
// set is all clear for the next gathering.
// The walk set only bits of listed triangles.
void ClearListedBits(const CStaticStackArray<INDEX> &aiTriangles, INDEX iFirst, CBitArray &baTriangles) {
  // Also keeps the address of word 0 from being taken when nothing is listed and the bit set may
  // be empty.
  if (aiTriangles.Count() <= iFirst) return;
  ULONG *pulBits = &baTriangles.ba_aulBits[0];
  for (INDEX i = iFirst; i < aiTriangles.Count(); i++) {
    const INDEX t = aiTriangles[i];
    pulBits[t >> 5] &= ~(1UL << (t & 31));
  }
}

// Half open: with a box from 0 to 1, a triangle lying flat at 0 counts and one at 1 does not.
inline BOOL OverlapsAxis(FLOAT f0, FLOAT f1, FLOAT f2, FLOAT fBoxMin, FLOAT fBoxMax) {
  const FLOAT fMin = std::min(std::min(f0, f1), f2);
  const FLOAT fMax = std::max(std::max(f0, f1), f2);
  return fMin < fBoxMax && fMax >= fBoxMin;
}

// Compares the triangle's bounds only, so a slanted triangle may pass without touching the box.
inline BOOL Overlaps(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, const Box3f &box) {
  return OverlapsAxis(v0.x, v1.x, v2.x, box.x0, box.x1) && OverlapsAxis(v0.y, v1.y, v2.y, box.y0, box.y1) &&
         OverlapsAxis(v0.z, v1.z, v2.z, box.z0, box.z1);
}

}  // namespace

// The callback runs while the positions are locked and the list and bit words are in use, so it
// must not change either container.
void mdlGatherCollisionTriangles(CStaticStackArray<INDEX> &aiTriangles, CBitArray &baTriangles,
                                 CModelInstance *pmi, const Matrix34f &mHull, const Box3f &boxWorld,
                                 FCollisionTriangleCallback pfCallback, void *pvData) {
  if (pmi == nullptr || pfCallback == nullptr) return;
  CModelConfiguration *pmc = pmi->mi_pmcConfiguration.Get();
  CMesh *pmesh = pmc != nullptr ? pmc->GetMesh(0) : nullptr;
  CCollisionMesh *pcm = pmesh != nullptr ? pmesh->msh_pcmCollision : nullptr;
  // Out-of-range surface numbers take the last surface, so there must be one
  // (a checked mesh with triangles has; one never checked may not).
  if (pcm == nullptr || !pcm->IsQueryable() || pcm->cm_acmsSurfaces.Count() == 0) return;
  const CCollisionMesh &cm = *pcm;
  CRenderMesh *prm = pmesh->GetRenderMesh();
  if (cm.cm_bUseRenderingGeometry && (prm == nullptr || prm->rm_aMeshLODs.Count() == 0)) {
    conWarning("Model \"%1\" uses rendering geometry for collision, but has no rendering LODs!\n",
               pmi->GetConfigurationName());
    return;
  }
  // Mesh to world: each axis column of the hull matrix scaled by the
  // matching stretch component.
  const Vector3f vStretch = pmi->GetStretch();
  const Matrix33f mR = mHull.Rotation();
  const Matrix34f mMesh(Matrix33f::FromColumns(mR.Column(0) * vStretch.x, mR.Column(1) * vStretch.y,
                                               mR.Column(2) * vStretch.z),
                        mHull.Translation());
  const BOOL bMirrored = pmi->IsMirrored();
  // The world box becomes an axis-aligned box in mesh space, which can be larger than the original
  // when the hull is turned. That is why the triangles are tested again in world space below.
  const Box3f boxQuery = mthTransformBox(mthInvertAffineMatrix(mMesh), boxWorld);
  aiTriangles.PopAll();
  const INDEX ctTriangles = cm.GetTriangleCount();
  // With an unchanged count the bits are not cleared here; they are taken to be clear from the
  // last gathering.
  if (baTriangles.Count() != ctTriangles) {
    baTriangles.SetCount(ctTriangles);
    baTriangles.SetAll(FALSE);
  }
  mdlGetCollisionTriangles(cm, cm.cm_aulIndices.Count() > 0, boxQuery, aiTriangles, baTriangles);
  if (cm.cm_bUseRenderingGeometry && cm.cm_ctVertices == -1) {
    // Every exit after the walk has to clear the bits, or the next mesh with as many triangles
    // would lose these.
    ClearListedBits(aiTriangles, 0, baTriangles);
    conWarning("Model \"%1\" has no collision; please reinitialize!\n", pmi->GetConfigurationName());
    return;
  }
  SCollisionPositions cp;
  {
    CProfileScope ps;
    if (prfIsProfilingActive()) {
      static const IDENT idScope("Transform collision vertices");
      ps.Begin(idScope);
    }
    if (!mdlLockCollisionPositions(cm, prm, cp)) {
      ClearListedBits(aiTriangles, 0, baTriangles);
      conWarning("Model \"%1\" has no collision vertices; please reinitialize!\n", pmi->GetConfigurationName());
      return;
    }
  }
  const INDEX ctSurfaces = cm.cm_acmsSurfaces.Count();
  INDEX ctAccepted = 0;
  ULONG *pulBits = aiTriangles.Count() > 0 ? &baTriangles.ba_aulBits[0] : nullptr;
  for (INDEX i = 0; i < aiTriangles.Count(); i++) {
    const INDEX t = aiTriangles[i];
    // Cleared before any test, so that a rejected triangle leaves no bit behind.
    pulBits[t >> 5] &= ~(1UL << (t & 31));
    INDEX iSurface = cm.GetStoredSurface(t);
    if (iSurface < 0 || iSurface >= ctSurfaces) {
      conWarning("Invalid collision mesh in model \"%1\"; please recreate!\n", pmi->GetConfigurationName());
      // There is at least one surface here, so this index is valid.
      iSurface = ctSurfaces - 1;
    }
    INDEX i0 = cm.GetCorner(t * 3), i1 = cm.GetCorner(t * 3 + 1), i2 = cm.GetCorner(t * 3 + 2);
    Vector3f v0 = mMesh.TransformPoint(cp.Get(i0));
    Vector3f v1 = mMesh.TransformPoint(cp.Get(i1));
    const Vector3f v2 = mMesh.TransformPoint(cp.Get(i2));
    if (!Overlaps(v0, v1, v2, boxWorld)) continue;
    UBYTE ubFlags = cm.GetEdgeVtxFlags(t);
    // Done after the overlap test, which does not depend on the corner order. Indices and flags
    // change along with the corners so that they still match.
    if (bMirrored) phyFlipTriangle(v0, v1, i0, i1, ubFlags);
    const CCollisionMeshSurface &cms = cm.cm_acmsSurfaces[iSurface];
    if (pfCallback(v0, v1, v2, i0, i1, i2, cms.cms_bDoubleSided, cms.cms_pmaAttributes.Get(), ubFlags, pvData) == 1) {
      // Bit i is already clear, so only the triangles not yet reached remain. The break still
      // passes the unlock below, and the stopping triangle is not counted as accepted.
      ClearListedBits(aiTriangles, i + 1, baTriangles);
      break;
    }
    ctAccepted++;
  }
  mdlUnlockCollisionPositions(cp);
  if (prfIsProfilingActive()) {
    static const IDENT idAccepted("Accepted for collision");
    prfAddToScope(idAccepted, (FLOAT)ctAccepted);
  }
}
