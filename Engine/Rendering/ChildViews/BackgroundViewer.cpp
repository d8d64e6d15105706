/*
 * Draws a background as a nested view behind the scene. Collection creates a background command
 * when the viewer's position lies in the active range; submitting that command sets up a second
 * view and collects its contents. The nested camera follows the parent camera's rotation but
 * stands at the background viewer's own position, so moving the parent does not shift the
 * background. The flag bv_bInRendering is set until that collection ends, which keeps the
 * background out of its own view.
 */
#include "Engine/Rendering/ChildViews/BackgroundViewer.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"

CDataType *CSimpleBackgroundViewerRenderable::mdGetDataType(void) const {
  return mdTypeOf<CSimpleBackgroundViewerRenderable>();
}
CDataType *CSimpleBackgroundViewer::mdGetDataType(void) const { return mdTypeOf<CSimpleBackgroundViewer>(); }

Box3f CSimpleBackgroundViewerRenderable::GetBoundingBox(void) const {
  return Box3f(-1000000.0f, -1000000.0f, -1000000.0f, 1000000.0f, 1000000.0f, 1000000.0f);
}

BOOL renIsInActiveRange(const Box3f &box, const Vector3f &v) {
  // The borders count as inside, and a box with a minimum above its maximum contains nothing.
  return v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1 && v.z >= box.z0 && v.z <= box.z1;
}

CObjRenCmd *CSimpleBackgroundViewerRenderable::CollectRenderCommands(void) {
  // A background view never contains its own background.
  if (bv_bInRendering || !renSwitchBackgrounds) return nullptr;
  if (!renIsInActiveRange(bv_boxActiveRange, renGetCurrentView().vrc_vViewerPosition)) return nullptr;
  CBackgroundRenCmd *pbrc = renNewRenCmd<CBackgroundRenCmd>();
  if (pbrc == nullptr) return nullptr;
  pbrc->Activate();
  if (!pbrc->CullObject(this, 3e38f, 0.0f, TRUE)) {
    pbrc->Discard();
    return nullptr;
  }
  return pbrc;
}

void CBackgroundRenCmd::Submit(void) {
  CSimpleBackgroundViewerRenderable *pbv = static_cast<CSimpleBackgroundViewerRenderable *>(GetRenderable());
  CViewRenCmd *pvrcParent = renGetCurrentViewCmd();
  if (pbv == nullptr || pvrcParent == nullptr) {
    MarkSubmitted();
    return;
  }
  pbv->bv_bInRendering = TRUE;
  CBackgroundViewRenCmd *pbvrc = renNewRenCmd<CBackgroundViewRenCmd>();
  if (pbvrc == nullptr) {
    // The flag has to be cleared on this early exit too, or the background would never be
    // collected again.
    pbv->bv_bInRendering = FALSE;
    MarkSubmitted();
    return;
  }
  pbvrc->Activate();
  pbvrc->Submit();

  // The parent camera's orientation in the world turned by the background
  // viewer's, at the background viewer's position.
  const Matrix33f mParentCamera = mthTransposeMatrix33(pvrcParent->vrc_mPlacement.Rotation());
  const QuatVect &qvViewer = pbv->GetAbsolutePlacement();
  const Matrix34f mCamera(mParentCamera * mthQuaternionToMatrix(qvViewer.q), qvViewer.v);
  const Matrix34f mView = mthInvertRigidMatrix(mCamera);
  // The far plane lies at twice the viewer's distance: 500 gives a depth range of 0.01 to 1000.
  const Matrix44f mProjection = mthProjectionWithDepthRange(pvrcParent->vrc_mProjection, 0.01f, 2.0f * pbv->bv_fDistance);
  CDrawPort *pdpTarget = pvrcParent->GetTargetDrawPort();
  // The background takes depths 0.9 to 1.0, behind the 0.0 to 0.9 left to the parent.
  pbvrc->Setup(mView, mProjection, *pdpTarget, 0.9f, 1.0f, pbv->re_ulSerial);
  pbvrc->rc_ulSortKey = RCK_BACKGROUNDVIEW;

  // Saved and put back rather than cleared, since this view may itself be collected inside a
  // nested one.
  const BOOL bNested = ren_bNestedView;
  ren_bNestedView = TRUE;
  pbvrc->Collect();
  pbv->bv_bInRendering = FALSE;
  MarkSubmitted();
  ren_bNestedView = bNested;
}

void CBackgroundViewRenCmd::Submit(void) {
  // The parent's own geometry goes in front of the background; its colour
  // clear is black already.
  CViewRenCmd *pvrcParent = GetParentView();
  if (pvrcParent != nullptr) {
    pvrcParent->vrc_fDepthMin = 0.0f;
    pvrcParent->vrc_fDepthMax = 0.9f;
  }
  CRenCmd::Submit();
}
