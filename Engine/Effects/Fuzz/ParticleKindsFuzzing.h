#pragma once
// The drawn-only particle kinds (clouds, explosion, snake, item flare, rain
// and atom) for the fuzz entry point and the tests that run it: one particle
// effect of any of these kinds read from bytes, put into a five-second
// effect, prebaked, and drawn for ten frames at ages from 0 to 5 s on the
// current device, the viewer moving around and far from it, the scene batch
// flushed after every frame. Every query of the kind is asked on the way.

#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/CloudsParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/ExplosionParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/ItemFlareParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/SnakeParticleEffect.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <vector>

// The kinds this entry reads; anything else in the bytes is refused.
inline std::vector<CDataType *> fxFuzzDrawnKinds(void) {
  return {mdTypeOf<CCloudsParticleEffect>(), mdTypeOf<CExplosionParticleEffect>(), mdTypeOf<CSnakeParticleEffect>(),
          mdTypeOf<CItemFlareParticleEffect>(), mdTypeOf<CRainParticleEffect>(), mdTypeOf<CAtomicParticleEffect>()};
}

// One seed per kind with its defaults; the rain holds a small map over a
// 20 x 20 m area with a roof over its first half, and the snake, atom and
// flare an animated 2 x 2 sheet.
inline std::vector<CParticleEffect *> fxFuzzNewKindSeeds(void) {
  CRainParticleEffect *prpe = new (mdTypeOf<CRainParticleEffect>()) CRainParticleEffect;
  prpe->rpe_ctDropsPerLength = 4;
  prpe->rpe_boxRainAbs = Box3f(0, 0, -20, 20, 10, 0);
  std::vector<FLOAT> afDepth(12 * 12);
  for (INDEX i = 0; i < 144; i++) afDepth[(size_t)i] = (i % 12) < 6 ? 0.4f : 1.0f;
  prpe->SetHeightMapFromDepth(afDepth.data(), 12, 12);
  prpe->rpe_iHeightMapSizeX = prpe->rpe_iHeightMapSizeZ = 12;
  std::vector<CParticleEffect *> ape = {
    new (mdTypeOf<CCloudsParticleEffect>()) CCloudsParticleEffect,
    new (mdTypeOf<CExplosionParticleEffect>()) CExplosionParticleEffect,
    new (mdTypeOf<CSnakeParticleEffect>()) CSnakeParticleEffect,
    new (mdTypeOf<CItemFlareParticleEffect>()) CItemFlareParticleEffect,
    prpe,
    new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect,
  };
  for (CParticleEffect *ppe : ape) {
    if (ppe == prpe) continue;
    ppe->pe_petEffectTexture.pet_ctXFrames = ppe->pe_petEffectTexture.pet_ctYFrames = 2;
    ppe->pe_petEffectTexture.pet_fFramePeriod = 0.1f;
  }
  return ape;
}

// The particle effect of a drawn-only kind in the bytes, or null.
inline CParticleEffect *fxFuzzReadDrawnKind(const uint8_t *pubData, size_t ctBytes) {
  CParticleEffect *ppe = filFuzzReadObject<CParticleEffect>(pubData, ctBytes);
  if (ppe == nullptr) return nullptr;
  for (CDataType *pdt : fxFuzzDrawnKinds()) {
    if (ppe->mdGetDataType() == pdt) return ppe;
  }
  mdDeleteObject(ppe->mdGetDataType(), ppe);
  return nullptr;
}

// Ten frames at ages 0 to 5 s of a once effect of five seconds that holds
// the particle effect (which it takes); returns the frames that drew.
inline INDEX fxFuzzPlayDrawnKind(CParticleEffect *ppe) {
  const Time tmSaved = tim_tmCurrentTime;
  const BOOL bTableFilled = mthIsRandomVectorTableFilled();
  const SRandomState rsSaved = mth_rsRandom;
  mthInitRandomVectorTable();
  const SQUAD sqSecond = (SQUAD)1 << 32;
  INDEX ctDrawn = 0;
  {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fxltLifeType = FXLT_ONCE;
    pef->ef_fEffectLifeTime = 5.0f;
    CRainParticleEffect *prpe = dynamic_cast<CRainParticleEffect *>(ppe);
    const Box3f boxArea = prpe != nullptr ? prpe->rpe_boxRainAbs : Box3f(-1, -1, -1, 1, 1, 1);
    pef->ef_boxInitialBoundingBox = boxArea;
    pef->ef_cpeParticleEffects.Add(ppe);
    pef->UpdateFromParticleEffects();
    // The dummy device gives no depth, so no rain map is baked here.
    Box3f boxBaked = Box3f::Empty();
    ppe->Prebake(*pef, FALSE, boxBaked);
    ppe->GetExistanceTime(FXLT_ONCE, 5.0f);
    ppe->GetVisibleDistance(1.0f);
    ppe->GetOccupiedMemory();
    CEffectInstance ei;
    ei.SetEffect(pef.Get(), 1.0f, 1.0f);
    timSetCurrentTime(Time{sqSecond});
    const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.3f, 0.1f, 0.0f)), Vector3f(0, 0, -5));
    ei.StartEffect(FALSE, qv);
    const Vector3f avViewers[] = {boxArea.Center(), boxArea.Min(), boxArea.Max(), Vector3f(1e6f, 0, -1e6f),
                                  Vector3f(-3e38f, 3e38f, 0)};
    for (INDEX iFrame = 0; iFrame < 10; iFrame++) {
      const Vector3f &vViewer = avViewers[iFrame % 5];
      // The viewer is where the device's view puts the camera.
      if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetViewPlacement(Matrix34f(Matrix33f::Identity(), -vViewer));
      timSetCurrentTime(Time{sqSecond + iFrame * (5 * sqSecond / 9)});
      const FLOAT fDistance = iFrame * 3.0f;
      Box3f box = Box3f::Empty();
      if (ei.Render(box, qv, Vector3f(0, 0, 0), fDistance, fDistance, nullptr)) ctDrawn++;
      if (prtStartFlushing()) prtFlushSection(5.0f);
      prtFinishFlushing();
      ppe->CustomFade(1.0f, fDistance);
      if (ei.ei_cpeiParticleEffectInstances.Count() > 0) ppe->GetParticleCount(*ei.ei_cpeiParticleEffectInstances[0]);
      if (prpe != nullptr) prpe->GetGroundHeight(vViewer.x, vViewer.z);
    }
    // A rain without a usable map draws nothing.
    if (prpe != nullptr && !prpe->HasUsableHeightMap() && ei.ei_cpeiParticleEffectInstances.Count() > 0) {
      Box3f box = boxArea;
      FUZZ_CHECK(!prpe->UpdateAndRender(ei, *ei.ei_cpeiParticleEffectInstances[0], box, QuatVect::Identity(),
                                        Vector3f(0, 0, 0), TRUE, FALSE, 1.0f));
    }
    ei.StopEffect();
  }
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetViewPlacement(Matrix34f::Identity());
  timSetCurrentTime(tmSaved);
  if (!bTableFilled) mthClearRandomVectorTable();
  mth_rsRandom = rsSaved;
  prtEmptyBatch();
  return ctDrawn;
}

// One input: the particle effect in the bytes, if it is of one of the
// kinds, played.
inline void fxFuzzDrawnKind(const uint8_t *pubData, size_t ctBytes) {
  CParticleEffect *ppe = fxFuzzReadDrawnKind(pubData, ctBytes);
  if (ppe != nullptr) fxFuzzPlayDrawnKind(ppe);
}
