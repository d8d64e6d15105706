#pragma once
// What every voice of the mixer has: a channel count, a volume, a low-pass
// filter (working only when the voice was made with AVF_USE_FILTER), and
// up to four sends, each to another voice through a matrix.
//
// Changes are made on the main thread, at once or deferred: a deferred
// change waits for the engine's next commit, which brings every waiting
// change into use together. The getters answer the latest change given;
// the mixer works with the ones in use. The engine makes and destroys
// voices (AudioEngine.h).

#include "Engine/Base/Types.h"
#include "Platform/Audio/AudioFilter.h"
#include "Platform/Audio/AudioFormat.h"
#include <vector>

class CAudioEngine;
class CAudioVoice;

// Creation flags.
#define AVF_USE_FILTER 1UL

// The voices a voice sends to. Given as null where a list is asked for, the
// voice sends to the mastering voice; an empty list sends nowhere.
struct SAudioSendList {
  INDEX sl_ct = 0;
  CAudioVoice *sl_apav[AUD_MAX_SENDS] = {};
};

struct SAudioSend {
  CAudioVoice *as_pavDestination = nullptr;
  FLOAT as_afMatrix[AUD_MAX_CHANNELS * AUD_MAX_CHANNELS] = {};
};

// A voice's settings, as given and as in use.
struct SAudioVoiceParams {
  FLOAT vp_fVolume = 1.0f;
  SAudioFilterParams vp_fpFilter;
  FLOAT vp_fFrequencyRatio = 1.0f;  // source voices
  BOOL vp_bRunning = FALSE;         // source voices: started
  BOOL vp_bExitLoop = FALSE;        // source voices: a loop exit to make
  INDEX vp_ctSends = 0;
  SAudioSend vp_asSends[AUD_MAX_SENDS];
};

enum AudioVoiceKind : INDEX {
  AVK_SOURCE = 0,
  AVK_SUBMIX = 1,
  AVK_MASTERING = 2,
};

class CAudioVoice {
public:
  CAudioVoice(const CAudioVoice &) = delete;
  CAudioVoice &operator=(const CAudioVoice &) = delete;
  virtual ~CAudioVoice() = default;

  AudioVoiceKind GetKind(void) const { return av_avkKind; }
  INDEX GetChannelCount(void) const { return av_ctChannels; }
  ULONG GetFlags(void) const { return av_ulFlags; }

  // Volume is a plain gain (1 leaves the signal as it is), within
  // AUD_MAX_GAIN; one that is not a number is 0. Matrices take the same.
  void SetVolume(FLOAT fVolume, BOOL bDeferred);
  FLOAT GetVolume(void) const { return av_vpPending.vp_fVolume; }
  // FALSE (nothing changes) for a voice made without AVF_USE_FILTER.
  BOOL SetFilterParameters(const SAudioFilterParams &fp, BOOL bDeferred);
  SAudioFilterParams GetFilterParameters(void) const { return av_vpPending.vp_fpFilter; }
  // The matrix of the send to the destination; FALSE when the voice does
  // not send there or the channel counts are not the two voices'.
  BOOL SetOutputMatrix(const CAudioVoice *pavDestination, INDEX ctSource, INDEX ctDestination,
                       const FLOAT *pfMatrix, BOOL bDeferred);
  BOOL GetOutputMatrix(const CAudioVoice *pavDestination, FLOAT *pfMatrix) const;
  // Replaces the sends at once, each with its default matrix; FALSE (and
  // nothing changes) for a destination that this kind of voice cannot
  // send to.
  BOOL SetOutputVoices(const SAudioSendList *psl);
  INDEX GetSendCount(void) const { return av_vpPending.vp_ctSends; }
  CAudioVoice *GetSend(INDEX iSend) const;

protected:
  friend class CAudioEngine;
  CAudioVoice(CAudioEngine *pae, AudioVoiceKind avk, INDEX ctChannels, ULONG ulFlags);

  CAudioEngine *av_pae;
  AudioVoiceKind av_avkKind;
  INDEX av_ctChannels;
  ULONG av_ulFlags;
  SAudioVoiceParams av_vpPending;  // main thread
  SAudioVoiceParams av_vpApplied;  // the mixer's, changed under the engine's lock
  BOOL av_bDirty = FALSE;
  CAudioLowPass av_lpFilter;       // the mixer's
  // Submix and mastering voices: what the chunk being mixed sends them,
  // AUD_CHUNK_FRAMES a channel.
  std::vector<FLOAT> av_afInput;

  // Whether the voice may send to the destination.
  BOOL CanSendTo(const CAudioVoice *pav) const;
  // The given sends as the voice's, with default matrices.
  BOOL MakeSends(const SAudioSendList *psl, SAudioVoiceParams &vp) const;
  // A deferred change waits for the commit; one made at once copies its
  // part of the given settings into use under the engine's lock.
  void LockEngine(void);
  void UnlockEngine(void);
  // The commit: the given settings come into use; engine's lock held.
  virtual void ApplyPending(void);
  // Drops sends to the voice (which is going); engine's lock held.
  void ForgetDestination(const CAudioVoice *pav);
  // The mixer sends the channels' frames through the sends in use, at the
  // voice's volume.
  void MixIntoSends(FLOAT *const *apfChannels, INDEX ctFrames);
  FLOAT *Input(INDEX iChannel) { return av_afInput.data() + (size_t)iChannel * AUD_CHUNK_FRAMES; }
};
