// The commit that ends every scheduler pass: the settings clamped, the
// output held while the application is inactive, the reverb's environment,
// the pool tidied, and every deferred change applied at once.

#include "Engine/Sound/Backend/XadBackend.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Platform/Audio/AudioReverb.h"
#include "Platform/Audio/AudioReverbPresets.h"

void CXadSoundBackend::ApplyPreset(INDEX iEnvironment) {
  const SAudioI3DL2Preset *pip = pltGetI3DL2Preset(iEnvironment);
  if (pip == nullptr || xad_prvReverb == nullptr) return;
  xad_prvReverb->SetParameters(pltReverbParamsFromI3DL2(*pip), TRUE);
}

// Without a window system (tests, tools) the application counts as active.
static BOOL XadIsApplicationActive(void) {
  return wnd_pWindowSystem == nullptr || wnd_pWindowSystem->IsApplicationActive();
}

void CXadSoundBackend::Commit(void) {
  CProfileScope psCommit;
  if (prfIsProfilingActive()) {
    static const IDENT idCommit("sfxApplyChanges()");
    psCommit.Begin(idCommit);
  }
  sfx_fDopplerEffectBias = sfxClampSetting(sfx_fDopplerEffectBias, 0.0f, 10.0f);
  xad_fStereoSeparation = sfxClampSetting(xad_fStereoSeparation, 0.1f, 1.0f);
  if (xad_pae == nullptr) return;
  if (!XadIsApplicationActive()) {
    // Nothing is heard; every voice stays where it was.
    if (xad_bEngineStarted) xad_pae->StopEngine();
    xad_bEngineStarted = FALSE;
    return;
  }
  if (!xad_bEngineStarted) xad_pae->StartEngine();
  xad_bEngineStarted = TRUE;
  if (!sfx_bAllowEAX && sfx_bEnvFXEnabled) {
    sfx_bEnvFXEnabled = FALSE;
    ApplyPreset(SFX_ENV_PADDEDCELL);
  } else if (sfx_bAllowEAX && (sfx_iChosenEnvironment != xad_iLastEnvironment || !sfx_bEnvFXEnabled)) {
    // (Effects that are not allowed are never switched on, whatever the
    // environment.)
    sfx_bEnvFXEnabled = TRUE;
    if (sfx_iChosenEnvironment >= 0) ApplyPreset(sfx_iChosenEnvironment);
    xad_iLastEnvironment = sfx_iChosenEnvironment;
  }
  QuietPool();
  if (!xad_bReuseVoices) {
    for (INDEX i = 0; i < xad_apvPool.Count(); i++) {
      const SXadPooledVoice &pv = xad_apvPool[i];
      DestroyVoices(pv.xpv_psvSource, pv.xpv_psmvLeftEar, pv.xpv_psmvRightEar);
    }
    xad_apvPool.PopAll();
  }
  xad_pae->CommitChanges();
}
