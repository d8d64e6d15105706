/*
 * Culls, fogs and draws one renderable in one view. CullObject comes first: it takes the placement
 * and box from the renderable, tests distance and planes, and leaves the LOD values, sort distance
 * and fog slot that drawing reads later. IsOutsideCullingPlanes is an early test that reads
 * nothing of the command; its result can be given to CullObject to spare a second plane test. An
 * attached occlusion test and depth command are submitted, marked and withdrawn along with the
 * object.
 */
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Rendering/RenCmds/Commands/DepthRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include <cmath>

// While this is TRUE, object commands and instance groups skip their drawing when the order part
// of their sort key is above REN_OFFSCREEN_MAX_KEY.
BOOL renOffscreenBakeActive = FALSE;

CObjRenCmd::CObjRenCmd() {
  // 0 is a real fog slot, so a new command has to start at -1 for none.
  SetFogIndex(-1);
}

CObjRenCmd::~CObjRenCmd() = default;

// The view's identity goes into the key beside the renderable's serial, since one renderable can
// have a command in several views; a missing renderable or view counts as 0.
ULONG CObjRenCmd::GetObjectKey(void) const {
  const CRenderable *pre = GetRenderable();
  const ULONG ulView = rc_pvrcParent != nullptr ? rc_pvrcParent->vrc_ulIdentity : 0;
  return renMakeObjectKey(pre != nullptr ? pre->re_ulSerial : 0, ulView);
}

// The object's box against the current view's planes. The planes are in
// world space: the box is tested there (the same rigid motion away from the
// view box).
static ECullPlaneResult TestAgainstCullingPlanes(const Matrix34f &mObject, const Box3f &boxLocal) {
  INDEX ctPlanes = 0;
  const Vector4f *avPlanes = CViewRenCmd::GetCullingPlanes(ctPlanes);
  const OBox3f obWorld(Matrix34f(mObject.Rotation(), mObject.TransformPoint(boxLocal.Center())),
                       boxLocal.Size() * 0.5f);
  return renTestBoxAgainstPlanes(obWorld, avPlanes, ctPlanes);
}

// Whether the ball round the box at the placement lies wholly outside one of
// the current view's planes: the box, within the ball, lies outside it too,
// and the test needs neither the box turned nor its axes, so it drops most of
// a large world before the full test. The planes' normals are not unit: the
// distance and the radius are compared squared against the normal's length.
// An empty box is left to the full test.
static BOOL IsBallAroundBoxOutsideCullingPlanes(const QuatVect &qv, const Box3f &boxLocal) {
  if (boxLocal.IsEmpty()) return FALSE;
  INDEX ctPlanes = 0;
  const Vector4f *avPlanes = CViewRenCmd::GetCullingPlanes(ctPlanes);
  const Vector3f vCenter = qv.TransformPoint(boxLocal.Center());
  const Vector3f vHalf = boxLocal.Size() * 0.5f;
  // A hair wider than the box's corners, against rounding where a corner
  // points along a normal.
  const FLOAT fRadius2 = LengthSquared(vHalf) * 1.0001f;
  for (INDEX i = 0; i < ctPlanes; i++) {
    const Vector4f &vPlane = avPlanes[i];
    const Vector3f vN = vPlane.XYZ();
    const FLOAT fS = Dot(vN, vCenter) + vPlane.w;
    // Squaring loses the sign, so fS is checked for being negative first. With normal (0, 0, 2), w
    // = 0 and a centre at z = -3, fS is -6; a ball of radius 2 compares 36 with about 4 * 4 = 16
    // and lies outside.
    if (fS < 0.0f && fS * fS > fRadius2 * LengthSquared(vN)) return TRUE;
  }
  return FALSE;
}

// FALSE means only that the object was not rejected here. The early returns leave *pcprTested
// untouched, so the caller must not hand it on to CullObject as a result in that case. While
// profiling no early test is made, and rejected objects reach CullObject, which counts them.
BOOL CObjRenCmd::IsOutsideCullingPlanes(const CRenderable *pre, ECullPlaneResult *pcprTested) {
  if (pre == nullptr || !ren_bFrustumCulling || renGetCurrentViewCmd() == nullptr || prfIsProfilingActive()) {
    return FALSE;
  }
  if ((pre->as_ulFlags & ASF_VIS_NOCULLING) && ren_bAllowNoCulling) return FALSE;
  // CullObject keeps objects in edit mode whatever the planes say, so they must not be dropped
  // before it.
  if (pre->as_ulFlags & ASF_IN_EDIT_MODE) return FALSE;
  const QuatVect &qv = pre->GetAbsolutePlacement();
  const Box3f box = pre->GetBoundingBox();
  if (IsBallAroundBoxOutsideCullingPlanes(qv, box)) {
    if (pcprTested != nullptr) *pcprTested = CPR_OUTSIDE;
    return TRUE;
  }
  const ECullPlaneResult cpr = TestAgainstCullingPlanes(qv.ToMatrix(), box);
  if (pcprTested != nullptr) *pcprTested = cpr;
  return cpr == CPR_OUTSIDE;
}

// Needs rc_pvObject set, and orc_mObject and orc_boxLocal too when no earlier result is given;
// CullObject fills all three before the call.
BOOL CObjRenCmd::PassesCullingPlanes(const ECullPlaneResult *pcprTested) {
  const CRenderable *pre = GetRenderable();
  if ((pre->as_ulFlags & ASF_VIS_NOCULLING) && ren_bAllowNoCulling) return TRUE;
  const ECullPlaneResult cpr = pcprTested != nullptr ? *pcprTested : TestAgainstCullingPlanes(orc_mObject, orc_boxLocal);
  if (cpr == CPR_OUTSIDE) {
    if (!ren_bFrustumCulling) return TRUE;
    if (prfIsProfilingActive()) {
      static const IDENT idFrustumRejected("Frustum rejected");
      prfAddToScope(idFrustumRejected, 1.0f);
    }
    return FALSE;
  }
  // Execute passes this flag to the occlusion test's BeginQuery.
  if (cpr == CPR_CROSSING) orc_ulCullingFlags |= ORCF_CROSSES_CLIP_PLANE;
  return TRUE;
}

// The renderable must not be null. Without a parent view the result is FALSE even for an object in
// edit mode.
BOOL CObjRenCmd::CullObject(CRenderable *pre, FLOAT fCullDistance, FLOAT fNearDistance, BOOL bMeasureToBox,
                            const ECullPlaneResult *pcprTested) {
  static const IDENT idObjectCulling("Object culling");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idObjectCulling);

  // Anything attached before this call is dropped here, so an occlusion test or depth command has
  // to be attached after culling.
  orc_potOcclusionTest = nullptr;
  orc_podDepth = nullptr;
  rc_pvObject = pre;
  orc_mObject = pre->GetAbsolutePlacement().ToMatrix();
  orc_boxLocal = pre->GetBoundingBox();
  const CViewRenCmd *pvrc = rc_pvrcParent;
  if (pvrc == nullptr) return FALSE;  // no view to be drawn in

  // Squared distance from the camera to the origin or to the box.
  const Vector3f vViewer = pvrc->vrc_vViewerPosition;
  const Vector3f vPosition = orc_mObject.Translation();
  FLOAT fDistance2;
  if (bMeasureToBox) {
    // Brings the viewer into the object's own frame, where the box is axis-aligned; the transpose
    // undoes the rotation.
    const Vector3f vLocal = orc_mObject.Rotation().Transposed() * (vViewer - vPosition);
    fDistance2 = renSquaredDistanceToBox(vLocal, orc_boxLocal);
  } else {
    fDistance2 = LengthSquared(vPosition - vViewer);
  }

  const BOOL bForced = renForcedLODDistance != REN_NO_FORCED_LOD;
  const SCullingFactors cf = {ren_sfFrame.sf_fLODFactor, ren_sfFrame.sf_fLODFactorInverse,
                              ren_sfFrame.sf_fCullBiasCubed};
  const SObjectCullScales ocs = renGetObjectCullScales(orc_boxLocal, cf, bForced);
  // A forced LOD replaces the caller's limit with a very large one, while the near distance and
  // the view's scale still go into the test.
  if (bForced) fCullDistance = 1000000.0f;
  // A narrower view sees further.
  BOOL bAccepted = renIsWithinCullDistances(fDistance2, fNearDistance, fCullDistance,
                                            pvrc->vrc_fFOVCotan * ocs.ocs_fCullScale);
  if (!bAccepted && prfIsProfilingActive()) {
    static const IDENT idDistanceRejected("Distance rejected");
    prfAddToScope(idDistanceRejected, 1.0f);
  }
  orc_obView = renMakeViewBox(pvrc->vrc_mPlacement, orc_mObject, orc_boxLocal);
  if (bAccepted) bAccepted = PassesCullingPlanes(pcprTested);

  if (bAccepted) {
    orc_fSortFactor = 1.0f;
    if (bForced) {
      rc_fKindValue = renForcedLODDistance;
      rc_afFactors[0] = rc_afFactors[1] = 1.0f;
    } else {
      // The field of view scales the distance: 100 units away counts as 100 with a tangent of 1,
      // but as 50 with a tangent of 0.5, so a narrower view treats the object as nearer.
      rc_fKindValue = std::sqrt(fDistance2) * pvrc->vrc_fFOVTan;
      rc_afFactors[0] = ren_fLODBias;
      rc_afFactors[1] = ocs.ocs_fSizeScale;
      // Standing inside a large object sorts it before what surrounds it.
      if (0.25f * LengthSquared(orc_boxLocal.Size()) > fDistance2 &&
          mthIsPointInOrientedBox(orc_obView, Vector3f(0, 0, 0))) {
        orc_fSortFactor = 0.001f;
      }
    }
    // Only the sorting distance shrinks: with the factor 0.001 an LOD distance of 50 stays 50 in
    // rc_fKindValue, while rc_fDistance becomes 0.05.
    rc_fDistance = orc_fSortFactor * rc_fKindValue;
    FindFogIndex();
  }

  if (pre->as_ulFlags & ASF_IN_EDIT_MODE) {
    // Kept whatever culling decided; drawn as if at the camera.
    rc_fKindValue = 0.0f;
    rc_afFactors[0] = rc_afFactors[1] = 1.0f;
    // An accepted object keeps the sort factor and distance set above; a rejected one skipped that
    // block and needs values of its own.
    if (!bAccepted) {
      orc_fSortFactor = 1.0f;
      rc_fDistance = 0.0f;
    }
    SetFogIndex(-1);
    return TRUE;
  }
  return bAccepted;
}

void CObjRenCmd::FindFogIndex(void) {
  SetFogIndex(-1);
  const CViewRenCmd *pvrc = rc_pvrcParent;
  if (pvrc == nullptr || pvrc->vrc_aerEnvironmentRecords.Count() == 0) return;
  // With visibility information the fog slot is that of the first of the
  // renderable's sectors that has one.
  const CRenderable *pre = GetRenderable();
  CWorld *pwo = wldGetCurrentWorld();
  const CVisibilityDomain *pvd = pwo != nullptr ? pwo->wo_pvdVisibility : nullptr;
  if (pvrc->vrc_iVisible != 0 && pre != nullptr && pvd != nullptr) {
    const INDEX ctLinks = pvd->vd_avlLinks.Count();
    INDEX ctSteps = 0;
    // The step count ends the walk after as many steps as there are links, so a chain that loops
    // back on itself cannot hang it.
    for (INDEX iLink = pre->re_iFirstNodeLink; iLink >= 0 && iLink < ctLinks && ctSteps < ctLinks; ctSteps++) {
      const CVisibilityLink &vl = pvd->vd_avlLinks[iLink];
      if (vl.vl_iVisibilityNode >= 0 && vl.vl_iVisibilityNode < pvd->vd_avnNodes.Count()) {
        const INDEX iFog = pvd->vd_avnNodes[vl.vl_iVisibilityNode].vn_iVisFogIndex;
        if (iFog != -1) {
          SetFogIndex(iFog);
          return;
        }
      }
      iLink = vl.vl_iNextNodeLink;
    }
    // With visibility information the sectors decide alone: when none of them has a slot the
    // object stays without fog, and the boxes below are not tried.
    return;
  }
  const OBox3f obWorld(Matrix34f(orc_mObject.Rotation(), orc_mObject.TransformPoint(orc_boxLocal.Center())),
                       orc_boxLocal.Size() * 0.5f);
  // The lowest intersecting slot wins, not the nearest volume. Empty records are passed over but
  // still count, because the index must match the view's array when Execute looks it up.
  for (INDEX i = 0; i < pvrc->vrc_aerEnvironmentRecords.Count(); i++) {
    const SViewEnvironmentRecord &ver = pvrc->vrc_aerEnvironmentRecords[i];
    if (ver.ver_bEmpty) continue;
    if (OBox3f::Intersects(obWorld, ver.ver_fv.fv_obAbsolute)) {
      SetFogIndex(i);
      return;
    }
  }
}

void CObjRenCmd::Execute(void) {
  if (renOffscreenBakeActive && (rc_ulSortKey & RCK_ORDERMASK) > REN_OFFSCREEN_MAX_KEY) return;
  SOcclusionDecision od;
  if (orc_potOcclusionTest != nullptr) orc_potOcclusionTest->GetDecision(od);
  if (!od.od_bDraw) return;
  CRenderable *pre = GetRenderable();
  if (pre == nullptr) return;

  const BOOL bQuery =
    od.od_bWrapDraw && orc_potOcclusionTest->BeginQuery((orc_ulCullingFlags & ORCF_CROSSES_CLIP_PLANE) != 0, TRUE);
  {
    CCurrentRenderableScope crs(pre);
    const INDEX iFog = GetFogIndex();
    const CViewRenCmd *pvrc = rc_pvrcParent;
    if (iFog != -1 && renSwitchFogVolumes && pvrc != nullptr && iFog < pvrc->vrc_aerEnvironmentRecords.Count()) {
      renSetFogVolume(&pvrc->vrc_aerEnvironmentRecords[iFog].ver_fv, TRUE);
    }
    if (pre->as_ulFlags & ASF_NOTIFY_ON_RENDERED) pre->NotifyRendered();
    pre->Render(this);
    // Takes the fog volume away again so that it does not carry over to the next command's draw.
    renSetFogVolume(nullptr, TRUE);
  }
  // Ends the query only if BeginQuery started one; a return added between the two would leave it
  // open.
  if (bQuery) orc_potOcclusionTest->EndQuery();
}

void CObjRenCmd::Submit(void) {
  CRenCmd::Submit();
  if (orc_potOcclusionTest != nullptr) orc_potOcclusionTest->Submit();
  if (orc_podDepth != nullptr) orc_podDepth->Submit();
}

// The occlusion test is marked only if it is not submitted yet, whereas the depth command is
// marked on every call.
void CObjRenCmd::MarkSubmitted(void) {
  CRenCmd::MarkSubmitted();
  if (orc_potOcclusionTest != nullptr && !orc_potOcclusionTest->IsSubmitted()) orc_potOcclusionTest->MarkSubmitted();
  if (orc_podDepth != nullptr) orc_podDepth->MarkSubmitted();
}

// Runs in the opposite order to Submit: the attached commands are withdrawn before the object
// itself.
void CObjRenCmd::Withdraw(void) {
  if (orc_potOcclusionTest != nullptr) orc_potOcclusionTest->Withdraw();
  if (orc_podDepth != nullptr) orc_podDepth->Withdraw();
  CRenCmd::Withdraw();
}

CObjDepthRenCmd *CObjRenCmd::CreateDepthCommand(void) {
  CObjDepthRenCmd *podc = renNewRenCmd<CObjDepthRenCmd>();
  podc->ActivateDepth();
  podc->Link(this);
  return podc;
}

// Depth drawing gets the LOD distance under both scales: 40 with a bias scale of 1 and a size
// scale of 0.5 gives 40 and 20.
void CObjRenCmd::RenderWithContext(const FLOAT *pfDepthRange, BOOL bFlag) {
  CRenderable *pre = GetRenderable();
  if (pre == nullptr) return;
  const FLOAT fLOD = GetLODDistance();
  pre->RenderDepth(fLOD * GetLODBiasScale(), fLOD * GetLODSizeScale(), pfDepthRange, bFlag);
}

void CObjRenCmd::RenderBoundingBox(COLOR col) {
  CRenderable *pre = GetRenderable();
  if (pre != nullptr) pre->RenderBoundingBox(this, col);
}
