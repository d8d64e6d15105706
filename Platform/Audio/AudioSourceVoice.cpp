/*
 * Turns a queue of 16-bit PCM buffers into planar float frames at the output's rate. Control calls
 * write the pending settings first and then either mark them dirty for the commit or copy their
 * own part into the applied settings under the engine's lock. Rendering reads only the applied
 * settings and walks the queue with one fixed-point position, whose upper 32 bits are the frame
 * and whose lower 32 bits are the fraction. At a buffer's end it loops or moves on without losing
 * the fraction, so joins stay in time.
 */
#include "Platform/Audio/AudioSourceVoice.h"
#include "Platform/Audio/AudioEngine.h"
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Positions between frames are weighed by the top 24 bits of their
// fraction, which a float holds exactly.
#define AUD_FRACTION_SCALE (1.0f / 16777216.0f)
// Maps -32768 to exactly -1 and 32767 to just below 1.
#define AUD_SAMPLE_SCALE (1.0f / 32768.0f)

// The weight of the next frame at the position.
static inline FLOAT AudFraction(UQUAD uqPos) { return (FLOAT)((ULONG)uqPos >> 8) * AUD_FRACTION_SCALE; }

// Mono frames from the position on, each between the frame it lies on and
// the next one (which is inside the buffer for every position given).
static void AudResampleMono(const SWORD *psw, UQUAD &uqPos, UQUAD uqStep, FLOAT *pfOut, INDEX ctFrames) {
  // Shared by both loops: the scalar one finishes the up to three frames the vector one leaves, or
  // does all of them without SSE2.
  INDEX k = 0;
#if defined(__SSE2__)
  // Four at a time: the two neighbours of each as one 32-bit word.
  const __m128 vFractionScale = _mm_set1_ps(AUD_FRACTION_SCALE);
  const __m128 vSampleScale = _mm_set1_ps(AUD_SAMPLE_SCALE);
  for (; k + 4 <= ctFrames; k += 4) {
    const UQUAD p0 = uqPos, p1 = p0 + uqStep, p2 = p1 + uqStep, p3 = p2 + uqStep;
    // Each copy takes two neighbouring samples, the earlier one in the low half of the word.
    // memcpy is used because the address may not be aligned for an int.
    int ai[4];
    memcpy(&ai[0], psw + (p0 >> 32), 4);
    memcpy(&ai[1], psw + (p1 >> 32), 4);
    memcpy(&ai[2], psw + (p2 >> 32), 4);
    memcpy(&ai[3], psw + (p3 >> 32), 4);
    const __m128i vPairs = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ai));
    // Shifting left and then arithmetically right drops the later sample and keeps the sign of the
    // earlier one. The later one needs only the right shift.
    const __m128 vThis = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(vPairs, 16), 16));
    const __m128 vNext = _mm_cvtepi32_ps(_mm_srai_epi32(vPairs, 16));
    // After the shift a fraction has 24 bits, so it is never negative as a signed int and converts
    // to float exactly.
    const __m128i vFraction = _mm_set_epi32((int)((ULONG)p3 >> 8), (int)((ULONG)p2 >> 8), (int)((ULONG)p1 >> 8),
                                            (int)((ULONG)p0 >> 8));
    const __m128 vWeight = _mm_mul_ps(_mm_cvtepi32_ps(vFraction), vFractionScale);
    const __m128 vOut = _mm_add_ps(vThis, _mm_mul_ps(_mm_sub_ps(vNext, vThis), vWeight));
    _mm_storeu_ps(pfOut + k, _mm_mul_ps(vOut, vSampleScale));
    uqPos = p3 + uqStep;
  }
#endif
  for (; k < ctFrames; k++) {
    const SWORD *ps = psw + (uqPos >> 32);
    const FLOAT f0 = (FLOAT)ps[0];
    pfOut[k] = (f0 + ((FLOAT)ps[1] - f0) * AudFraction(uqPos)) * AUD_SAMPLE_SCALE;
    uqPos += uqStep;
  }
}

CAudioSourceVoice::CAudioSourceVoice(CAudioEngine *pae, INDEX ctChannels, ULONG ulRate, ULONG ulFlags,
                                     FLOAT fMaxRatio)
    : CAudioVoice(pae, AVK_SOURCE, ctChannels, ulFlags), sv_fMaxRatio(fMaxRatio), sv_ulSourceRate(ulRate),
      sv_ulMixRate(ulRate) {
  sv_aabQueue.reserve(4);
}

// The pending value is written even for an immediate start. Otherwise the next commit, which
// copies all pending settings, would bring the old state back.
void CAudioSourceVoice::Start(BOOL bDeferred) {
  av_vpPending.vp_bRunning = TRUE;
  if (bDeferred) {
    av_bDirty = TRUE;
    return;
  }
  LockEngine();
  av_vpApplied.vp_bRunning = TRUE;
  UnlockEngine();
}

void CAudioSourceVoice::Stop(BOOL bDeferred) {
  av_vpPending.vp_bRunning = FALSE;
  if (bDeferred) {
    av_bDirty = TRUE;
    return;
  }
  LockEngine();
  av_vpApplied.vp_bRunning = FALSE;
  UnlockEngine();
}

void CAudioSourceVoice::ExitLoop(BOOL bDeferred) {
  if (bDeferred) {
    av_vpPending.vp_bExitLoop = TRUE;
    av_bDirty = TRUE;
    return;
  }
  LockEngine();
  ExitLoopNow();
  UnlockEngine();
}

// With no loops left the current pass still plays to the buffer's end, and then the queue moves
// on. With nothing queued there is no loop to leave.
void CAudioSourceVoice::ExitLoopNow(void) {
  if (sv_iHead < (INDEX)sv_aabQueue.size()) sv_ctLoopsLeft = 0;
}

void CAudioSourceVoice::ApplyPending(void) {
  if (!av_bDirty) return;
  // The exit is an event, not a setting: it is carried out once and its flag cleared before the
  // copy. If the flag stayed set, the next commit of any other change would break a later loop
  // too.
  if (av_vpPending.vp_bExitLoop) ExitLoopNow();
  av_vpPending.vp_bExitLoop = FALSE;
  av_vpApplied = av_vpPending;
  av_bDirty = FALSE;
}

BOOL CAudioSourceVoice::SubmitBuffer(const SAudioBuffer &ab) {
  // The play-begin must lie inside the buffer because rendering reads that frame without a further
  // check. A loop count of 2 means three passes, the first of them from the play-begin.
  if (ab.ab_pswFrames == nullptr || ab.ab_ctFrames <= 0 || ab.ab_iPlayBegin < 0 ||
      ab.ab_iPlayBegin >= ab.ab_ctFrames || ab.ab_ctLoops < 0 || ab.ab_ctLoops > AUD_LOOP_INFINITE) {
    return FALSE;
  }
  LockEngine();
  // What has played is dropped before the queue grows.
  if (sv_iHead > 0 && sv_aabQueue.size() == sv_aabQueue.capacity()) {
    // Erasing only when the vector is full lets the push below reuse the freed room instead of
    // allocating, and saves moving the entries on every call.
    sv_aabQueue.erase(sv_aabQueue.begin(), sv_aabQueue.begin() + sv_iHead);
    sv_iHead = 0;
  }
  const BOOL bWasEmpty = sv_iHead >= (INDEX)sv_aabQueue.size();
  sv_aabQueue.push_back(ab);
  // Only a buffer that starts playing now sets the position and loops; one queued behind another
  // gets them in NextBuffer.
  if (bWasEmpty) {
    sv_uqPosition = (UQUAD)ab.ab_iPlayBegin << 32;
    sv_ctLoopsLeft = ab.ab_ctLoops;
  }
  UnlockEngine();
  return TRUE;
}

void CAudioSourceVoice::FlushBuffers(void) {
  LockEngine();
  sv_aabQueue.clear();
  sv_iHead = 0;
  sv_uqPosition = 0;
  sv_ctLoopsLeft = 0;
  sv_uqSamplesPlayed = 0;
  UnlockEngine();
}

SAudioVoiceState CAudioSourceVoice::GetState(void) {
  SAudioVoiceState vs;
  LockEngine();
  vs.vs_ctQueuedBuffers = (INDEX)sv_aabQueue.size() - sv_iHead;
  vs.vs_uqSamplesPlayed = sv_uqSamplesPlayed;
  // With an empty queue the position and loop count keep their zero defaults.
  if (vs.vs_ctQueuedBuffers > 0) {
    vs.vs_iPosition = (INDEX)(sv_uqPosition >> 32);
    vs.vs_ctLoopsLeft = sv_ctLoopsLeft;
  }
  UnlockEngine();
  return vs;
}

void CAudioSourceVoice::SetFrequencyRatio(FLOAT fRatio, BOOL bDeferred) {
  // The comparison is written so that a ratio that is not a number fails it and becomes the
  // minimum.
  fRatio = fRatio >= AUD_MIN_FREQUENCY_RATIO ? std::min(fRatio, sv_fMaxRatio) : AUD_MIN_FREQUENCY_RATIO;
  av_vpPending.vp_fFrequencyRatio = fRatio;
  if (bDeferred) {
    av_bDirty = TRUE;
    return;
  }
  LockEngine();
  av_vpApplied.vp_fFrequencyRatio = fRatio;
  UnlockEngine();
}

BOOL CAudioSourceVoice::SetSourceSampleRate(ULONG ulRate) {
  if (ulRate < AUD_MIN_RATE || ulRate > AUD_MAX_RATE) return FALSE;
  sv_ulSourceRate = ulRate;
  LockEngine();
  sv_ulMixRate = ulRate;
  UnlockEngine();
  return TRUE;
}

// Needs a playing buffer. The order matches what Render does at the end: a loop restarts at frame
// 0, not at the play-begin, and comes before the next buffer. With nothing to follow, the last
// frame is blended with itself, which holds its level.
const SWORD *CAudioSourceVoice::SuccessorOfLast(void) const {
  const SAudioBuffer &ab = sv_aabQueue[(size_t)sv_iHead];
  if (sv_ctLoopsLeft > 0) return ab.ab_pswFrames;
  if (sv_iHead + 1 < (INDEX)sv_aabQueue.size()) {
    const SAudioBuffer &abNext = sv_aabQueue[(size_t)sv_iHead + 1];
    return abNext.ab_pswFrames + (size_t)abNext.ab_iPlayBegin * av_ctChannels;
  }
  return ab.ab_pswFrames + (size_t)(ab.ab_ctFrames - 1) * av_ctChannels;
}

void CAudioSourceVoice::NextBuffer(void) {
  const SAudioBuffer &ab = sv_aabQueue[(size_t)sv_iHead];
  // Taken before the head moves on. With 100 frames and a position of 100.25, 0.25 is carried
  // over, so a next buffer with play-begin 10 starts at 10.25.
  const UQUAD uqPast = sv_uqPosition - ((UQUAD)ab.ab_ctFrames << 32);
  sv_iHead++;
  if (sv_iHead >= (INDEX)sv_aabQueue.size()) {
    sv_aabQueue.clear();
    sv_iHead = 0;
    sv_uqPosition = 0;
    sv_ctLoopsLeft = 0;
    sv_uqSamplesPlayed = 0;
    return;
  }
  const SAudioBuffer &abNext = sv_aabQueue[(size_t)sv_iHead];
  sv_uqPosition = ((UQUAD)abNext.ab_iPlayBegin << 32) + uqPast;
  sv_ctLoopsLeft = abNext.ab_ctLoops;
}

INDEX CAudioSourceVoice::Render(FLOAT *const *apfChannels, INDEX ctFrames, ULONG ulOutputRate) {
  const DOUBLE dStep = (DOUBLE)sv_ulMixRate / (DOUBLE)ulOutputRate * (DOUBLE)av_vpApplied.vp_fFrequencyRatio;
  // The step is in 1/2^32 frames: 22050 Hz into 44100 Hz at ratio 1 is 0.5, or 2^31. At least 1 is
  // kept, since a zero step would never advance and would divide by zero below.
  const UQUAD uqStep = std::max<UQUAD>(1, (UQUAD)(dStep * 4294967296.0));
  const INDEX ctChannels = av_ctChannels;
  FLOAT *pfOut0 = apfChannels[0];
  FLOAT *pfOut1 = ctChannels > 1 ? apfChannels[1] : nullptr;
  INDEX i = 0;
  // A buffer played to its end goes at once, even when the frames asked
  // for end with it: the queue never counts what has played.
  while (sv_iHead < (INDEX)sv_aabQueue.size()) {
    const SAudioBuffer &ab = sv_aabQueue[(size_t)sv_iHead];
    const UQUAD uqEnd = (UQUAD)ab.ab_ctFrames << 32;
    if (sv_uqPosition >= uqEnd) {
      if (sv_ctLoopsLeft > 0) {
        if (sv_ctLoopsLeft != AUD_LOOP_INFINITE) sv_ctLoopsLeft--;
        // Subtracting the length keeps the overshoot. If a large step skips past several short
        // passes, the loop comes round again for each of them.
        sv_uqPosition -= uqEnd;
      } else {
        NextBuffer();
      }
      continue;
    }
    if (i >= ctFrames) break;
    const SWORD *psw = ab.ab_pswFrames;
    const UQUAD uqLast = (UQUAD)(ab.ab_ctFrames - 1) << 32;
    if (sv_uqPosition < uqLast) {
      // Every frame of this run has its successor inside the buffer.
      const INDEX ctRun = (INDEX)std::min<UQUAD>((uqLast - sv_uqPosition + uqStep - 1) / uqStep,
                                                  (UQUAD)(ctFrames - i));
      UQUAD uqPos = sv_uqPosition;
      if (ctChannels == 1) {
        AudResampleMono(psw, uqPos, uqStep, pfOut0 + i, ctRun);
      } else {
        for (INDEX k = 0; k < ctRun; k++) {
          const SWORD *ps = psw + (uqPos >> 32) * 2;
          const FLOAT fFrac = AudFraction(uqPos);
          const FLOAT fL = (FLOAT)ps[0], fR = (FLOAT)ps[1];
          pfOut0[i + k] = (fL + ((FLOAT)ps[2] - fL) * fFrac) * AUD_SAMPLE_SCALE;
          pfOut1[i + k] = (fR + ((FLOAT)ps[3] - fR) * fFrac) * AUD_SAMPLE_SCALE;
          uqPos += uqStep;
        }
      }
      sv_uqPosition = uqPos;
      i += ctRun;
      continue;
    }
    // The last frame: its successor is where playing goes on.
    const SWORD *ps = psw + (sv_uqPosition >> 32) * ctChannels;
    const SWORD *psNext = SuccessorOfLast();
    const FLOAT fFrac = AudFraction(sv_uqPosition);
    for (INDEX c = 0; c < ctChannels; c++) {
      const FLOAT f0 = (FLOAT)ps[c];
      apfChannels[c][i] = (f0 + ((FLOAT)psNext[c] - f0) * fFrac) * AUD_SAMPLE_SCALE;
    }
    sv_uqPosition += uqStep;
    i++;
  }
  // NextBuffer has zeroed the count if the queue ran dry during this call, and adding to it then
  // would spoil the next count. Frames beyond the returned number are left unwritten.
  if (i > 0 && sv_iHead < (INDEX)sv_aabQueue.size()) sv_uqSamplesPlayed += (UQUAD)i;
  return i;
}
