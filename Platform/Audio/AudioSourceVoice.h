#pragma once
// A source voice plays queued buffers of 16-bit PCM frames (mono or
// stereo, interleaved) at its source rate times its frequency ratio,
// resampled linearly to the output's rate.
//
// A buffer plays from its play-begin frame to its end, then from its start
// again as often as its loop count says (AUD_LOOP_INFINITE: until the loop
// is exited), then the next buffer follows. The voice reads the caller's
// samples while they are queued: the caller keeps them until the buffer has
// played or the voice was flushed.
//
// Submitting and flushing happen at once; starting, stopping, exiting the
// loop and the frequency ratio may be deferred to the engine's commit.

#include "Platform/Audio/AudioVoice.h"

#define AUD_LOOP_INFINITE 255

struct SAudioBuffer {
  const SWORD *ab_pswFrames = nullptr;
  INDEX ab_ctFrames = 0;
  INDEX ab_iPlayBegin = 0;  // below the frame count
  INDEX ab_ctLoops = 0;     // 0 to 254, or AUD_LOOP_INFINITE
};

struct SAudioVoiceState {
  INDEX vs_ctQueuedBuffers = 0;  // the one playing included
  UQUAD vs_uqSamplesPlayed = 0;  // frames rendered since the queue was last empty
  INDEX vs_iPosition = 0;        // the frame of the playing buffer heard next
  INDEX vs_ctLoopsLeft = 0;      // of the playing buffer
};

class CAudioSourceVoice : public CAudioVoice {
public:
  void Start(BOOL bDeferred);
  void Stop(BOOL bDeferred);
  // Whether the latest start or stop given was a start.
  BOOL IsStarted(void) const { return av_vpPending.vp_bRunning; }
  // The playing buffer stops looping at the end of its current pass.
  void ExitLoop(BOOL bDeferred);
  // FALSE for a buffer without frames, with a play-begin outside it or a
  // loop count out of range.
  BOOL SubmitBuffer(const SAudioBuffer &ab);
  // Drops every queued buffer at once.
  void FlushBuffers(void);
  SAudioVoiceState GetState(void);

  // Limited to the minimum ratio and the voice's maximum.
  void SetFrequencyRatio(FLOAT fRatio, BOOL bDeferred);
  FLOAT GetFrequencyRatio(void) const { return av_vpPending.vp_fFrequencyRatio; }
  // At once; FALSE for a rate out of range.
  BOOL SetSourceSampleRate(ULONG ulRate);
  ULONG GetSourceSampleRate(void) const { return sv_ulSourceRate; }
  FLOAT GetMaxFrequencyRatio(void) const { return sv_fMaxRatio; }

  // Mixer side: renders up to the frames into the channels (planar,
  // scaled to -1..1) and returns how many it had.
  INDEX Render(FLOAT *const *apfChannels, INDEX ctFrames, ULONG ulOutputRate);

protected:
  friend class CAudioEngine;
  CAudioSourceVoice(CAudioEngine *pae, INDEX ctChannels, ULONG ulRate, ULONG ulFlags, FLOAT fMaxRatio);
  void ApplyPending(void) override;

private:
  FLOAT sv_fMaxRatio;
  ULONG sv_ulSourceRate;           // main thread, copied under the lock
  ULONG sv_ulMixRate;              // the mixer's copy
  // The queue (the mixer's, changed under the engine's lock): buffers from
  // sv_iHead on; the playing one's position in frames, 32 fractional bits.
  std::vector<SAudioBuffer> sv_aabQueue;
  INDEX sv_iHead = 0;
  UQUAD sv_uqPosition = 0;
  INDEX sv_ctLoopsLeft = 0;
  UQUAD sv_uqSamplesPlayed = 0;

  // The frame that follows the playing buffer's last one: its loop start,
  // the next buffer's first, or the last one again.
  const SWORD *SuccessorOfLast(void) const;
  // The playing buffer is done with: the next one starts (the position
  // carries over what passed the end).
  void NextBuffer(void);
  // Makes the mixer's loop exit happen now; lock held.
  void ExitLoopNow(void);
};
