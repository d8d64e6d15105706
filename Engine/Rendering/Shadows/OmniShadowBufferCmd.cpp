/*
 * Renders a light's shadows into a cube canvas, one 90-degree view per face. Prepare has to run
 * before Execute: it leaves the light's view, the projection and the depth factors in
 * sbc_spParams, and Execute reads them there, turning the view by a fixed rotation for each face.
 * The casters of a face are collected and drawn either straight into the cube or into a temporary
 * canvas from which BlurShadow fills the face. Both methods return early for a light box without
 * enough depth.
 */
#include "Engine/Rendering/Shadows/OmniShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/ShadowSize.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include <algorithm>

// An index out of range is clamped to the nearest face. Views look along negative z, so for face 0
// the light-space point (5, 0, 0) becomes (0, 0, -5), straight ahead at depth 5.
const Matrix33f &renGetCubeFaceRotation(INDEX iFace) {
  static const Matrix33f _amFaces[SHB_CUBE_FACES] = {
    Matrix33f(0, 0, 1, 0, 1, 0, -1, 0, 0),   // GFX_EAST, looks along +x
    Matrix33f(0, 0, -1, 0, 1, 0, 1, 0, 0),   // GFX_WEST, -x
    Matrix33f(1, 0, 0, 0, 0, 1, 0, -1, 0),   // GFX_CEIL, +y
    Matrix33f(1, 0, 0, 0, 0, -1, 0, 1, 0),   // GFX_FLOOR, -y
    Matrix33f(1, 0, 0, 0, 1, 0, 0, 0, 1),    // GFX_NORTH, -z
    Matrix33f(-1, 0, 0, 0, 1, 0, 0, 0, -1),  // GFX_SOUTH, +z
  };
  return _amFaces[std::clamp<INDEX>(iFace, 0, SHB_CUBE_FACES - 1)];
}

PIX renFitCubeFaceSize(PIX pixFace) {
  if (pixFace < 1 || (gfx_ulCapabilities & GFXF_NONPOW2)) return pixFace;
  PIX pixLower = 1;
  while (pixLower <= pixFace / 2) pixLower *= 2;
  const FLOAT fBeyond = (FLOAT)(pixFace - pixLower) / (FLOAT)pixLower;
  return fBeyond >= 0.8f ? pixLower * 2 : pixLower;
}

BOOL renOmniShadowHasDepth(const Box3f &boxLight) {
  // Written so that NaNs count as no depth.
  return (boxLight.z1 - boxLight.z0) * 0.5f > SHB_NEAR_DISTANCE;
}

PIX COmniShadowBufferCmd::GetFaceSize(const CLightSource *pls) {
  return pls != nullptr ? renClampShadowSize(pls->GetShadowSize()) / 2 : 0;
}

void COmniShadowBufferCmd::Prepare(INDEX iViewID) {
  (void)iViewID;
  CLightSource *pls = GetLightSource();
  if (pls == nullptr) return;
  const Box3f boxB = pls->GetInfluenceBox();
  // Without depth the depth factor would divide by zero; Execute renders
  // nothing for it.
  if (!renOmniShadowHasDepth(boxB)) return;
  CShadowParams &sp = sbc_spParams;
  const Matrix34f mView = mthInvertRigidMatrix(pls->GetPlacementMatrix());
  sp.sp_amViews[0] = mView;
  const FLOAT fA = (boxB.z1 - boxB.z0) * 0.5f;
  const FLOAT fN = SHB_NEAR_DISTANCE;
  // The half width at the near plane equals the near distance, which makes each face exactly 90
  // degrees wide.
  mthFrustumMatrix(sp.sp_amProjections[0], -fN, fN, fN, -fN, fN, fA);
  // Not a product: the view's rows, then the factors of the depth.
  const FLOAT fK = fA / (fA - fN) * 0.99999f;
  // The last row gives a depth of 0 at the near distance and 0.99999 at fA, so the farthest caster
  // still stays just below the cleared depth of 1. With fA = 100 and fN = 0.01, k is about
  // 1.00009.
  sp.sp_amViewProjections[0] = Matrix44f(mView.m00, mView.m01, mView.m02, mView.m03,
                                         mView.m10, mView.m11, mView.m12, mView.m13,
                                         mView.m20, mView.m21, mView.m22, mView.m23,
                                         -fN * fK, fK, 1.0f / fA, 1.0f);
}

namespace {
// The canvas of a lease id, or null.
CCanvas *LeasedCanvas(ULONG ulLease) {
  if (ulLease == 0 || ulLease == (ULONG)-1) return nullptr;
  CCanvas *pcv = CGfxLeasingEnvironment::FindFreeLease(ulLease);
  return pcv != nullptr && pcv->cv_pdpDrawPort != nullptr ? pcv : nullptr;
}
}  // namespace

void COmniShadowBufferCmd::Execute(void) {
  CLightSource *pls = GetLightSource();
  if (!renCanRenderShadows(pls) || !renOmniShadowHasDepth(pls->GetInfluenceBox())) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const GfxColorFormat gcf = renGetShadowFormat();
  PIX pixFace = GetFaceSize(pls);

  BOOL bDirect = !shb_bShadowBlurring;
  shb_iShadowAntialiasing = std::clamp<INDEX>(shb_iShadowAntialiasing, 0, 2);
  const BOOL bAntialiased = shb_iShadowAntialiasing != 0;
  PIX pixTemp = pixFace;
  if (bAntialiased) {
    bDirect = FALSE;
    // Mode 1 renders at one and a half times the face side and mode 2 at twice: 512 gives 768 or
    // 1024.
    pixTemp = ((shb_iShadowAntialiasing + 2) * pixFace) / 2;
  }
  // Shared by every light of one face size and format.
  CCanvas *pcvTemp = nullptr;
  if (!bDirect) {
    const ULONG ulKey = (ULONG)pixFace ^ SHB_TEMP_LEASE_KEY ^ (ULONG)gcf;
    pcvTemp = LeasedCanvas(renLeaseTextureCanvas(ulKey, pixTemp, pixTemp, FALSE, gcf, GFX_DMAIN, 1, SHB_KEEP_TIME,
                                                 nullptr));
    if (pcvTemp == nullptr) return;
  }
  pixFace = renFitCubeFaceSize(pixFace);

  BOOL bCreated = FALSE;
  // The cube needs its own depth buffer only when faces are rendered directly; otherwise the
  // temporary canvas supplies it.
  const ULONG ulCube = renLeaseCubeCanvas(renLightCanvasKey(pls), pixFace, FALSE, gcf,
                                          bDirect ? GFX_DMAIN : GFX_FORMAT_NONE, SHB_KEEP_TIME, &bCreated);
  CCanvas *pcvCube = LeasedCanvas(ulCube);
  if (pcvCube == nullptr) return;
  // Stored before the early return below, so that GetShadowCanvas also finds a cube whose faces
  // are kept. A newly created cube is rendered even with updates switched off.
  sbc_ulShadowCanvas = ulCube;
  // The old faces stand.
  if (!bCreated && !shb_bUpdateShadows) return;

  CShadowParams &sp = sbc_spParams;
  // A copy, because the loop overwrites sp_amViews[0]; each face must turn the light's view, not
  // the previous face's. It is put back after the loop.
  const Matrix34f mLightView = sp.sp_amViews[0];
  const Matrix44f &mK = sp.sp_amViewProjections[0];
  gfxPushDrawPort(nullptr, 0);
  static const FLOAT _afNoDepthLimits[2] = {SHB_NO_DEPTH_NEAR, SHB_NO_DEPTH_FAR};
  for (INDEX iFace = 0; iFace < SHB_CUBE_FACES; iFace++) {
    pcvCube->SetCubeFace((GfxCubeFace)(GFX_EAST + iFace));
    CDrawPort *pdpFace = pcvCube->cv_pdpDrawPort;
    pgd->SetDrawPort(bDirect ? pdpFace : pcvTemp->cv_pdpDrawPort, 0);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, SHB_CLEAR_COLOR, 1.0f, 0);

    sp.sp_amViews[0] = Matrix34f(renGetCubeFaceRotation(iFace), Vector3f(0, 0, 0)) * mLightView;
    // The face stores k - 0.01 k / z of its depth z, as the receivers
    // compute it from the shadow matrix's last row.
    const Matrix34f &mFace = sp.sp_amViews[0];
    // The view's third row negated, since points in front have negative z: this yields a positive
    // depth.
    const Vector4f vZ(-mFace.m20, -mFace.m21, -mFace.m22, -mFace.m23);
    shaSetShadowDepthRows(vZ * mK.m31 + Vector4f(0, 0, 0, mK.m30), vZ);
    SShadowPass spFace;
    CollectShadowRenderables(spFace, pixFace, 0, FALSE);
    pgd->SetObjectPlacement(Matrix34f::Identity());
    pgd->SetViewPlacement(sp.sp_amViews[0]);
    pgd->SetProjection(sp.sp_amProjections[0]);
    renSetCullingFrustum(sp.sp_amProjections[0], sp.sp_amViews[0], nullptr, 0);
    CollectShadowCommands(spFace, _afNoDepthLimits, FALSE, FALSE);
    ExecuteShadowCommands();
    if (!bDirect) BlurShadow(pcvTemp->cv_pdpDrawPort, pdpFace, bAntialiased);
  }
  sp.sp_amViews[0] = mLightView;
  shaClearShadowDepthRows();
  gfxPopViewTransform(0);
}
