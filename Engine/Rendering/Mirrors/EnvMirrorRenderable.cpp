/*
 * Captures the surroundings of a point into a cube texture through six child views. Collection
 * yields at most one command per frame number; its Submit tests occlusion, leases the cube canvas,
 * then sets up and collects a view for each face. Those views run later as global commands, and
 * only then is a face chosen on the shared canvas. The face index links the stages: it picks the
 * camera rotation at setup and the cube face at execution.
 */
#include "Engine/Rendering/Mirrors/EnvMirrorRenderable.h"
#include "Engine/Rendering/Mirrors/MirrorSettings.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Text/Ident.h"

// The camera rotations of the faces (rows) and the faces they select.
static const Matrix33f _amFaceRotations[6] = {
  Matrix33f(0, 0, -1, 0, 1, 0, 1, 0, 0),    // looks along +x
  Matrix33f(0, 0, 1, 0, 1, 0, -1, 0, 0),    // -x
  Matrix33f(1, 0, 0, 0, 0, -1, 0, 1, 0),    // +y
  Matrix33f(1, 0, 0, 0, 0, 1, 0, -1, 0),    // -y
  Matrix33f(1, 0, 0, 0, 1, 0, 0, 0, 1),     // -z
  Matrix33f(-1, 0, 0, 0, 1, 0, 0, 0, -1),   // +z
};
// Entry i must stay paired with rotation i above, or a face would receive the picture of another
// direction.
static const GfxCubeFace _agcfFaces[6] = {GFX_EAST, GFX_WEST, GFX_CEIL, GFX_FLOOR, GFX_NORTH, GFX_SOUTH};

// An index outside 0 .. 5 falls back to face 0 here and in the cube face lookup, so the two still
// agree.
Matrix33f renGetEnvMirrorFaceRotation(INDEX iFace) { return _amFaceRotations[iFace >= 0 && iFace < 6 ? iFace : 0]; }
GfxCubeFace renGetEnvMirrorCubeFace(INDEX iFace) { return _agcfFaces[iFace >= 0 && iFace < 6 ? iFace : 0]; }

CDataType *CEnvMirrorRenderable::mdGetDataType(void) const { return mdTypeOf<CEnvMirrorRenderable>(); }

void CEnvMirrorRenderable::SetParameters(const Vector3f &vSize, CTexture *ptxReflection, PIX pixEdgeSize) {
  // Compared before the new size is stored, since the box that the domain classifies by comes from
  // mr_vSize.
  const BOOL bResized = vSize != mr_vSize;
  mr_vSize = vSize;
  mr_ptxReflection = ptxReflection;
  mr_pixEdgeSize = pixEdgeSize;
  if (bResized && re_pvdDomain != nullptr) re_pvdDomain->ClassifyRenderable(this);
}

Box3f CEnvMirrorRenderable::GetBoundingBox(void) const {
  const Vector3f vHalf = mr_vSize * 0.5f;
  return Box3f(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z);
}

CObjRenCmd *CEnvMirrorRenderable::CollectRenderCommands(void) {
  if (!ren_bMirrors || !ren_bMirrorReflections) return nullptr;
  const CRenderingEnvironment *pre = renGetRenderingEnvironment();
  const INDEX iFrame = pre != nullptr ? pre->re_iFrameNumber : 0;
  if (mr_iFrameNumber == iFrame) return nullptr;
  CEnvMirrorRenCmd *pemc = renNewRenCmd<CEnvMirrorRenCmd>();
  if (pemc == nullptr) return nullptr;
  pemc->Activate();
  // The distance limit of 3e38 in effect switches distance culling off.
  if (!pemc->CullObject(this, 3e38f, 0.0f, TRUE)) {
    pemc->Discard();
    return nullptr;
  }
  // Stamped only once culling has passed, so a mirror culled in one view can still make its
  // command in a later view of the same frame.
  mr_iFrameNumber = iFrame;
  pemc->rc_ulSortKey = REN_ENVMIRROR_SORT_KEY;
  return pemc;
}

void CEnvMirrorRenCmd::Submit(void) {
  CEnvMirrorRenderable *pem = static_cast<CEnvMirrorRenderable *>(GetRenderable());
  if (pem == nullptr) {
    MarkSubmitted();
    return;
  }
  COcclusionTestRenCmd *pot = pem->AddOcclusionTest(this);
  BOOL bOccluded = FALSE;
  if (pot != nullptr) {
    // The result has to be fetched before otc_bOccluded is read. Without a test command the mirror
    // counts as visible.
    pot->GetOcclusionResult();
    bOccluded = pot->otc_bOccluded;
  }
  // An occluded mirror, or one without a texture, has no cube and is not drawn.
  if (bOccluded || pem->mr_ptxReflection == nullptr) {
    if (pot != nullptr) pot->Submit();
    MarkSubmitted();
    return;
  }
  const PIX pixSize = renGetEnvMirrorFaceSize(pem->mr_pixEdgeSize);
  CCanvasTexture *pctx = dynamic_cast<CCanvasTexture *>(pem->mr_ptxReflection.Get());
  CCanvas *pcv = renLeaseCanvasOfTexture(pctx, pixSize, pixSize, TRUE, TRUE, GFX_RGBE8, GFX_DMAIN);
  // No cube canvas: nothing of the mirror this frame.
  if (pcv == nullptr) {
    MarkSubmitted();
    return;
  }
  const CDrawPort dpFace = *pcv->cv_pdpDrawPort;
  FLOAT fN, fF;
  renGetViewDistances(fN, fF);
  Matrix44f mProjection;
  // The half extent equals the near distance, so each face spans 90 degrees both ways and the six
  // together cover every direction.
  mthFrustumMatrix(mProjection, -fN, fN, fN, -fN, fN, fF);
  const Vector3f vPosition = orc_mObject.Translation();
  for (INDEX iFace = 0; iFace < 6; iFace++) {
    CEnvMirrorViewRenCmd *pemv = renNewRenCmd<CEnvMirrorViewRenCmd>();
    // The faces already set up are kept, and the mirror itself is still submitted after the loop.
    if (pemv == nullptr) break;
    pemv->ActivateGlobal();
    pemv->Submit();
    pemv->emvc_ptxTexture = pem->mr_ptxReflection;
    pemv->emvc_iFace = iFace;
    // The face's camera at the mirror's position; the view placement is
    // its inverse.
    const Matrix33f mViewRotation = renGetEnvMirrorFaceRotation(iFace).Transposed();
    // The translation takes the mirror's position to the view origin. With the mirror at (4, 1, 0)
    // and face 0 it is (0, -1, 4), so the world point (5, 1, 0) lands at (0, 0, -1), straight
    // ahead.
    const Matrix34f mPlacement(mViewRotation, -(mViewRotation * vPosition));
    // Adding the face index gives the six views of one mirror different keys.
    pemv->Setup(mPlacement, mProjection, dpFace, 0.0f, 1.0f, pem->re_ulSerial + (ULONG)iFace);
    pemv->vrc_ulFlags = HDRL_COPY;
    pemv->rc_ulSortKey = 0;
    // The cube shows everything around it, the viewer's own body too.
    CEntity *penViewer = renGetViewerEntity();
    renSetViewerEntity(nullptr);
    const BOOL bNested = ren_bNestedView;
    // Set just for the Collect below, then put back to the earlier value rather than to FALSE,
    // because this Submit may itself run inside a nested view.
    ren_bNestedView = TRUE;
    pemv->Collect();
    ren_bNestedView = bNested;
    renSetViewerEntity(penViewer);
  }
  CObjRenCmd::Submit();
}

void CEnvMirrorViewRenCmd::Execute(void) {
  static const IDENT idRenderEnvCube("Render env cube");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idRenderEnvCube);
  CCanvasTexture *pctx = dynamic_cast<CCanvasTexture *>(emvc_ptxTexture.Get());
  if (pctx == nullptr) return;
  // Every path from here on must reach the matching DecrementInUse, also the one without a canvas.
  pctx->IncrementInUse();
  CCanvas *pcv = pctx->GetCanvas();
  if (pcv != nullptr) {
    // The six views share one canvas, so the face is selected right before drawing; selecting it
    // during setup would leave the last face chosen for all of them.
    pcv->SetCubeFace(renGetEnvMirrorCubeFace(emvc_iFace));
    CViewRenCmd::Execute();
  }
  pctx->DecrementInUse();
}
