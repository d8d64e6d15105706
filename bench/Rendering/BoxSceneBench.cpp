// Frame time of a world of boxes in a square grid 4 m apart (64, 128 and 203
// a side), about a quarter of them in view, drawn at 256 x 144 through
// renRenderView (collection, culling, sorting, one draw per box, the HDR
// buffer finished with the plain copy; occlusion tests and the depth prepass
// off, so the engine draws each box once, as the hand-written loop does),
// against a hand-written GL loop that draws the same visible boxes with the
// same simple-shader program, one draw each, into the same canvas. Both run
// in the GL device's context under SDL's offscreen driver (Mesa's llvmpipe);
// each frame ends with a finish. Single-sampled, so both sides fill the same
// pixels, which both check after their timed loop.
//
//   ./VimoBench --benchmark_filter=BoxScene
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>


namespace {

constexpr SBenchGoal _abgBoxScene[] = {
  {"scene frame, 1,056 boxes ÷ raw GL", "BoxSceneFrame/64", "BoxSceneRaw/64", 1.5},
  {"scene frame, 4,160 boxes ÷ raw GL", "BoxSceneFrame/128", "BoxSceneRaw/128", 1.5},
  {"scene frame, 10,403 boxes ÷ raw GL", "BoxSceneFrame/203", "BoxSceneRaw/203", 1.5},
};
BENCH_GOALS(_abgBoxScene);

const PIX bsb_pixWidth = 256, bsb_pixHeight = 144;
const COLOR bsb_colBox = 0xFF8090A0UL;

// Which pixels of the canvas a frame covered: those that differ from the
// top-left pixel, which is sky on both sides, by more than 8 in a channel.
// Empty when the canvas cannot be read.
std::vector<bool> bsbCoveredPixels(CGfxDevice *pgd, CTextureCanvas *ptc) {
  PIX pixW = 0, pixH = 0;
  UBYTE *pub = pgd->GrabDrawPort(ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
  std::vector<bool> abCovered;
  if (pub == nullptr) return abCovered;
  abCovered.resize((size_t)pixW * pixH);
  for (size_t i = 0; i < abCovered.size(); i++) {
    for (INDEX c = 0; c < 3; c++) {
      if (std::abs((INDEX)pub[i * 4 + c] - (INDEX)pub[c]) > 8) abCovered[i] = true;
    }
  }
  memFree(pub);
  return abCovered;
}

// Whether a frame covered what the engine's first frame covered (all but
// 1% of the pixels alike, and something covered).
bool bsbSamePixels(const std::vector<bool> &abFrame, const std::vector<bool> &abReference, size_t &ctDiffer,
                   size_t &ctCovered) {
  ctDiffer = 0;
  ctCovered = 0;
  for (size_t i = 0; i < abFrame.size() && i < abReference.size(); i++) {
    ctDiffer += abFrame[i] != abReference[i];
    ctCovered += abFrame[i];
  }
  return !abFrame.empty() && abFrame.size() == abReference.size() && ctCovered > 0 &&
         ctDiffer * 100 <= abFrame.size();
}

// The world of boxes of one grid size, its canvas and the view, made once
// for both cases of that size.
struct SBoxBenchScene {
  CGfxDeviceOGL *bbs_pgd = nullptr;
  CTextureCanvas *bbs_ptc = nullptr;
  CWorld *bbs_pwo = nullptr;
  std::vector<CBoxRenderable *> bbs_apbr;
  std::vector<CBoxRenderable *> bbs_apbrVisible;
  std::vector<bool> bbs_abCovered;  // what the engine's frame covered
  Matrix34f bbs_mView = Matrix34f(1, 0, 0, 0, 0, 1, 0, -2, 0, 0, 1, 0);
  Matrix44f bbs_mProjection;

  BOOL Start(INDEX ctSide) {
    // The engine's program texts are there before the device compiles the
    // simple shader's programs.
    filStartup();
    shaRegisterEngineSources();
    bbs_pgd = benchGLDevice();
    if (bbs_pgd == nullptr) return FALSE;
    mdDeclareModuleBlocks("Engine");
    benchStartServiceOnce(&renStartRendererService);
    benchStartServiceOnce(&texStartTextureCanvasPool);
    bbs_ptc = bbs_pgd->CreateTextureCanvas(bsb_pixWidth, bsb_pixHeight, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    if (bbs_ptc == nullptr) return FALSE;
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    bbs_pwo = new (mdTypeOf<CWorld>()) CWorld;
    bbs_pwo->wo_prdRendering->SetGrid(8, std::max(512.0f, ctSide * 4.0f));
    wldSetCurrentWorld(bbs_pwo, FALSE);
    const Box3f box(Vector3f(-0.8f, -0.8f, -0.8f), Vector3f(0.8f, 0.8f, 0.8f));
    const FLOAT fMiddle = (ctSide - 1) * 0.5f;
    for (INDEX i = 0; i < ctSide * ctSide; i++) {
      CBoxRenderable *pbr = tstCreateBoxRenderable(box, bsb_colBox);
      const Vector3f vPosition(((FLOAT)(i % ctSide) - fMiddle) * 4.0f, 0.0f, ((FLOAT)(i / ctSide) - fMiddle) * 4.0f);
      pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
      pbr->Activate();
      bbs_apbr.push_back(pbr);
    }
    // The camera in the middle looks along one quarter of the grid.
    mthPerspectiveFromHorizontalFOV(bbs_mProjection, MTH_PI / 2, (FLOAT)bsb_pixWidth / bsb_pixHeight, 0.1f, 1000.0f);
    RenderFrame();
    for (CBoxRenderable *pbr : bbs_apbr) {
      if (pbr->br_ctRendered > 0) bbs_apbrVisible.push_back(pbr);
    }
    bbs_pgd->Finish(TRUE);
    bbs_abCovered = bsbCoveredPixels(bbs_pgd, bbs_ptc);
    return TRUE;
  }

  void RenderFrame(void) {
    if (wldGetCurrentWorld() != bbs_pwo) wldSetCurrentWorld(bbs_pwo, FALSE);
    // One draw a box: no occlusion tests, no depth prepass, one sample.
    ren_bOcclusionCulling = FALSE;
    renSwitchDepthPrepass = FALSE;
    gfx_iAntiAliasingSamples = 1;
    bbs_pgd->SetDrawPort(bbs_ptc->cv_pdpDrawPort, 0);
    bbs_pgd->SetViewPlacement(bbs_mView);
    bbs_pgd->SetProjection(bbs_mProjection);
    renRenderView();
  }
};

// The scene of a grid size; null (the case skipped) when it cannot start.
SBoxBenchScene *bsbSceneOf(benchmark::State &state) {
  static std::map<INDEX, SBoxBenchScene *> mapScenes;
  const INDEX ctSide = (INDEX)state.range(0);
  auto it = mapScenes.find(ctSide);
  if (it == mapScenes.end()) {
    SBoxBenchScene *pbs = new SBoxBenchScene;
    if (!pbs->Start(ctSide)) {
      delete pbs;
      pbs = nullptr;
    }
    it = mapScenes.emplace(ctSide, pbs).first;
  }
  if (it->second == nullptr) state.SkipWithError("no GL device or scene");
  return it->second;
}

void BoxSceneFrame(benchmark::State &state) {
  SBoxBenchScene *pbs = bsbSceneOf(state);
  if (pbs == nullptr) return;
  const UQUAD ctDrawsBefore = pbs->bbs_pgd->ogl_ctDrawsIssued;
  for (auto _ : state) {
    pbs->RenderFrame();
    pbs->bbs_pgd->Finish(TRUE);
  }
  const double dDrawsPerFrame =
    (double)(pbs->bbs_pgd->ogl_ctDrawsIssued - ctDrawsBefore) / std::max<double>(1, (double)state.iterations());
  size_t ctDiffer = 0, ctCovered = 0;
  const bool bSame = bsbSamePixels(bsbCoveredPixels(pbs->bbs_pgd, pbs->bbs_ptc), pbs->bbs_abCovered, ctDiffer, ctCovered);
  state.counters["VisibleBoxes"] = (double)pbs->bbs_apbrVisible.size();
  state.counters["DrawsPerFrame"] = dDrawsPerFrame;
  state.counters["CoveredPixels"] = (double)ctCovered;
  benchCheckDrew(state, bSame && dDrawsPerFrame >= (double)pbs->bbs_apbrVisible.size(),
                 "the scene frame's boxes (draws per frame, covered pixels)");
}

// The same boxes by hand: the device's simple program made current by one
// device draw of the view, then one array, a streaming buffer appended to
// without synchronisation, the box's 36 indices from a static buffer, each
// box's eight corners placed on the CPU, one draw each.
void BoxSceneRaw(benchmark::State &state) {
  SBoxBenchScene *pbs = bsbSceneOf(state);
  if (pbs == nullptr) return;
  CGfxDeviceOGL *pgd = pbs->bbs_pgd;
  const Box3f box = pbs->bbs_apbr[0]->br_box;
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pbs->bbs_ptc->cv_pdpDrawPort, 0);
    pgd->SetViewPlacement(pbs->bbs_mView);
    pgd->SetProjection(pbs->bbs_mProjection);
    pgd->SetObjectPlacement(Matrix34f::Identity());
    pgd->EnableDepthTest();
    pgd->EnableDepthWrite();
    pgd->SetBlendType(GFU_BT_OPAQUE);
    gfuDrawBox(Box3f(Vector3f(0, -100, 0), Vector3f(0.01f, -99.99f, 0.01f)), bsb_colBox, 0);
  }
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiVBO);
  glGenBuffers(1, &uiIBO);
  glBindVertexArray(uiVAO);
  const GLsizeiptr slRing = 1 << 20;
  glBindBuffer(GL_ARRAY_BUFFER, uiVBO);
  glBufferData(GL_ARRAY_BUFFER, slRing, nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIBO);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(gfx_auwBoxIndices), gfx_auwBoxIndices, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  Vector3f av[8];
  long slWrite = 0;
  auto DrawFrame = [&]() {
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (CBoxRenderable *pbr : pbs->bbs_apbrVisible) {
      const Vector3f vPosition = pbr->GetAbsolutePlacement().v;
      for (INDEX k = 0; k < 8; k++) {
        av[k] = vPosition + Vector3f((k & 4) ? box.x1 : box.x0, (k & 2) ? box.y0 : box.y1, (k & 1) ? box.z0 : box.z1);
      }
      const GLint iBase = benchStreamVertices(slWrite, slRing, av, sizeof(av), 12);
      glDrawElementsBaseVertex(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, iBase);
    }
    glFinish();
  };
  // Both sides must cover the same pixels, or the comparison measures
  // different work.
  size_t ctDiffer = 0, ctCovered = 0;
  DrawFrame();
  if (!bsbSamePixels(bsbCoveredPixels(pgd, pbs->bbs_ptc), pbs->bbs_abCovered, ctDiffer, ctCovered)) {
    state.SkipWithError("the GL loop does not cover the pixels the engine's frame covers");
  } else {
    for (auto _ : state) DrawFrame();
    const bool bSame = bsbSamePixels(bsbCoveredPixels(pgd, pbs->bbs_ptc), pbs->bbs_abCovered, ctDiffer, ctCovered);
    benchCheckDrew(state, bSame, "the hand-written loop's boxes (covered pixels)");
  }
  state.counters["CoveredPixels"] = (double)ctCovered;
  state.counters["PixelsDiffering"] = (double)ctDiffer;
  state.counters["VisibleBoxes"] = (double)pbs->bbs_apbrVisible.size();
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
}

}  // namespace

BENCHMARK(BoxSceneFrame)->Arg(64)->Arg(128)->Arg(203)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BoxSceneRaw)->Arg(64)->Arg(128)->Arg(203)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
