#pragma once
// The lit scene finished through post-processing on the GL device: an
// installed post-process handler blends two effect volumes (an unbounded one
// with bloom, slow eye adaptation and a warm colour ramp, and a smaller one
// the viewer stands 5 m outside of, at half weight, with its own gamma,
// saturation and lightness), the frame clock steps 1/30 s a frame and a
// simulation runs so that the eye adapts over the frames. A fixture for the
// pictures drawn from it; puts back what it changes.

#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/World/Simulation/Simulation.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/ProcRenderSources.h"

// The fixed frame clock of the pictures.
inline Time &ppsTestClock(void) {
  static Time tm{(SQUAD)1000 << 32};
  return tm;
}
inline Time ppsReadTestClock(void) { return ppsTestClock(); }

class CPostProcessedSceneOGL : public CLitSceneOGL {
public:
  CPostProcessHandler *pss_pph = nullptr;
  CSimulation *pss_psim = nullptr;
  Ptr<CPostProcessingPreset> pss_apppp[2];
  Ptr<CStaticTexture> pss_ptxRamp;
  CPostProcessingEffect *pss_appe[2] = {};
  BOOL pss_bAutoExposure = TRUE;
  BOOL pss_bToneMapping = FALSE;

  void SetUp(void) override {
    CLitSceneOGL::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    pss_bAutoExposure = efx_bAutoExposure;
    pss_bToneMapping = ren_bToneMapping;
    prcRegisterProcRenderSources();
    svcStartPostProcessingShader();
    pss_pph = new CPostProcessHandler;
    renSetPostProcessHandler(pss_pph);
    timSetRealTimeSource(ppsReadTestClock);
    // The game's timer runs: a simulation over the scene's world.
    pss_psim = new CSimulation;
    pss_psim->sim_pwoWorld = ls_bs.bs_pwo;
    simSetCurrentSimulation(pss_psim);
    AddVolumes();
  }
  void TearDown(void) override {
    for (CPostProcessingEffect *&ppe : pss_appe) {
      if (ppe != nullptr) ppe->DeleteSubtree();
      ppe = nullptr;
    }
    if (pss_psim != nullptr) {
      // The scene's world stays current until the scene is taken down.
      simSetCurrentSimulation(nullptr);
      wldSetCurrentWorld(ls_bs.bs_pwo, FALSE);
    }
    renSetPostProcessHandler(nullptr);
    delete pss_pph;
    pss_pph = nullptr;
    svcStopPostProcessingShader();
    timSetRealTimeSource(nullptr);
    efx_bAutoExposure = pss_bAutoExposure;
    ren_bToneMapping = pss_bToneMapping;
    CLitSceneOGL::TearDown();
    delete pss_psim;
    pss_psim = nullptr;
    for (Ptr<CPostProcessingPreset> &pppp : pss_apppp) pppp = nullptr;
    pss_ptxRamp = nullptr;
  }

  // A 16 x 1 ramp that warms the mid tones and lifts the blacks.
  static Ptr<CStaticTexture> WarmRamp(void) {
    std::vector<ULONG> aul(16);
    for (INDEX i = 0; i < 16; i++) {
      const FLOAT f = i / 15.0f;
      const ULONG r = (ULONG)(20 + 235 * std::sqrt(f)), g = (ULONG)(12 + 230 * f), b = (ULONG)(24 + 200 * f * f);
      aul[(size_t)i] = 0xFF000000UL | (r << 16) | (g << 8) | b;
    }
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(16, 1, TXF_RGBA8, 0);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
    return ptx;
  }
  CPostProcessingEffect *Volume(CPostProcessingPreset *pppp, const Vector3f &vPosition, const Box3f &box,
                                FLOAT fFade) {
    CPostProcessingEffect *ppe = new (mdTypeOf<CPostProcessingEffect>()) CPostProcessingEffect;
    ppe->as_ulFlags |= ASF_OWNERLESS;
    ppe->ppe_pppp = pppp;
    ppe->re_boxInfluence = box;
    ppe->re_fFadeDistance = fFade;
    ppe->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    ppe->Activate();
    return ppe;
  }
  void AddVolumes(void) {
    pss_ptxRamp = WarmRamp();
    for (Ptr<CPostProcessingPreset> &pppp : pss_apppp) {
      pppp = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
    }
    CPostProcessParams &pppWorld = pss_apppp[0]->ppp_ppp;
    pppWorld.ppp_fBloomMultiplier = 1.2f;
    pppWorld.ppp_fBloomThreshold = 0.3f;
    pppWorld.ppp_fBloomRadius = 3.0f;
    pppWorld.ppp_fEVAdaptationSpeed = 0.6f;
    pppWorld.ppp_fEVCompensation = 0.8f;
    pppWorld.ppp_fMinEV = -4.0f;
    pppWorld.ppp_fMaxEV = 4.0f;
    pppWorld.ppp_fEVStep = 0.05f;
    pppWorld.ppp_ptexColorRamp = pss_ptxRamp.Get();
    pppWorld.ppp_ulFlags = PPPF_ALL;
    CPostProcessParams &pppRoom = pss_apppp[1]->ppp_ppp;
    pppRoom.ppp_fGammaCorrection = 1.8f;
    pppRoom.ppp_fSaturationAdjust = 0.6f;
    pppRoom.ppp_fLightnessAdjust = 0.1f;
    pppRoom.ppp_ulFlags = PPPF_GAMMA | PPPF_SATURATIONADJUST | PPPF_LIGHTNESSADJUST;
    pss_appe[0] = Volume(pss_apppp[0].Get(), Vector3f(0, 0, 0),
                         Box3f(Vector3f(-PPE_UNBOUNDED, -PPE_UNBOUNDED, -PPE_UNBOUNDED),
                               Vector3f(PPE_UNBOUNDED, PPE_UNBOUNDED, PPE_UNBOUNDED)), 10.0f);
    // The viewer at the origin is 5 m beyond the shrunk box's near face.
    pss_appe[1] = Volume(pss_apppp[1].Get(), Vector3f(0, 0, -20), Box3f(-15, -15, -25, 15, 15, 25), 10.0f);
  }

  // One frame with the clock stepped by 1/30 s first.
  void RenderStep(void) {
    ppsTestClock() += Time{TIM_ONESECOND / 30};
    ls_bs.RenderFrame();
  }
};
