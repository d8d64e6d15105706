#pragma once
// The sound back end of the module "SfxXAD" (API 3): the thirteen
// operations of the sound system turned into calls of the mixer of our own
// (Platform/Audio/), which plays through SDL's audio output. It owns the
// engine, the mastering voice, a reverb on a one-channel submix voice, one
// source voice per realised voice (with two one-channel ear submixes for a
// positioned mono sound on a stereo output), a pool of idle source voices
// and the memory of the buffers. What plays is the sound system's to
// decide; changes to voices are deferred and applied by the commit that
// ends every scheduler pass.
//
// A positioned voice is panned as heard by a listener at the origin facing
// +z after the z flip (the engine's -z), with a speed of sound of 400 and
// `sfx_fDopplerEffectBias` as the Doppler scaler.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Sound/System/SoundBackend.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPanner.h"
#include <unordered_set>

class CAudioReverb;

// What a device buffer is: the sample data as the mixer plays it (ADPCM
// decoded). A static buffer holds the whole sound, a streaming one a ring of
// its blocks.
struct SXadBuffer {
  SWORD *xb_pswFrames = nullptr;  // interleaved 16-bit frames
  INDEX xb_ctFrames = 0;          // a static buffer's
  INDEX xb_ctChannels = 0;
  ULONG xb_ulRate = 0;
  INDEX xb_ctBlocks = 0;          // a stream's ring
  INDEX xb_ctBlockFrames = 0;     // frames one block of the ring holds
};

// What a voice's device voice is.
struct SXadDeviceVoice {
  CAudioSourceVoice *xdv_psvSource = nullptr;
  CAudioSubmixVoice *xdv_psmvLeftEar = nullptr;   // both null unless split on a stereo output
  CAudioSubmixVoice *xdv_psmvRightEar = nullptr;
  UBYTE xdv_ubFormatTag = 0;  // of the buffer it was made for, low byte
  UBYTE xdv_ubChannels = 0;
  UBYTE xdv_ubBlocks = 0;     // up to 255
};

// An idle source voice kept for reuse.
struct SXadPooledVoice {
  CAudioSourceVoice *xpv_psvSource = nullptr;
  CAudioSubmixVoice *xpv_psmvLeftEar = nullptr;
  CAudioSubmixVoice *xpv_psmvRightEar = nullptr;
  UBYTE xpv_ubFormatTag = 0;
  UBYTE xpv_ubChannels = 0;
  UBYTE xpv_ubBlocks = 0;
  UBYTE xpv_ubPositioned = 0;
};

class CXadSoundBackend : public CSoundBackend {
public:
  // 0 xadStartup: the failures leave "(XAudio2) Cannot create main object."
  // (the audio subsystem), "... mastering voice." (the output device),
  // "... reverb object." and "... submix voice.".
  void Start_t(CExceptionContext &ec) override;
  // 1 xadShutdown.
  void Shutdown(void) override;
  // 2 xadCreateStaticBuffer: a copy of the whole PCM frames (a partial last
  // block is dropped), or of ADPCM decoded; XMA2 and other formats are
  // refused with a warning.
  void *CreateStaticBuffer(const SfxWaveFormat &wf, const void *pvData, SLONG slBytes) override;
  // 3 xadCreateStreamingBuffer: a ring of the blocks.
  void *CreateStreamingBuffer(const SfxWaveFormat &wf, SLONG slBlockSize, INDEX ctBlocks) override;
  // 4 xadReleaseBuffer: voices still reading it are stopped and flushed
  // first.
  void ReleaseBuffer(SfxBuffer &sb) override;
  // 5 xadGetFreeStreamBlocks.
  INDEX GetFreeStreamBlocks(SfxVoice &sv) override;
  // 6 xadSubmitStreamBlock: FALSE without memory, with the ring full or for
  // data that gives no frames.
  BOOL SubmitStreamBlock(SfxVoice &sv, const void *pvData, SLONG slBytes) override;
  // 7 xadStopVoice.
  BOOL StopVoice(SfxVoice &sv, BOOL bFlush) override;
  // 8 xadIsVoicePlaying.
  BOOL IsVoicePlaying(SfxVoice &sv) override;
  // 9 xadCreateDeviceVoice.
  void *CreateDeviceVoice(SfxBuffer &sb, ULONG ulVoiceFlags) override;
  // 10 xadReleaseDeviceVoice.
  void ReleaseDeviceVoice(SfxVoice &sv) override;
  // 11 sfxUpdateSound.
  void UpdateVoice(SfxVoice &sv) override;
  // 12 sfxApplyChanges.
  void Commit(void) override;

  // Where tests look: the running engine and its objects (null while the
  // back end does not run), and the pool.
  CAudioEngine *xad_pae = nullptr;
  CAudioMasteringVoice *xad_pmvMaster = nullptr;
  SAudioDeviceDetails xad_ddDevice;
  CAudioReverb *xad_prvReverb = nullptr;
  CAudioSubmixVoice *xad_psmvReverb = nullptr;
  BOOL xad_bEngineStarted = FALSE;
  INDEX xad_iLastEnvironment = -1;
  CStaticStackArray<SXadPooledVoice> xad_apvPool;

private:
  // The device buffers this back end made: a buffer another one made (the
  // silent operations' before this one started) is let go, never read.
  std::unordered_set<const void *> xad_setBuffers;
  CAudioPanner *xad_papPanner = nullptr;
  SAudioListener xad_alListener;
  SAudioEmitter xad_aeEmitter;
  SAudioFilterParams xad_fpLowPass;
  FLOAT xad_afMatrix[AUD_MAX_CHANNELS * AUD_MAX_CHANNELS] = {};

  // The record's device buffer when this back end made it; null otherwise.
  SXadBuffer *OwnBuffer(const SfxBuffer &sb) const;
  void *KeepBuffer(SXadBuffer *pxb);
  // Undoes a start that failed, or a shutdown's last steps.
  void ReleaseEngine(void);
  // Gives the source voice and its ears to the pool, or destroys them.
  void RecycleSourceVoice(SXadDeviceVoice &dv, ULONG ulVoiceFlags);
  void DestroyVoices(CAudioSourceVoice *psv, CAudioSubmixVoice *psmvLeft, CAudioSubmixVoice *psmvRight);
  // A pooled voice that fits the buffer, taken out of the pool; FALSE when
  // none does.
  BOOL TakePooledVoice(const SfxBuffer &sb, BOOL bSplit, BOOL bEars, SXadDeviceVoice &dv);
  BOOL MakeSourceVoice(const SfxBuffer &sb, BOOL bSplit, BOOL bEars, SXadDeviceVoice &dv);
  // Stops and flushes pooled voices that still hold buffers.
  void QuietPool(void);
  // The reverb takes the environment's preset.
  void ApplyPreset(INDEX iEnvironment);
  // The panning and filters of a positioned static voice.
  void UpdatePlacement(SfxVoice &sv, SXadDeviceVoice &dv, const SfxBuffer &sb);
  // Submits a just-started static voice's buffer from where it would be
  // now; FALSE when a one-shot would already be over.
  BOOL SubmitStaticVoice(SfxVoice &sv, SXadDeviceVoice &dv, const SfxBuffer &sb);
};

// The back end of "SfxXAD", which its "sfxStartupAPI" installs.
CXadSoundBackend &xadGetBackend(void);

// For tests and benchmarks: the next start mixes offline, with the output's
// channels and rate, instead of opening the sound output; 0 channels opens
// the sound output again. A back end that mixes offline is rendered by
// xadRenderOffline.
void xadSetOfflineOutput(INDEX ctChannels, ULONG ulRate);
// Renders interleaved frames of an offline back end (nothing otherwise).
void xadRenderOffline(FLOAT *pfFrames, INDEX ctFrames);
