// One frame of rain: 100 x 100 drops handed to the device, against a frame
// of Irrlicht's particle system on its null driver: its 10,000 particles
// moved on by their speed (their placement, as ours places the drops),
// then built as camera-facing billboards.
//
// On the GL device the rain's drops lie in vertex records made once, and
// the material's vertex program places each drop from the time, the viewer
// and the ground map; what the processor does for a frame is the frame's
// constants (and the records again when the grid, the fall or the base
// time of the fall changes, every 16 s of game time). "RainQuads/Engine"
// times that, and counts the drops handed over. "RainQuads/Writer" times
// what the processor does where the device cannot place the drops (the
// software device, a batched rain): every drop placed and written as a
// particle quad (positions, frame coordinates, colours, corner offsets).
// Neither includes the device's own work, nor does the peer's.
//
//   ./VimoBench --benchmark_filter=RainQuads

#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/Rendering/RainQuadsPeer.h"

namespace {

constexpr SBenchGoal _abgRainQuads[] = {
  {"rain of 100 x 100 drops placed and written as quads ÷ Irrlicht 10,000 particles moved and built as billboards",
   "RainQuads/Engine", "RainQuads/Peer", 0.5},
};
BENCH_GOALS(_abgRainQuads);

#define RQB_DROPS_PER_SIDE 100

// A rain of 100 x 100 drops over a flat map, its area holding every drop.
struct SRainQuadsBench {
  CRainParticleEffect *rqb_prpe = nullptr;
  Box3f rqb_box = Box3f(-1000, -10, -1000, 1000, 10, 1000);  // the drops' column at the viewer
  bool Start(void) {
    thrRegisterMainThread();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mthInitRandomVectorTable();
    rqb_prpe = new (mdTypeOf<CRainParticleEffect>()) CRainParticleEffect;
    rqb_prpe->rpe_ctDropsPerLength = RQB_DROPS_PER_SIDE;
    rqb_prpe->rpe_boxRainAbs = rqb_box;
    // Ground at the column's bottom: every drop is falling.
    std::vector<FLOAT> afDepth(128 * 128, 1.0f);
    rqb_prpe->SetHeightMapFromDepth(afDepth.data(), 128, 128);
    rqb_prpe->rpe_iHeightMapSizeX = rqb_prpe->rpe_iHeightMapSizeZ = 128;
    return rqb_prpe->HasUsableHeightMap();
  }
};

SRainQuadsBench *RainBench(void) {
  static SRainQuadsBench rqb;
  static const bool bStarted = rqb.Start();
  return bStarted ? &rqb : nullptr;
}

void RainQuadsEngine(benchmark::State &state) {
  SRainQuadsBench *prqb = RainBench();
  if (prqb == nullptr) {
    state.SkipWithError("no rain");
    return;
  }
  SShaderDropPlacement sdp;
  INDEX ctDrops = 0;
  DOUBLE dNow = 100.0;
  for (auto _ : state) {
    prtSetupParticleEffect(nullptr, nullptr);
    ctDrops = prqb->rqb_prpe->PlaceDrops(Vector3f(0, 0, 0), prqb->rqb_box, dNow, 4, 0x807F7F7FUL, sdp);
    benchmark::DoNotOptimize(sdp.sdp_afRegisters[0]);
    prtRenderParticles();
    dNow += 1.0 / 60.0;
  }
  if (ctDrops != RQB_DROPS_PER_SIDE * RQB_DROPS_PER_SIDE) state.SkipWithError("the rain did not hand over every drop");
  state.SetItemsProcessed(state.iterations() * ctDrops);
}

void RainQuadsWriter(benchmark::State &state) {
  SRainQuadsBench *prqb = RainBench();
  if (prqb == nullptr) {
    state.SkipWithError("no rain");
    return;
  }
  CParticleBatch &pb = prtGetImmediateArrays();
  INDEX ctQuads = 0;
  DOUBLE dNow = 100.0;
  for (auto _ : state) {
    prtSetupParticleEffect(nullptr, nullptr);
    prqb->rqb_prpe->WriteDrops(Vector3f(0, 0, 0), prqb->rqb_box, dNow, 4, 0x807F7F7FUL);
    ctQuads = pb.GetQuadCount() > 0 ? pb.GetQuadCount() : pb.pb_avPositions.Count() / 4;
    benchmark::DoNotOptimize(pb.pb_avPositions[0]);
    pb.Clear();
    dNow += 1.0 / 60.0;
  }
  if (ctQuads != RQB_DROPS_PER_SIDE * RQB_DROPS_PER_SIDE) state.SkipWithError("the rain did not write every drop");
  state.SetItemsProcessed(state.iterations() * ctQuads);
}

void RainQuadsPeer(benchmark::State &state) {
  void *pvPeer = rqpStartBillboards();
  if (pvPeer == nullptr) {
    state.SkipWithError("no Irrlicht null device, or its particles were not emitted");
    return;
  }
  for (auto _ : state) rqpBuildBillboards(pvPeer);
  // The emitter gave a second's worth at 10,000 a second.
  state.SetItemsProcessed(state.iterations() * 10000);
  rqpStopBillboards(pvPeer);
}

}  // namespace

BENCHMARK(RainQuadsEngine)->Name("RainQuads/Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(RainQuadsPeer)->Name("RainQuads/Peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(RainQuadsWriter)->Name("RainQuads/Writer")->Unit(benchmark::kMicrosecond);
