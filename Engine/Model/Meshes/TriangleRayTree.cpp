#include "Engine/Model/Meshes/TriangleRayTree.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Triangles a leaf holds at most, and the bins a split is chosen among.
constexpr INDEX _ctRayTreeLeaf = 4;
constexpr INDEX _ctRayTreeBins = 12;
// Splits by area stop this deep; median splits below halve what is left, so
// a tree of at most 2^31 triangles has fewer levels than the cast's stack.
constexpr INDEX _ctRayTreeAreaDepth = 32;
constexpr INDEX _ctRayTreeStack = 64;

ULONG RayTreeCorner(const void *pvIndices, BOOL bWideIndices, SQUAD sqIndex) {
  if (bWideIndices) {
    ULONG ul;
    memcpy(&ul, static_cast<const UBYTE *>(pvIndices) + sqIndex * 4, 4);
    return ul;
  }
  UWORD uw;
  memcpy(&uw, static_cast<const UBYTE *>(pvIndices) + sqIndex * 2, 2);
  return uw;
}

FLOAT RayTreeAxis(const Vector3f &v, INDEX iAxis) { return (&v.x)[iAxis]; }

FLOAT RayTreeHalfArea(const Box3f &box) {
  const Vector3f v = box.Size();
  return v.x * v.y + v.y * v.z + v.z * v.x;
}

// The build's working set: each triangle's box and centre.
struct SRayTreeBuild {
  std::vector<Box3f> rtb_aboxTriangles;
  std::vector<Vector3f> rtb_avCentres;
  std::vector<CTriangleRayTree::SNode> rtb_anNodes;
  INDEX *rtb_aiOrder = nullptr;

  // Makes the node of the triangles in aiOrder[iFirst, iFirst + ct) and
  // the nodes below it.
  void MakeNode(INDEX iFirst, INDEX ct, INDEX iDepth) {
    const INDEX iNode = (INDEX)rtb_anNodes.size();
    rtb_anNodes.push_back(CTriangleRayTree::SNode{iFirst, ct});
    if (ct <= _ctRayTreeLeaf) return;
    Box3f boxCentres = Box3f::Empty(), boxAll = Box3f::Empty();
    for (INDEX i = iFirst; i < iFirst + ct; i++) {
      boxCentres.Include(rtb_avCentres[rtb_aiOrder[i]]);
      boxAll.Include(rtb_aboxTriangles[rtb_aiOrder[i]]);
    }
    const Vector3f vExtent = boxCentres.Size();
    const INDEX iAxis = vExtent.x >= vExtent.y && vExtent.x >= vExtent.z ? 0 : vExtent.y >= vExtent.z ? 1 : 2;
    const FLOAT fLow = RayTreeAxis(boxCentres.Min(), iAxis), fWidth = RayTreeAxis(vExtent, iAxis);
    INDEX ctLeft = 0;
    // A split by the surface area of the halves, among the bins' borders.
    if (fWidth > 0.0f && iDepth < _ctRayTreeAreaDepth) {
      const auto Bin = [&](INDEX iTriangle) {
        const FLOAT f = (RayTreeAxis(rtb_avCentres[iTriangle], iAxis) - fLow) / fWidth * (FLOAT)_ctRayTreeBins;
        return std::clamp<INDEX>((INDEX)f, 0, _ctRayTreeBins - 1);
      };
      INDEX actBins[_ctRayTreeBins] = {};
      Box3f aboxBins[_ctRayTreeBins];
      for (Box3f &box : aboxBins) box = Box3f::Empty();
      for (INDEX i = iFirst; i < iFirst + ct; i++) {
        const INDEX iBin = Bin(rtb_aiOrder[i]);
        actBins[iBin]++;
        aboxBins[iBin].Include(rtb_aboxTriangles[rtb_aiOrder[i]]);
      }
      FLOAT afRightCost[_ctRayTreeBins] = {};
      Box3f boxRight = Box3f::Empty();
      INDEX ctRight = 0;
      for (INDEX iBin = _ctRayTreeBins - 1; iBin > 0; iBin--) {
        boxRight.Include(aboxBins[iBin]);
        ctRight += actBins[iBin];
        afRightCost[iBin] = ctRight > 0 ? RayTreeHalfArea(boxRight) * (FLOAT)ctRight : 0.0f;
      }
      Box3f boxLeft = Box3f::Empty();
      INDEX ctLeftSoFar = 0, iBestBin = -1;
      FLOAT fBestCost = RayTreeHalfArea(boxAll) * (FLOAT)ct;
      for (INDEX iBin = 0; iBin < _ctRayTreeBins - 1; iBin++) {
        boxLeft.Include(aboxBins[iBin]);
        ctLeftSoFar += actBins[iBin];
        if (ctLeftSoFar == 0 || ctLeftSoFar == ct) continue;
        const FLOAT fCost = RayTreeHalfArea(boxLeft) * (FLOAT)ctLeftSoFar + afRightCost[iBin + 1];
        if (fCost < fBestCost) {
          fBestCost = fCost;
          iBestBin = iBin;
        }
      }
      if (iBestBin >= 0) {
        INDEX *piMiddle = std::partition(rtb_aiOrder + iFirst, rtb_aiOrder + iFirst + ct,
                                         [&](INDEX iTriangle) { return Bin(iTriangle) <= iBestBin; });
        ctLeft = (INDEX)(piMiddle - (rtb_aiOrder + iFirst));
      }
    }
    // No split pays, or the centres coincide: halves by the median.
    if (ctLeft <= 0 || ctLeft >= ct) {
      ctLeft = ct / 2;
      std::nth_element(rtb_aiOrder + iFirst, rtb_aiOrder + iFirst + ctLeft, rtb_aiOrder + iFirst + ct,
                       [&](INDEX i1, INDEX i2) {
                         return RayTreeAxis(rtb_avCentres[i1], iAxis) < RayTreeAxis(rtb_avCentres[i2], iAxis);
                       });
    }
    MakeNode(iFirst, ctLeft, iDepth + 1);
    const INDEX iSecond = (INDEX)rtb_anNodes.size();
    MakeNode(iFirst + ctLeft, ct - ctLeft, iDepth + 1);
    rtb_anNodes[iNode] = CTriangleRayTree::SNode{iSecond, -1 - iAxis};
  }
};

}  // namespace

void CTriangleRayTree::Build(const Vector3f *avPositions, INDEX ctVertices, const void *pvIndices, BOOL bWideIndices,
                             INDEX ctTriangles) {
  trt_ctTriangles = std::max<INDEX>(ctTriangles, 0);
  trt_anNodes.Clear();
  trt_aiOrder.Clear();
  if (trt_ctTriangles == 0) return;
  SRayTreeBuild rtb;
  rtb.rtb_aboxTriangles.resize((size_t)trt_ctTriangles);
  rtb.rtb_avCentres.resize((size_t)trt_ctTriangles);
  for (INDEX iTriangle = 0; iTriangle < trt_ctTriangles; iTriangle++) {
    Box3f box = Box3f::Empty();
    for (INDEX iCorner = 0; iCorner < 3; iCorner++) {
      const ULONG ul = RayTreeCorner(pvIndices, bWideIndices, (SQUAD)iTriangle * 3 + iCorner);
      // Where it takes the surface matters for speed only: unusable corners
      // are left out.
      if (ul < (ULONG)ctVertices && std::isfinite(avPositions[ul].x) && std::isfinite(avPositions[ul].y) &&
          std::isfinite(avPositions[ul].z)) {
        box.Include(avPositions[ul]);
      }
    }
    if (box.IsEmpty()) box = Box3f(0, 0, 0, 0, 0, 0);
    rtb.rtb_aboxTriangles[iTriangle] = box;
    rtb.rtb_avCentres[iTriangle] = box.Center();
  }
  trt_aiOrder.New(trt_ctTriangles);
  for (INDEX i = 0; i < trt_ctTriangles; i++) trt_aiOrder[i] = i;
  rtb.rtb_aiOrder = trt_aiOrder.sa_pItems;
  rtb.rtb_anNodes.reserve((size_t)trt_ctTriangles / 2 + 1);
  rtb.MakeNode(0, trt_ctTriangles, 0);
  trt_anNodes.New((INDEX)rtb.rtb_anNodes.size());
  std::copy(rtb.rtb_anNodes.begin(), rtb.rtb_anNodes.end(), trt_anNodes.sa_pItems);
}

BOOL CTriangleRayTreePose::Refit(const CTriangleRayTree &trt, const Vector3f *avPositions, INDEX ctVertices,
                                 const void *pvIndices, BOOL bWideIndices) {
  const INDEX ctTriangles = trt.trt_ctTriangles, ctNodes = trt.trt_anNodes.Count();
  if (trtp_atTriangles.Count() != ctTriangles) trtp_atTriangles.New(ctTriangles);
  if (trtp_anNodes.Count() != ctNodes) trtp_anNodes.New(ctNodes);
  BOOL bFinite = TRUE;
  for (INDEX i = 0; i < ctTriangles; i++) {
    STriangle &t = trtp_atTriangles[i];
    const INDEX iTriangle = trt.trt_aiOrder[i];
    t.t_iTriangle = iTriangle;
    for (INDEX iCorner = 0; iCorner < 3; iCorner++) {
      const ULONG ul = RayTreeCorner(pvIndices, bWideIndices, (SQUAD)iTriangle * 3 + iCorner);
      // The index stream is data: a triangle that leaves the surface is skipped.
      if (ul >= (ULONG)ctVertices) {
        t.t_iTriangle = -1;
        break;
      }
      t.t_avCorners[iCorner] = avPositions[ul];
    }
  }
  // Children follow their parents: from the last node back, each node's
  // children have their boxes when it takes them.
  Box3f boxAll = Box3f::Empty();
  for (INDEX iNode = ctNodes - 1; iNode >= 0; iNode--) {
    const CTriangleRayTree::SNode &n = trt.trt_anNodes[iNode];
    SNode &nPose = trtp_anNodes[iNode];
    nPose.n_iLink = n.n_iLink;
    nPose.n_iCountOrAxis = n.n_iCountOrAxis;
    Box3f box = Box3f::Empty();
    if (n.n_iCountOrAxis > 0) {
      for (INDEX i = n.n_iLink; i < n.n_iLink + n.n_iCountOrAxis; i++) {
        const STriangle &t = trtp_atTriangles[i];
        if (t.t_iTriangle < 0) continue;
        for (const Vector3f &v : t.t_avCorners) {
          bFinite &= std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
          box.Include(v);
        }
      }
    } else {
      const SNode &nFirst = trtp_anNodes[iNode + 1], &nSecond = trtp_anNodes[n.n_iLink];
      box = Box3f(nFirst.n_vMin, nFirst.n_vMax);
      box.Include(Box3f(nSecond.n_vMin, nSecond.n_vMax));
    }
    nPose.n_vMin = box.Min();
    nPose.n_vMax = box.Max();
    if (iNode == 0) boxAll = box;
  }
  trtp_fExtent = 0.0f;
  if (!boxAll.IsEmpty()) {
    for (const FLOAT f : {boxAll.x0, boxAll.y0, boxAll.z0, boxAll.x1, boxAll.y1, boxAll.z1}) {
      trtp_fExtent = std::max(trtp_fExtent, std::fabs(f));
    }
  }
  return bFinite;
}

BOOL CTriangleRayTreePose::Cast(const Ray3f &ray, FLOAT fMin, FLOAT &fHit, INDEX &iTriangle) const {
  if (trtp_anNodes.Count() == 0) return FALSE;
  // Boxes are widened by a margin well above the rounding of the triangle
  // test's distances, so that no triangle it would hit lies outside its box.
  FLOAT fOriginExtent = 0.0f;
  for (INDEX i = 0; i < 3; i++) fOriginExtent = std::max(fOriginExtent, std::fabs(RayTreeAxis(ray.pos, i)));
  const FLOAT fMargin = 1e-4f * (trtp_fExtent + fOriginExtent);
  FLOAT afInverse[3], afOriginLow[3], afOriginHigh[3], afOrigin[3];
  BOOL abParallel[3];
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT fD = RayTreeAxis(ray.dir, i);
    afOrigin[i] = RayTreeAxis(ray.pos, i);
    // Along an axis the ray does not move (or too little to divide by), the
    // box is passed when the origin lies within it.
    abParallel[i] = std::fabs(fD) < FLT_MIN;
    afInverse[i] = abParallel[i] ? 0.0f : 1.0f / fD;
    afOriginLow[i] = afOrigin[i] - fMargin;
    afOriginHigh[i] = afOrigin[i] + fMargin;
  }
  const auto Enters = [&](const SNode &n, FLOAT fBest) {
    FLOAT fNear = -FLT_MAX, fFar = FLT_MAX;
    for (INDEX i = 0; i < 3; i++) {
      const FLOAT fLow = RayTreeAxis(n.n_vMin, i), fHigh = RayTreeAxis(n.n_vMax, i);
      if (abParallel[i]) {
        if (afOriginHigh[i] < fLow || afOriginLow[i] > fHigh) return false;
        continue;
      }
      const FLOAT fT1 = (fLow - afOriginHigh[i]) * afInverse[i], fT2 = (fHigh - afOriginLow[i]) * afInverse[i];
      fNear = std::max(fNear, std::min(fT1, fT2));
      fFar = std::min(fFar, std::max(fT1, fT2));
    }
    // Hits must lie beyond fMin and not beyond the best so far.
    return fNear <= fFar && fNear <= fBest && fFar >= fMin;
  };

  FLOAT fBest = fHit;
  INDEX iBest = -1;
  INDEX aiStack[_ctRayTreeStack];
  INDEX ctStack = 0;
  INDEX iNode = 0;
  for (;;) {
    const SNode &n = trtp_anNodes[iNode];
    if (Enters(n, fBest)) {
      if (n.n_iCountOrAxis <= 0) {
        // The near child first; the far one waits.
        const INDEX iAxis = -1 - n.n_iCountOrAxis;
        const BOOL bSecondNear = afInverse[iAxis] < 0.0f;
        if (ctStack < _ctRayTreeStack) {
          aiStack[ctStack++] = bSecondNear ? iNode + 1 : n.n_iLink;
          iNode = bSecondNear ? n.n_iLink : iNode + 1;
          continue;
        }
      }
      // A leaf (or, were the tree deeper than the stack, all below it).
      const INDEX iEnd = n.n_iCountOrAxis > 0 ? n.n_iLink + n.n_iCountOrAxis : trtp_atTriangles.Count();
      const INDEX iBegin = n.n_iCountOrAxis > 0 ? n.n_iLink : 0;
      for (INDEX i = iBegin; i < iEnd; i++) {
        const STriangle &t = trtp_atTriangles[i];
        if (t.t_iTriangle < 0) continue;
        const FLOAT f = mthIntersectRayTriangle(ray, t.t_avCorners[0], t.t_avCorners[1], t.t_avCorners[2]);
        if (!(f > fMin)) continue;
        // Strictly nearer than the limit; of equal hits the lower number.
        if (f < fBest || (f == fBest && iBest >= 0 && t.t_iTriangle < iBest)) {
          fBest = f;
          iBest = t.t_iTriangle;
        }
      }
    }
    if (ctStack == 0) break;
    iNode = aiStack[--ctStack];
  }
  if (iBest < 0) return FALSE;
  fHit = fBest;
  iTriangle = iBest;
  return TRUE;
}
