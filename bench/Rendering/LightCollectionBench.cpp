// Light collection for renderables through the light grid against a
// brute-force loop over every light: 10,000 renderables over 4 km and 1,000
// omni lights of 5 to 20 m range. Both keep the same lights (the counter
// "lights" is the kept lights per renderable) and fold the same keys.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// Both counts also serve outside the set-up: the renderable count divides the "lights" counters,
// and the light count bounds the index into the light arrays of the brute-force loop.
#define LCB_RENDERABLES 10000
#define LCB_LIGHTS 1000

// The last value is the goal for the ratio of the two times: 0.05 asks the grid to take at most a
// twentieth of the brute-force time.
constexpr SBenchGoal _abgLightCollection[] = {
  {"light collection, 10k renderables, 1k omni lights ÷ brute force", "BM_VimoCollectLights",
   "BM_BruteForceCollectLights", 0.05},
};
BENCH_GOALS(_abgLightCollection);

// A world of box renderables and omni lights, made once.
struct SLightWorld {
  CWorld *lw_pwo = nullptr;
  std::vector<CBoxRenderable *> lw_apbr;
  std::vector<COmniLightSource *> lw_apol;

  // The order matters: the types are declared before mdTypeOf is used to make objects, and the
  // grid is set and the world made current before anything is activated, as no object below is
  // handed the world.
  SLightWorld() {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    lw_pwo = new (mdTypeOf<CWorld>()) CWorld;
    lw_pwo->wo_prdRendering->SetGrid(12, 4096.0f);
    wldSetCurrentWorld(lw_pwo, FALSE);
    // A fixed seed repeats the scene from run to run. One generator feeds both loops, so an extra
    // draw for a light also shifts every renderable.
    std::mt19937 rng(46);
    std::uniform_real_distribution<FLOAT> fdPos(-2000.0f, 2000.0f), fdHeight(0.0f, 50.0f), fdSize(0.5f, 4.0f),
      fdRange(5.0f, 20.0f);
    for (INDEX i = 0; i < LCB_LIGHTS; i++) {
      COmniLightSource *pol = new (mdTypeOf<COmniLightSource>()) COmniLightSource;
      const FLOAT fRange = fdRange(rng);
      pol->ls_fMaxRange = fRange;
      // The box is relative to the light: a range of 5 gives a cube 10 m on a side, which the
      // placement then moves.
      pol->ls_boxInfluence = Box3f(-fRange, -fRange, -fRange, fRange, fRange, fRange);
      pol->ls_vcolDiffuse = Color3f(1, 1, 1);
      pol->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng))));
      pol->Activate();
      lw_apol.push_back(pol);
    }
    for (INDEX i = 0; i < LCB_RENDERABLES; i++) {
      // The drawn sizes are full edges: an edge of 3 becomes -1.5 to 1.5 around the origin.
      const Vector3f vHalf = Vector3f(fdSize(rng), fdSize(rng), fdSize(rng)) * 0.5f;
      CBoxRenderable *pbr = tstCreateBoxRenderable(Box3f(-vHalf, vHalf), 0xFFFFFFFFUL);
      pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng))));
      pbr->Activate();
      lw_apbr.push_back(pbr);
    }
  }
};

// Built on the first call, ahead of the timed loop, and then shared, so both benchmarks see the
// same objects.
SLightWorld &LightWorld(void) {
  static SLightWorld lw;
  return lw;
}

void BM_VimoCollectLights(benchmark::State &state) {
  SLightWorld &lw = LightWorld();
  ren_bRecacheLightsEveryFrame = TRUE;
  SQUAD sqKept = 0;
  ULONG ulKeys = 0;
  for (auto _ : state) {
    // A new frame: every record is filled again.
    gfx_ulFrameCounter++;
    for (CBoxRenderable *pbr : lw.lw_apbr) {
      ulKeys ^= pbr->CollectLights(nullptr);
      sqKept += lw.lw_pwo->wo_prdRendering->GetLightCache(pbr->re_iLightCache)->ll_ahlsLights.Count();
    }
  }
  ren_bRecacheLightsEveryFrame = FALSE;
  benchmark::DoNotOptimize(ulKeys);
  // The sum covers all iterations, and kAvgIterations divides by their number: 60,000 kept in 3
  // iterations gives 6, then 2 lights per renderable.
  state.counters["lights"] = benchmark::Counter((double)sqKept / LCB_RENDERABLES, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VimoCollectLights)->Unit(benchmark::kMillisecond);

void BM_BruteForceCollectLights(benchmark::State &state) {
  SLightWorld &lw = LightWorld();
  // The lights' absolute boxes, taken once.
  std::vector<Box3f> aboxLights;
  // Entry i must belong to light i of lw_apol, since the loop below uses one index for both.
  for (COmniLightSource *pol : lw.lw_apol) aboxLights.push_back(pol->GetInfluenceBoxAbs());
  SQUAD sqKept = 0;
  ULONG ulKeys = 0;
  for (auto _ : state) {
    for (CBoxRenderable *pbr : lw.lw_apbr) {
      const Matrix34f m = pbr->GetAbsolutePlacement().ToMatrix();
      const Box3f boxLocal = pbr->GetBoundingBox();
      const Box3f b = mthTransformBox(m, boxLocal);
      const OBox3f obox = renMakeOBox(m, boxLocal);
      ULONG ulCRC = CRC32_INITIAL;
      // A CRC depends on the order of its input, so the direction is part of the key once two or
      // more lights are kept.
      for (INDEX i = LCB_LIGHTS - 1; i >= 0; i--) {
        const Box3f &a = aboxLights[i];
        // Cheap rejection by axis-aligned boxes. The comparisons are strict, so touching boxes
        // pass: 0 to 10 against 10 to 12 goes on to the oriented box test.
        if (a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1 || a.z0 > b.z1 || b.z0 > a.z1) continue;
        COmniLightSource *pol = lw.lw_apol[i];
        if (!pol->IsActive() || !pol->IsInfluencing(obox)) continue;
        ulCRC = crcFoldULONG(ulCRC, pol->ls_ulSerial);
        sqKept++;
      }
      ulKeys ^= crcFinish(ulCRC);
    }
  }
  benchmark::DoNotOptimize(ulKeys);
  state.counters["lights"] = benchmark::Counter((double)sqKept / LCB_RENDERABLES, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BruteForceCollectLights)->Unit(benchmark::kMillisecond);

}  // namespace
