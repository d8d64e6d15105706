// 300 frames of a box world through a test camera circling above it (the
// placement moves every frame), at aspect 1.7778 with a half-alpha fade on
// a 1280 x 1024 texture canvas: letterbox, bars, fade and the listener of a
// running simulation included. The peer renders the same view and the same
// projection with renRenderView into the full draw port. Both in the GL
// device's context under SDL's offscreen driver (Mesa's llvmpipe); each
// frame ends with a finish.
//
//   ./VimoBench --benchmark_filter=CameraView
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr SBenchGoal _abgCameraView[] = {
  {"camera view, 300 frames 1280 x 1024 ÷ renRenderView", "CameraViewFrames", "CameraViewPeer", 1.03},
};
BENCH_GOALS(_abgCameraView);

#define CVB_FRAMES 300
#define CVB_SIDE 24
const PIX cvb_pixWidth = 1280, cvb_pixHeight = 1024;
const FLOAT cvb_fAspect = 1.7778f;

struct SCameraBenchScene {
  CGfxDeviceOGL *cbs_pgd = nullptr;
  CTextureCanvas *cbs_ptc = nullptr;
  CWorld *cbs_pwo = nullptr;
  CSimulation *cbs_psim = nullptr;
  CSoundSyncList cbs_ssl;
  CTestCameraEntity *cbs_pcam = nullptr;
  Matrix44f cbs_mProjection;

  BOOL Start(void) {
    filStartup();
    shaRegisterEngineSources();
    cbs_pgd = benchGLDevice();
    if (cbs_pgd == nullptr) return FALSE;
    for (const char *strModule : {"Core", "Engine", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    benchStartServiceOnce(&renStartRendererService);
    benchStartServiceOnce(&texStartTextureCanvasPool);
    cbs_ptc = cbs_pgd->CreateTextureCanvas(cvb_pixWidth, cvb_pixHeight, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    if (cbs_ptc == nullptr) return FALSE;
    // A running simulation, so that the camera's listener is registered.
    cbs_psim = new CSimulation;
    simSetCurrentSimulation(cbs_psim);
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    cbs_pwo = new (mdTypeOf<CWorld>()) CWorld;
    cbs_pwo->wo_prdRendering->SetGrid(8, 512.0f);
    wldSetCurrentWorld(cbs_pwo, FALSE);
    const Box3f box(Vector3f(-0.8f, -0.8f, -0.8f), Vector3f(0.8f, 0.8f, 0.8f));
    const FLOAT fMiddle = (CVB_SIDE - 1) * 0.5f;
    for (INDEX i = 0; i < CVB_SIDE * CVB_SIDE; i++) {
      CBoxRenderable *pbr = tstCreateBoxRenderable(box, 0xFF000000UL | (ULONG)(0x406080 + i * 0x010305));
      const Vector3f vPosition(((FLOAT)(i % CVB_SIDE) - fMiddle) * 4.0f, 0.0f,
                               ((FLOAT)(i / CVB_SIDE) - fMiddle) * 4.0f);
      pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
      pbr->Activate();
    }
    cbs_pcam = tstNewTestCamera();
    cbs_pcam->tc_fAspect = cvb_fAspect;
    cbs_pcam->tc_fFOV = 90.0f;
    cbs_pcam->tc_colFade = 0x80FFFFFFUL;
    // The camera's projection: the image of that aspect within the canvas.
    const PIX pixImageH = (PIX)((FLOAT)cvb_pixWidth / cvb_fAspect + 0.5f);
    FLOAT fNear, fFar;
    renGetViewDistances(fNear, fFar);
    mthPerspectiveFromHorizontalFOV(cbs_mProjection, 90.0f * 0.0055555557f * 3.1415927f,
                                    (FLOAT)cvb_pixWidth / (FLOAT)pixImageH, fNear, fFar);
    return TRUE;
  }
  // The camera of frame i: 3 m up, circling the middle and looking down a
  // little.
  static QuatVect Placement(INDEX iFrame) {
    const FLOAT fHeading = (FLOAT)iFrame * (2.0f * 3.1415927f / CVB_FRAMES);
    const Quaternion q = mthAxisAngleToQuaternion(0, 1, 0, fHeading) * mthAxisAngleToQuaternion(1, 0, 0, -0.2f);
    return QuatVect(q, Vector3f(std::sin(fHeading) * 6.0f, 3.0f, std::cos(fHeading) * 6.0f));
  }
  void Prepare(void) {
    if (simGetCurrentSimulation() != cbs_psim) simSetCurrentSimulation(cbs_psim);
    if (wldGetCurrentWorld() != cbs_pwo) wldSetCurrentWorld(cbs_pwo, FALSE);
    wldSetCurrentSyncLists(&cbs_ssl, nullptr);
    ren_bOcclusionCulling = FALSE;
    renSwitchDepthPrepass = FALSE;
    gfx_iAntiAliasingSamples = 1;
  }
  // The frame through the camera; the listeners it registered.
  INDEX CameraFrame(INDEX iFrame) {
    cbs_pcam->tc_qvPlacement = Placement(iFrame);
    cbs_pgd->SetDrawPort(cbs_ptc->cv_pdpDrawPort, 0);
    cbs_pcam->RenderView();
    const INDEX ctListeners = cbs_ssl.ssl_aslListeners.Count();
    cbs_ssl.ssl_aslListeners.PopAll();
    cbs_pgd->Finish(TRUE);
    return ctListeners;
  }
  void PeerFrame(INDEX iFrame) {
    cbs_pgd->SetDrawPort(cbs_ptc->cv_pdpDrawPort, 0);
    cbs_pgd->SetViewPlacement(mthInvertRigidMatrix(Placement(iFrame).ToMatrix()));
    cbs_pgd->SetProjection(cbs_mProjection);
    renRenderView();
    cbs_pgd->Finish(TRUE);
  }
  // Pixels of the canvas unlike its top-left pixel by more than 8.
  size_t CoveredPixels(void) {
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = cbs_pgd->GrabDrawPort(cbs_ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
    if (pub == nullptr) return 0;
    size_t ct = 0;
    for (size_t i = 0; i < (size_t)pixW * pixH; i++) {
      bool bDiffers = false;
      for (INDEX c = 0; c < 3; c++) bDiffers |= std::abs((INDEX)pub[i * 4 + c] - (INDEX)pub[c]) > 8;
      ct += bDiffers;
    }
    memFree(pub);
    return ct;
  }
};

SCameraBenchScene *cvbScene(benchmark::State &state) {
  static SCameraBenchScene *_pcbs = nullptr;
  static bool _bTried = false;
  if (!_bTried) {
    _bTried = true;
    _pcbs = new SCameraBenchScene;
    if (!_pcbs->Start()) _pcbs = nullptr;
  }
  if (_pcbs == nullptr) state.SkipWithError("no GL device or scene");
  return _pcbs;
}

void CameraViewFrames(benchmark::State &state) {
  SCameraBenchScene *pcbs = cvbScene(state);
  if (pcbs == nullptr) return;
  pcbs->Prepare();
  INDEX ctListeners = 0;
  for (auto _ : state) {
    for (INDEX iFrame = 0; iFrame < CVB_FRAMES; iFrame++) ctListeners += pcbs->CameraFrame(iFrame);
  }
  // The top-left pixel is a bar: the image and its fade differ from it.
  const size_t ctCovered = pcbs->CoveredPixels();
  state.counters["CoveredPixels"] = (double)ctCovered;
  state.counters["ListenersPerFrame"] =
    (double)ctListeners / std::max<double>(1, (double)state.iterations() * CVB_FRAMES);
  benchCheckDrew(state, ctCovered > (size_t)(cvb_pixWidth * 600) && ctListeners > 0,
                 "the camera's image (covered pixels) and its listener");
}

void CameraViewPeer(benchmark::State &state) {
  SCameraBenchScene *pcbs = cvbScene(state);
  if (pcbs == nullptr) return;
  pcbs->Prepare();
  for (auto _ : state) {
    for (INDEX iFrame = 0; iFrame < CVB_FRAMES; iFrame++) pcbs->PeerFrame(iFrame);
  }
  const size_t ctCovered = pcbs->CoveredPixels();
  state.counters["CoveredPixels"] = (double)ctCovered;
  benchCheckDrew(state, ctCovered > 0, "the plain view's boxes (covered pixels)");
}

}  // namespace

BENCHMARK(CameraViewFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(CameraViewPeer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
