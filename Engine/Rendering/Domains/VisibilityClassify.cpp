// Linking renderables to the sectors they occupy.
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Game/Rules/WorldInfoEntity.h"
#include <cmath>

// Points of a classifier polygon may lie this far outside a face of the box
// and still count as inside it.
#define VIS_CLIP_TOLERANCE 0.003f

// ---- the visibility box

Box3f visGetCachingBox(const CRenderable *pre) {
  const Box3f box = pre->GetBoundingBox();
  if (!vis_bCacheAhead || box.IsEmpty()) return box;
  const Vector3f v = pre->GetLinearVelocity();
  const Vector3f m = box.Min();
  const Vector3f M = box.Max();
  const FLOAT g = (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) ? 0.0f : Length(M - m) * vis_fCacheAroundRatio;
  // The velocity turned into the box's frame.
  const Matrix33f mR = mthQuaternionToMatrix(pre->as_qvAbsPlacement.q);
  const Vector3f d = (mR.Transposed() * v) * vis_fCacheAheadLen;
  const Vector3f vMin(std::min(m.x - g, m.x + d.x), std::min(m.y - g, m.y + d.y), std::min(m.z - g, m.z + d.z));
  const Vector3f vMax(std::max(M.x + g, M.x + d.x), std::max(M.y + g, M.y + d.y), std::max(M.z + g, M.z + d.z));
  return Box3f(vMin, vMax);
}

// The oriented box of a box in the renderable's space at its placement.
static OBox3f OrientedBoxAt(const CRenderable *pre, const Box3f &box) {
  const QuatVect &qv = pre->as_qvAbsPlacement;
  Matrix34f m = qv.ToMatrix();
  m.SetTranslation(qv.TransformPoint(box.Center()));
  return OBox3f(m, box.Size() * 0.5f);
}

// Whether the oriented box a lies inside b (its eight corners do).
static BOOL IsOrientedBoxInside(const OBox3f &a, const OBox3f &b) {
  const Vector3f c = a.Center();
  const Vector3f ax = a.Axis(0) * a.vr.x, ay = a.Axis(1) * a.vr.y, az = a.Axis(2) * a.vr.z;
  for (INDEX i = 0; i < 8; i++) {
    const Vector3f p = c + ax * ((i & 1) ? 1.0f : -1.0f) + ay * ((i & 2) ? 1.0f : -1.0f) + az * ((i & 4) ? 1.0f : -1.0f);
    if (!mthIsPointInOrientedBox(b, p)) return FALSE;
  }
  return TRUE;
}

// ---- the sector-holder test

// The meshes of a model renderable's configuration (replaced meshes count
// as their replacements: a Ptr moves over when read), or none.
static CModelConfiguration *ConfigurationOf(CRenderable *pre) {
  CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(pre);
  if (pmr == nullptr || pmr->mr_pmiModelInstance == nullptr) return nullptr;
  return pmr->mr_pmiModelInstance->mi_pmcConfiguration.Get();
}

static BOOL HasSectorHolderMesh(CRenderable *pre) {
  CModelConfiguration *pmc = ConfigurationOf(pre);
  if (pmc == nullptr) return FALSE;
  for (INDEX i = 0; i < pmc->mc_amshMeshes.Count(); i++) {
    CMesh *pmesh = pmc->mc_amshMeshes[i].mshi_spMesh.Get();
    if (pmesh != nullptr && (pmesh->msh_ulFlags & MF_SECTOR_HOLDER)) return TRUE;
  }
  return FALSE;
}

static BOOL HasRenderLODs(CRenderable *pre) {
  CModelConfiguration *pmc = ConfigurationOf(pre);
  if (pmc == nullptr) return FALSE;
  for (INDEX i = 0; i < pmc->mc_amshMeshes.Count(); i++) {
    CMesh *pmesh = pmc->mc_amshMeshes[i].mshi_spMesh.Get();
    if (pmesh != nullptr && pmesh->msh_prmRender != nullptr && pmesh->msh_prmRender->rm_aMeshLODs.Count() > 0) {
      return TRUE;
    }
  }
  return FALSE;
}

// ---- classification

void CVisibilityDomain::ClassifyRenderable(CRenderable *pre) {
  if (pre == nullptr) return;
  static const IDENT idVisibility("Visibility");
  static const IDENT idClassify("Classify renderable");
  CProfileScope psVisibility(idVisibility);
  CProfileScope psClassify(idClassify);
  if (vd_bCheckPending) CheckAfterRead("an unnamed world");

  // 1. Persistent renderables are listed once and never linked to nodes.
  // The listed mark does not survive placement updates, so the list itself
  // is asked: first where the renderable was put, which every move of a
  // persistent renderable asks again.
  if (pre->as_ulFlags & ASF_VIS_DONT_CLASSIFY) {
    if (pre->re_iFirstNodeLink != -1) UnclassifyRenderable(pre);
    if (FindPersistent(pre) < 0) {
      pre->re_iPersistent = vd_ahrePersistents.Count();
      vd_ahrePersistents.Push(Handle<CRenderable>(pre));
    }
    pre->as_ulFlags |= ASF_VIS_PERSISTENTMARK;
    return;
  }
  // 2. What stays out of the domain.
  const CEntity *penWorldInfo = wldGetWorldInfoEntity();
  if ((penWorldInfo != nullptr && pre->as_penOwner == penWorldInfo) ||
      (pre->as_ulFlags & (ASF_HIGH_PRIORITY | ASF_CHILD_RENDERABLE | ASF_EDITOR_RENDERABLE))) {
    UnclassifyRenderable(pre);
    return;
  }
  // 3. Sector holders are recognised once.
  if (!(pre->as_ulFlags & ASF_VIS_HOLDER_SCANNED)) {
    pre->as_ulFlags |= ASF_VIS_HOLDER_SCANNED;
    if (HasSectorHolderMesh(pre)) pre->as_ulFlags |= ASF_VIS_SECTOR_HOLDER;
  }
  // 4. A holder with nothing to draw stays out.
  if ((pre->as_ulFlags & ASF_VIS_SECTOR_HOLDER) && !HasRenderLODs(pre)) {
    UnclassifyRenderable(pre);
    return;
  }
  // 5. Links stay while the renderable is inside the box it was classified by.
  if (pre->re_iFirstNodeLink != -1) {
    const INDEX iLink = pre->re_iFirstNodeLink;
    if (iLink >= 0 && iLink < vd_avlLinks.Count()) {
      const Box3f box = pre->GetBoundingBox();
      if (!box.IsEmpty() && IsOrientedBoxInside(OrientedBoxAt(pre, box), vd_avlLinks[iLink].vl_obClassify)) return;
    }
    UnclassifyRenderable(pre);
  }
  LinkRenderable(pre);
}

void CVisibilityDomain::LinkRenderable(CRenderable *pre) {
  if (!HasNodes()) return;
  pre->as_ulFlags |= ASF_VIS_UNLIT;
  const OBox3f obEmpty = CVisibilityLink::EmptyClassifyBox();
  if (pre->re_pvslCustom != nullptr) {
    // The list is copied: linking may resolve nothing again, but keeps the
    // loop independent of the cache.
    CStaticStackArray<INDEX> aiNodes = pre->re_pvslCustom->GetNodes(*this);
    for (INDEX i = 0; i < aiNodes.Count(); i++) AddLink(pre, aiNodes[i], obEmpty);
  } else if (pre->as_ulFlags & ASF_VIS_SECTOR_HOLDER) {
    const Vector3f vPos = pre->as_qvAbsPlacement.v;
    const CString strPos = CString::FromWorldLocation(vPos.x, vPos.y, vPos.z);
    if (!HasSectorHolderMesh(pre)) {
      conWarning("Failed to fetch owned sectors. Renderable %1 at %2 should probably be reinitialized.\n",
                 pre->GetDescription(), strPos);
    } else {
      INDEX ctLinked = 0;
      if (pre->as_penOwner != nullptr) {
        const ULONG ulID = pre->as_penOwner->en_ulEntityID;
        for (INDEX iNode = 0; iNode < vd_avnNodes.Count(); iNode++) {
          if (vd_avnNodes[iNode].vn_ulEntityID != ulID) continue;
          AddLink(pre, iNode, obEmpty);
          ctLinked++;
        }
      }
      if (ctLinked == 0) {
        conWarning("Failed to classify sector holder renderable %1 at %2 in its visibility sectors.\n",
                   pre->GetDescription(), strPos);
      }
    }
  } else {
    const Box3f box = visGetCachingBox(pre);
    if (!box.IsEmpty()) {
      const OBox3f ob = OrientedBoxAt(pre, box);
      CStaticStackArray<INDEX> aiNodes;
      FindNodesOfBox(ob, aiNodes);
      for (INDEX i = 0; i < aiNodes.Count(); i++) AddLink(pre, aiNodes[i], ob);
    }
  }
  pre->UpdateReflectionPortals();
  if (pre->as_penOwner != nullptr) pre->as_penOwner->OnRenderableNotify(pre, ERN_LINKED);
}

void CVisibilityDomain::AddLink(CRenderable *pre, INDEX iNode, const OBox3f &obClassify) {
  if (iNode < 0 || iNode >= vd_avnNodes.Count()) return;
  CVisibilityNode &vn = vd_avnNodes[iNode];
  if (vn.vn_ulFlags & VSF_INFLUENCED_BY_LIGHT) pre->as_ulFlags &= ~ASF_VIS_UNLIT;
  INDEX iLink;
  if (vd_aiFreeLinks.Count() > 0) {
    iLink = vd_aiFreeLinks.Pop();
  } else {
    iLink = vd_avlLinks.Count();
    vd_avlLinks.Push().vl_iLinkIndex = iLink;
  }
  CVisibilityLink &vl = vd_avlLinks[iLink];
  vl.vl_pre = pre;
  vl.vl_iVisibilityNode = iNode;
  vl.vl_obClassify = obClassify;
  // The node's list of renderables.
  vl.vl_iPrevRenLink = -1;
  vl.vl_iNextRenLink = vn.vn_iFirstRenLink;
  if (vn.vn_iFirstRenLink != -1) vd_avlLinks[vn.vn_iFirstRenLink].vl_iPrevRenLink = iLink;
  vn.vn_iFirstRenLink = iLink;
  // The renderable's list of nodes.
  vl.vl_iPrevNodeLink = -1;
  vl.vl_iNextNodeLink = pre->re_iFirstNodeLink;
  if (pre->re_iFirstNodeLink != -1) vd_avlLinks[pre->re_iFirstNodeLink].vl_iPrevNodeLink = iLink;
  pre->re_iFirstNodeLink = iLink;
  vl.ComputeTileCoords(vn);
  InsertLinkIntoTiles(iLink, iNode);
  vd_ulClassifyAge++;
}

INDEX CVisibilityDomain::FindPersistent(const CRenderable *pre) const {
  const INDEX iHint = pre->re_iPersistent;
  if (iHint >= 0 && iHint < vd_ahrePersistents.Count() && vd_ahrePersistents[iHint].Get() == pre) return iHint;
  for (INDEX i = 0; i < vd_ahrePersistents.Count(); i++) {
    if (vd_ahrePersistents[i].Get() == pre) return i;
  }
  return -1;
}

void CVisibilityDomain::UnclassifyRenderable(CRenderable *pre) {
  if (pre == nullptr) return;
  // A persistent renderable leaves the list (the last handle takes its
  // place); one whose persistence was switched off leaves it too.
  BOOL bWasIn = pre->re_iFirstNodeLink != -1;
  const INDEX iListed = FindPersistent(pre);
  if (iListed >= 0) {
    const INDEX iLast = vd_ahrePersistents.Count() - 1;
    vd_ahrePersistents[iListed] = vd_ahrePersistents[iLast];
    vd_ahrePersistents.Pop();
    if (iListed < iLast) {
      if (CRenderable *preMoved = vd_ahrePersistents[iListed].Get()) preMoved->re_iPersistent = iListed;
    }
    bWasIn = TRUE;
  }
  pre->re_iPersistent = -1;
  pre->as_ulFlags &= ~ASF_VIS_PERSISTENTMARK;
  while (pre->re_iFirstNodeLink != -1) {
    const INDEX iLink = pre->re_iFirstNodeLink;
    if (CODEGUARD_CHECK(iLink < 0 || iLink >= vd_avlLinks.Count() || vd_avlLinks[iLink].vl_pre != pre)) {
      pre->re_iFirstNodeLink = -1;
      break;
    }
    ChangeTotals(iLink, -1);
    RemoveLinkFromTiles(iLink);
    CVisibilityLink &vl = vd_avlLinks[iLink];
    // Out of the node's list.
    if (vl.vl_iPrevRenLink != -1) {
      vd_avlLinks[vl.vl_iPrevRenLink].vl_iNextRenLink = vl.vl_iNextRenLink;
    } else if (vl.vl_iVisibilityNode >= 0 && vl.vl_iVisibilityNode < vd_avnNodes.Count()) {
      vd_avnNodes[vl.vl_iVisibilityNode].vn_iFirstRenLink = vl.vl_iNextRenLink;
    }
    if (vl.vl_iNextRenLink != -1) vd_avlLinks[vl.vl_iNextRenLink].vl_iPrevRenLink = vl.vl_iPrevRenLink;
    // Out of the renderable's list (it is the head).
    pre->re_iFirstNodeLink = vl.vl_iNextNodeLink;
    if (vl.vl_iNextNodeLink != -1) vd_avlLinks[vl.vl_iNextNodeLink].vl_iPrevNodeLink = -1;
    vl.Clear();
    vd_aiFreeLinks.Push(iLink);
    vd_ulClassifyAge++;
  }
  pre->as_ulFlags &= ~ASF_VIS_UNLIT;
  // Only a renderable that was in the domain hears that it left: one being
  // destroyed with its owner must not call the owner back for nothing.
  if (!bWasIn) return;
  pre->UpdateReflectionPortals();
  if (pre->as_penOwner != nullptr) pre->as_penOwner->OnRenderableNotify(pre, ERN_UNLINKED);
}

// ---- the nodes of a box

// Scratch of the node search: crossings and marks per node.
static CStaticStackArray<INDEX> _actCrossings;
static CStaticStackArray<UBYTE> _abContained;
static CStaticStackArray<INDEX> _aiCandidates;
static CStaticStackArray<Vector4f> _avClipA;
static CStaticStackArray<Vector4f> _avClipB;

// Whether the polygon's points lie within the domain's point array.
static BOOL HasValidPoints(const CVisibilityDomain &vd, const CVisibilityPolygon &vp) {
  return vp.vp_ctPoints >= 3 && vp.vp_iPointOffset >= 0 && vp.vp_iPointOffset <= vd.vd_avPoints.Count() - vp.vp_ctPoints;
}

// Whether the ray from p straight up hits the polygon's fan from either side.
static BOOL RayUpHitsPolygon(const CVisibilityDomain &vd, const CVisibilityPolygon &vp, const Vector3f &p) {
  const Ray3f ray(p, Vector3f(0, 1, 0));
  const Vector3f &v0 = vd.vd_avPoints[vp.vp_iPointOffset];
  for (INDEX i = 1; i + 1 < vp.vp_ctPoints; i++) {
    const Vector3f &v1 = vd.vd_avPoints[vp.vp_iPointOffset + i];
    const Vector3f &v2 = vd.vd_avPoints[vp.vp_iPointOffset + i + 1];
    FLOAT t = mthIntersectRayTriangle(ray, v0, v1, v2);
    if (!(t >= 0.0f && t < MTH_INFINITY)) t = mthIntersectRayTriangle(ray, v0, v2, v1);
    if (t >= 0.0f && t < MTH_INFINITY) return TRUE;
  }
  return FALSE;
}

// Whether anything of the polygon is left after clipping by the box's six
// faces, each moved outwards by the tolerance.
static BOOL PolygonTouchesBox(const CVisibilityDomain &vd, const CVisibilityPolygon &vp, const OBox3f &obox) {
  _avClipA.PopAll();
  for (INDEX i = 0; i < vp.vp_ctPoints; i++) {
    const Vector3f &v = vd.vd_avPoints[vp.vp_iPointOffset + i];
    _avClipA.Push(Vector4f(v.x, v.y, v.z, 1.0f));
  }
  const Vector3f c = obox.Center();
  for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
    const Vector3f a = obox.Axis(iAxis);
    const FLOAT r = (&obox.vr.x)[iAxis];
    const FLOAT fC = Dot(a, c);
    for (INDEX iSide = 0; iSide < 2; iSide++) {
      const Plane4f pl = iSide == 0 ? Plane4f(a * -1.0f, fC + r + VIS_CLIP_TOLERANCE)
                                    : Plane4f(a, -fC + r + VIS_CLIP_TOLERANCE);
      _avClipB.PopAll();
      mthClipPolygonByPlane(pl, _avClipA, _avClipB);
      if (_avClipB.Count() == 0) return FALSE;
      _avClipA = _avClipB;
    }
  }
  return TRUE;
}

void CVisibilityDomain::FindNodesOfBox(const OBox3f &obox, CStaticStackArray<INDEX> &aiNodes) {
  const INDEX ctNodes = vd_avnNodes.Count();
  if (ctNodes == 0 || vd_pggPolyGrid == nullptr) return;
  // 1. The candidates: polygons whose cells meet the box's x/z bounds.
  const Vector3f c = obox.Center();
  Vector3f e(0, 0, 0);
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f a = obox.Axis(i) * (&obox.vr.x)[i];
    e += Vector3f(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z));
  }
  _aiCandidates.PopAll();
  vd_pggPolyGrid->FindItemsInBox(_aiCandidates, Box2f(c.x - e.x, c.z - e.z, c.x + e.x, c.z + e.z));
  _actCrossings.PopAll();
  _abContained.PopAll();
  for (INDEX i = 0; i < ctNodes; i++) {
    _actCrossings.Push(0);
    _abContained.Push(0);
  }
  const INDEX ctPolygons = vd_avpPolygons.Count();
  // 2. A centre inside a closed set of classifiers sees an odd number of
  // them straight above it.
  for (INDEX i = 0; i < _aiCandidates.Count(); i++) {
    const INDEX iPolygon = _aiCandidates[i];
    if (iPolygon < 0 || iPolygon >= ctPolygons) continue;
    const CVisibilityPolygon &vp = vd_avpPolygons[iPolygon];
    if (!(vp.vp_ulFlags & VPF_CLASSIFIER) || vp.vp_iNodeIndex < 0 || vp.vp_iNodeIndex >= ctNodes) continue;
    if (!HasValidPoints(*this, vp)) continue;
    if (RayUpHitsPolygon(*this, vp, c)) _actCrossings[vp.vp_iNodeIndex]++;
  }
  // 3. A box that reaches into a node touches one of its classifiers.
  for (INDEX i = 0; i < _aiCandidates.Count(); i++) {
    const INDEX iPolygon = _aiCandidates[i];
    if (iPolygon < 0 || iPolygon >= ctPolygons) continue;
    const CVisibilityPolygon &vp = vd_avpPolygons[iPolygon];
    if (!(vp.vp_ulFlags & VPF_CLASSIFIER) || vp.vp_iNodeIndex < 0 || vp.vp_iNodeIndex >= ctNodes) continue;
    const INDEX iNode = vp.vp_iNodeIndex;
    if ((_actCrossings[iNode] & 1) || _abContained[iNode] || !HasValidPoints(*this, vp)) continue;
    if (PolygonTouchesBox(*this, vp, obox)) _abContained[iNode] = 1;
  }
  // 4. In node order.
  for (INDEX iNode = 0; iNode < ctNodes; iNode++) {
    if ((_actCrossings[iNode] & 1) || _abContained[iNode]) aiNodes.Push(iNode);
  }
}
