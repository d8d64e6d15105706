#pragma once
// A frame for the shadow buffers of the light kinds: a recording device, the
// texture canvas pool, a root view and the shadow settings, all put back
// after each test.

#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class ShadowKindsTest : public ::testing::Test {
protected:
  std::unique_ptr<CCurrentDevice> skt_pcd;
  SSceneFrame skt_sfSaved;
  INDEX skt_iAntialiasing = 0;
  BOOL skt_bBlurring = FALSE, skt_bUpdate = FALSE, skt_bAreaCulling = FALSE;
  FLOAT skt_fNear = 0.0f, skt_fStep = 0.0f;
  BOOL skt_bPoolStarted = FALSE;
  // Deleted after the frame, whose commands point at them.
  std::vector<CLightSource *> skt_aplsLights;

  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    skt_sfSaved = ren_sfFrame;
    skt_iAntialiasing = shb_iShadowAntialiasing;
    skt_bBlurring = shb_bShadowBlurring;
    skt_bUpdate = shb_bUpdateShadows;
    skt_bAreaCulling = shb_bCascadeAreaCulling;
    skt_fNear = shb_fNearShadowDistance;
    skt_fStep = shb_fCascadedStepFactor;
    UseDevice(GFXF_OCCLUSIONQUERY | GFXF_NONPOW2);
  }
  void TearDown(void) override {
    renSetCurrentView(nullptr);
    renResetShaderLights();
    renFreeFrame();
    for (CLightSource *pls : skt_aplsLights) delete pls;
    skt_aplsLights.clear();
    if (skt_bPoolStarted) texStopTextureCanvasPool();
    skt_pcd.reset();
    ren_sfFrame = skt_sfSaved;
    shb_iShadowAntialiasing = skt_iAntialiasing;
    shb_bShadowBlurring = skt_bBlurring;
    shb_bUpdateShadows = skt_bUpdate;
    shb_bCascadeAreaCulling = skt_bAreaCulling;
    shb_fNearShadowDistance = skt_fNear;
    shb_fCascadedStepFactor = skt_fStep;
  }

  void UseDevice(ULONG ulCapabilities) {
    skt_pcd.reset();
    skt_pcd = std::make_unique<CCurrentDevice>(ulCapabilities);
  }
  // Canvases render straight into the shadow canvas (no temporary one).
  void LeaseDirectly(void) {
    if (!skt_bPoolStarted) texStartTextureCanvasPool();
    skt_bPoolStarted = TRUE;
    shb_bShadowBlurring = FALSE;
    shb_iShadowAntialiasing = 0;
  }

  // A root view whose viewer stands at the position, looking along -x
  // with a 90-degree frustum.
  CViewRenCmd *MakeRootView(const Vector3f &vViewer) {
    CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
    // Looking along -x: the view's -z axis is the world's -x.
    const Matrix33f mCamera = Matrix33f::FromColumns(Vector3f(0, 0, -1), Vector3f(0, 1, 0), Vector3f(1, 0, 0));
    pvrc->vrc_mPlacement = Matrix34f(mCamera.Transposed(), -(mCamera.Transposed() * vViewer));
    mthFrustumMatrix(pvrc->vrc_mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    ren_sfFrame.sf_pvrcRootView = pvrc;
    return pvrc;
  }

  // Lights are made where the handle table can find them.
  template<class T> T *NewLight(const Box3f &box) {
    T *pls = new (nullptr) T;
    pls->ls_boxInfluence = box;
    skt_aplsLights.push_back(pls);
    return pls;
  }

  // The canvas the command leased, or null.
  static CCanvas *LeasedCanvas(const CShadowBufferCmd &sbc) {
    if (sbc.sbc_ulShadowCanvas == 0 || sbc.sbc_ulShadowCanvas == (ULONG)-1) return nullptr;
    return CGfxLeasingEnvironment::FindFreeLease(sbc.sbc_ulShadowCanvas);
  }
};

// A shadow command of the kind for the light, in the frame arena.
template<class T> T *NewShadowCmd(CLightSource *pls) {
  T *psbc = renNewRenCmd<T>();
  psbc->SetListKind(RCL_NONE);
  psbc->sbc_plsLight = pls;
  return psbc;
}
