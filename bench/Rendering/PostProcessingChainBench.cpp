// The whole post-processing chain of a 256 x 144 HDR frame on the GL device
// (Mesa's llvmpipe under SDL's offscreen driver): luminance reduction and
// eye adaptation, the bloom pre-pass with its blur, and the final pass with
// tone mapping, against the simple pass alone (exposure and gamma in one
// draw), and the chain without bloom. Each frame ends with a finish.
// Reported without a goal, as the frame time of the chain.
//
//   ./VimoBench --benchmark_filter=PostProcessing
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/ProcRenderSources.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The /1 and /0 in the names are the Arg values the chain is registered with at the end, so a
// change there has to be made here too.
constexpr SBenchGoal _abgPostProcessing[] = {
  {"Post-processing chain 256 x 144 ÷ simple pass", "PostProcessingChain/1", "PostProcessingSimplePass", 0.0},
  {"... without bloom ÷ simple pass", "PostProcessingChain/0", "PostProcessingSimplePass", 0.0},
};
BENCH_GOALS(_abgPostProcessing);

const PIX ppb_pixW = 256, ppb_pixH = 144;

// Both benchmarks draw through this one scene. Its parameters outlive a run, so a benchmark that
// depends on a setting must write it before its loop.
struct SPostProcessingBenchScene {
  CGfxDeviceOGL *ppb_pgd = nullptr;
  CTextureCanvas *ppb_ptcSource = nullptr;
  CTextureCanvas *ppb_ptcTarget = nullptr;
  CPostProcessParams ppb_ppp;

  // Registers the modules and shader sources before starting the services, then builds the
  // canvases. Each check returns FALSE at once, which StartCase reports as a skipped benchmark.
  BOOL Start(void) {
    ppb_pgd = benchGLDevice();
    if (ppb_pgd == nullptr) return FALSE;
    filStartup();
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("ProcRender");
    shaRegisterEngineSources();
    prcRegisterProcRenderSources();
    benchStartServiceOnce(&renStartRendererService);
    benchStartServiceOnce(&texStartTextureCanvasPool);
    benchStartServiceOnce(&svcStartPostProcessingShader);
    if (ppsGetPostProcessingShader() == nullptr) return FALSE;
    ppb_ptcSource = ppb_pgd->CreateTextureCanvas(ppb_pixW, ppb_pixH, FALSE, GFX_RGBA16F, GFX_FORMAT_NONE, 1);
    ppb_ptcTarget = ppb_pgd->CreateTextureCanvas(ppb_pixW, ppb_pixH, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    if (ppb_ptcSource == nullptr || ppb_ptcTarget == nullptr) return FALSE;
    // An HDR picture: a dim gradient with a few lights far above 1.
    CTextureCanvas *ptcFill = ppb_pgd->CreateTextureCanvas(ppb_pixW, ppb_pixH, FALSE, GFX_RGBA32F, GFX_FORMAT_NONE, 1);
    if (ptcFill == nullptr) return FALSE;
    std::vector<FLOAT> af((size_t)ppb_pixW * ppb_pixH * 4);
    for (PIX y = 0; y < ppb_pixH; y++) {
      for (PIX x = 0; x < ppb_pixW; x++) {
        // Texels lie row by row, four floats each: x = 2, y = 1 starts at (256 + 2) * 4 = 1032.
        FLOAT *pf = &af[((size_t)y * ppb_pixW + x) * 4];
        // Blocks of 4 x 4 texels, every 64 columns and 48 rows: 4 * 3 = 12 lights, 192 texels in
        // all.
        const BOOL bLight = (x % 64) < 4 && (y % 48) < 4;
        // The float factor comes first, so x / width is not cut to an integer. Red climbs from 0.1
        // to just under 0.5.
        pf[0] = bLight ? 40.0f : 0.1f + 0.4f * x / ppb_pixW;
        pf[1] = bLight ? 30.0f : 0.1f + 0.3f * y / ppb_pixH;
        pf[2] = bLight ? 20.0f : 0.15f;
        pf[3] = 1.0f;
      }
    }
    // The upload matches the vector's 32-bit floats; the draw port copy then brings the picture
    // into the half-float source, after which the fill canvas is no longer needed.
    ppb_pgd->UploadTexture(ptcFill->GetTextureHandle(), af.data(), GFX_RGBA32F, 0, 0, 0, 0);
    ppb_pgd->CopyDrawPort(ptcFill->cv_pdpDrawPort, ppb_ptcSource->cv_pdpDrawPort, FALSE);
    ppb_pgd->DeleteCanvas(ptcFill);
    ppb_ppp.ppp_fBloomMultiplier = 0.8f;
    // Lies between the gradient, which stays below 0.5, and the lights at 20 to 40.
    ppb_ppp.ppp_fBloomThreshold = 1.0f;
    ppb_ppp.ppp_fEVAdaptationSpeed = 0.6f;
    return TRUE;
  }
  // The finish keeps the device's work inside the measured iteration instead of leaving it queued
  // for a later one.
  void Frame(ULONG ulLevel) {
    ppb_pgd->SetDrawPort(ppb_ptcSource->cv_pdpDrawPort, 0);
    ppsRunPostProcessing(ppb_ptcSource->cv_pdpDrawPort, ppb_ptcTarget->cv_pdpDrawPort, &ppb_ppp, ulLevel);
    ppb_pgd->Finish(TRUE);
  }
};

// SkipWithError does not leave the calling function, so callers must return on null themselves.
SPostProcessingBenchScene *StartCase(benchmark::State &state) {
  SPostProcessingBenchScene *ppbs = benchSceneOnce<SPostProcessingBenchScene>();
  if (ppbs == nullptr) state.SkipWithError("no GL device or post-processing programs");
  return ppbs;
}

// Argument 1: with bloom; 0: eye adaptation and the final pass alone.
void PostProcessingChain(benchmark::State &state) {
  SPostProcessingBenchScene *ppbs = StartCase(state);
  if (ppbs == nullptr) return;
  ppbs->ppb_ppp.ppp_fBloomMultiplier = state.range(0) != 0 ? 0.8f : 0.0f;
  // The same flags serve both arguments; only the bloom multiplier tells the two cases apart.
  const ULONG ulLevel = HDRL_CONVERTTOLDR | HDRL_TONEMAPPING | HDRL_CAMERAEFFECTS | HDRL_IMAGEPROCESSING;
  // The device's counter runs on across benchmarks, so only the difference counts.
  const UQUAD ctDrawsBefore = ppbs->ppb_pgd->ogl_ctDrawsIssued;
  for (auto _ : state) ppbs->Frame(ulLevel);
  // A lower bound of one draw per frame: 50 iterations need at least 50 draws, however many passes
  // ran.
  benchCheckDrew(state, ppbs->ppb_pgd->ogl_ctDrawsIssued - ctDrawsBefore >= (UQUAD)state.iterations(),
                 "the post-processing passes (device draws)");
}

void PostProcessingSimplePass(benchmark::State &state) {
  SPostProcessingBenchScene *ppbs = StartCase(state);
  if (ppbs == nullptr) return;
  const UQUAD ctDrawsBefore = ppbs->ppb_pgd->ogl_ctDrawsIssued;
  for (auto _ : state) ppbs->Frame(HDRL_CONVERTTOLDR);
  benchCheckDrew(state, ppbs->ppb_pgd->ogl_ctDrawsIssued - ctDrawsBefore >= (UQUAD)state.iterations(),
                 "the simple pass (device draws)");
}

}  // namespace

// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(PostProcessingChain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(PostProcessingSimplePass)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
