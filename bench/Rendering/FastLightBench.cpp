// Fast lights: 200 lights in view at 256 x 144 through the fast-light
// pass's light commands against a hand-written GL loop drawing the same 200
// spheres additively with the same programs, registers and depth texture.
// Both draw into one 256 x 144 16-bit float canvas with a depth buffer, in
// the GL device's context under SDL's offscreen driver (Mesa's llvmpipe);
// each frame clears the canvas and ends with a finish.
//
//   ./VimoBench --benchmark_filter=FastLight
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/FastLights/FastLightRenCmd.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/FastLights/FastLightShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The two names are those of the functions registered at the end of the file, so a rename there
// has to be repeated here.
constexpr SBenchGoal _abgFastLights[] = {
  {"fast lights, 200 at 256 x 144 ÷ raw GL", "FastLightsPass", "FastLightsRaw", 1.2},
};
BENCH_GOALS(_abgFastLights);

// Both cases and their drawing checks use this count, so the items per second of the two compare
// directly.
const int flb_ctLights = 200;
const PIX flb_pixW = 256, flb_pixH = 144;

// Both cases share one scene through benchSceneOnce, so they draw identical lights over identical
// depth. Entry i of the command list belongs to entry i of the light list, and FastLightsRaw lays
// out its recorded registers in that same order.
struct SFastLightBenchScene {
  CGfxDeviceOGL *fbs_pgd = nullptr;
  CRenderCanvas *fbs_prc = nullptr;
  INDEX fbs_iDepth = 0;
  Ptr<CFastLightParams> fbs_pflp;
  std::vector<CFastLightRenderable *> fbs_apflre;
  std::vector<std::unique_ptr<CFastLightRenCmd>> fbs_apflrc;

  BOOL Start(void) {
    fbs_pgd = benchGLDevice();
    if (fbs_pgd == nullptr) return FALSE;
    filStartup();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    shaRegisterEngineSources();
    benchStartServiceOnce(&renStartFastLightShaderService);
    // Program number 0 counts as a program that was not made. The scene then fails to start and
    // StartCase skips the case, rather than timing draws that have no shader.
    if (ren_flsFastLightShader.fls_iFastLightVS == 0 || ren_flsFastLightShader.fls_aiPixelPrograms[0] == 0) return FALSE;
    fbs_prc = fbs_pgd->CreateRenderCanvas(flb_pixW, flb_pixH, FALSE, GFX_RGBA16F, GFX_DMAIN, 1);
    if (fbs_prc == nullptr) return FALSE;
    // A floor and a back wall as the scene's depth.
    std::vector<FLOAT> afDepth((size_t)flb_pixW * flb_pixH);
    for (PIX y = 0; y < flb_pixH; y++) {
      // Rows up to 72 are the wall at distance 20; below them the floor comes nearer row by row.
      // Row 73 gives 288 / 3 = 96, capped to 20; row 79 gives 288 / 15 = 19.2, the first below the
      // cap; row 143 gives 288 / 143, about 2. The test on y also keeps the divisor positive.
      const FLOAT fDistance = y > flb_pixH / 2 ? std::min(20.0f, 2.0f * flb_pixH / (FLOAT)(2 * y - flb_pixH + 1)) : 20.0f;
      for (PIX x = 0; x < flb_pixW; x++) afDepth[(size_t)(y * flb_pixW + x)] = fDistance / 32752.0f;
    }
    fbs_iDepth = fbs_pgd->CreateTexture(flb_pixW, flb_pixH, 1, FALSE, GFX_R32F);
    fbs_pgd->UploadTexture(fbs_iDepth, afDepth.data(), GFX_R32F, 0, 0, 0, 0);
    fbs_pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
    fbs_pflp->flp_fFallOff = 2.5f;
    fbs_pflp->flp_fSmoothness = 0.5f;
    fbs_pflp->flp_gradColor = CGradient4f(0.3f, 0.25f, 0.2f, 1.0f);
    // Fixed seeds make the lights the same in each run, so results of separate runs can be
    // compared.
    SRandomState rs{0x5EED, 0xFA57};
    for (int i = 0; i < flb_ctLights; i++) {
      CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
      pflre->SetParams(fbs_pflp.Get(), 1.0f);
      fbs_apflre.push_back(pflre);
      const FLOAT fZ = -4.0f - 14.0f * mthRndFOf(rs);
      // The sideways range grows with distance to suit the 90 degree view, whose half width equals
      // the distance. At z = -11 a draw of 0.75 gives x = 0.5 * 11 * 0.8 = 4.4, well inside the
      // half width of 11.
      const Vector3f vPos((mthRndFOf(rs) * 2.0f - 1.0f) * -fZ * 0.8f, -1.5f + 3.0f * mthRndFOf(rs), fZ);
      std::unique_ptr<CFastLightRenCmd> pflrc(new CFastLightRenCmd);
      // The command holds a plain pointer to its light, so the scene has to keep both for as long
      // as frames are drawn.
      pflrc->rc_pvObject = pflre;
      pflrc->orc_mObject = Matrix34f(Matrix33f::Identity(), vPos);
      fbs_apflrc.push_back(std::move(pflrc));
    }
    return TRUE;
  }
  // The view and the canvas, cleared, with the pass's states.
  void BeginFrame(void) {
    Matrix44f mProjection;
    mthPerspectiveFromHorizontalFOV(mProjection, MTH_PI / 2, (FLOAT)flb_pixW / flb_pixH, 0.1f, 500.0f);
    fbs_pgd->SetDrawPort(fbs_prc->cv_pdpDrawPort, 0);
    fbs_pgd->SetViewPlacement(Matrix34f::Identity());
    fbs_pgd->SetProjection(mProjection);
    fbs_pgd->Clear(3, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    // The light commands rely on the depth texture bound here. FastLightsRaw calls BeginFrame
    // once, before recording, and its own loop then goes on with the states that this and the
    // commands leave behind.
    renBindFastLightVolume(fbs_iDepth);
  }
};

// A null return means the error is already set on the state, and the caller has to leave before it
// touches the scene.
SFastLightBenchScene *StartCase(benchmark::State &state) {
  SFastLightBenchScene *pfbs = benchSceneOnce<SFastLightBenchScene>();
  if (pfbs == nullptr) state.SkipWithError("no GL device or fast-light programs");
  return pfbs;
}

void FastLightsPass(benchmark::State &state) {
  SFastLightBenchScene *pfbs = StartCase(state);
  if (pfbs == nullptr) return;
  // The same function serves the timed loop and the check after it, so the check looks at exactly
  // the work that was timed.
  auto DrawFrame = [&]() {
    pfbs->BeginFrame();
    for (auto &pflrc : pfbs->fbs_apflrc) pflrc->Execute();
    // Without the finish the loop would time only the submitting of commands and leave drawing to
    // later frames.
    pfbs->fbs_pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * flb_ctLights);
  // One primitive a light is the least a real frame can draw; a smaller count would mean the time
  // is not that of 200 lights.
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= flb_ctLights, "the fast-light pass's spheres");
  benchGiveBackGLDevice(pfbs->fbs_pgd);
}

// The same frame by hand: one engine draw of each light records the vertex
// and pixel registers it uploads (and leaves the programs, textures and
// states bound); then a vertex array over the same sphere and per light the
// two register uploads and one indexed draw.
void FastLightsRaw(benchmark::State &state) {
  SFastLightBenchScene *pfbs = StartCase(state);
  if (pfbs == nullptr) return;
  CGfxDeviceOGL *pgd = pfbs->fbs_pgd;
  // Each register is four floats, so a light takes 20 floats per stage and light 3 starts at float
  // 60. The uploads in the loop depend on this packing.
  const int ctVertexRegisters = 5, ctPixelRegisters = 5;
  std::vector<FLOAT> afVertex, afPixel;
  pfbs->BeginFrame();
  for (auto &pflrc : pfbs->fbs_apflrc) {
    pflrc->Execute();
    // The device's register copy is read right after the command runs, before the next light
    // writes its own values over it. It has to hold at least five registers for the copies below.
    const std::vector<FLOAT> &afV = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F];
    const std::vector<FLOAT> &afP = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_PIXEL_F];
    afVertex.insert(afVertex.end(), afV.begin(), afV.begin() + ctVertexRegisters * 4);
    afPixel.insert(afPixel.end(), afP.begin(), afP.begin() + ctPixelRegisters * 4);
  }
  pgd->Finish(TRUE);
  FLOAT afSphere[GFX_SPHERE_VERTICES * 3];
  UWORD auwSphere[GFX_SPHERE_INDICES];
  gfxBuildSphere(afSphere, auwSphere);
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiVBO);
  glGenBuffers(1, &uiIBO);
  // The vertex array is bound before the index buffer and the attribute are set, because it is
  // what remembers both for the draws.
  glBindVertexArray(uiVAO);
  glBindBuffer(GL_ARRAY_BUFFER, uiVBO);
  glBufferData(GL_ARRAY_BUFFER, sizeof(afSphere), afSphere, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIBO);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(auwSphere), auwSphere, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  const GLuint uiVertexRegisters = rr.rr_auiBuffers[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  auto DrawFrame = [&]() {
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    // glClear obeys the depth mask, so depth writes have to be on for the clear; they go off again
    // so that the lights leave the depth buffer alone.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    for (int i = 0; i < flb_ctLights; i++) {
      // glBufferSubData writes to whatever uniform buffer is bound, and the previous light's pixel
      // upload came in between, so the vertex buffer is bound again for each light.
      glBindBuffer(GL_UNIFORM_BUFFER, uiVertexRegisters);
      glBufferSubData(GL_UNIFORM_BUFFER, 0, ctVertexRegisters * 16, &afVertex[(size_t)i * ctVertexRegisters * 4]);
      rr.SetPixelRegisters(&afPixel[(size_t)i * ctPixelRegisters * 4], ctPixelRegisters);
      // The null pointer is offset 0 in the bound index buffer, whose 16-bit entries match the
      // UWORD array it was filled from.
      glDrawElements(GL_TRIANGLES, GFX_SPHERE_INDICES, GL_UNSIGNED_SHORT, nullptr);
    }
    glFinish();
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * flb_ctLights);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= flb_ctLights, "the hand-written loop's spheres");
  rr.Release();
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
}

}  // namespace

// Wall time is used because llvmpipe draws on worker threads, whose work the calling thread's
// processor time would miss.
BENCHMARK(FastLightsPass)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FastLightsRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
