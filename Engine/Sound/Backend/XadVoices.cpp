// Device voices: made, reused from the pool, stopped and given back.

#include "Engine/Sound/Backend/XadBackend.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Platform/Audio/AudioReverb.h"

// Output matrices by speaker (front left, front right, centre, low
// frequency, back left, back right), laid onto the output's channels.
static const FLOAT xad_aafMonoMatrix[1][AUD_MAX_CHANNELS] = {{0.9f, 0.9f, 0.0f, 0.7f, 0.5f, 0.5f}};
// One row for each source channel, one column for each speaker. Left and right stay on their own
// sides, at 0.9 in front and 0.5 behind, while both feed the low-frequency speaker at 0.7.
static const FLOAT xad_aafStereoMatrix[2][AUD_MAX_CHANNELS] = {
  {0.9f, 0.0f, 0.0f, 0.7f, 0.5f, 0.0f},
  {0.0f, 0.9f, 0.0f, 0.7f, 0.0f, 0.5f},
};

// The pitch a source voice may reach: twice its rate.
#define XAD_MAX_FREQUENCY_RATIO 2.0f

// The source goes first because it sends into the ears. Null stands for a part the voice lacks, as
// when MakeSourceVoice cleans up before it has a source.
void CXadSoundBackend::DestroyVoices(CAudioSourceVoice *psv, CAudioSubmixVoice *psmvLeft,
                                     CAudioSubmixVoice *psmvRight) {
  if (xad_pae == nullptr) return;
  xad_pae->DestroyVoice(psv);
  xad_pae->DestroyVoice(psmvLeft);
  xad_pae->DestroyVoice(psmvRight);
}

// Stops and flushes a voice at once and silences its ears.
static void XadQuietVoice(CAudioSourceVoice *psv, CAudioSubmixVoice *psmvLeft, CAudioSubmixVoice *psmvRight) {
  psv->Stop(FALSE);
  psv->FlushBuffers();
  // The ear volumes are passed as deferred changes, so they take effect with CommitChanges, unlike
  // the immediate stop above.
  if (psmvLeft != nullptr) psmvLeft->SetVolume(0.0f, TRUE);
  if (psmvRight != nullptr) psmvRight->SetVolume(0.0f, TRUE);
}

// Commit runs this in its active passes. A pooled voice that still reports buffers is flushed
// again, because TakePooledVoice hands out only voices whose queue is empty.
void CXadSoundBackend::QuietPool(void) {
  for (INDEX i = 0; i < xad_apvPool.Count(); i++) {
    SXadPooledVoice &pv = xad_apvPool[i];
    if (pv.xpv_psvSource->GetState().vs_ctQueuedBuffers == 0) continue;
    XadQuietVoice(pv.xpv_psvSource, pv.xpv_psmvLeftEar, pv.xpv_psmvRightEar);
  }
}

// Moves the first idle voice with the same format tag, channel count and routing from the pool
// into dv. The routing has to match because the send list is chosen in MakeSourceVoice and is not
// rebuilt here.
BOOL CXadSoundBackend::TakePooledVoice(const SfxBuffer &sb, BOOL bSplit, BOOL bEars, SXadDeviceVoice &dv) {
  const SfxWaveFormat &wf = *sb.sb_pwfFormat;
  for (INDEX i = 0; i < xad_apvPool.Count(); i++) {
    SXadPooledVoice &pv = xad_apvPool[i];
    if (pv.xpv_psvSource->GetState().vs_ctQueuedBuffers > 0) {
      // Still holding buffers: quietened, and not used this time.
      XadQuietVoice(pv.xpv_psvSource, pv.xpv_psmvLeftEar, pv.xpv_psmvRightEar);
      continue;
    }
    // Rebuilds the bSplit test of CreateDeviceVoice from what the pool remembers: positioned,
    // mono, and fewer than two blocks in place of "not streaming".
    const BOOL bPooledSplit = pv.xpv_ubPositioned && pv.xpv_ubBlocks < 2 && pv.xpv_ubChannels == 1;
    if (pv.xpv_ubFormatTag != (UBYTE)wf.wf_uwFormatTag || pv.xpv_ubChannels != wf.wf_uwChannels ||
        bPooledSplit != bSplit || (pv.xpv_psmvLeftEar != nullptr) != bEars) {
      continue;
    }
    // The sample rate is not part of the match, so a voice last used at 22050 can serve a 44100
    // sound once it is set here. The ratio of 1 drops the previous sound's pitch.
    pv.xpv_psvSource->SetSourceSampleRate(wf.wf_ulSamplesPerSec);
    pv.xpv_psvSource->SetFrequencyRatio(1.0f, TRUE);
    dv.xdv_psvSource = pv.xpv_psvSource;
    dv.xdv_psmvLeftEar = pv.xpv_psmvLeftEar;
    dv.xdv_psmvRightEar = pv.xpv_psmvRightEar;
    // pv refers into the pool, so its pointers are copied out before the entry is removed. From
    // here on dv holds the voice.
    xad_apvPool.RemoveAt(i);
    return TRUE;
  }
  return FALSE;
}

BOOL CXadSoundBackend::MakeSourceVoice(const SfxBuffer &sb, BOOL bSplit, BOOL bEars, SXadDeviceVoice &dv) {
  const SfxWaveFormat &wf = *sb.sb_pwfFormat;
  SAudioSendList sl;
  ULONG ulFlags = 0;
  if (bEars) {
    // Each ear a one-channel submix with its filter, playing into its side
    // of the output.
    const SAudioSendList *pslMaster = nullptr;
    dv.xdv_psmvLeftEar = xad_pae->CreateSubmixVoice(1, xad_ddDevice.dd_ulRate, AVF_USE_FILTER, pslMaster, nullptr);
    dv.xdv_psmvRightEar = xad_pae->CreateSubmixVoice(1, xad_ddDevice.dd_ulRate, AVF_USE_FILTER, pslMaster, nullptr);
    if (dv.xdv_psmvLeftEar == nullptr || dv.xdv_psmvRightEar == nullptr) {
      DestroyVoices(nullptr, dv.xdv_psmvLeftEar, dv.xdv_psmvRightEar);
      return FALSE;
    }
    const FLOAT afLeft[2] = {1.0f, 0.0f}, afRight[2] = {0.0f, 1.0f};
    dv.xdv_psmvLeftEar->SetOutputMatrix(xad_pmvMaster, 1, 2, afLeft, TRUE);
    dv.xdv_psmvRightEar->SetOutputMatrix(xad_pmvMaster, 1, 2, afRight, TRUE);
    sl.sl_ct = 3;
    sl.sl_apav[0] = dv.xdv_psmvLeftEar;
    sl.sl_apav[1] = dv.xdv_psmvRightEar;
    sl.sl_apav[2] = xad_psmvReverb;
  } else if (bSplit) {
    // Without ears the source carries the low-pass filter itself, and UpdatePlacement sets it
    // there. With ears the filters sit on the two submixes and the source needs none.
    ulFlags = AVF_USE_FILTER;
    sl.sl_ct = 2;
    sl.sl_apav[0] = xad_pmvMaster;
    sl.sl_apav[1] = xad_psmvReverb;
  } else {
    // Straight into the mastering voice, without reverb.
    sl.sl_ct = 1;
    sl.sl_apav[0] = xad_pmvMaster;
  }
  dv.xdv_psvSource =
    xad_pae->CreateSourceVoice(wf.wf_uwChannels, wf.wf_ulSamplesPerSec, ulFlags, XAD_MAX_FREQUENCY_RATIO, &sl);
  if (dv.xdv_psvSource == nullptr) {
    // The ears were made before the source, so they are given back when it fails. On the other
    // routes both are null.
    DestroyVoices(nullptr, dv.xdv_psmvLeftEar, dv.xdv_psmvRightEar);
    dv.xdv_psmvLeftEar = dv.xdv_psmvRightEar = nullptr;
    return FALSE;
  }
  return TRUE;
}

// Prefers a pooled voice and makes a new one only when none fits. The returned record is
// heap-allocated and stays with the sound until ReleaseDeviceVoice deletes it.
void *CXadSoundBackend::CreateDeviceVoice(SfxBuffer &sb, ULONG ulVoiceFlags) {
  // A buffer another back end made has nothing to play here.
  if (xad_pae == nullptr || OwnBuffer(sb) == nullptr || sb.sb_pwfFormat == nullptr) return nullptr;
  const SfxWaveFormat &wf = *sb.sb_pwfFormat;
  const INDEX ctOutput = xad_ddDevice.dd_ctChannels;
  const BOOL bSplit = (ulVoiceFlags & SVF_3D) && !sb.IsStreaming() && wf.wf_uwChannels == 1;
  // Ears need exactly two output channels. With six, a positioned mono sound is still split
  // between output and reverb, but UpdatePlacement pans it with the full matrix instead.
  const BOOL bEars = bSplit && ctOutput == 2;
  SXadDeviceVoice *pdv = new SXadDeviceVoice;
  if (!TakePooledVoice(sb, bSplit, bEars, *pdv) && !MakeSourceVoice(sb, bSplit, bEars, *pdv)) {
    delete pdv;
    return nullptr;
  }
  pdv->xdv_ubFormatTag = (UBYTE)wf.wf_uwFormatTag;
  pdv->xdv_ubChannels = (UBYTE)wf.wf_uwChannels;
  // Capped because a plain cast would wrap: 256 blocks would become 0 and pass for a static sound
  // in TakePooledVoice. Only "below 2" is tested there, so 255 serves for any larger count.
  pdv->xdv_ubBlocks = (UBYTE)(sb.sb_swBlockCount < 255 ? sb.sb_swBlockCount : 255);
  FLOAT afMatrix[AUD_MAX_CHANNELS * AUD_MAX_CHANNELS];
  if (wf.wf_uwChannels == 2) {
    pltLayAudioMatrix(xad_aafStereoMatrix, 2, ctOutput, afMatrix);
    pdv->xdv_psvSource->SetOutputMatrix(xad_pmvMaster, 2, ctOutput, afMatrix, TRUE);
  } else if (ctOutput > 2) {
    // For a positioned sound this is only a starting layout, which UpdatePlacement replaces with
    // the panner's matrix.
    pltLayAudioMatrix(xad_aafMonoMatrix, 1, ctOutput, afMatrix);
    pdv->xdv_psvSource->SetOutputMatrix(xad_pmvMaster, 1, ctOutput, afMatrix, TRUE);
  }
  return pdv;
}

// Only PCM voices are pooled, and only while reuse is on; others are destroyed. Either way the
// caller must not use the pointers in dv afterwards.
void CXadSoundBackend::RecycleSourceVoice(SXadDeviceVoice &dv, ULONG ulVoiceFlags) {
  if (!xad_bReuseVoices || dv.xdv_ubFormatTag != SFX_WAVE_PCM) {
    DestroyVoices(dv.xdv_psvSource, dv.xdv_psmvLeftEar, dv.xdv_psmvRightEar);
    return;
  }
  // A pooled voice keeps volume 0, so its next user hears nothing until UpdateVoice sets the
  // volume from a volume or placement change.
  dv.xdv_psvSource->SetVolume(0.0f, TRUE);
  XadQuietVoice(dv.xdv_psvSource, dv.xdv_psmvLeftEar, dv.xdv_psmvRightEar);
  SXadPooledVoice &pv = xad_apvPool.Push();
  pv.xpv_psvSource = dv.xdv_psvSource;
  pv.xpv_psmvLeftEar = dv.xdv_psmvLeftEar;
  pv.xpv_psmvRightEar = dv.xdv_psmvRightEar;
  pv.xpv_ubFormatTag = dv.xdv_ubFormatTag;
  pv.xpv_ubChannels = dv.xdv_ubChannels;
  pv.xpv_ubBlocks = dv.xdv_ubBlocks;
  pv.xpv_ubPositioned = (ulVoiceFlags & SVF_3D) ? 1 : 0;
}

// The voice's pointer is cleared before anything else, so a second call finds null and does
// nothing. sv_ulFlags is read here for SVF_3D, which decides how the voice is filed in the pool.
void CXadSoundBackend::ReleaseDeviceVoice(SfxVoice &sv) {
  SXadDeviceVoice *pdv = static_cast<SXadDeviceVoice *>(sv.sv_pDeviceVoice);
  sv.sv_pDeviceVoice = nullptr;
  if (pdv == nullptr) return;
  pdv->xdv_psvSource->Stop(FALSE);
  pdv->xdv_psvSource->FlushBuffers();
  RecycleSourceVoice(*pdv, sv.sv_ulFlags);
  delete pdv;
}

// TRUE means that a flush was asked for and the voice still reports a queued buffer it has begun
// to play. A plain stop returns FALSE and keeps the queue.
BOOL CXadSoundBackend::StopVoice(SfxVoice &sv, BOOL bFlush) {
  SXadDeviceVoice *pdv = static_cast<SXadDeviceVoice *>(sv.sv_pDeviceVoice);
  if (pdv == nullptr) return FALSE;
  pdv->xdv_psvSource->Stop(FALSE);
  if (!bFlush) return FALSE;
  pdv->xdv_psvSource->FlushBuffers();
  const SAudioVoiceState vs = pdv->xdv_psvSource->GetState();
  return vs.vs_ctQueuedBuffers > 0 && vs.vs_uqSamplesPlayed > 0;
}

// Both the flag and a queued buffer are needed, so a one-shot that has run out reports FALSE
// although SVF_PLAYING is still set. A paused voice with buffers counts as playing.
BOOL CXadSoundBackend::IsVoicePlaying(SfxVoice &sv) {
  SXadDeviceVoice *pdv = static_cast<SXadDeviceVoice *>(sv.sv_pDeviceVoice);
  if (pdv == nullptr || !(sv.sv_ulFlags & SVF_PLAYING)) return FALSE;
  return pdv->xdv_psvSource->GetState().vs_ctQueuedBuffers > 0;
}
