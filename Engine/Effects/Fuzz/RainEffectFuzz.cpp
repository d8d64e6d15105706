// Rain from outside bytes: the rain particle effect with its height map,
// sizes and area read through the metadata reader, put into an effect,
// prebaked (the dummy device makes no map) and drawn on the dummy device
// for viewers at the area's centre, on its corners and far outside it.
// A map whose sizes do not match its samples, or too small for the drops,
// must draw nothing; lookups over the map's edge must stay inside it.

#include "Engine/Effects/Fuzz/EffectFuzzing.h"
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include <vector>

// A small map over a 20 x 20 m area with a roof over its first half.
static CRainParticleEffect *NewSeedRain(INDEX ctDrops) {
  CRainParticleEffect *prpe = new (mdTypeOf<CRainParticleEffect>()) CRainParticleEffect;
  prpe->rpe_ctDropsPerLength = ctDrops;
  prpe->rpe_boxRainAbs = Box3f(0, 0, -20, 20, 10, 0);
  std::vector<FLOAT> afDepth(12 * 12);
  for (INDEX i = 0; i < 144; i++) afDepth[(size_t)i] = (i % 12) < 6 ? 0.4f : 1.0f;
  prpe->SetHeightMapFromDepth(afDepth.data(), 12, 12);
  prpe->rpe_iHeightMapSizeX = prpe->rpe_iHeightMapSizeZ = 12;
  return prpe;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  mthInitRandomVectorTable();
  if (fuzzSeedFolder() == nullptr) return 0;
  for (INDEX ctDrops : {4, 12}) {
    CRainParticleEffect *prpe = NewSeedRain(ctDrops);
    fuzzWriteSeed("RainEffectFuzz", ctDrops == 4 ? "rain" : "toofew",
                  mdlFuzzWrittenBytes(mdTypeOf<CRainParticleEffect>(), prpe));
    mdDeleteObject(prpe->mdGetDataType(), prpe);
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  mthInitRandomVectorTable();
  CRainParticleEffect *prpe = texFuzzReadObject<CRainParticleEffect>(pubData, ctBytes);
  if (prpe == nullptr) return 0;
  // Content may ask for any number of drops; the fuzzer keeps to a frame's worth.
  if (prpe->rpe_ctDropsPerLength > 256) prpe->rpe_ctDropsPerLength = 256;
  const Box3f boxArea = prpe->rpe_boxRainAbs;
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fxltLifeType = FXLT_LOOPING;
  pef->ef_fEffectLifeTime = 1.0f;
  pef->ef_boxInitialBoundingBox = boxArea;
  pef->ef_cpeParticleEffects.Add(prpe);
  pef->UpdateFromParticleEffects();

  const Time tmSaved = tim_tmCurrentTime;
  {
    CEffectInstance ei;
    ei.SetEffect(pef.Get(), 1.0f, 1.0f);
    timSetCurrentTime(Time{(SQUAD)1 << 32});
    ei.StartEffect(FALSE, QuatVect::Identity());
    const Vector3f avViewers[] = {boxArea.Center(), boxArea.Min(), boxArea.Max(), Vector3f(1e6f, 0, -1e6f),
                                  Vector3f(-3e38f, 3e38f, 0)};
    INDEX iFrame = 0;
    for (const Vector3f &vViewer : avViewers) {
      // The viewer is where the device's view puts the camera.
      gfx_pGfxDevice->SetViewPlacement(Matrix34f(Matrix33f::Identity(), -vViewer));
      for (INDEX i = 0; i < 3; i++, iFrame++) {
        timSetCurrentTime(Time{((SQUAD)1 << 32) + iFrame * (((SQUAD)1 << 32) / 7)});
        Box3f box = Box3f::Empty();
        ei.Render(box, QuatVect::Identity(), Vector3f(0, 0, 0), 5.0f, 5.0f, nullptr);
        if (prtStartFlushing()) prtFlushSection(5.0f);
        prtFinishFlushing();
      }
      prpe->GetGroundHeight(vViewer.x, vViewer.z);
    }
    // Without a usable map nothing is drawn.
    if (!prpe->HasUsableHeightMap() && ei.ei_cpeiParticleEffectInstances.Count() > 0) {
      Box3f box = boxArea;
      FUZZ_CHECK(!prpe->UpdateAndRender(ei, *ei.ei_cpeiParticleEffectInstances[0], box, QuatVect::Identity(),
                                        Vector3f(0, 0, 0), TRUE, FALSE, 1.0f));
    }
    ei.StopEffect();
  }
  gfx_pGfxDevice->SetViewPlacement(Matrix34f::Identity());
  timSetCurrentTime(tmSaved);
  prtEmptyBatch();
  return 0;
}
