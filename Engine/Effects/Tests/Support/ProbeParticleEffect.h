#pragma once
// A particle effect kind of the tests that draws nothing and notes every
// call the effect render makes of it, with the frame context it saw; and its
// instance kind, which counts what is asked of it.

#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include <vector>

struct SProbeCall {
  QuatVect pc_qvPlacement;
  BOOL pc_bEmitting;
  BOOL pc_bVelocityValid;
  FLOAT pc_fDistance;
  FLOAT pc_fEffectAge, pc_fEffectLifeRatio, pc_fAge, pc_fLifeRatio, pc_fDeltaTime, pc_fStretch;
  FLOAT pc_fSizeFactor, pc_fEmitFactor;
  COLOR pc_colFade;
};

class CProbeParticleEffectInstance : public CParticleEffectInstance {
public:
  INDEX ppei_ctInitialized = 0, ppei_ctCleared = 0, ppei_ctReinitialized = 0;
  std::vector<FLOAT> ppei_afSkipped;
  CDataType *mdGetDataType(void) const override;
  void Initialize(CParticleEffect &, const Box3f &) override { ppei_ctInitialized++; }
  void Clear(void) override { ppei_ctCleared++; }
  void Reinitialize(CParticleEffect &pe) override {
    CParticleEffectInstance::Reinitialize(pe);
    ppei_ctReinitialized++;
  }
  void SkipTime(FLOAT fSeconds) override { ppei_afSkipped.push_back(fSeconds); }
};

class CProbeParticleEffect : public CParticleEffect {
public:
  std::vector<SProbeCall> ppe_apc;
  BOOL ppe_bCustomFading = FALSE;
  FLOAT ppe_fVisibleDistance = 0.0f;
  FLOAT ppe_fExistance = -1.0f;    // below 0: the base rule
  INDEX ppe_ctPlacements = 0;
  Box3f ppe_boxBaked = Box3f::Empty();

  CDataType *mdGetDataType(void) const override;
  BOOL UpdateAndRender(CEffectInstance &, CParticleEffectInstance &, Box3f &boxAbs, const QuatVect &qvPlacement,
                       const Vector3f &, BOOL bEmitting, BOOL bVelocityValid, FLOAT fDistance) override {
    ppe_apc.push_back(SProbeCall{qvPlacement, bEmitting, bVelocityValid, fDistance, pfc_fEffectAge,
                                 pfc_fEffectLifeRatio, pfc_fAge, pfc_fLifeRatio, pfc_fDeltaTime, pfc_fStretch,
                                 pfc_fSizeFactor, pfc_fEmitFactor, pfc_colFade});
    boxAbs.Include(qvPlacement.v);
    return TRUE;
  }
  void Prebake(CEffect &, BOOL, Box3f &boxOut) override { boxOut = ppe_boxBaked; }
  BOOL HasCustomFading(void) override { return ppe_bCustomFading; }
  // Fully seen up to 500 metres, then not at all.
  FLOAT CustomFade(FLOAT, FLOAT fDistance) override { return fDistance < 500.0f ? 1.0f : 0.0f; }
  FLOAT GetVisibleDistance(FLOAT fStretch) override { return ppe_fVisibleDistance * fStretch; }
  INDEX GetPlacementsToRecord(void) override { return ppe_ctPlacements; }
  FLOAT GetExistanceTime(EffectLifeType fxlt, FLOAT fLifeTime) override {
    return ppe_fExistance >= 0.0f ? ppe_fExistance : CParticleEffect::GetExistanceTime(fxlt, fLifeTime);
  }
};

// The test kinds declared (in the test module "EffectsTest") with the engine.
void tstDeclareProbeParticleEffect(void);
// A new effect of the life type and time with probes of these start delays.
CEffect *tstNewProbeEffect(EffectLifeType fxlt, FLOAT fLifeTime, std::initializer_list<FLOAT> afDelays);
inline CProbeParticleEffect *tstProbe(CEffect &ef, INDEX i) {
  return static_cast<CProbeParticleEffect *>(ef.ef_cpeParticleEffects[i]);
}
