// The visibility pass of a view: starting in the sectors around the camera,
// the occluding polygons (walls and portals) of every visible sector are
// rasterised into a small scan-line buffer with a sorted edge list; where a
// portal is found uncovered on a line, the sector behind it is added and the
// line scanned again. The renderables of each visible sector are gathered
// through its tiles, tested against the view's distance and planes. Mirror
// polygons found uncovered leave their spans, which later mask the mirror's
// own view. One pass at a time; main thread only.
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/VisibilityPass.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

BOOL vis_bDisableScanner = FALSE;
FLOAT vis_fScannerSizeMultiplier = 0.25f;
BOOL vis_bDetectCoherentLines = TRUE;
BOOL vis_bDisableMirrorSpanMasks = FALSE;

namespace {

constexpr FLOAT _fFarDepth = 3e38f;
constexpr INDEX _iBackground = 0;   // screen polygon of the background sentinel
constexpr INDEX _iForeground = 1;   // and of the foreground one (mirror span masks)
constexpr INDEX _ctSentinelLines = 10000;

// A polygon taken into the pass.
struct SScreenPolygon {
  INDEX sp_iPolygon = -1;     // domain polygon; -1 for the sentinels
  INDEX sp_iSector = -1;      // the node behind it (portals only)
  ULONG sp_ulFlags = 0;       // the polygon's flags for portals, 0 for walls
  FLOAT sp_fDepthA = 0.0f, sp_fDepthB = 0.0f, sp_fDepthC = 0.0f;  // depth = a x + b y + c
  INDEX sp_iStackPrev = -1, sp_iStackNext = -1;
  INDEX sp_ctInside = 0;      // edges of the current line it is inside of
  PIX sp_pixSpanStart = 0;
  BOOL sp_bClosed = FALSE;    // hides like a wall
  BOOL sp_bOpened = FALSE;    // its sector was added: its edges leave the lists
  BOOL sp_bInStack = FALSE;

  FLOAT DepthAt(FLOAT fX, FLOAT fY) const { return sp_fDepthA * fX + sp_fDepthB * fY + sp_fDepthC; }
};

// One side of a projected polygon.
struct SScreenEdge {
  INDEX se_iFirstLine = 0;
  INDEX se_iEndLine = 0;      // exclusive
  SLONG se_slX = 0;           // 16.16 at the current line
  SLONG se_slStep = 0;        // 16.16 per line
  BOOL se_bLeading = FALSE;
  INDEX se_iPolygon = -1;
  INDEX se_iNextStarting = -1;  // the list of its first line, sorted by x
};

struct SMirrorSpan {
  PIX ms_pixX0, ms_pixX1;
  INDEX ms_iLine;
  INDEX ms_iMirror;           // screen polygon
};

// The single, reused state of the pass.
struct SVisPass {
  CVisibilityDomain *vp_pvd = nullptr;
  ULONG vp_ulStamp = 0;
  Matrix44f vp_mViewProjection = Matrix44f::Identity();
  Matrix44f vp_mProjection = Matrix44f::Identity();
  Matrix34f vp_mPlacement = Matrix34f::Identity();
  Vector3f vp_vCamera = Vector3f(0, 0, 0);
  FLOAT vp_fFOVTan = 1.0f;
  BOOL vp_bMirrored = FALSE;
  PIX vp_pixW = 0, vp_pixH = 0;
  INDEX vp_iLine = 0;
  BOOL vp_bLineChanged = TRUE;
  Plane4f vp_aplFrustum[6];
  CStaticStackArray<SScreenPolygon> vp_aspPolygons;
  CStaticStackArray<SScreenEdge> vp_aseEdges;
  CStaticStackArray<INDEX> vp_aiStarting;     // per line: first edge starting there
  CStaticStackArray<INDEX> vp_aiActive;       // sorted by x
  CStaticStackArray<INDEX> vp_aiStartNodes;
  CStaticStackArray<INDEX> vp_aiMirrors;      // screen polygons, then domain polygons
  CStaticStackArray<SMirrorSpan> vp_amsSpans;
  CStaticStackArray<Vector4f> vp_avClip[2];   // scratch of the polygon clipper
  CDynamicContainer<CRenderable> *vp_pcreOut = nullptr;
  CStaticStackArray<INDEX> *vp_paiNodesOut = nullptr;
  CStaticStackArray<INDEX> vp_aiTileQueue;
  SVisibilityPassCounts vp_vpc;
};

SVisPass &Pass(void) {
  static SVisPass _vp;
  return _vp;
}

SLONG ToFixed(DOUBLE d) {
  // Far beyond any buffer position; keeps the conversion defined.
  const DOUBLE dLimit = 1073741824.0;
  return (SLONG)std::clamp(d * 65536.0, -dLimit, dLimit);
}
PIX CeilFixed(SLONG slX) { return (PIX)((slX + 0xFFFF) >> 16); }

// The smallest and largest value of the plane over the box's corners.
void PlaneRange(const Plane4f &pl, const Box3f &box, FLOAT &fMin, FLOAT &fMax) {
  const FLOAT fX0 = pl.x * box.x0, fX1 = pl.x * box.x1;
  const FLOAT fY0 = pl.y * box.y0, fY1 = pl.y * box.y1;
  const FLOAT fZ0 = pl.z * box.z0, fZ1 = pl.z * box.z1;
  fMin = std::min(fX0, fX1) + std::min(fY0, fY1) + std::min(fZ0, fZ1) + pl.w;
  fMax = std::max(fX0, fX1) + std::max(fY0, fY1) + std::max(fZ0, fZ1) + pl.w;
}

// An empty box (a tile holding nothing) is out of every reach.
FLOAT DistanceSquared(const Vector3f &v, const Box3f &box) {
  return box.IsEmpty() ? 3e38f : renSquaredDistanceToBox(v, box);
}

INDEX NewPolygon(SVisPass &vp) {
  vp.vp_aspPolygons.Push() = SScreenPolygon();
  return vp.vp_aspPolygons.Count() - 1;
}

// Enters an edge into the list of its first line, sorted by x.
void ListStartingEdge(SVisPass &vp, INDEX iEdge) {
  SScreenEdge &se = vp.vp_aseEdges[iEdge];
  INDEX *piLink = &vp.vp_aiStarting[se.se_iFirstLine];
  while (*piLink != -1 && vp.vp_aseEdges[*piLink].se_slX <= se.se_slX) piLink = &vp.vp_aseEdges[*piLink].se_iNextStarting;
  se.se_iNextStarting = *piLink;
  *piLink = iEdge;
}

// An edge of the polygon between two buffer points, in the order the
// polygon gives them; none when it covers no line. Polygons that face the
// camera run clockwise on the screen, so their left sides, where a line
// enters them, run upwards (downwards in a mirrored view).
void AddEdge(SVisPass &vp, INDEX iPolygon, FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, BOOL bProjected = TRUE) {
  fX0 -= 0.5f;
  fY0 -= 0.5f;
  fX1 -= 0.5f;
  fY1 -= 0.5f;
  BOOL bLeading = fY1 < fY0;
  if (vp.vp_bMirrored && bProjected) bLeading = !bLeading;
  if (fY0 > fY1) {
    std::swap(fX0, fX1);
    std::swap(fY0, fY1);
  }
  const INDEX iFirst = std::max((INDEX)std::ceil(fY0), vp.vp_iLine);
  const INDEX iEnd = std::min((INDEX)std::ceil(fY1), vp.vp_pixH);
  if (iFirst >= iEnd) return;
  const DOUBLE dStep = (DOUBLE)(fX1 - fX0) / (DOUBLE)(fY1 - fY0);
  SScreenEdge &se = vp.vp_aseEdges.Push();
  se = SScreenEdge();
  se.se_iFirstLine = iFirst;
  se.se_iEndLine = iEnd;
  se.se_slStep = ToFixed(dStep);
  se.se_slX = ToFixed(fX0 + dStep * (iFirst - fY0));
  se.se_bLeading = bLeading;
  se.se_iPolygon = iPolygon;
  ListStartingEdge(vp, vp.vp_aseEdges.Count() - 1);
  vp.vp_vpc.vpc_ctEdges++;
}

// Clips the homogeneous polygon by the six clip planes (y <= w, y >= -w,
// x >= -w, x <= w, z <= w, z >= -w); the result is in vp_avClip[0].
void ClipPolygon(SVisPass &vp) {
  static const Vector4f _avPlanes[6] = {Vector4f(0, -1, 0, 1), Vector4f(0, 1, 0, 1), Vector4f(1, 0, 0, 1),
                                        Vector4f(-1, 0, 0, 1), Vector4f(0, 0, -1, 1), Vector4f(0, 0, 1, 1)};
  for (const Vector4f &vPlane : _avPlanes) {
    CStaticStackArray<Vector4f> &avIn = vp.vp_avClip[0];
    CStaticStackArray<Vector4f> &avOut = vp.vp_avClip[1];
    avOut.PopAll();
    const INDEX ct = avIn.Count();
    for (INDEX i = 0; i < ct; i++) {
      const Vector4f &vA = avIn[i];
      const Vector4f &vB = avIn[(i + 1) % ct];
      const FLOAT fA = Dot(vPlane, vA), fB = Dot(vPlane, vB);
      if (fA >= 0.0f) avOut.Push(vA);
      if ((fA >= 0.0f) != (fB >= 0.0f)) {
        const FLOAT fT = fA / (fA - fB);
        avOut.Push(vA + (vB - vA) * fT);
      }
    }
    std::swap(vp.vp_avClip[0], vp.vp_avClip[1]);
    if (vp.vp_avClip[0].Count() == 0) return;
  }
}

// Takes one domain polygon into the pass: projected, clipped, tested for
// facing, and its sides made edges.
void ProjectPolygon(SVisPass &vp, INDEX iPolygon) {
  CVisibilityDomain &vd = *vp.vp_pvd;
  CVisibilityPolygon &vpo = vd.vd_avpPolygons[iPolygon];
  if (vpo.vp_ulFrameStamp == vp.vp_ulStamp) return;
  vpo.vp_ulFrameStamp = vp.vp_ulStamp;
  if (!(vpo.vp_ulFlags & VPF_OCCLUDER)) return;
  vp.vp_vpc.vpc_ctTransformed++;
  CStaticStackArray<Vector4f> &avPoints = vp.vp_avClip[0];
  avPoints.PopAll();
  for (INDEX i = 0; i < vpo.vp_ctPoints; i++) {
    const Vector3f &v = vd.vd_avPoints[vpo.vp_iPointOffset + i];
    avPoints.Push(vp.vp_mViewProjection * Vector4f(v.x, v.y, v.z, 1.0f));
  }
  ClipPolygon(vp);
  CStaticStackArray<Vector4f> &avClipped = vp.vp_avClip[0];
  const INDEX ct = avClipped.Count();
  if (ct < 3) return;
  // Buffer coordinates, with the depth in z.
  const FLOAT fW = (FLOAT)vp.vp_pixW, fH = (FLOAT)vp.vp_pixH;
  for (INDEX i = 0; i < ct; i++) {
    Vector4f &v = avClipped[i];
    const FLOAT fOneOverW = v.w > 1e-12f ? 1.0f / v.w : 1e12f;
    v = Vector4f(0.5f * (v.x * fOneOverW + 1.0f) * fW, 0.5f * (1.0f - v.y * fOneOverW) * fH, v.z * fOneOverW, 1.0f);
  }
  // Facing the camera: the signed area over buffer pixels (y down) is not
  // negative, that is clockwise as seen; counter-clockwise in a mirrored view.
  FLOAT fArea = 0.0f;
  for (INDEX i = 0; i < ct; i++) {
    const Vector4f &vA = avClipped[i], &vB = avClipped[(i + 1) % ct];
    fArea += vA.x * vB.y - vB.x * vA.y;
  }
  if (vp.vp_bMirrored) fArea = -fArea;
  if (fArea < 0.0f) return;

  const INDEX iScreen = NewPolygon(vp);
  SScreenPolygon &sp = vp.vp_aspPolygons[iScreen];
  sp.sp_iPolygon = iPolygon;
  // The depth plane through the first three points (pixel centres).
  const Vector3f v0(avClipped[0].x - 0.5f, avClipped[0].y - 0.5f, avClipped[0].z);
  const Vector3f v1(avClipped[1].x - 0.5f, avClipped[1].y - 0.5f, avClipped[1].z);
  const Vector3f v2(avClipped[2].x - 0.5f, avClipped[2].y - 0.5f, avClipped[2].z);
  const Vector3f vN = Cross(v1 - v0, v2 - v0);
  if (std::fabs(vN.z) > 1e-12f) {
    sp.sp_fDepthA = -vN.x / vN.z;
    sp.sp_fDepthB = -vN.y / vN.z;
  }
  sp.sp_fDepthC = v0.z - sp.sp_fDepthA * v0.x - sp.sp_fDepthB * v0.y;
  // A mirror cut into a wall records its spans too.
  sp.sp_ulFlags = vpo.vp_ulFlags & VPF_MIRROR;
  if (vpo.vp_iOtherPortal >= 0 && vpo.vp_iOtherPortal < vd.vd_avpPolygons.Count()) {
    sp.sp_iSector = vd.vd_avpPolygons[vpo.vp_iOtherPortal].vp_iNodeIndex;
    sp.sp_ulFlags = vpo.vp_ulFlags;
    // A mirror shows its reflection, not what lies behind it.
    sp.sp_bClosed = (vpo.vp_ulFlags & (VPF_CLOSED | VPF_MIRROR)) != 0;
    if ((vpo.vp_ulFlags & VPF_FAKE_PORTAL) && vpo.vp_pvpedExtraData != nullptr) {
      const CVisPolyExtraData &ed = *vpo.vp_pvpedExtraData;
      const FLOAT fLimit = vp.vp_fFOVTan != 0.0f ? ed.vped_fFakePortalDistance / vp.vp_fFOVTan : 3e38f;
      if (LengthSquared(vp.vp_vCamera - ed.vped_vVisPolyPosition) >= fLimit * fLimit) sp.sp_bClosed = TRUE;
    }
  }
  vp.vp_vpc.vpc_ctPolygons++;
  for (INDEX i = 0; i < ct; i++) {
    const Vector4f &vA = avClipped[i], &vB = avClipped[(i + 1) % ct];
    AddEdge(vp, iScreen, vA.x, vA.y, vB.x, vB.y);
  }
}

// Outputs a renderable once per pass.
void CollectRenderable(SVisPass &vp, CRenderable *pre, BOOL bWhollyInside) {
  if (pre == nullptr || (pre->as_ulFlags & ASF_VIS_COLLECTED)) return;
  pre->as_ulFlags |= ASF_VIS_COLLECTED;
  if (bWhollyInside) {
    pre->as_ulFlags |= ASF_VIS_NOCULLING;
  } else {
    pre->as_ulFlags &= ~ASF_VIS_NOCULLING;
  }
  vp.vp_pcreOut->Add(pre);
}

void CollectTileLinks(SVisPass &vp, const CVisibilityTile &vt, BOOL bWhollyInside) {
  CVisibilityDomain &vd = *vp.vp_pvd;
  for (INDEX iTL = vt.vt_iFirstRenLink; iTL >= 0 && iTL < vd.vd_avtlTileLinks.Count();
       iTL = vd.vd_avtlTileLinks[iTL].vtl_iNextRenLink) {
    const INDEX iLink = vd.vd_avtlTileLinks[iTL].vtl_iVisibilityLink;
    if (iLink >= 0 && iLink < vd.vd_avlLinks.Count()) CollectRenderable(vp, vd.vd_avlLinks[iLink].vl_pre, bWhollyInside);
  }
}

// Where the box lies against the frustum: -1 wholly outside a plane, 1
// wholly inside all, 0 crossing.
INDEX ClassifyBox(const SVisPass &vp, const Box3f &box) {
  if (box.IsEmpty()) return -1;
  BOOL bInside = TRUE;
  for (const Plane4f &pl : vp.vp_aplFrustum) {
    FLOAT fMin, fMax;
    PlaneRange(pl, box, fMin, fMax);
    if (fMax < 0.0f) return -1;
    if (fMin < 0.0f) bInside = FALSE;
  }
  return bInside ? 1 : 0;
}

BOOL WithinDistance(const SVisPass &vp, const Box3f &box, FLOAT fDistance) {
  return DistanceSquared(vp.vp_vCamera, box) <= fDistance * fDistance;
}

// Every tile of the subtree near enough gives its renderables as wholly inside.
void CollectSubtree(SVisPass &vp, INDEX iTile) {
  CVisibilityDomain &vd = *vp.vp_pvd;
  CStaticStackArray<INDEX> aiStack;
  aiStack.Push(iTile);
  while (aiStack.Count() > 0) {
    const CVisibilityTile &vt = vd.vd_avtTiles[aiStack.Pop()];
    if (vt.vt_ctRenderables > 0 && WithinDistance(vp, vt.vt_boxTile, vt.vt_fMaxDistance)) {
      CollectTileLinks(vp, vt, TRUE);
    }
    for (INDEX iChild : vt.vt_aiChildTiles) {
      if (iChild >= 0 && iChild < vd.vd_avtTiles.Count()) aiStack.Push(iChild);
    }
  }
}

void CollectNodeTiles(SVisPass &vp, const CVisibilityNode &vn, INDEX iMode) {
  CVisibilityDomain &vd = *vp.vp_pvd;
  if (vn.vn_iRootTile < 0 || vn.vn_iRootTile >= vd.vd_avtTiles.Count()) return;
  CStaticStackArray<INDEX> &aiQueue = vp.vp_aiTileQueue;
  aiQueue.PopAll();
  aiQueue.Push(vn.vn_iRootTile);
  for (INDEX iNext = 0; iNext < aiQueue.Count(); iNext++) {
    const INDEX iTile = aiQueue[iNext];
    const CVisibilityTile &vt = vd.vd_avtTiles[iTile];
    if (iMode == 2) {
      if (DistanceSquared(vp.vp_vCamera, vt.vt_boxHierarchy) > vt.vt_fHierarchyDistance * vt.vt_fHierarchyDistance) {
        continue;
      }
      const INDEX iWhere = ClassifyBox(vp, vt.vt_boxHierarchy);
      if (iWhere < 0) continue;
      if (iWhere > 0) {
        CollectSubtree(vp, iTile);
        continue;
      }
    }
    if (vt.vt_ctRenderables > 0 && WithinDistance(vp, vt.vt_boxTile, vt.vt_fMaxDistance) &&
        ClassifyBox(vp, vt.vt_boxTile) >= 0) {
      CollectTileLinks(vp, vt, FALSE);
    }
    for (INDEX iChild : vt.vt_aiChildTiles) {
      if (iChild >= 0 && iChild < vd.vd_avtTiles.Count()) aiQueue.Push(iChild);
    }
  }
}

// Adds a node once per pass: its polygons into the buffer, its renderables
// into the output.
void AddNode(SVisPass &vp, INDEX iNode) {
  CVisibilityDomain &vd = *vp.vp_pvd;
  if (iNode < 0 || iNode >= vd.vd_avnNodes.Count()) return;
  CVisibilityNode &vn = vd.vd_avnNodes[iNode];
  if (vn.vn_ulFrameStamp == vp.vp_ulStamp) return;
  vn.vn_ulFrameStamp = vp.vp_ulStamp;
  static const IDENT idTransform("Visibility transform");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idTransform);

  const INDEX iEnd = std::min<INDEX>((INDEX)vn.vn_ulPolygonOffset + vn.vn_ctPolygonCount, vd.vd_avpPolygons.Count());
  for (INDEX i = (INDEX)vn.vn_ulPolygonOffset; i < iEnd; i++) ProjectPolygon(vp, i);

  const INDEX iMode = std::clamp<INDEX>(ren_iVisibilityLevel, 0, 2);
  if (vis_bDisableTiling || iMode == 0) {
    for (INDEX iLink = vn.vn_iFirstRenLink; iLink >= 0 && iLink < vd.vd_avlLinks.Count();
         iLink = vd.vd_avlLinks[iLink].vl_iNextRenLink) {
      CollectRenderable(vp, vd.vd_avlLinks[iLink].vl_pre, FALSE);
    }
  } else {
    CollectNodeTiles(vp, vn, iMode);
  }
  vp.vp_paiNodesOut->Push(iNode);
  vp.vp_vpc.vpc_ctSectors++;
  if (vn.vn_ulFlags & VSF_INFLUENCED_BY_LIGHT) vp.vp_vpc.vpc_ctLitSectors++;
}

// The polygon's place in the depth-sorted stack, nearest first.
void PushToStack(SVisPass &vp, INDEX &iHead, INDEX iPolygon, FLOAT fX, FLOAT fY) {
  SScreenPolygon &sp = vp.vp_aspPolygons[iPolygon];
  const FLOAT fDepth = sp.DepthAt(fX, fY);
  INDEX iPrev = -1, i = iHead;
  while (i != -1 && vp.vp_aspPolygons[i].DepthAt(fX, fY) <= fDepth) {
    iPrev = i;
    i = vp.vp_aspPolygons[i].sp_iStackNext;
  }
  sp.sp_iStackPrev = iPrev;
  sp.sp_iStackNext = i;
  if (i != -1) vp.vp_aspPolygons[i].sp_iStackPrev = iPolygon;
  if (iPrev != -1) {
    vp.vp_aspPolygons[iPrev].sp_iStackNext = iPolygon;
  } else {
    iHead = iPolygon;
  }
  sp.sp_bInStack = TRUE;
}

void PopFromStack(SVisPass &vp, INDEX &iHead, INDEX iPolygon) {
  SScreenPolygon &sp = vp.vp_aspPolygons[iPolygon];
  if (!sp.sp_bInStack) return;
  if (sp.sp_iStackPrev != -1) {
    vp.vp_aspPolygons[sp.sp_iStackPrev].sp_iStackNext = sp.sp_iStackNext;
  } else {
    iHead = sp.sp_iStackNext;
  }
  if (sp.sp_iStackNext != -1) vp.vp_aspPolygons[sp.sp_iStackNext].sp_iStackPrev = sp.sp_iStackPrev;
  sp.sp_iStackPrev = sp.sp_iStackNext = -1;
  sp.sp_bInStack = FALSE;
}

// Records the span of a mirror, merged with the one it continues.
void RecordMirrorSpan(SVisPass &vp, INDEX iPolygon, PIX pixX0, PIX pixX1) {
  CStaticStackArray<SMirrorSpan> &ams = vp.vp_amsSpans;
  if (ams.Count() > 0) {
    SMirrorSpan &msLast = ams[ams.Count() - 1];
    if (msLast.ms_iLine == vp.vp_iLine && msLast.ms_iMirror == iPolygon && msLast.ms_pixX1 == pixX0) {
      msLast.ms_pixX1 = pixX1;
      return;
    }
  }
  ams.Push() = SMirrorSpan{pixX0, pixX1, vp.vp_iLine, iPolygon};
  for (INDEX i = 0; i < vp.vp_aiMirrors.Count(); i++) {
    if (vp.vp_aiMirrors[i] == iPolygon) return;
  }
  vp.vp_aiMirrors.Push(iPolygon);
}

// Scans the current line; returns the first portal found uncovered (-1
// none). bMirrorSpan tells whether a mirror span was recorded.
INDEX ScanLine(SVisPass &vp, BOOL &bMirrorSpan) {
  vp.vp_vpc.vpc_ctScannedLines++;
  INDEX iHead = -1, iFront = -1, iReported = -1;
  const FLOAT fY = (FLOAT)vp.vp_iLine;
  const INDEX ctActive = vp.vp_aiActive.Count();
  INDEX iEdge = 0;
  for (; iEdge < ctActive && iReported == -1; iEdge++) {
    const SScreenEdge &se = vp.vp_aseEdges[vp.vp_aiActive[iEdge]];
    vp.vp_vpc.vpc_ctEdgeTransitions++;
    SScreenPolygon &sp = vp.vp_aspPolygons[se.se_iPolygon];
    const PIX pixX = CeilFixed(se.se_slX);
    if (se.se_bLeading) {
      if (++sp.sp_ctInside == 1) PushToStack(vp, iHead, se.se_iPolygon, (FLOAT)pixX, fY);
    } else if (sp.sp_ctInside > 0) {
      if (--sp.sp_ctInside == 0) PopFromStack(vp, iHead, se.se_iPolygon);
    }
    if (iHead == iFront) continue;
    if (iFront != -1) {
      const SScreenPolygon &spFront = vp.vp_aspPolygons[iFront];
      const PIX pixStart = spFront.sp_pixSpanStart;
      if (pixX > pixStart) {
        if (spFront.sp_ulFlags & VPF_MIRROR) {
          RecordMirrorSpan(vp, iFront, pixStart, pixX);
          bMirrorSpan = TRUE;
        }
        if (spFront.sp_iSector != -1 && !spFront.sp_bClosed && !spFront.sp_bOpened) iReported = iFront;
      }
    }
    iFront = iHead;
    if (iFront != -1) vp.vp_aspPolygons[iFront].sp_pixSpanStart = pixX;
  }
  // The counters start again on the next scan.
  for (INDEX i = 0; i < ctActive; i++) {
    SScreenPolygon &sp = vp.vp_aspPolygons[vp.vp_aseEdges[vp.vp_aiActive[i]].se_iPolygon];
    sp.sp_ctInside = 0;
    sp.sp_bInStack = FALSE;
    sp.sp_iStackPrev = sp.sp_iStackNext = -1;
  }
  return iReported;
}

// Merges the edges starting on the current line into the active list.
void MergeStartingEdges(SVisPass &vp) {
  INDEX &iFirst = vp.vp_aiStarting[vp.vp_iLine];
  if (iFirst == -1) return;
  for (INDEX i = iFirst; i != -1; i = vp.vp_aseEdges[i].se_iNextStarting) {
    if (!vp.vp_aspPolygons[vp.vp_aseEdges[i].se_iPolygon].sp_bOpened) vp.vp_aiActive.Push(i);
  }
  iFirst = -1;
  vp.vp_bLineChanged = TRUE;
  // Both parts were sorted; an insertion sort merges them.
  CStaticStackArray<INDEX> &ai = vp.vp_aiActive;
  for (INDEX i = 1; i < ai.Count(); i++) {
    const INDEX iEdge = ai[i];
    const SLONG slX = vp.vp_aseEdges[iEdge].se_slX;
    INDEX j = i;
    while (j > 0 && vp.vp_aseEdges[ai[j - 1]].se_slX > slX) {
      ai[j] = ai[j - 1];
      j--;
    }
    ai[j] = iEdge;
  }
}

// Takes out the edges of opened portals and, at the end of a line, those
// ending on it; steps the others and sorts them again.
void AdvanceActiveEdges(SVisPass &vp, BOOL bStep) {
  CStaticStackArray<INDEX> &ai = vp.vp_aiActive;
  INDEX ctKept = 0;
  for (INDEX i = 0; i < ai.Count(); i++) {
    SScreenEdge &se = vp.vp_aseEdges[ai[i]];
    if (vp.vp_aspPolygons[se.se_iPolygon].sp_bOpened) continue;
    if (bStep) {
      if (se.se_iEndLine <= vp.vp_iLine + 1) {
        vp.vp_bLineChanged = TRUE;
        continue;
      }
      se.se_slX += se.se_slStep;
    }
    ai[ctKept++] = ai[i];
  }
  ai.PopUntil(ctKept);
  for (INDEX i = 1; i < ai.Count(); i++) {
    const INDEX iEdge = ai[i];
    const SLONG slX = vp.vp_aseEdges[iEdge].se_slX;
    INDEX j = i;
    while (j > 0 && vp.vp_aseEdges[ai[j - 1]].se_slX > slX) {
      ai[j] = ai[j - 1];
      j--;
    }
    if (j != i) vp.vp_bLineChanged = TRUE;
    ai[j] = iEdge;
  }
}

// The two sentinels: the background, inside every line, and the
// foreground that owns the mirror span masks.
void AddSentinels(SVisPass &vp) {
  const INDEX iBackground = NewPolygon(vp);
  vp.vp_aspPolygons[iBackground].sp_fDepthC = _fFarDepth;
  const INDEX iForeground = NewPolygon(vp);
  vp.vp_aspPolygons[iForeground].sp_fDepthC = -_fFarDepth;
  for (INDEX i = 0; i < 2; i++) {
    SScreenEdge &se = vp.vp_aseEdges.Push();
    se = SScreenEdge();
    se.se_iFirstLine = 0;
    se.se_iEndLine = _ctSentinelLines;
    se.se_bLeading = i == 0;
    se.se_slX = i == 0 ? -61440 : (SLONG)vp.vp_pixW * 65536 - 1;
    se.se_iPolygon = iBackground;
    if (vp.vp_pixH > 0) ListStartingEdge(vp, vp.vp_aseEdges.Count() - 1);
  }
}

// A rectangle of the foreground sentinel over buffer pixels [x0, x1) x [y0, y1).
void AddMaskRectangle(SVisPass &vp, FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1) {
  if (!(fX1 > fX0) || !(fY1 > fY0)) return;
  AddEdge(vp, _iForeground, fX0, fY1, fX0, fY0, FALSE);
  AddEdge(vp, _iForeground, fX1, fY0, fX1, fY1, FALSE);
}

void AddToProfile(const SVisibilityPassCounts &vpc) {
  if (!prfIsProfilingActive()) return;
  prfAddToScope(IDENT("Collected sectors"), (FLOAT)vpc.vpc_ctSectors);
  prfAddToScope(IDENT("Collected renderables"), (FLOAT)vpc.vpc_ctRenderables);
  prfAddToScope(IDENT("Persistent renderables"), (FLOAT)vpc.vpc_ctPersistent);
  prfAddToScope(IDENT("Collected edges"), (FLOAT)vpc.vpc_ctEdges);
  prfAddToScope(IDENT("Transformed polygons"), (FLOAT)vpc.vpc_ctTransformed);
  prfAddToScope(IDENT("Collected polygons"), (FLOAT)vpc.vpc_ctPolygons);
  prfAddToScope(IDENT("Edge transitions"), (FLOAT)vpc.vpc_ctEdgeTransitions);
  prfAddToScope(IDENT("Lit sectors"), (FLOAT)vpc.vpc_ctLitSectors);
}

}  // namespace

const SVisibilityPassCounts &visGetLastPassCounts(void) { return Pass().vp_vpc; }

BOOL CVisibilityDomain::BeginViewPass(PIX pixViewWidth, PIX pixViewHeight, const Matrix34f &mViewPlacement,
                                      const Matrix44f &mProjection, BOOL bMirrored, BOOL bFindStartNodes,
                                      const Vector3f *pvDistancePosition) {
  if (vis_bDisableScanner) return FALSE;
  UpdateTiles();
  SVisPass &vp = Pass();
  vp.vp_pvd = this;
  vp.vp_ulStamp++;
  // A stamp that new records carry would count them as already taken.
  if (vp.vp_ulStamp == 0xFFFFFFFFUL) vp.vp_ulStamp = 0;
  vp.vp_mPlacement = mViewPlacement;
  vp.vp_mProjection = mProjection;
  vp.vp_mViewProjection = mProjection * Matrix44f(mViewPlacement);
  vp.vp_vCamera = pvDistancePosition != nullptr ? *pvDistancePosition : mthInvertRigidMatrix(mViewPlacement).Translation();
  vp.vp_bMirrored = bMirrored;
  vp.vp_fFOVTan = mthGetHorizontalFOVTangent(mProjection);
  // The buffer: the view times the multiplier, at most 8192 on a side.
  vis_fScannerSizeMultiplier = std::clamp(vis_fScannerSizeMultiplier, 0.0f, 10.0f);
  if (!(vis_fScannerSizeMultiplier == vis_fScannerSizeMultiplier)) vis_fScannerSizeMultiplier = 0.25f;
  const FLOAT fMul = vis_fScannerSizeMultiplier;
  vp.vp_pixW = (PIX)std::clamp((FLOAT)std::max<PIX>(pixViewWidth, 0) * fMul, 0.0f, (FLOAT)VIS_MAX_SCAN_SIZE);
  vp.vp_pixH = (PIX)std::clamp((FLOAT)std::max<PIX>(pixViewHeight, 0) * fMul, 0.0f, (FLOAT)VIS_MAX_SCAN_SIZE);
  const Plane4f aplFrustum[6] = {mthGetNearPlane(vp.vp_mViewProjection), mthGetLeftPlane(vp.vp_mViewProjection),
                                 mthGetRightPlane(vp.vp_mViewProjection), mthGetFarPlane(vp.vp_mViewProjection),
                                 mthGetTopPlane(vp.vp_mViewProjection), mthGetBottomPlane(vp.vp_mViewProjection)};
  std::copy(aplFrustum, aplFrustum + 6, vp.vp_aplFrustum);

  vp.vp_iLine = 0;
  vp.vp_aspPolygons.PopAll();
  vp.vp_aseEdges.PopAll();
  vp.vp_aiActive.PopAll();
  vp.vp_aiMirrors.PopAll();
  vp.vp_amsSpans.PopAll();
  vp.vp_aiStartNodes.PopAll();
  vp.vp_aiStarting.PopAll();
  vp.vp_aiStarting.Reserve(vp.vp_pixH);
  for (INDEX i = 0; i < vp.vp_pixH; i++) vp.vp_aiStarting.Push(-1);
  vp.vp_vpc = SVisibilityPassCounts();
  vp.vp_vpc.vpc_pixWidth = vp.vp_pixW;
  vp.vp_vpc.vpc_pixHeight = vp.vp_pixH;
  AddSentinels(vp);
  if (!bFindStartNodes) return HasNodes();
  FindStartNodes();
  return vp.vp_aiStartNodes.Count() > 0;
}

void CVisibilityDomain::FindStartNodes(void) {
  SVisPass &vp = Pass();
  vp.vp_aiStartNodes.PopAll();
  const Matrix44f &mP = vp.vp_mProjection;
  const FLOAT fNear = std::max(mthGetNearPlaneDistance(mP), 0.01f);
  OBox3f ob;
  if (!mthIsParallelProjection(mP)) {
    ob = OBox3f(Matrix34f(Matrix33f::Identity(), vp.vp_vCamera), Vector3f(fNear, fNear, fNear));
  } else {
    // The rectangle the view shows, in the view's axes.
    const FLOAT fLeft = -mthGetLeftPlane(mP).w, fRight = mthGetRightPlane(mP).w;
    const FLOAT fBottom = -mthGetBottomPlane(mP).w, fTop = mthGetTopPlane(mP).w;
    const Matrix33f mAxes = vp.vp_mPlacement.Rotation().Transposed();
    const Vector3f vCentreView((fLeft + fRight) * 0.5f, (fBottom + fTop) * 0.5f, 0.0f);
    ob = OBox3f(Matrix34f(mAxes, vp.vp_vCamera + mAxes * vCentreView),
                Vector3f(std::fabs(fRight - fLeft) * 0.5f, std::fabs(fTop - fBottom) * 0.5f, fNear));
  }
  FindNodesOfBox(ob, vp.vp_aiStartNodes);
}

void CVisibilityDomain::SetStartNodes(const CStaticStackArray<INDEX> &aiNodes) {
  SVisPass &vp = Pass();
  vp.vp_aiStartNodes.PopAll();
  for (INDEX i = 0; i < aiNodes.Count(); i++) vp.vp_aiStartNodes.Push(aiNodes[i]);
}

void CVisibilityDomain::AddMirrorSpanMask(const SViewRecord &vrParent) {
  if (vis_bDisableMirrorSpanMasks) return;
  SVisPass &vp = Pass();
  const FLOAT fParentW = (FLOAT)vrParent.vr_aulWords[0], fParentH = (FLOAT)vrParent.vr_aulWords[1];
  // A parent that saw no mirror polygon gives nothing to mask by.
  if (!(fParentW > 0.0f) || !(fParentH > 0.0f) || vp.vp_pixW <= 0 || vp.vp_pixH <= 0) return;
  if (vrParent.vr_aulItems.Count() < VIEW_RECORD_SPAN_WORDS) return;
  const FLOAT fSX = (FLOAT)vp.vp_pixW / fParentW, fSY = (FLOAT)vp.vp_pixH / fParentH;
  const FLOAT fW = (FLOAT)vp.vp_pixW;
  // Lines of the parent from top to bottom: each line with spans is hidden
  // beside them, each line without spans hidden whole.
  const ULONG *aul = vrParent.vr_aulItems.Count() > 0 ? &vrParent.vr_aulItems[0] : nullptr;
  const INDEX ctSpans = vrParent.vr_aulItems.Count() / VIEW_RECORD_SPAN_WORDS;
  INDEX iNextLine = 0;
  for (INDEX i = 0; i < ctSpans;) {
    const INDEX iLine = (INDEX)aul[i * VIEW_RECORD_SPAN_WORDS + 2];
    if (iLine > iNextLine) AddMaskRectangle(vp, 0.0f, iNextLine * fSY, fW, iLine * fSY);
    FLOAT fX = 0.0f;
    for (; i < ctSpans && (INDEX)aul[i * VIEW_RECORD_SPAN_WORDS + 2] == iLine; i++) {
      const FLOAT fX0 = (FLOAT)aul[i * VIEW_RECORD_SPAN_WORDS] * fSX;
      AddMaskRectangle(vp, fX, iLine * fSY, fX0, (iLine + 1) * fSY);
      fX = std::max(fX, (FLOAT)aul[i * VIEW_RECORD_SPAN_WORDS + 1] * fSX);
    }
    AddMaskRectangle(vp, fX, iLine * fSY, fW, (iLine + 1) * fSY);
    iNextLine = std::max(iNextLine, iLine + 1);
  }
  AddMaskRectangle(vp, 0.0f, iNextLine * fSY, fW, fParentH * fSY);
}

void CVisibilityDomain::CollectVisible(CDynamicContainer<CRenderable> &creOut, CStaticStackArray<INDEX> &aiInsideOut,
                                       CStaticStackArray<INDEX> &aiNodesOut) {
  static const IDENT idCollector("Visibility collector");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idCollector);
  SVisPass &vp = Pass();
  if (vp.vp_pvd != this) return;
  const INDEX iFirstOut = creOut.Count();
  vp.vp_pcreOut = &creOut;
  vp.vp_paiNodesOut = &aiNodesOut;

  for (INDEX i = 0; i < vd_ahrePersistents.Count(); i++) {
    CRenderable *pre = vd_ahrePersistents[i].Get();
    if (pre == nullptr || (pre->as_ulFlags & ASF_VIS_COLLECTED)) continue;
    CollectRenderable(vp, pre, FALSE);
    vp.vp_vpc.vpc_ctPersistent++;
  }
  for (INDEX i = 0; i < vp.vp_aiStartNodes.Count(); i++) AddNode(vp, vp.vp_aiStartNodes[i]);

  vp.vp_bLineChanged = TRUE;
  BOOL bMirrorOnLine = FALSE;
  for (vp.vp_iLine = 0; vp.vp_iLine < vp.vp_pixH; vp.vp_iLine++) {
    MergeStartingEdges(vp);
    if (!vis_bDetectCoherentLines || vp.vp_bLineChanged || bMirrorOnLine) {
      vp.vp_bLineChanged = FALSE;
      bMirrorOnLine = FALSE;
      for (;;) {
        const INDEX ctSpans = vp.vp_amsSpans.Count();
        const INDEX iPortal = ScanLine(vp, bMirrorOnLine);
        if (iPortal == -1) break;
        // The line is scanned again whole: its spans come again.
        vp.vp_amsSpans.PopUntil(ctSpans);
        // The portal is open from here on; the sector behind it joins at this line.
        SScreenPolygon &sp = vp.vp_aspPolygons[iPortal];
        sp.sp_bOpened = TRUE;
        AdvanceActiveEdges(vp, FALSE);
        AddNode(vp, sp.sp_iSector);
        MergeStartingEdges(vp);
        vp.vp_bLineChanged = FALSE;
      }
    }
    AdvanceActiveEdges(vp, TRUE);
  }

  // The outputs: the wholly-inside marks, the mirrors by domain index.
  for (INDEX i = iFirstOut; i < creOut.Count(); i++) {
    CRenderable *pre = creOut[i];
    aiInsideOut.Push((pre->as_ulFlags & ASF_VIS_NOCULLING) ? 1 : 0);
    pre->as_ulFlags &= ~(ASF_VIS_COLLECTED | ASF_VIS_NOCULLING);
  }
  vp.vp_vpc.vpc_ctRenderables = creOut.Count() - iFirstOut;
  for (INDEX i = 0; i < vp.vp_aiMirrors.Count(); i++) {
    vp.vp_aiMirrors[i] = vp.vp_aspPolygons[vp.vp_aiMirrors[i]].sp_iPolygon;
  }
  for (INDEX i = 0; i < vp.vp_amsSpans.Count(); i++) {
    vp.vp_amsSpans[i].ms_iMirror = vp.vp_aspPolygons[vp.vp_amsSpans[i].ms_iMirror].sp_iPolygon;
  }
  vp.vp_pcreOut = nullptr;
  vp.vp_paiNodesOut = nullptr;
  vp.vp_pvd = nullptr;
  AddToProfile(vp.vp_vpc);
}

const CStaticStackArray<INDEX> &CVisibilityDomain::GetVisibleMirrors(void) const { return Pass().vp_aiMirrors; }

void CVisibilityDomain::StoreMirrorSpans(SViewRecord &vr) const {
  const SVisPass &vp = Pass();
  vr.vr_aulWords[0] = (ULONG)vp.vp_pixW;
  vr.vr_aulWords[1] = (ULONG)vp.vp_pixH;
  vr.vr_aulItems.PopAll();
  for (INDEX i = 0; i < vp.vp_amsSpans.Count(); i++) {
    const SMirrorSpan &ms = vp.vp_amsSpans[i];
    vr.vr_aulItems.Push((ULONG)ms.ms_pixX0);
    vr.vr_aulItems.Push((ULONG)ms.ms_pixX1);
    vr.vr_aulItems.Push((ULONG)ms.ms_iLine);
    vr.vr_aulItems.Push((ULONG)ms.ms_iMirror);
  }
}

BOOL CVisibilityDomain::HasSectorLighting(void) const {
  for (INDEX i = 0; i < vd_avnNodes.Count(); i++) {
    if (vd_avnNodes[i].vn_ulFlags & VSF_INFLUENCED_BY_LIGHT) return TRUE;
  }
  return FALSE;
}

static constexpr ULONG _ulCvar = MDGF_CONSOLEVAR | MDGF_SAVED;
static constexpr SDeclRecord _adrVisibilityPass[] = {
  MD_GLOBAL(vis_bDisableScanner, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(vis_fScannerSizeMultiplier, "FLOAT").Flags(_ulCvar),
  MD_GLOBAL(vis_bDetectCoherentLines, "BOOL").Flags(_ulCvar),
  MD_GLOBAL(vis_bDisableMirrorSpanMasks, "BOOL").Flags(_ulCvar),
};
MD_DECLARE_BLOCK("Engine", "Rendering/VisibilityPass", _adrVisibilityPass);
