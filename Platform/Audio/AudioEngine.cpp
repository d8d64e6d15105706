#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioReverb.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// The lowest rate the reverb's delay lines are made for.
#define AUD_REVERB_MIN_RATE 8000

CAudioEngine *CAudioEngine::CreateOnDevice(void) {
  CAudioOutputDevice *paod = CAudioOutputDevice::Start();
  if (paod == nullptr) return nullptr;
  CAudioEngine *pae = new CAudioEngine;
  pae->ae_paodDevice = paod;
  return pae;
}

CAudioEngine *CAudioEngine::CreateOffline(INDEX ctChannels, ULONG ulRate) {
  if (ctChannels < 1 || ctChannels > AUD_MAX_CHANNELS || ulRate < AUD_MIN_RATE || ulRate > AUD_MAX_RATE) {
    return nullptr;
  }
  CAudioEngine *pae = new CAudioEngine;
  pae->ae_ctOfflineChannels = ctChannels;
  pae->ae_ulOfflineRate = ulRate;
  return pae;
}

CAudioEngine::~CAudioEngine() {
  // The device's thread stops before anything it reads goes.
  delete ae_paodDevice;
  ae_paodDevice = nullptr;
  for (CAudioSourceVoice *psv : ae_apsvSources) delete psv;
  for (CAudioSubmixVoice *psmv : ae_apsmvSubmixes) delete psmv;
  for (CAudioReverb *prv : ae_aprvReverbs) delete prv;
  delete ae_pmvMaster;
}

void CAudioEngine::Lock(void) {
  if (ae_paodDevice != nullptr) ae_paodDevice->Lock();
}

void CAudioEngine::Unlock(void) {
  if (ae_paodDevice != nullptr) ae_paodDevice->Unlock();
}

void CAudioEngine::RenderForDevice(void *pvEngine, FLOAT *pfFrames, INDEX ctFrames) {
  static_cast<CAudioEngine *>(pvEngine)->RenderFrames(pfFrames, ctFrames);
}

CAudioMasteringVoice *CAudioEngine::CreateMasteringVoice(INDEX ctChannels, ULONG ulRate) {
  if (ae_pmvMaster != nullptr || ctChannels < 0 || ctChannels > AUD_MAX_CHANNELS) return nullptr;
  if (ulRate != 0 && (ulRate < AUD_MIN_RATE || ulRate > AUD_MAX_RATE)) return nullptr;
  if (ae_paodDevice != nullptr) {
    if (!ae_paodDevice->Open(ulRate != 0 ? ulRate : AUD_DEFAULT_RATE, ctChannels, &RenderForDevice, this)) {
      return nullptr;
    }
    ctChannels = ae_paodDevice->GetChannelCount();
    ulRate = ae_paodDevice->GetRate();
  } else {
    if (ctChannels == 0) ctChannels = ae_ctOfflineChannels;
    if (ulRate == 0) ulRate = ae_ulOfflineRate;
  }
  CAudioMasteringVoice *pmv = new CAudioMasteringVoice(this, ctChannels);
  Lock();
  ae_pmvMaster = pmv;
  ae_ulRate = ulRate;
  Unlock();
  if (ae_paodDevice != nullptr) ae_paodDevice->Resume();
  return pmv;
}

BOOL CAudioEngine::GetDeviceDetails(SAudioDeviceDetails &dd) const {
  if (ae_pmvMaster == nullptr) return FALSE;
  snprintf(dd.dd_achName, sizeof(dd.dd_achName), "%s",
           ae_paodDevice != nullptr ? ae_paodDevice->GetName() : "Offline mixer");
  dd.dd_ctChannels = ae_pmvMaster->GetChannelCount();
  dd.dd_ulRate = ae_ulRate;
  return TRUE;
}

CAudioSourceVoice *CAudioEngine::CreateSourceVoice(INDEX ctChannels, ULONG ulRate, ULONG ulFlags, FLOAT fMaxRatio,
                                                   const SAudioSendList *psl) {
  if (ae_pmvMaster == nullptr || ctChannels < 1 || ctChannels > 2 || ulRate < AUD_MIN_RATE ||
      ulRate > AUD_MAX_RATE || !(fMaxRatio >= AUD_MIN_FREQUENCY_RATIO)) {
    return nullptr;
  }
  CAudioSourceVoice *psv =
    new CAudioSourceVoice(this, ctChannels, ulRate, ulFlags, std::min(fMaxRatio, AUD_MAX_FREQUENCY_RATIO));
  if (!psv->MakeSends(psl, psv->av_vpPending)) {
    delete psv;
    return nullptr;
  }
  psv->av_vpApplied = psv->av_vpPending;
  Lock();
  ae_apsvSources.push_back(psv);
  Unlock();
  return psv;
}

CAudioSubmixVoice *CAudioEngine::CreateSubmixVoice(INDEX ctChannels, ULONG ulRate, ULONG ulFlags,
                                                   const SAudioSendList *psl, CAudioReverb *prvEffect) {
  if (ae_pmvMaster == nullptr || ctChannels < 1 || ctChannels > AUD_MAX_CHANNELS || ulRate != ae_ulRate) {
    return nullptr;
  }
  if (prvEffect != nullptr && std::find(ae_aprvReverbs.begin(), ae_aprvReverbs.end(), prvEffect) == ae_aprvReverbs.end()) {
    return nullptr;
  }
  CAudioSubmixVoice *psmv = new CAudioSubmixVoice(this, ctChannels, ulFlags, prvEffect);
  if (!psmv->MakeSends(psl, psmv->av_vpPending)) {
    delete psmv;
    return nullptr;
  }
  psmv->av_vpApplied = psmv->av_vpPending;
  Lock();
  ae_apsmvSubmixes.push_back(psmv);
  Unlock();
  return psmv;
}

CAudioReverb *CAudioEngine::CreateReverb(void) {
  if (ae_pmvMaster == nullptr || ae_ulRate < AUD_REVERB_MIN_RATE) return nullptr;
  CAudioReverb *prv = new CAudioReverb(this, ae_ulRate);
  Lock();
  ae_aprvReverbs.push_back(prv);
  Unlock();
  return prv;
}

void CAudioEngine::ReleaseReverb(CAudioReverb *prv) {
  auto it = std::find(ae_aprvReverbs.begin(), ae_aprvReverbs.end(), prv);
  if (it == ae_aprvReverbs.end()) return;
  Lock();
  ae_aprvReverbs.erase(it);
  for (CAudioSubmixVoice *psmv : ae_apsmvSubmixes) {
    if (psmv->smv_prvEffect == prv) psmv->smv_prvEffect = nullptr;
  }
  Unlock();
  delete prv;
}

void CAudioEngine::DestroyVoice(CAudioVoice *pav) {
  if (pav == nullptr || pav->av_pae != this) return;
  Lock();
  if (pav == ae_pmvMaster) {
    ae_pmvMaster = nullptr;
  } else if (pav->GetKind() == AVK_SOURCE) {
    ae_apsvSources.erase(std::remove(ae_apsvSources.begin(), ae_apsvSources.end(), pav), ae_apsvSources.end());
  } else {
    ae_apsmvSubmixes.erase(std::remove(ae_apsmvSubmixes.begin(), ae_apsmvSubmixes.end(), pav),
                           ae_apsmvSubmixes.end());
  }
  for (CAudioSourceVoice *psv : ae_apsvSources) psv->ForgetDestination(pav);
  for (CAudioSubmixVoice *psmv : ae_apsmvSubmixes) psmv->ForgetDestination(pav);
  Unlock();
  delete pav;
}

void CAudioEngine::StartEngine(void) {
  ae_bStarted = TRUE;
  Lock();
  ae_bRunning = TRUE;
  Unlock();
}

void CAudioEngine::StopEngine(void) {
  ae_bStarted = FALSE;
  Lock();
  ae_bRunning = FALSE;
  Unlock();
}

void CAudioEngine::CommitChanges(void) {
  Lock();
  for (CAudioSourceVoice *psv : ae_apsvSources) psv->ApplyPending();
  for (CAudioSubmixVoice *psmv : ae_apsmvSubmixes) psmv->ApplyPending();
  if (ae_pmvMaster != nullptr) ae_pmvMaster->ApplyPending();
  for (CAudioReverb *prv : ae_aprvReverbs) prv->ApplyPending();
  Unlock();
}

void CAudioEngine::Render(FLOAT *pfFrames, INDEX ctFrames) {
  if (ae_paodDevice != nullptr) return;
  RenderFrames(pfFrames, ctFrames);
}

void CAudioEngine::RenderFrames(FLOAT *pfFrames, INDEX ctFrames) {
#if defined(__SSE__)
  // Tails of filters and reverbs fade through numbers too small to matter;
  // flushed to zero they cost nothing. The caller's mode comes back after.
  const unsigned int uiMode = _mm_getcsr();
  _mm_setcsr(uiMode | 0x8040);
#endif
  const INDEX ctChannels = ae_pmvMaster != nullptr ? ae_pmvMaster->GetChannelCount() : 0;
  for (INDEX i = 0; i < ctFrames; i += AUD_CHUNK_FRAMES) {
    const INDEX ct = std::min<INDEX>(AUD_CHUNK_FRAMES, ctFrames - i);
    if (ctChannels == 0) break;
    RenderChunk(pfFrames + (size_t)i * ctChannels, ct);
  }
#if defined(__SSE__)
  _mm_setcsr(uiMode);
#endif
}

void CAudioEngine::RenderChunk(FLOAT *pfFrames, INDEX ctFrames) {
  CAudioMasteringVoice *pmv = ae_pmvMaster;
  const INDEX ctOut = pmv->GetChannelCount();
  if (!ae_bRunning) {
    memset(pfFrames, 0, sizeof(FLOAT) * (size_t)(ctFrames * ctOut));
    return;
  }
  std::fill(pmv->av_afInput.begin(), pmv->av_afInput.end(), 0.0f);
  for (CAudioSubmixVoice *psmv : ae_apsmvSubmixes) std::fill(psmv->av_afInput.begin(), psmv->av_afInput.end(), 0.0f);
  FLOAT *apfScratch[AUD_MAX_CHANNELS];
  for (INDEX c = 0; c < AUD_MAX_CHANNELS; c++) apfScratch[c] = ae_aafScratch[c];

  for (CAudioSourceVoice *psv : ae_apsvSources) {
    const SAudioVoiceParams &vp = psv->av_vpApplied;
    if (!vp.vp_bRunning) continue;
    const INDEX ct = psv->Render(apfScratch, ctFrames, ae_ulRate);
    if (ct == 0) continue;
    if (psv->av_ulFlags & AVF_USE_FILTER) {
      for (INDEX c = 0; c < psv->av_ctChannels; c++) psv->av_lpFilter.Process(c, apfScratch[c], ct, vp.vp_fpFilter);
    }
    psv->MixIntoSends(apfScratch, ct);
  }

  for (CAudioSubmixVoice *psmv : ae_apsmvSubmixes) {
    FLOAT *apfIn[AUD_MAX_CHANNELS];
    for (INDEX c = 0; c < psmv->av_ctChannels; c++) apfIn[c] = psmv->Input(c);
    if (psmv->smv_prvEffect != nullptr) psmv->smv_prvEffect->Process(apfIn[0], ctFrames);
    if (psmv->av_ulFlags & AVF_USE_FILTER) {
      for (INDEX c = 0; c < psmv->av_ctChannels; c++) {
        psmv->av_lpFilter.Process(c, apfIn[c], ctFrames, psmv->av_vpApplied.vp_fpFilter);
      }
    }
    psmv->MixIntoSends(apfIn, ctFrames);
  }

  const FLOAT fVolume = pmv->av_vpApplied.vp_fVolume;
  for (INDEX c = 0; c < ctOut; c++) {
    const FLOAT *pfIn = pmv->Input(c);
    for (INDEX i = 0; i < ctFrames; i++) {
      const FLOAT f = pfIn[i] * fVolume;
      // The output never leaves -1..1 (and a value that is not a number is 0).
      pfFrames[i * ctOut + c] = f >= -1.0f ? (f <= 1.0f ? f : 1.0f) : (f < -1.0f ? -1.0f : 0.0f);
    }
  }
}
