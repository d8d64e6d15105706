// Starting and shutting down the back end.

#include "Engine/Sound/Backend/XadBackend.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Platform/Audio/AudioReverb.h"
#include "Platform/Audio/AudioReverbPresets.h"
#include "Platform/PlatformSDL.h"

// The speed of sound the panner's Doppler factor uses, in units a second.
#define XAD_SPEED_OF_SOUND 400.0f
// What the report gives as the count of hardware voices.
#define XAD_HARDWARE_VOICES 64

static INDEX xad_ctOfflineChannels = 0;
static ULONG xad_ulOfflineRate = 0;

void xadSetOfflineOutput(INDEX ctChannels, ULONG ulRate) {
  xad_ctOfflineChannels = ctChannels > 0 ? ctChannels : 0;
  xad_ulOfflineRate = ulRate;
}

void xadRenderOffline(FLOAT *pfFrames, INDEX ctFrames) {
  CAudioEngine *pae = xadGetBackend().xad_pae;
  if (pae != nullptr && pae->IsOffline()) pae->Render(pfFrames, ctFrames);
}

void CXadSoundBackend::ReleaseEngine(void) {
  if (xad_pae == nullptr) return;
  if (xad_psmvReverb != nullptr) {
    const SAudioSendList slNone;
    xad_psmvReverb->SetOutputVoices(&slNone);
    xad_pae->DestroyVoice(xad_psmvReverb);
  }
  xad_psmvReverb = nullptr;
  if (xad_prvReverb != nullptr) xad_pae->ReleaseReverb(xad_prvReverb);
  xad_prvReverb = nullptr;
  if (xad_pmvMaster != nullptr) xad_pae->DestroyVoice(xad_pmvMaster);
  xad_pmvMaster = nullptr;
  delete xad_pae;
  xad_pae = nullptr;
  delete xad_papPanner;
  xad_papPanner = nullptr;
  xad_bEngineStarted = FALSE;
}

void CXadSoundBackend::Start_t(CExceptionContext &ec) {
  // Two starts never hold two engines.
  Shutdown();
  // The main object: the mixer's engine, over SDL's audio subsystem unless
  // it mixes offline.
  if (xad_ctOfflineChannels > 0) {
    xad_pae = CAudioEngine::CreateOffline(xad_ctOfflineChannels, xad_ulOfflineRate);
  } else {
    xad_pae = CAudioEngine::CreateOnDevice();
  }
  if (xad_pae == nullptr) {
    if (xad_ctOfflineChannels == 0) conInfo("xadStartup(): %1\n", pltGetSDLError());
    ec.SetErrorF("(XAudio2) Cannot create main object.");
    return;
  }
  xad_pmvMaster = xad_pae->CreateMasteringVoice(0, 0);
  if (xad_pmvMaster == nullptr) {
    if (!xad_pae->IsOffline()) conInfo("xadStartup(): %1\n", pltGetSDLError());
    ReleaseEngine();
    ec.SetErrorF("(XAudio2) Cannot create mastering voice.");
    return;
  }
  xad_pae->GetDeviceDetails(xad_ddDevice);
  xad_prvReverb = xad_pae->CreateReverb();
  if (xad_prvReverb == nullptr) {
    ReleaseEngine();
    ec.SetErrorF("(XAudio2) Cannot create reverb object.");
    return;
  }
  // One channel at the output's rate; no send list: it plays into the
  // mastering voice.
  xad_psmvReverb = xad_pae->CreateSubmixVoice(1, xad_ddDevice.dd_ulRate, 0, nullptr, xad_prvReverb);
  if (xad_psmvReverb == nullptr) {
    ReleaseEngine();
    ec.SetErrorF("(XAudio2) Cannot create submix voice.");
    return;
  }
  xad_prvReverb->SetParameters(pltReverbParamsFromI3DL2(*pltGetI3DL2Preset(SFX_ENV_PADDEDCELL)), FALSE);

  sfx_astrDeviceNames.PopAll();
  sfx_astrDeviceNames.Push(CString(xad_ddDevice.dd_achName));
  sfx_iCurrentDevice = 0;

  // The listener at the origin facing +z, at rest and without a cone: the
  // voices' positions are already relative to it. The emitter carries no
  // curves (the sound system attenuates) and its channels sit at its
  // position.
  xad_papPanner = new CAudioPanner(xad_ddDevice.dd_ctChannels, XAD_SPEED_OF_SOUND);
  xad_alListener = SAudioListener();
  xad_aeEmitter = SAudioEmitter();
  xad_fpLowPass = SAudioFilterParams();
  xad_fpLowPass.fp_fOneOverQ = 0.75f;

  sfx_ctHardwareVoices = XAD_HARDWARE_VOICES;
  sfx_bEnvFXSupported = TRUE;
  sfx_bEnvFXEnabled = FALSE;
  sfx_bEnvFXInitialized = TRUE;
  xad_iLastEnvironment = -1;
  sfx_iCurrentAPI = SFX_API_XAD;
  xad_pae->StartEngine();
  xad_bEngineStarted = TRUE;
}

void CXadSoundBackend::Shutdown(void) {
  if (xad_pae == nullptr) return;
  if (xad_bEngineStarted) xad_pae->StopEngine();
  xad_bEngineStarted = FALSE;
  for (INDEX i = 0; i < xad_apvPool.Count(); i++) {
    const SXadPooledVoice &pv = xad_apvPool[i];
    DestroyVoices(pv.xpv_psvSource, pv.xpv_psmvLeftEar, pv.xpv_psmvRightEar);
  }
  xad_apvPool.Clear();
  sfx_bEnvFXSupported = FALSE;
  sfx_bEnvFXEnabled = FALSE;
  sfx_bEnvFXInitialized = FALSE;
  // No device is in use any more.
  sfx_astrDeviceNames.Clear();
  sfx_iCurrentDevice = -1;
  ReleaseEngine();
}
