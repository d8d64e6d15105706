// The Gaussian blur of a 512 x 288 draw port with radius 8 (23 samples, no
// reduced resolution) through renBlurDrawPortRadius against a hand-written
// GL two-pass separable blur with the same taps and the same programs: the
// raw side binds its own framebuffers and textures and, per pass, uploads
// the registers the engine's pass uploads and draws one quad. Both run in
// the GL device's context under SDL's offscreen driver (Mesa's llvmpipe),
// and each blur ends with a finish.
//
//   ./VimoBench --benchmark_filter=GaussianBlur
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "ProcRender/ProcRenderSources.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr SBenchGoal _abgGaussianBlur[] = {
  {"Gaussian blur 512 x 288, radius 8 ÷ raw GL", "GaussianBlurEngine", "GaussianBlurRaw", 1.2},
};
BENCH_GOALS(_abgGaussianBlur);

const PIX gbb_pixW = 512, gbb_pixH = 288;
const FLOAT gbb_fRadius = 8.0f;

struct SBlurBenchScene {
  CGfxDeviceOGL *bbs_pgd = nullptr;
  CTextureCanvas *bbs_ptcSource = nullptr;
  CTextureCanvas *bbs_ptcTarget = nullptr;

  BOOL Start(void) {
    bbs_pgd = benchGLDevice();
    if (bbs_pgd == nullptr) return FALSE;
    filStartup();
    mdDeclareModuleBlocks("Engine");
    shaRegisterEngineSources();
    prcRegisterProcRenderSources();
    benchStartServiceOnce(&renStartRendererService);
    benchStartServiceOnce(&texStartTextureCanvasPool);
    if (!renDeclareEffectProgramsFromSource()) return FALSE;
    bbs_ptcSource = bbs_pgd->CreateTextureCanvas(gbb_pixW, gbb_pixH, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 0);
    bbs_ptcTarget = bbs_pgd->CreateTextureCanvas(gbb_pixW, gbb_pixH, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 0);
    if (bbs_ptcSource == nullptr || bbs_ptcTarget == nullptr) return FALSE;
    // Something to blur: bright bars on grey.
    gfxPushDrawPort(bbs_ptcSource->cv_pdpDrawPort, 0);
    bbs_pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0xFF404040UL, 1.0f, 0);
    for (PIX x = 0; x < gbb_pixW; x += 64) bbs_pgd->Clear(GFX_COLOR_BUFFER, x, 0, 8, gbb_pixH, 0xFFFFE0C0UL, 1.0f, 0);
    gfxPopViewTransform(0);
    return TRUE;
  }
};

SBlurBenchScene *StartBlurCase(benchmark::State &state) {
  SBlurBenchScene *pbbs = benchSceneOnce<SBlurBenchScene>();
  if (pbbs == nullptr) state.SkipWithError("no GL device or blur programs");
  return pbbs;
}

void GaussianBlurEngine(benchmark::State &state) {
  SBlurBenchScene *pbbs = StartBlurCase(state);
  if (pbbs == nullptr) return;
  INDEX ctPasses = 0;
  auto DrawFrame = [&]() {
    ctPasses += renBlurDrawPortRadius(gbb_fRadius, pbbs->bbs_ptcSource->cv_pdpDrawPort,
                                      pbbs->bbs_ptcTarget->cv_pdpDrawPort, FALSE);
    pbbs->bbs_pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.counters["Passes"] = (double)ctPasses / (double)state.iterations();
  benchCheckDrew(state, ctPasses >= state.iterations() * 2 && benchPrimitivesDrawn(DrawFrame) >= 2,
                 "the blur's passes (passes, primitives)");
}

// A texture of the size with linear filtering and clamping, and a
// framebuffer over it.
void MakeTarget(GLuint &uiTexture, GLuint &uiFramebuffer) {
  glGenTextures(1, &uiTexture);
  glBindTexture(GL_TEXTURE_2D, uiTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gbb_pixW, gbb_pixH, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &uiFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, uiFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uiTexture, 0);
}

// The same blur by hand: one engine blur makes the program pair current;
// then the two passes with the registers the engine uploads.
void GaussianBlurRaw(benchmark::State &state) {
  SBlurBenchScene *pbbs = StartBlurCase(state);
  if (pbbs == nullptr) return;
  CGfxDeviceOGL *pgd = pbbs->bbs_pgd;
  renBlurDrawPortRadius(gbb_fRadius, pbbs->bbs_ptcSource->cv_pdpDrawPort, pbbs->bbs_ptcTarget->cv_pdpDrawPort, FALSE);
  pgd->Finish(TRUE);
  const SGaussianKernel gk = renGetGaussianKernel(gbb_fRadius, efx_fBlurPrecision);
  GLuint auiTextures[3] = {}, auiFramebuffers[3] = {};
  for (INDEX i = 0; i < 3; i++) MakeTarget(auiTextures[i], auiFramebuffers[i]);
  // The source's picture, as the engine's source holds it.
  glBindFramebuffer(GL_FRAMEBUFFER, auiFramebuffers[0]);
  glViewport(0, 0, gbb_pixW, gbb_pixH);
  glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  GLuint uiVAO = 0, uiVBO = 0;
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiVBO);
  glBindVertexArray(uiVAO);
  glBindBuffer(GL_ARRAY_BUFFER, uiVBO);
  static const FLOAT afQuad[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  glBufferData(GL_ARRAY_BUFFER, sizeof(afQuad), afQuad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, 0);
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  const GLuint uiVertexRegisters = rr.rr_auiBuffers[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  const FLOAT afVertex[8] = {1, 1, 0, 0, 1, 1, 0, 0};
  const FLOAT afPixelH[8] = {1.0f / gbb_pixW, 0, 0, 0, gk.gk_fK, gk.gk_fNormalization, (FLOAT)gk.gk_ctSamples, 0};
  const FLOAT afPixelV[8] = {0, 1.0f / gbb_pixH, 0, 0, gk.gk_fK, gk.gk_fNormalization, (FLOAT)gk.gk_ctSamples, 0};
  auto DrawFrame = [&]() {
    for (INDEX iPass = 0; iPass < 2; iPass++) {
      glBindFramebuffer(GL_FRAMEBUFFER, auiFramebuffers[iPass + 1]);
      glViewport(0, 0, gbb_pixW, gbb_pixH);
      glBindTexture(GL_TEXTURE_2D, auiTextures[iPass]);
      glBindBuffer(GL_UNIFORM_BUFFER, uiVertexRegisters);
      glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(afVertex), afVertex);
      rr.SetPixelRegisters(iPass == 0 ? afPixelH : afPixelV, (INDEX)(sizeof(afPixelH) / 16));
      glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    glFinish();
  };
  for (auto _ : state) DrawFrame();
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2, "the hand-written loop's passes");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(3, auiFramebuffers);
  glDeleteTextures(3, auiTextures);
  rr.Release();
  benchEndRawGL(pgd, uiVAO, uiVBO, 0);
}

}  // namespace

BENCHMARK(GaussianBlurEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(GaussianBlurRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
