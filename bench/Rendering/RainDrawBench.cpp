// A frame of rain of 100 x 100 drops drawn on the GL device, into a
// 256 x 256 canvas on llvmpipe, with the particle shader, until the device
// has finished: the drops placed by the shader's vertex program from their
// records (what the GL device does), against every drop placed and written
// as a quad by the processor and drawn from memory (what the software
// device and a batched rain get). No goal: it shows what the rain row's
// processor time leaves to the device.
//
//   ./VimoBench --benchmark_filter=RainDrawn
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr SBenchGoal _abgRainDrawn[] = {
  {"rain of 100 x 100 drops drawn on llvmpipe, placed by the program ÷ written as quads", "RainDrawn/Placed",
   "RainDrawn/Written", 0.0},
};
BENCH_GOALS(_abgRainDrawn);

const PIX pixRainSide = 256;

struct SRainDrawScene {
  CGfxDeviceOGL *rds_pgd = nullptr;
  CRenderCanvas *rds_prc = nullptr;
  Ptr<CShaderPreset> rds_psp;
  CRainParticleEffect *rds_prpe = nullptr;
  CViewRenCmd rds_vrc;
  Matrix44f rds_mProjection;
  Box3f rds_box = Box3f(-1000, -10, -1000, 1000, 10, 1000);
  DOUBLE rds_dNow = 100.0;

  bool Start(void) {
    rds_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (rds_pgd == nullptr) return false;
    prjRegisterEmbeddedFiles();
    shaClearSourceCache();
    svcStartParticleShader();
    rds_prc = rds_pgd->CreateRenderCanvas(pixRainSide, pixRainSide, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    if (rds_prc == nullptr) return false;
    mthPerspectiveFromHorizontalFOV(rds_mProjection, MTH_PI / 2, 1.0f, 0.1f, 1000.0f);
    rds_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    rds_psp->ResizeConfigs(1);
    CParticleShaderArgs *psa = memNewTypedObject<CParticleShaderArgs>(mdTypeOf<CParticleShaderArgs>());
    psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
    psa->sp_bDoubleSided.value = FALSE;
    rds_psp->sc_ascShaderConfigs[0].sc_pshShader = new (mdTypeOf<CParticleShader>()) CParticleShader;
    rds_psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
    mthInitRandomVectorTable();
    // The rain row's rain: every drop falling over a flat map.
    rds_prpe = new (mdTypeOf<CRainParticleEffect>()) CRainParticleEffect;
    rds_prpe->rpe_ctDropsPerLength = 100;
    rds_prpe->rpe_boxRainAbs = rds_box;
    rds_prpe->pe_petEffectTexture.pet_ctXFrames = 2;
    rds_prpe->pe_petEffectTexture.pet_ctYFrames = 2;
    std::vector<FLOAT> afDepth(128 * 128, 1.0f);
    rds_prpe->SetHeightMapFromDepth(afDepth.data(), 128, 128);
    rds_prpe->rpe_iHeightMapSizeX = rds_prpe->rpe_iHeightMapSizeZ = 128;
    return rds_prpe->HasUsableHeightMap() && shaShaderPlacesDrops(rds_psp->sc_ascShaderConfigs[0].sc_pshShader.Get());
  }

  // One frame of the rain, drawn one way or the other, finished.
  void DrawFrame(BOOL bPlaced) {
    CDrawingScope ds;
    renSetCurrentView(&rds_vrc);
    gfxBeginDrawingToDrawPort(ds, rds_prc->cv_pdpDrawPort, 0);
    rds_pgd->SetViewPlacement(rds_vrc.vrc_mPlacement);
    rds_pgd->SetProjection(rds_mProjection);
    rds_pgd->SetObjectPlacement(Matrix34f::Identity());
    rds_pgd->DisableDepthTest();
    prtSetupParticleEffect(rds_psp.Get(), nullptr);
    rds_prpe->pe_petEffectTexture.BuildFrameTable();
    const Vector3f vViewer(0, 0, 0);
    BOOL bDrawn = FALSE;
    if (bPlaced) {
      SShaderDropPlacement sdp;
      const INDEX ctDrops = rds_prpe->PlaceDrops(vViewer, rds_box, rds_dNow, 4, 0x807F7F7FUL, sdp);
      bDrawn = ctDrops > 0 && rds_prpe->DrawPlacedDrops(sdp, ctDrops);
    }
    if (!bDrawn) rds_prpe->WriteDrops(vViewer, rds_box, rds_dNow, 4, 0x807F7F7FUL);
    prtRenderParticles();
    rds_pgd->Finish(TRUE);
    renSetCurrentView(nullptr);
    rds_dNow += 1.0 / 60.0;
  }
};

void RainDrawn(benchmark::State &state, BOOL bPlaced) {
  SRainDrawScene *prds = benchSceneOnce<SRainDrawScene>();
  if (prds == nullptr) {
    state.SkipWithError("no GL device, particle shader or rain");
    return;
  }
  for (auto _ : state) prds->DrawFrame(bPlaced);
  state.SetItemsProcessed(state.iterations() * 10000);
  // Both ways draw the drops in front of the viewer: two triangles each.
  const ULONG ctDrawn = benchPrimitivesDrawn([&]() { prds->DrawFrame(bPlaced); });
  benchCheckDrew(state, ctDrawn >= 2 * 100, "the rain's quads");
}

void RainDrawnPlaced(benchmark::State &state) { RainDrawn(state, TRUE); }
void RainDrawnWritten(benchmark::State &state) { RainDrawn(state, FALSE); }

}  // namespace

BENCHMARK(RainDrawnPlaced)->Name("RainDrawn/Placed")->Unit(benchmark::kMicrosecond);
BENCHMARK(RainDrawnWritten)->Name("RainDrawn/Written")->Unit(benchmark::kMicrosecond);
