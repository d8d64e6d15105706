// The ray test of model hulls: a thin or thick ray against the collision
// mesh, clipped by the mesh box and then by the split planes of the node
// tree, near children first, so that near hits prune the rest.

#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Rays/SweptSphere.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include <algorithm>
#include <cmath>

namespace {

inline FLOAT Comp(const Vector3f &v, INDEX k) { return (&v.x)[k]; }

Vector3f Normalized(const Vector3f &v) { return v * std::min(1.0f / std::sqrt(Dot(v, v)), 3e38f); }

// One query, on the stack.
struct SMeshRayQuery {
  const CCollisionMesh *mrq_pcm;
  CCollisionRayCaster *mrq_pcrc;
  Vector3f mrq_vStretch;          // absolute stretch: the scale of the positions
  Matrix33f mrq_mR;               // hull rotation, columns signed by the stretch
  Vector3f mrq_vPosition;
  Vector3f mrq_vBoxMin, mrq_vBoxSize;  // the scaled mesh box
  Vector3f mrq_vOrigin, mrq_vDirection;  // the ray in mesh space
  // The direction of unit length and its length (distances of thick tests
  // are measured along the unit direction).
  Vector3f mrq_vUnitDirection;
  FLOAT mrq_fDirectionLength;
  SCollisionPositions mrq_cp;
  INDEX mrq_iHitTriangle;
  // The normal of the best hit so far in mesh space (the tie rule of thick
  // rays compares with it).
  Vector3f mrq_vBestNormal;
  FLOAT mrq_fProcessed;

  Vector3f Corner(INDEX iTriangle, INDEX iCorner) const {
    const Vector3f v = mrq_cp.Get(mrq_pcm->GetCorner(iTriangle * 3 + iCorner));
    return Vector3f(v.x * mrq_vStretch.x, v.y * mrq_vStretch.y, v.z * mrq_vStretch.z);
  }
};

void TestTriangles(SMeshRayQuery &q, const CCollisionMeshNode &nd) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("Test triangles");
    ps.Begin(idScope);
  }
  q.mrq_fProcessed += nd.mnd_ctTriCount;
  CCollisionRayCaster &crc = *q.mrq_pcrc;
  const Vector3f &vO = q.mrq_vOrigin, &vD = q.mrq_vDirection;
  for (INDEX i = 0; i < nd.mnd_ctTriCount; i++) {
    const INDEX t = q.mrq_pcm->cm_aiTriangles[nd.mnd_iFirstTri + i];
    const Vector3f c0 = q.Corner(t, 0), c1 = q.Corner(t, 1), c2 = q.Corner(t, 2);
    Vector3f e1 = c1 - c0, e2 = c2 - c0;
    BOOL bBack = FALSE;
    if (Dot(Cross(e1, e2), vD) > 0.0f) {
      if (!crc.rca_bCheckBackfaces) continue;
      std::swap(e1, e2);
      bBack = TRUE;
    }
    const Vector3f vP = Cross(vD, e2);
    const FLOAT fDet = Dot(e1, vP);
    if (!(fDet <= -1e-10f || fDet >= 1e-10f)) continue;
    const Vector3f vS = vO - c0;
    const FLOAT fU = Dot(vS, vP) / fDet;
    if (!(fU >= 0.0f && fU <= 1.0f)) continue;
    const Vector3f vQ = Cross(vS, e1);
    const FLOAT fV = Dot(vD, vQ) / fDet;
    if (!(fV >= 0.0f && fU + fV <= 1.0f)) continue;
    const FLOAT fT = Dot(e2, vQ) / fDet;
    if (crc.rca_fMinDistance < fT && fT < crc.rca_fHitDistance) {
      crc.rca_fHitDistance = fT;
      q.mrq_iHitTriangle = t;
      crc.rca_bHitBackface = bBack;
    }
  }
}

void TestThickTriangles(SMeshRayQuery &q, const CCollisionMeshNode &nd) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("Test triangles (thick)");
    ps.Begin(idScope);
  }
  q.mrq_fProcessed += nd.mnd_ctTriCount;
  CCollisionRayCaster &crc = *q.mrq_pcrc;
  const Ray3f ray(q.mrq_vOrigin, q.mrq_vUnitDirection);
  const FLOAT fRadius = crc.crc_fTestRadius;
  const FLOAT fLength = q.mrq_fDirectionLength;
  // The caster's radius as a distance in ray parameters.
  const FLOAT fLowest = crc.rca_fMinDistance - crc.rca_fRadius / fLength;
  for (INDEX i = 0; i < nd.mnd_ctTriCount; i++) {
    const INDEX t = q.mrq_pcm->cm_aiTriangles[nd.mnd_iFirstTri + i];
    const Vector3f c0 = q.Corner(t, 0), c1 = q.Corner(t, 1), c2 = q.Corner(t, 2);
    const Vector3f n = Normalized(Cross(c1 - c0, c2 - c0));
    const FLOAT fSwept = mthSweepSphereTriangle(ray, c0, c1, c2, n, fRadius);
    if (fSwept == 3e38f) continue;
    if (fSwept == 0.0f && !crc.rca_bUseSweptSphere) continue;
    const FLOAT fD = fSwept / fLength;
    const BOOL bTie = std::fabs(fD - crc.rca_fHitDistance) <= 0.00001f;
    if (bTie && std::fabs(Dot(q.mrq_vDirection, q.mrq_vBestNormal)) > std::fabs(Dot(q.mrq_vDirection, n))) continue;
    if (fD > fLowest && (fD < crc.rca_fHitDistance || bTie)) {
      crc.rca_fHitDistance = fD;
      q.mrq_iHitTriangle = t;
      q.mrq_vBestNormal = n;
    }
  }
}

struct SNodeInterval {
  INDEX ni_iNode;
  FLOAT ni_fA, ni_fB;
};

#define MRQ_STACK 128

}  // namespace

// Walks the tree from a node with the part [a, b] of the ray on its side;
// deep trees continue in nested walks rather than a deep call stack.
static void mdlTestRayMeshNode(SMeshRayQuery &q, INDEX iNode, FLOAT fA, FLOAT fB) {
  CCollisionRayCaster &crc = *q.mrq_pcrc;
  const CCollisionMesh &cm = *q.mrq_pcm;
  SNodeInterval ani[MRQ_STACK];
  INDEX ct = 0;
  ani[ct++] = {iNode, fA, fB};
  while (ct > 0) {
    const SNodeInterval ni = ani[--ct];
    const FLOAT a = ni.ni_fA, b = ni.ni_fB;
    if (!(a <= b) || b < 0.0f || a > crc.rca_fHitDistance) continue;
    const CCollisionMeshNode &nd = cm.cm_aNodes[ni.ni_iNode];
    if (nd.mnd_ctTriCount > 0) {
      if (crc.crc_fTestRadius > 0.0f) {
        TestThickTriangles(q, nd);
      } else {
        TestTriangles(q, nd);
      }
    }
    if (nd.IsLeaf()) continue;
    const INDEX k = nd.GetSplitAxis();
    const FLOAT fSplit = Comp(q.mrq_vBoxMin, k) + Comp(q.mrq_vBoxSize, k) * ((FLOAT)nd.GetSplitValue() / 16383.0f);
    const INDEX g = nd.mnd_uwFrontNodeIndex;
    const FLOAT fDist = Comp(q.mrq_vOrigin, k) - fSplit;
    const FLOAT fUnit = Comp(q.mrq_vUnitDirection, k);
    SNodeInterval niNear, niFar;
    BOOL bFar = TRUE;
    if (std::fabs(fUnit) < 0.00001f) {
      // Parallel to the split: the side of the origin, and the other one
      // too when a thick ray's sphere reaches across.
      niNear = {fDist > 0.0f ? g + 1 : g, a, b};
      niFar = {fDist > 0.0f ? g : g + 1, a, b};
      bFar = std::fabs(fDist) < crc.crc_fTestRadius;
    } else {
      const FLOAT fE = Comp(q.mrq_vDirection, k);
      const FLOAT fT = -fDist / fE;
      // A sphere reaches across the split while its centre lies within the
      // radius of the plane: r / |cos| along the unit direction. (The
      // tangent, r sin / |cos|, falls short for rays that cross steeply,
      // where a near side's hit then hid a nearer one across.)
      const FLOAT fSlack = crc.crc_fTestRadius / std::fabs(fUnit) / q.mrq_fDirectionLength;
      const INDEX iNear = fE >= 0.0f ? g : g + 1;
      niNear = {iNear, a, std::min(fT + fSlack, b)};
      niFar = {iNear == g ? g + 1 : g, std::max(fT - fSlack, a), b};
    }
    if (ct + 2 > MRQ_STACK) {
      mdlTestRayMeshNode(q, niNear.ni_iNode, niNear.ni_fA, niNear.ni_fB);
      if (bFar) mdlTestRayMeshNode(q, niFar.ni_iNode, niFar.ni_fA, niFar.ni_fB);
      continue;
    }
    if (bFar) ani[ct++] = niFar;
    ani[ct++] = niNear;
  }
}

BOOL mdlTestRayCollisionMesh(CCollisionRayCaster &crc, CModelInstance *pmi, const Matrix34f &mHull) {
  CProfileScope ps;
  const BOOL bProfiling = prfIsProfilingActive();
  if (bProfiling) {
    static const IDENT idScope("Test mesh");
    ps.Begin(idScope);
  }
  if (pmi == nullptr) return FALSE;
  CModelConfiguration *pmc = pmi->mi_pmcConfiguration.Get();
  CMesh *pmesh = pmc != nullptr ? pmc->GetMesh(0) : nullptr;
  CCollisionMesh *pcm = pmesh != nullptr ? pmesh->msh_pcmCollision : nullptr;
  if (pcm == nullptr || !pcm->IsQueryable()) return FALSE;
  const CCollisionMesh &cm = *pcm;
  SMeshRayQuery q;
  q.mrq_pcm = &cm;
  q.mrq_pcrc = &crc;
  const Vector3f vStretch = pmi->GetStretch();
  q.mrq_vStretch = Vector3f(std::fabs(vStretch.x), std::fabs(vStretch.y), std::fabs(vStretch.z));
  const Matrix33f mHullR = mHull.Rotation();
  q.mrq_mR = Matrix33f::FromColumns(mHullR.Column(0) * (std::signbit(vStretch.x) ? -1.0f : 1.0f),
                                    mHullR.Column(1) * (std::signbit(vStretch.y) ? -1.0f : 1.0f),
                                    mHullR.Column(2) * (std::signbit(vStretch.z) ? -1.0f : 1.0f));
  q.mrq_vPosition = mHull.Translation();
  const Vector3f vBoxMin = cm.cm_boxMesh.Min(), vBoxMax = cm.cm_boxMesh.Max();
  q.mrq_vBoxMin = Vector3f(vBoxMin.x * q.mrq_vStretch.x, vBoxMin.y * q.mrq_vStretch.y, vBoxMin.z * q.mrq_vStretch.z);
  const Vector3f vScaledMax(vBoxMax.x * q.mrq_vStretch.x, vBoxMax.y * q.mrq_vStretch.y, vBoxMax.z * q.mrq_vStretch.z);
  q.mrq_vBoxSize = vScaledMax - q.mrq_vBoxMin;
  const Matrix33f mRT = q.mrq_mR.Transposed();
  q.mrq_vOrigin = mRT * (crc.rca_vOrigin - q.mrq_vPosition);
  q.mrq_vDirection = mRT * crc.rca_vDirection;
  q.mrq_fDirectionLength = std::sqrt(Dot(q.mrq_vDirection, q.mrq_vDirection));
  if (!(q.mrq_fDirectionLength > 0.0f) || !std::isfinite(q.mrq_fDirectionLength)) return FALSE;
  q.mrq_vUnitDirection = q.mrq_vDirection / q.mrq_fDirectionLength;
  q.mrq_vBestNormal = mRT * crc.crc_vHitNormal;
  const FLOAT fGrow = crc.crc_fTestRadius;
  const Box3f boxGrown(q.mrq_vBoxMin - Vector3f(fGrow, fGrow, fGrow), vScaledMax + Vector3f(fGrow, fGrow, fGrow));
  const Box1f boxT = mthIntersectRayBox(Ray3f(q.mrq_vOrigin, q.mrq_vDirection), boxGrown);
  if (!(boxT.x0 <= boxT.x1) || boxT.x1 < 0.0f || boxT.x0 > crc.rca_fHitDistance) return FALSE;
  if (bProfiling) {
    static const IDENT idTriangles("Triangles");
    prfAddToScope(idTriangles, (FLOAT)cm.GetTriangleCount());
  }
  if (!mdlLockCollisionPositions(cm, pmesh->GetRenderMesh(), q.mrq_cp)) return FALSE;
  q.mrq_iHitTriangle = -1;
  q.mrq_fProcessed = 0.0f;
  {
    CProfileScope psWalk;
    if (bProfiling) {
      static const IDENT idScope("Test mesh nontrivial");
      psWalk.Begin(idScope);
      static const IDENT idProcessed("Processed");
      prfAddToScope(idProcessed, (FLOAT)cm.cm_aiTriangles.Count());
    }
    mdlTestRayMeshNode(q, 0, boxT.x0, boxT.x1);
  }
  const INDEX t = q.mrq_iHitTriangle;
  if (t < 0) {
    mdlUnlockCollisionPositions(q.mrq_cp);
    return FALSE;
  }
  const Vector3f c0 = q.Corner(t, 0), c1 = q.Corner(t, 1), c2 = q.Corner(t, 2);
  crc.crc_iHitTriangle = t;
  crc.crc_vHitNormal = Normalized(q.mrq_mR * Normalized(Cross(c1 - c0, c2 - c0)));
  crc.crc_avHitTriangle[0] = q.mrq_mR * c0 + q.mrq_vPosition;
  crc.crc_avHitTriangle[1] = q.mrq_mR * c1 + q.mrq_vPosition;
  crc.crc_avHitTriangle[2] = q.mrq_mR * c2 + q.mrq_vPosition;
  for (INDEX i = 0; i < 3; i++) crc.crc_aiHitVertices[i] = cm.GetCorner(t * 3 + i);
  mdlUnlockCollisionPositions(q.mrq_cp);
  const INDEX ctSurfaces = cm.cm_acmsSurfaces.Count();
  if (ctSurfaces > 0) {
    INDEX iSurface = cm.GetStoredSurface(t);
    if (iSurface < 0 || iSurface >= ctSurfaces) iSurface = ctSurfaces - 1;
    const CCollisionMeshSurface &cms = cm.cm_acmsSurfaces[iSurface];
    crc.crc_psmHitMaterial = cms.cms_pmaAttributes.Get();
    crc.crc_bHitDoubleSided = cms.cms_bDoubleSided;
  } else {
    crc.crc_psmHitMaterial = nullptr;
    crc.crc_bHitDoubleSided = FALSE;
  }
  return TRUE;
}
