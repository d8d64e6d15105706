// One frame of rain: 100 x 100 drops placed from the time and written as
// particle quads (positions, frame coordinates, colours, corner offsets),
// against Irrlicht's particle system building 10,000 camera-facing
// billboards on its null driver (goal: at most 0.5x).
//
//   ./VimoBench --benchmark_filter=RainQuads

#include "bench/BenchGoals.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <benchmark/benchmark.h>
#include <vector>
#if VIMO_BENCH_IRRLICHT
#include <irrlicht/irrlicht.h>
#endif

namespace {

constexpr SBenchGoal _abgRainQuads[] = {
  {"rain of 100 x 100 drops as quads ÷ Irrlicht 10,000 billboards", "RainQuads/Engine", "RainQuads/Peer", 0.5},
};
BENCH_GOALS(_abgRainQuads);

#define RQB_DROPS_PER_SIDE 100

// A rain of 100 x 100 drops over a flat map, its area holding every drop.
struct SRainQuadsBench {
  CRainParticleEffect *rqb_prpe = nullptr;
  Box3f rqb_box = Box3f(-1000, -10, -1000, 1000, 10, 1000);
  bool Start(void) {
    thrRegisterMainThread();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mthInitRandomVectorTable();
    rqb_prpe = new (mdTypeOf<CRainParticleEffect>()) CRainParticleEffect;
    rqb_prpe->rpe_ctDropsPerLength = RQB_DROPS_PER_SIDE;
    rqb_prpe->rpe_boxRainAbs = rqb_box;
    std::vector<FLOAT> afDepth(128 * 128, 0.75f);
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
  // Drops that are splashing out are skipped; almost all are drawn.
  if (ctQuads < RQB_DROPS_PER_SIDE * RQB_DROPS_PER_SIDE * 9 / 10) state.SkipWithError("the rain wrote too few quads");
  state.SetItemsProcessed(state.iterations() * ctQuads);
}

#if VIMO_BENCH_IRRLICHT
// An emitter that gives all its particles at once, living for a minute.
irr::scene::IParticleSystemSceneNode *IrrlichtBillboards(irr::IrrlichtDevice *pDevice) {
  using namespace irr;
  scene::ISceneManager *psm = pDevice->getSceneManager();
  psm->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, -10));
  scene::IParticleSystemSceneNode *pps = psm->addParticleSystemSceneNode(false);
  pps->setParticleSize(core::dimension2df(0.01f, 0.1f));
  scene::IParticleEmitter *pem = pps->createBoxEmitter(core::aabbox3df(-10, -10, -10, 10, 10, 10),
                                                       core::vector3df(0, -0.013f, 0), 10000, 10000,
                                                       video::SColor(128, 127, 127, 127),
                                                       video::SColor(128, 127, 127, 127), 60000, 60000, 0);
  pps->setEmitter(pem);
  pem->drop();
  // The first animation only starts the clock; the second emits a second's worth.
  pps->OnAnimate(1000);
  pps->OnAnimate(2000);
  pps->setEmitter(nullptr);
  return pps;
}
#endif

void RainQuadsPeer(benchmark::State &state) {
#if VIMO_BENCH_IRRLICHT
  using namespace irr;
  IrrlichtDevice *pDevice = createDevice(video::EDT_NULL, core::dimension2du(640, 480));
  if (pDevice == nullptr) {
    state.SkipWithError("no Irrlicht null device");
    return;
  }
  scene::IParticleSystemSceneNode *pps = IrrlichtBillboards(pDevice);
  pDevice->getVideoDriver()->beginScene(false, false);
  for (auto _ : state) {
    // Builds the billboards of every particle facing the camera.
    pps->render();
  }
  pDevice->getVideoDriver()->endScene();
  // The emitter gave a second's worth at 10,000 a second.
  state.SetItemsProcessed(state.iterations() * 10000);
  pDevice->drop();
#else
  state.SkipWithError("built without Irrlicht");
#endif
}

}  // namespace

BENCHMARK(RainQuadsEngine)->Name("RainQuads/Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(RainQuadsPeer)->Name("RainQuads/Peer")->Unit(benchmark::kMicrosecond);
