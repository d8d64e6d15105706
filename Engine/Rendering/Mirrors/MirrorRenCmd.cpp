// Submitting a mirror command: the reflection and refraction views of the
// mirror, collected at once inside the parent's collection.
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Mirrors/MirrorViewRenCmd.h"
#include "Engine/Rendering/Mirrors/MirrorSettings.h"
#include "Engine/Rendering/Mirrors/MirrorStartSectors.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include <algorithm>

// Offset of the reflection plane towards the viewer, and the bias of the
// reflection view's clip plane (relative to the viewer's distance).
static constexpr FLOAT _fPlaneOffset = 0.01f;
static constexpr FLOAT _fClipBias = 0.04f;
// Squared distance of a normal from straight up or down under which a
// mirror counts as a floor or a ceiling.
static constexpr FLOAT _fHorizontalTolerance = 0.01f;

// What differs between the reflection and the refraction view.
struct SMirrorView {
  Ptr<CTexture> mv_ptxTarget;
  Matrix34f mv_mPlacement;
  ULONG mv_ulKey = 0;
  BOOL mv_bMirrored = FALSE;
  Vector4f mv_vClipPlane;
  Vector3f mv_vViewer;
  BOOL mv_bFarSide = FALSE;   // start behind the reflection portals
};

// What both views share.
struct SMirrorSetup {
  CMirrorRenderable *ms_pmr = nullptr;
  CViewRenCmd *ms_pvrcParent = nullptr;
  Matrix44f ms_mProjection;
  PIX ms_pixWidth = 0, ms_pixHeight = 0;
  BOOL ms_bNonHorizontal = FALSE;
};

// The camera placement (view to world) reflected in the plane, as a
// world-to-view placement again.
static Matrix34f ReflectPlacement(const Matrix34f &mW, const Plane4f &pl) {
  const Matrix34f mCamera = mthInvertRigidMatrix(mW);
  const Vector3f n = pl.Normal();
  const Vector3f p = mCamera.Translation();
  const Vector3f pR = p - n * (2.0f * (Dot(n, p) + pl.w));
  Vector3f avAxes[3];
  for (INDEX i = 0; i < 3; i++) {
    const Vector3f v = mCamera.Rotation().Column(i);
    avAxes[i] = v - n * (2.0f * Dot(n, v));
  }
  const Matrix34f mReflected(Matrix33f::FromColumns(avAxes[0], avAxes[1], avAxes[2]), pR);
  // The reflected axes are orthonormal (a mirrored frame): the transpose inverts them.
  return mthInvertAffineMatrix(mReflected);
}

// Builds and collects one child view (steps shared by both views).
static void MakeMirrorView(const SMirrorSetup &ms, const SMirrorView &mv) {
  CCanvasTexture *pctx = dynamic_cast<CCanvasTexture *>(mv.mv_ptxTarget.Get());
  CCanvas *pcv = renLeaseCanvasOfTexture(pctx, ms.ms_pixWidth, ms.ms_pixHeight, FALSE, TRUE, GFX_RGBE8, GFX_DMAIN);
  // A texture without a canvas has no view; the surface is still drawn.
  if (pcv == nullptr) return;
  CMirrorRenderable *pmr = ms.ms_pmr;
  CMirrorViewRenCmd *pmvrc = renNewRenCmd<CMirrorViewRenCmd>();
  if (pmvrc == nullptr) return;
  pmvrc->ActivateGlobal();
  // Run from the frame's global list, but still the parent's child: its
  // identity folds the parent's, and its visibility pass keeps to the
  // spans of the mirror that the parent's pass saw.
  pmvrc->rc_pvrcParent = ms.ms_pvrcParent;
  pmvrc->mvrc_ptxReflection = pmr->mr_ptxReflection;
  pmvrc->mvrc_ptxRefraction = pmr->mr_ptxRefraction;
  pmvrc->Setup(mv.mv_mPlacement, ms.ms_mProjection, *pcv->cv_pdpDrawPort, 0.0f, 1.0f, mv.mv_ulKey);
  pmvrc->vrc_iMaxMirrorLevel = pmr->GetMaxMirrorLevel();
  pmvrc->vrc_ulFlags = HDRL_COPY;
  pmvrc->vrc_bMirrored = mv.mv_bMirrored;
  pmvrc->rc_ulSortKey = 0;
  pmvrc->mvrc_bNonHorizontal = ms.ms_bNonHorizontal;
  pmvrc->vrc_avClipPlanes.Push() = mv.mv_vClipPlane;
  pmvrc->vrc_vViewerPosition = mv.mv_vViewer;

  CStaticStackArray<INDEX> aiStartSectors;
  if (!renGetMirrorStartSectors(*pmr, *ms.ms_pvrcParent, mv.mv_bFarSide, aiStartSectors)) {
    // The parent sees none of the reflection portals: nothing to show.
    pmvrc->MarkSubmitted();
    return;
  }
  pmvrc->Submit();
  // Collected at once; the viewer entity stays the parent's, so the same
  // avatar renderables are left out.
  const BOOL bNested = ren_bNestedView;
  ren_bNestedView = TRUE;
  pmvrc->vrc_paiStartNodes = aiStartSectors.Count() > 0 ? &aiStartSectors : nullptr;
  pmvrc->Collect();
  pmvrc->vrc_paiStartNodes = nullptr;
  ren_bNestedView = bNested;
}

void CMirrorRenCmd::Submit(void) {
  CMirrorRenderable *pmr = static_cast<CMirrorRenderable *>(GetRenderable());
  CViewRenCmd *pvrcParent = rc_pvrcParent;
  if (pmr == nullptr || pvrcParent == nullptr) {
    CObjRenCmd::Submit();
    return;
  }
  const FLOAT fPlaneOffset = std::clamp(_fPlaneOffset, 0.0f, 1.0f);
  const FLOAT fClipBias = std::clamp(_fClipBias, 0.0f, 1.0f);
  const Matrix34f &mM = orc_mObject;
  const Matrix34f &mV = pvrcParent->vrc_mPlacement;

  SMirrorSetup ms;
  ms.ms_pmr = pmr;
  ms.ms_pvrcParent = pvrcParent;
  ms.ms_mProjection = pvrcParent->vrc_mProjection;
  Plane4f pl;
  Matrix34f mW = mV;
  Vector3f vOrigin = mM.Translation();
  Vector4f vPortalPlane(0, 0, 0, 0);
  CRenderable *preMarker = pmr->GetPortalMarker();
  if (preMarker == nullptr) {
    pl = pmr->GetMirrorPlane();
    pl.w -= fPlaneOffset;
    const Vector3f n = pl.Normal();
    ms.ms_bNonHorizontal = LengthSquared(n - Vector3f(0, 1, 0)) > _fHorizontalTolerance &&
                           LengthSquared(n + Vector3f(0, 1, 0)) > _fHorizontalTolerance;
  } else {
    // The parent's camera carried from the mirror to the marker, turned
    // about the heading axis so that it looks out of the marker.
    const QuatVect &qvMarker = preMarker->GetAbsolutePlacement();
    const Quaternion q = Dot(qvMarker.q, qvMarker.q) > 0.0f ? Normalize(qvMarker.q) : Quaternion::Identity();
    const Matrix34f mK(mthQuaternionToMatrix(q) * mthAxisAngleToMatrix(0, 1, 0, MTH_PI), qvMarker.v);
    mW = mV * mM * mthInvertRigidMatrix(mK);
    const Vector3f n = mK.TransformDirection(Vector3f(0, 0, -1));
    pl = Plane4f(n, -Dot(n, mK.Translation()));
    vOrigin = mK.Translation();
    ms.ms_bNonHorizontal = TRUE;
    // The portal plane: through W's camera facing along its view, moved
    // forward to the mirror's nearest corner in front of the parent camera.
    const Matrix34f mCamera = mthInvertRigidMatrix(mW);
    const Vector3f vDir = mCamera.TransformDirection(Vector3f(0, 0, -1));
    FLOAT fMin = 1000000.0f;
    const Box3f box = pmr->GetBoundingBox();
    for (INDEX i = 0; i < 8; i++) {
      const Vector3f vCorner((i & 1) ? box.x1 : box.x0, (i & 2) ? box.y1 : box.y0, (i & 4) ? box.z1 : box.z0);
      const FLOAT fFront = -(mV * (mM * vCorner)).z;
      fMin = std::min(fMin, fFront);
    }
    vPortalPlane = Vector4f(vDir.x, vDir.y, vDir.z, -Dot(vDir, mCamera.Translation()) - fMin);
  }

  // An occluded mirror makes no views and is not drawn.
  COcclusionTestRenCmd *pot = pmr->AddOcclusionTest(this);
  if (pot != nullptr) {
    pot->GetOcclusionResult();
    if (pot->otc_bOccluded) {
      pot->Submit();
      MarkSubmitted();
      return;
    }
  }

  const FLOAT fScale = pmr->mr_fReflectionQuality * renGetMirrorQuality();
  renGetMirrorCanvasSize(pvrcParent->vrc_dpDrawPort.GetFullWidth(), pvrcParent->vrc_dpDrawPort.GetFullHeight(), fScale,
                         ms.ms_pixWidth, ms.ms_pixHeight);
  const Vector3f n = pl.Normal();
  const Vector3f &vEye = pvrcParent->vrc_vViewerPosition;

  if (pmr->mr_ptxReflection != nullptr && ren_bMirrorReflections) {
    SMirrorView mv;
    mv.mv_ptxTarget = pmr->mr_ptxReflection;
    mv.mv_mPlacement = ReflectPlacement(mW, pl);
    mv.mv_ulKey = pmr->re_ulSerial;
    mv.mv_bMirrored = TRUE;
    if (preMarker == nullptr) {
      // Behind the offset plane, away from the viewer, by 0.04 of the
      // viewer's distance from it (at least 0.04).
      const FLOAT fD = pl.w + fClipBias * std::max(1.0f, Dot(n, vEye) + pl.w);
      mv.mv_vClipPlane = Vector4f(n.x, n.y, n.z, fD);
    } else {
      mv.mv_vClipPlane = -vPortalPlane;
    }
    mv.mv_vViewer = vOrigin + n;
    mv.mv_bFarSide = FALSE;
    MakeMirrorView(ms, mv);
  }
  if (pmr->mr_ptxRefraction != nullptr) {
    SMirrorView mv;
    mv.mv_ptxTarget = pmr->mr_ptxRefraction;
    mv.mv_mPlacement = mW;
    mv.mv_ulKey = pmr->re_ulSerial + 1;
    mv.mv_bMirrored = FALSE;
    mv.mv_vClipPlane = preMarker == nullptr ? Vector4f(-n.x, -n.y, -n.z, -(pl.w - _fPlaneOffset)) : vPortalPlane;
    mv.mv_vViewer = vOrigin - n;
    mv.mv_bFarSide = TRUE;
    MakeMirrorView(ms, mv);
  }
  // The surface itself, in the parent view.
  CObjRenCmd::Submit();
}
