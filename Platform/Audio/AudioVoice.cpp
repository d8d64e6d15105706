/*
 * Keeps a voice's settings in two copies and mixes its sound into the voices it sends to. Setters
 * check a value, store it as pending and, unless deferred, copy just that part into the applied
 * copy under the engine's lock. A commit copies the whole pending set over the applied one. Mixing
 * reads the applied copy and adds to the destinations' input buffers. Sends only lead from sources
 * towards the mastering voice, so no voice can feed itself through others.
 */
#include "Platform/Audio/AudioVoice.h"
#include "Platform/Audio/AudioEngine.h"
#include <cmath>
#include <cstring>

CAudioVoice::CAudioVoice(CAudioEngine *pae, AudioVoiceKind avk, INDEX ctChannels, ULONG ulFlags)
    : av_pae(pae), av_avkKind(avk), av_ctChannels(ctChannels), av_ulFlags(ulFlags) {
  // Source voices get no input buffer because nothing may send to them; CanSendTo upholds this,
  // and MixIntoSends relies on it. The channels lie one after another, each a full chunk long.
  if (avk != AVK_SOURCE) av_afInput.assign((size_t)ctChannels * AUD_CHUNK_FRAMES, 0.0f);
}

void CAudioVoice::LockEngine(void) { av_pae->Lock(); }
void CAudioVoice::UnlockEngine(void) { av_pae->Unlock(); }

// A gain the mixer can work with: within 2^24 either way (infinities too),
// 0 for one that is not a number (which would stay in every filter and delay
// line it reached).
static FLOAT AudSaneGain(FLOAT f) {
  // Tested by itself, since a value that is not a number fails both comparisons below and would
  // come out as the negative limit.
  if (std::isnan(f)) return 0.0f;
  return f >= -AUD_MAX_GAIN ? (f <= AUD_MAX_GAIN ? f : AUD_MAX_GAIN) : -AUD_MAX_GAIN;
}

void CAudioVoice::SetVolume(FLOAT fVolume, BOOL bDeferred) {
  fVolume = AudSaneGain(fVolume);
  av_vpPending.vp_fVolume = fVolume;
  if (bDeferred) {
    av_bDirty = TRUE;
    return;
  }
  // Only the volume is copied, so other deferred changes keep waiting for the commit.
  LockEngine();
  av_vpApplied.vp_fVolume = fVolume;
  UnlockEngine();
}

BOOL CAudioVoice::SetFilterParameters(const SAudioFilterParams &fp, BOOL bDeferred) {
  if (!(av_ulFlags & AVF_USE_FILTER)) return FALSE;
  av_vpPending.vp_fpFilter = pltClampFilterParams(fp);
  if (bDeferred) {
    av_bDirty = TRUE;
    return TRUE;
  }
  LockEngine();
  // Copies the stored value, not the argument, so that both sets hold the clamped parameters.
  av_vpApplied.vp_fpFilter = av_vpPending.vp_fpFilter;
  UnlockEngine();
  return TRUE;
}

// The send of the settings to the destination; null when there is none.
static SAudioSend *AudFindSend(SAudioVoiceParams &vp, const CAudioVoice *pavDestination) {
  for (INDEX i = 0; i < vp.vp_ctSends; i++) {
    if (vp.vp_asSends[i].as_pavDestination == pavDestination) return &vp.vp_asSends[i];
  }
  return nullptr;
}

BOOL CAudioVoice::SetOutputMatrix(const CAudioVoice *pavDestination, INDEX ctSource, INDEX ctDestination,
                                  const FLOAT *pfMatrix, BOOL bDeferred) {
  SAudioSend *psPending = AudFindSend(av_vpPending, pavDestination);
  // The send is looked up first because this protects the last test: a null destination matches no
  // send, so it ends here before it is dereferenced.
  if (psPending == nullptr || pfMatrix == nullptr || ctSource != av_ctChannels ||
      ctDestination != pavDestination->av_ctChannels) {
    return FALSE;
  }
  // One row per source channel, as MixIntoSends reads it: from stereo to stereo, entry 1 is the
  // first source channel's gain into the second destination channel.
  for (INDEX i = 0; i < ctSource * ctDestination; i++) psPending->as_afMatrix[i] = AudSaneGain(pfMatrix[i]);
  if (bDeferred) {
    av_bDirty = TRUE;
    return TRUE;
  }
  LockEngine();
  SAudioSend *psApplied = AudFindSend(av_vpApplied, pavDestination);
  if (psApplied != nullptr) memcpy(psApplied->as_afMatrix, psPending->as_afMatrix, sizeof(psApplied->as_afMatrix));
  UnlockEngine();
  return TRUE;
}

BOOL CAudioVoice::GetOutputMatrix(const CAudioVoice *pavDestination, FLOAT *pfMatrix) const {
  for (INDEX i = 0; i < av_vpPending.vp_ctSends; i++) {
    const SAudioSend &as = av_vpPending.vp_asSends[i];
    if (as.as_pavDestination != pavDestination) continue;
    // The caller's array must have room for source times destination channels. It is left
    // untouched when the voice has no such send.
    memcpy(pfMatrix, as.as_afMatrix, sizeof(FLOAT) * (size_t)(av_ctChannels * pavDestination->av_ctChannels));
    return TRUE;
  }
  return FALSE;
}

CAudioVoice *CAudioVoice::GetSend(INDEX iSend) const {
  if (iSend < 0 || iSend >= av_vpPending.vp_ctSends) return nullptr;
  return av_vpPending.vp_asSends[iSend].as_pavDestination;
}

BOOL CAudioVoice::CanSendTo(const CAudioVoice *pav) const {
  // Voices of different engines are kept apart, since each engine's lock guards only its own
  // voices.
  if (pav == nullptr || pav == this || pav->av_pae != av_pae) return FALSE;
  // Source voices feed submixes or the mastering voice; submixes feed the
  // mastering voice only, so the mixer runs every stage once per chunk.
  if (av_avkKind == AVK_SOURCE) return pav->av_avkKind != AVK_SOURCE;
  if (av_avkKind == AVK_SUBMIX) return pav->av_avkKind == AVK_MASTERING;
  return FALSE;
}

BOOL CAudioVoice::MakeSends(const SAudioSendList *psl, SAudioVoiceParams &vp) const {
  SAudioSendList slMaster;
  if (psl == nullptr) {
    CAudioVoice *pavMaster = av_pae->GetMasteringVoice();
    // Without a mastering voice, or for the mastering voice itself, the default is an empty list,
    // and the call still succeeds.
    if (pavMaster != nullptr && av_avkKind != AVK_MASTERING) {
      slMaster.sl_ct = 1;
      slMaster.sl_apav[0] = pavMaster;
    }
    psl = &slMaster;
  }
  if (psl->sl_ct < 0 || psl->sl_ct > AUD_MAX_SENDS) return FALSE;
  for (INDEX i = 0; i < psl->sl_ct; i++) {
    if (!CanSendTo(psl->sl_apav[i])) return FALSE;
    for (INDEX j = 0; j < i; j++) {
      // A destination may appear only once: matrices are found by destination, so the matrix of a
      // second send could never be reached.
      if (psl->sl_apav[j] == psl->sl_apav[i]) return FALSE;
    }
  }
  // Writing starts after every check has passed, so a refused list leaves the settings as they
  // were.
  vp.vp_ctSends = psl->sl_ct;
  for (INDEX i = 0; i < psl->sl_ct; i++) {
    SAudioSend &as = vp.vp_asSends[i];
    as.as_pavDestination = psl->sl_apav[i];
    pltDefaultAudioMatrix(av_ctChannels, as.as_pavDestination->av_ctChannels, as.as_afMatrix);
  }
  return TRUE;
}

BOOL CAudioVoice::SetOutputVoices(const SAudioSendList *psl) {
  // Built in a local set first, then copied to both sides. The new sends replace the pending ones,
  // so a deferred matrix change still waiting is replaced by the default matrix.
  SAudioVoiceParams vp;
  if (!MakeSends(psl, vp)) return FALSE;
  av_vpPending.vp_ctSends = vp.vp_ctSends;
  for (INDEX i = 0; i < vp.vp_ctSends; i++) av_vpPending.vp_asSends[i] = vp.vp_asSends[i];
  LockEngine();
  av_vpApplied.vp_ctSends = vp.vp_ctSends;
  for (INDEX i = 0; i < vp.vp_ctSends; i++) av_vpApplied.vp_asSends[i] = vp.vp_asSends[i];
  UnlockEngine();
  return TRUE;
}

void CAudioVoice::ApplyPending(void) {
  if (!av_bDirty) return;
  av_vpApplied = av_vpPending;
  av_bDirty = FALSE;
}

// Removes the sends to the voice from the settings.
static void AudDropSendsTo(SAudioVoiceParams &vp, const CAudioVoice *pav) {
  // Closes gaps in place and keeps the order: when the second of three sends goes, the third moves
  // to index 1 and the count becomes 2.
  INDEX ctKept = 0;
  for (INDEX i = 0; i < vp.vp_ctSends; i++) {
    if (vp.vp_asSends[i].as_pavDestination == pav) continue;
    if (ctKept != i) vp.vp_asSends[ctKept] = vp.vp_asSends[i];
    ctKept++;
  }
  vp.vp_ctSends = ctKept;
}

void CAudioVoice::ForgetDestination(const CAudioVoice *pav) {
  // Both sets must let go of the pointer. If it stayed in the pending one, the next commit would
  // bring the destroyed voice back into use.
  AudDropSendsTo(av_vpPending, pav);
  AudDropSendsTo(av_vpApplied, pav);
}

void CAudioVoice::MixIntoSends(FLOAT *const *apfChannels, INDEX ctFrames) {
  const SAudioVoiceParams &vp = av_vpApplied;
  const FLOAT fVolume = vp.vp_fVolume;
  if (fVolume == 0.0f) return;
  for (INDEX iSend = 0; iSend < vp.vp_ctSends; iSend++) {
    const SAudioSend &as = vp.vp_asSends[iSend];
    CAudioVoice *pavDest = as.as_pavDestination;
    const INDEX ctDest = pavDest->av_ctChannels;
    for (INDEX s = 0; s < av_ctChannels; s++) {
      const FLOAT *pfIn = apfChannels[s];
      for (INDEX d = 0; d < ctDest; d++) {
        // Volume and matrix entry are multiplied once per channel pair: 0.5 and 0.5 give 0.25.
        // Pairs without gain are skipped whole.
        const FLOAT fGain = fVolume * as.as_afMatrix[s * ctDest + d];
        if (fGain == 0.0f) continue;
        FLOAT *pfOut = pavDest->Input(d);
        // Adds instead of storing, so that several voices can feed one input. The frame count must
        // not exceed AUD_CHUNK_FRAMES, the room each channel has.
        for (INDEX i = 0; i < ctFrames; i++) pfOut[i] += fGain * pfIn[i];
      }
    }
  }
}
