// A realised voice's changes turned into the mixer's calls: volume, pitch,
// panning, the ears' filters, where a static sound starts, and its
// transport.

#include "Engine/Sound/Backend/XadBackend.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

// Offsets up to this many seconds start a sound from its beginning.
#define XAD_START_SLACK 0.1
// A voice started longer ago than this starts from its beginning.
#define XAD_MAX_ELAPSED 60.0
// Frames an XMA2 play-begin is a multiple of.
#define XAD_XMA2_ALIGNMENT 128

// A low-pass frequency within 0..1 (a muffle past 1 closes it).
static FLOAT XadFilterFrequency(FLOAT f) { return f >= 0.0f ? std::min(f, 1.0f) : 0.0f; }

void CXadSoundBackend::UpdatePlacement(SfxVoice &sv, SXadDeviceVoice &dv, const SfxBuffer &sb) {
  // The engine's axes turned into the panner's: z flipped.
  const Vector3f &v = sv.sv_qvPlacement.v;
  xad_aeEmitter.ae_vPosition = Vector3f(v.x, v.y, -v.z);
  xad_aeEmitter.ae_vVelocity = Vector3f(sv.sv_vVelocity.x, sv.sv_vVelocity.y, -sv.sv_vVelocity.z);
  xad_aeEmitter.ae_ctChannels = sb.sb_pwfFormat->wf_uwChannels;
  FLOAT fDoppler = 1.0f;
  xad_papPanner->Calculate(xad_alListener, xad_aeEmitter, sfx_fDopplerEffectBias, xad_afMatrix, fDoppler);
  dv.xdv_psvSource->SetFrequencyRatio(sv.sv_fPitch * fDoppler, TRUE);
  const FLOAT fBase = sfx_iChosenEnvironment == SFX_ENV_UNDERWATER ? 0.5f : 1.0f;
  if (dv.xdv_psmvLeftEar != nullptr) {
    const FLOAT fS = xad_fStereoSeparation;
    dv.xdv_psmvLeftEar->SetVolume((1.0f - fS) + fS * xad_afMatrix[0], TRUE);
    dv.xdv_psmvRightEar->SetVolume((1.0f - fS) + fS * xad_afMatrix[1], TRUE);
    // Sounds behind, above, below and far away are muffled, and the ear
    // turned away from a sound hears it duller.
    const FLOAT fDistance = Length(v);
    const Vector3f vDir = std::isfinite(fDistance) && fDistance > 0.0f ? v / fDistance : Vector3f(0, 0, 0);
    // A voice without a range has no distance muffle (it would divide by 0).
    const FLOAT fFar = sv.sv_fFallOff > 0.0f && std::isfinite(fDistance) ? 0.4f * fDistance / sv.sv_fFallOff : 0.0f;
    const FLOAT fMuffle = fFar + std::max(0.0f, 0.4f * vDir.z) + std::max(0.0f, 0.2f * vDir.y) +
                          std::max(0.0f, -0.3f * vDir.y);
    xad_fpLowPass.fp_fFrequency = XadFilterFrequency((1.0f - (fMuffle + fS * std::max(0.0f, 0.4f * vDir.x))) * fBase);
    dv.xdv_psmvLeftEar->SetFilterParameters(xad_fpLowPass, TRUE);
    xad_fpLowPass.fp_fFrequency = XadFilterFrequency((1.0f - (fMuffle + fS * std::max(0.0f, -0.4f * vDir.x))) * fBase);
    dv.xdv_psmvRightEar->SetFilterParameters(xad_fpLowPass, TRUE);
  } else {
    xad_fpLowPass.fp_fFrequency = fBase;
    dv.xdv_psvSource->SetFilterParameters(xad_fpLowPass, TRUE);
    dv.xdv_psvSource->SetOutputMatrix(xad_pmvMaster, xad_aeEmitter.ae_ctChannels, xad_ddDevice.dd_ctChannels,
                                      xad_afMatrix, TRUE);
  }
}

BOOL CXadSoundBackend::SubmitStaticVoice(SfxVoice &sv, SXadDeviceVoice &dv, const SfxBuffer &sb) {
  const SXadBuffer *pxb = OwnBuffer(sb);
  const SfxWaveFormat &wf = *sb.sb_pwfFormat;
  DOUBLE dElapsed = (DOUBLE)sfxGetVoiceRecordPlayTime(sv).value / 4294967296.0;
  if (dElapsed > XAD_MAX_ELAPSED) dElapsed = 0.0;
  DOUBLE dOffset = dElapsed * sv.sv_fPitch;
  if (!std::isfinite(dOffset)) dOffset = 0.0;
  const DOUBLE dDuration = sb.sb_fDuration;
  const BOOL bLooping = (sv.sv_ulFlags & SVF_LOOPING) != 0;
  // A duration not above 0 has no place to continue from: such a sound
  // starts at its first frame.
  if (!bLooping && dDuration > 0.0 && dOffset >= dDuration) return FALSE;
  INDEX iBegin = 0;
  if (dOffset > XAD_START_SLACK && dDuration > 0.0) {
    iBegin = (INDEX)std::min(fmod(dOffset, dDuration) * (DOUBLE)wf.wf_ulSamplesPerSec, 2147483647.0);
    INDEX ctAlign = wf.wf_uwBlockAlign;
    if (wf.wf_uwFormatTag == SFX_WAVE_XMA2) {
      ctAlign = XAD_XMA2_ALIGNMENT;
    } else if (wf.wf_uwFormatTag == SFX_WAVE_ADPCM && wf.wf_uwExtraBytes >= 2) {
      const UBYTE *pubExtra = reinterpret_cast<const UBYTE *>(&wf) + SFX_WAVEFORMAT_BYTES;
      ctAlign = pubExtra[0] | (pubExtra[1] << 8);
    }
    if (ctAlign > 1) iBegin -= iBegin % ctAlign;
  }
  if (pxb == nullptr || pxb->xb_ctFrames <= 0) return TRUE;
  // A duration given longer than the data still starts inside it.
  if (iBegin >= pxb->xb_ctFrames) iBegin %= pxb->xb_ctFrames;
  SAudioBuffer ab;
  ab.ab_pswFrames = pxb->xb_pswFrames;
  ab.ab_ctFrames = pxb->xb_ctFrames;
  ab.ab_iPlayBegin = iBegin;
  ab.ab_ctLoops = bLooping && !(sv.sv_ulFlags & SVF_LEAVELOOP) ? AUD_LOOP_INFINITE : 0;
  dv.xdv_psvSource->SubmitBuffer(ab);
  return TRUE;
}

void CXadSoundBackend::UpdateVoice(SfxVoice &sv) {
  CProfileScope psUpdate;
  if (prfIsProfilingActive()) {
    static const IDENT idUpdate("sfxUpdateSound()");
    psUpdate.Begin(idUpdate);
  }
  SXadDeviceVoice *pdv = static_cast<SXadDeviceVoice *>(sv.sv_pDeviceVoice);
  const SfxBuffer *psb = sfxGetVoiceBuffer(sv);
  if (pdv == nullptr || psb == nullptr || psb->sb_pwfFormat == nullptr || xad_pae == nullptr) return;
  SXadDeviceVoice &dv = *pdv;
  const ULONG ulFlags = sv.sv_ulFlags;
  const BOOL bStatic = !psb->IsStreaming();
  if (ulFlags & (SVF_VOLUMECHANGED | SVF_PLACEMENTCHANGED)) {
    dv.xdv_psvSource->SetVolume(sv.sv_fEffectiveVolume * sv.sv_fVolume, TRUE);
  }
  if (ulFlags & SVF_VOLUMECHANGED) dv.xdv_psvSource->SetFrequencyRatio(sv.sv_fPitch, TRUE);
  if ((ulFlags & SVF_PLACEMENTCHANGED) && (ulFlags & SVF_3D) && bStatic) UpdatePlacement(sv, dv, *psb);
  BOOL bTransport = (ulFlags & SVF_TRANSPORTCHANGED) != 0;
  if ((ulFlags & SVF_JUSTSTARTED) && bStatic && !SubmitStaticVoice(sv, dv, *psb)) {
    // A one-shot that would already be over is not started.
    bTransport = FALSE;
  }
  if (bTransport) {
    if (!(ulFlags & SVF_PLAYING) || (ulFlags & SVF_PAUSED)) {
      dv.xdv_psvSource->Stop(TRUE);
    } else {
      const SAudioVoiceState vs = (ulFlags & SVF_LEAVELOOP) ? dv.xdv_psvSource->GetState() : SAudioVoiceState();
      if ((ulFlags & SVF_LEAVELOOP) && vs.vs_ctQueuedBuffers > 0 && vs.vs_uqSamplesPlayed > 0) {
        dv.xdv_psvSource->ExitLoop(TRUE);
        sv.sv_ulFlags &= ~(SVF_LEAVELOOP | SVF_LOOPING);
      } else {
        dv.xdv_psvSource->Start(TRUE);
      }
    }
  }
  sv.sv_ulFlags &= ~(SVF_JUSTSTARTED | SVF_ALLCHANGED);
  // A loop exit that could not be made yet is tried at the next update.
  if (sv.sv_ulFlags & SVF_LEAVELOOP) sv.sv_ulFlags |= SVF_TRANSPORTCHANGED;
}
