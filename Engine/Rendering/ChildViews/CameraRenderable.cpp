/*
 * Draws a camera's view into a texture and shows that texture on a monitor's screen. Collecting a
 * monitor only culls it and makes a command; submitting that command runs RenderToTexture on the
 * camera, then queues the surface, which Render later draws with the camera's texture.
 * RenderToTexture collects a nested view of its own, so the frame number kept in the camera and
 * the global viewer settings it puts back are what keep the parent's collection intact.
 */
#include "Engine/Rendering/ChildViews/CameraRenderable.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include <algorithm>

INDEX ren_pixMaxCameraTextureSize = 2048;

CCameraRenderable::~CCameraRenderable() { cr_ptxTarget = nullptr; }

Box3f CCameraRenderable::GetBoundingBox(void) const { return Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f); }

PIX renGetCameraTextureSide(PIX pixWanted, PIX pixMax) {
  // No power of two of a size below 1: such sizes take the smallest side.
  if (pixWanted < 1) return std::min<PIX>(32, pixMax);
  // In 64 bits: the power past the largest sizes still fits.
  SQUAD sqPower = 1;
  while (sqPower * 2 <= pixWanted) sqPower *= 2;
  // A wanted 448 is exactly 75 % past 256 and gives 512, while 447 stays at 256.
  if ((DOUBLE)(pixWanted - sqPower) / (DOUBLE)sqPower >= 0.75) sqPower *= 2;
  // The maximum is applied last and need not be a power of two: with a maximum of 1000, a wanted
  // 1024 gives 1000.
  return (PIX)std::min<SQUAD>(std::max<SQUAD>(sqPower, 32), pixMax);
}

void CCameraRenderable::RenderToTexture(void) {
  CCanvasTexture *pct = dynamic_cast<CCanvasTexture *>(cr_ptxTarget.Get());
  if (pct == nullptr) return;
  const CRenderingEnvironment *pre = renGetRenderingEnvironment();
  const INDEX iFrame = pre != nullptr ? pre->re_iFrameNumber : 0;
  if (cr_iLastFrame == iFrame) return;
  // Stamped before anything is rendered: if this camera sees a monitor showing itself, the nested
  // call returns above instead of recursing. It also means that a failed lease below is not tried
  // again in the same frame.
  cr_iLastFrame = iFrame;

  // Written back to the global, so an out-of-range console value is itself corrected.
  ren_pixMaxCameraTextureSize = std::clamp<INDEX>(ren_pixMaxCameraTextureSize, 32, 2048);
  const PIX pixWidth = renGetCameraTextureSide(ct_vTextureSize.x, ren_pixMaxCameraTextureSize);
  const PIX pixHeight = renGetCameraTextureSide(ct_vTextureSize.y, ren_pixMaxCameraTextureSize);
  CCanvas *pcv = renLeaseCanvasOfTexture(pct, pixWidth, pixHeight, FALSE, TRUE, GFX_RGB8, GFX_DMAIN);
  if (pcv == nullptr) return;
  CViewRenCmd *pvrc = renNewViewRenCmd();
  if (pvrc == nullptr) return;
  pvrc->Submit();

  // Taken from the rounded sides, not the wanted ones: 300 by 200 becomes 256 by 128, an aspect of
  // 2.
  const FLOAT fAspect = (FLOAT)pixWidth / (FLOAT)pixHeight;
  QuatVect qvCamera = GetAbsolutePlacement();
  // The rigid inverse below holds only for a pure rotation and translation, so the quaternion is
  // brought to unit length first; one of zero length becomes no rotation.
  const FLOAT fNorm = Length(qvCamera.q);
  qvCamera.q = fNorm > 0.0f ? qvCamera.q * (1.0f / fNorm) : Quaternion::Identity();
  const Matrix34f mView = mthInvertRigidMatrix(qvCamera.ToMatrix());
  Matrix44f mProjection;
  FLOAT fNear, fFar;
  renGetViewDistances(fNear, fFar);
  mthPerspectiveFromHorizontalFOV(mProjection, cr_fCameraFOV, fAspect, fNear, fFar);
  pvrc->Setup(mView, mProjection, *pcv->cv_pdpDrawPort, 0.0f, 1.0f, re_ulSerial);
  pvrc->rc_ulSortKey = 0;
  pvrc->vrc_ulFlags = renGetRootViewFlags(ren_bToneMapping, renSwitchCameraEffects, renSwitchImageProcessing);

  // The camera's owner is the viewer only during Collect. Both globals must be put back, or the
  // rest of the parent's collection would run as the camera's nested view; the early returns all
  // come before they change.
  CEntity *penViewer = renGetViewerEntity();
  const BOOL bNested = ren_bNestedView;
  renSetViewerEntity(GetOwner());
  ren_bNestedView = TRUE;
  pvrc->Collect();
  renSetViewerEntity(penViewer);
  ren_bNestedView = bNested;
}

CDataType *CMonitorRenderable::mdGetDataType(void) const { return mdTypeOf<CMonitorRenderable>(); }

Box3f CMonitorRenderable::GetBoundingBox(void) const {
  const Vector3f vHalf = mr_vSize * 0.5f;
  return Box3f(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z);
}

CObjRenCmd *CMonitorRenderable::CollectRenderCommands(void) {
  if (mr_hCamera.Get() == nullptr) return nullptr;
  CMonitorRenCmd *pmrc = renNewRenCmd<CMonitorRenCmd>();
  if (pmrc == nullptr) return nullptr;
  pmrc->Activate();
  // A culled monitor ends here without a Submit, so it does not cause its camera to render.
  if (!pmrc->CullObject(this, 3e38f, 0.0f, TRUE)) {
    pmrc->Discard();
    return nullptr;
  }
  pmrc->rc_ulSortKey = RCK_OPAQUE;
  return pmrc;
}

void CMonitorRenderable::Render(CObjRenCmd *porc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CCameraRenderable *pcr = mr_hCamera.Get();
  // The handle is resolved again, as the camera may have gone since the command was collected.
  if (pgd == nullptr || porc == nullptr || pcr == nullptr) return;
  CCanvasTexture *pct = dynamic_cast<CCanvasTexture *>(pcr->cr_ptxTarget.Get());
  pgd->SetObjectPlacement(porc->orc_mObject);
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->SetBlendType(GFU_BT_OPAQUE);
  if (pct != nullptr && pct->HasCanvas()) {
    shaSetTexture(0, pct, FALSE, 0);
  } else {
    pgd->SetTexture(0, 0, FALSE);
  }
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
  // The screen faces +z across the monitor's width and height; the
  // picture's top row is at the top.
  const Vector3f vHalf = mr_vSize * 0.5f;
  const Vector3f av[4] = {Vector3f(-vHalf.x, vHalf.y, 0), Vector3f(-vHalf.x, -vHalf.y, 0),
                          Vector3f(vHalf.x, -vHalf.y, 0), Vector3f(vHalf.x, vHalf.y, 0)};
  const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS_TEX);
  gfuSetSimpleColor(0xFFFFFFFFUL);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
}

void CMonitorRenCmd::Submit(void) {
  CMonitorRenderable *pmr = static_cast<CMonitorRenderable *>(GetRenderable());
  CCameraRenderable *pcr = pmr != nullptr ? pmr->mr_hCamera.Get() : nullptr;
  // Comes before the surface is queued, so the camera's view is collected ahead of the monitor
  // that shows it. Several monitors on one camera share the first one's picture.
  if (pcr != nullptr) pcr->RenderToTexture();
  CObjRenCmd::Submit();
}
