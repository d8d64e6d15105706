/*
 * Decides once per pass which voices sound and which of them get a device voice, then has the back
 * end commit the result. The pass ends finished voices, gives each slot an effective volume, sorts
 * the slots by importance and realises them from the front until the limits are reached. Lists are
 * told apart by the address of their clock, so a voice belongs to the current list when its
 * sv_ptmList equals that address. The steps share each buffer's sb_fLoad, which step 3 sets to
 * zero and step 6 sums up again, so their order matters.
 */
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundBackend.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

#define SFX_MAX_ENVIRONMENT_OFFERS 4

struct SSfxEnvironmentOffer {
  INDEX eo_iEnvironment;
  FLOAT eo_fWeight;
};

// Not owned. A list has to go through sfxForgetList before it is destroyed, or this pointer and
// its voices' clocks would dangle.
static CSoundSyncList *sfx_psslCurrent = nullptr;
static SSfxEnvironmentOffer sfx_aeoOffers[SFX_MAX_ENVIRONMENT_OFFERS];
// Only the first sfx_ctOffers entries are valid; clearing resets the count and leaves old entries
// in place.
static INDEX sfx_ctOffers = 0;
// Kept between passes: grown by its step, never shrunk.
static CStaticStackArray<SfxVoice *> sfx_apsvSorted;

void sfxSetCurrentList(CSoundSyncList *pssl) { sfx_psslCurrent = pssl; }

CSoundSyncList *sfxGetCurrentList(void) { return sfx_psslCurrent; }

const Time *sfxGetCurrentListClock(void) {
  return sfx_psslCurrent != nullptr ? &sfx_psslCurrent->ssl_tmListTime : nullptr;
}

// Finds the voices by comparing clock addresses and never reads the clock.
void sfxForgetList(CSoundSyncList *pssl) {
  if (pssl == nullptr) return;
  const Time *ptmList = &pssl->ssl_tmListTime;
  for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) {
    SfxVoice &sv = *sfxGetVoice(iVoice);
    if (sv.sv_iBuffer == 0 || sv.sv_ptmList != ptmList) continue;
    if (sv.sv_pDeviceVoice != nullptr) sfx_pBackend->ReleaseDeviceVoice(sv);
    sv.sv_pDeviceVoice = nullptr;
    sv.sv_ptmList = nullptr;
    sv.sv_ulFlags &= ~(SVF_PLAYING | SVF_PAUSED | SVF_LEAVELOOP | SVF_SUSPENDED | SVF_JUSTSTARTED);
    SfxBuffer *psb = sfxGetVoiceBuffer(sv);
    if (psb != nullptr) psb->sb_fLoad = 0.0f;
    // A channel still owns this slot, so the slot keeps its buffer and only the playback state
    // goes.
    if (sv.sv_ulFlags & SVF_CHANNEL) continue;
    // The stream's buffer goes first, because sfxClearVoice zeroes the index that leads to it.
    // Other buffers stay loaded.
    if (psb != nullptr && psb->IsStreaming()) sfxFreeBuffer(*psb);
    sfxClearVoice(sv);
  }
  if (sfx_psslCurrent == pssl) sfx_psslCurrent = nullptr;
}

// The weight is stored unchecked; SfxChooseEnvironment skips those that are not above 0. A fifth
// offer is dropped even if it is the heaviest.
void sfxAddEnvironment(INDEX iEnvironment, FLOAT fWeight) {
  if (sfx_ctOffers >= SFX_MAX_ENVIRONMENT_OFFERS) return;
  sfx_aeoOffers[sfx_ctOffers++] = SSfxEnvironmentOffer{iEnvironment, fWeight};
}

void sfxClearEnvironments(void) { sfx_ctOffers = 0; }

INDEX sfxGetEnvironmentOfferCount(void) { return sfx_ctOffers; }

FLOAT sfxGetVoiceLoudness(const SfxVoice &sv) {
  const FLOAT fLoudness = sv.sv_fEffectiveVolume * sv.sv_fVolume;
  // A NaN here would break the strict ordering that std::sort needs from sfxCompareVoices.
  return std::isfinite(fLoudness) ? fLoudness : 0.0f;
}

// The keys are tried in turn: holding a buffer, playing, streaming, not positioned, loudness. A
// playing stream at loudness 0.1 thus comes before a playing positioned effect at 0.9. Voices
// equal in all keys give FALSE both ways, as std::sort requires.
BOOL sfxCompareVoices(const SfxVoice &sv1, const SfxVoice &sv2) {
  const BOOL bHolds1 = sv1.sv_iBuffer != 0, bHolds2 = sv2.sv_iBuffer != 0;
  if (bHolds1 != bHolds2) return bHolds1;
  // Two free slots go on to the later keys too; only the stream key needs
  // buffers, and free slots have none.
  const BOOL bPlaying1 = (sv1.sv_ulFlags & SVF_PLAYING) != 0, bPlaying2 = (sv2.sv_ulFlags & SVF_PLAYING) != 0;
  if (bPlaying1 != bPlaying2) return bPlaying1;
  const SfxBuffer *psb1 = sfxGetVoiceBuffer(sv1), *psb2 = sfxGetVoiceBuffer(sv2);
  const BOOL bStream1 = psb1 != nullptr && psb1->IsStreaming(), bStream2 = psb2 != nullptr && psb2->IsStreaming();
  if (bStream1 != bStream2) return bStream1;
  // Positioned voices are mono: the flag is cleared for more channels.
  const BOOL bPlain1 = !(sv1.sv_ulFlags & SVF_3D), bPlain2 = !(sv2.sv_ulFlags & SVF_3D);
  if (bPlain1 != bPlain2) return bPlain1;
  return sfxGetVoiceLoudness(sv1) > sfxGetVoiceLoudness(sv2);
}

void sfxFreeSchedulerArrays(void) { sfx_apsvSorted.Clear(); }

void sfxSuspendListVoices(void) {
  const Time *ptmList = sfxGetCurrentListClock();
  BOOL bAny = FALSE;
  for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) {
    SfxVoice &sv = *sfxGetVoice(iVoice);
    // Without a current list the clock is null and the voices of all lists are taken.
    if (sv.sv_iBuffer == 0 || (ptmList != nullptr && sv.sv_ptmList != ptmList)) continue;
    if (!(sv.sv_ulFlags & SVF_PLAYING) || sv.sv_pDeviceVoice == nullptr) continue;
    SfxBuffer *psb = sfxGetVoiceBuffer(sv);
    if (psb != nullptr) psb->sb_fLoad = 0.0f;
    if (psb == nullptr || !psb->IsStreaming()) {
      sfx_pBackend->ReleaseDeviceVoice(sv);
      sv.sv_pDeviceVoice = nullptr;
    } else {
      // A stream keeps its ring and device voice: paused once, then playing
      // again for when it is realised anew.
      sv.sv_ulFlags = (sv.sv_ulFlags & ~SVF_PLAYING) | SVF_PAUSED | SVF_TRANSPORTCHANGED;
      sfx_pBackend->UpdateVoice(sv);
      sv.sv_ulFlags = (sv.sv_ulFlags & ~SVF_PAUSED) | SVF_PLAYING | SVF_TRANSPORTCHANGED;
    }
    // The mark keeps SfxStopFinishedVoices from ending a one-shot that now has no device voice;
    // SfxRealiseVoices removes it.
    sv.sv_ulFlags |= SVF_SUSPENDED;
    bAny = TRUE;
  }
  if (bAny) sfx_pBackend->Commit();
}

// Step 2: the heaviest offer above 0 (the first on ties) becomes the
// environment; without one the last choice stays.
static void SfxChooseEnvironment(void) {
  if (sfx_bEnvFXEnabled) {
    INDEX iBest = -1;
    for (INDEX i = 0; i < sfx_ctOffers; i++) {
      // Written as a negation so that a NaN weight is skipped too.
      if (!(sfx_aeoOffers[i].eo_fWeight > 0.0f)) continue;
      // With weights 0.3, 0.7 and 0.7 the second offer wins, since the third is not greater.
      if (iBest < 0 || sfx_aeoOffers[i].eo_fWeight > sfx_aeoOffers[iBest].eo_fWeight) iBest = i;
    }
    if (iBest >= 0) sfx_iChosenEnvironment = sfx_aeoOffers[iBest].eo_iEnvironment;
  }
  // The offers go even when effects are disabled, so they never pile up over passes.
  sfx_ctOffers = 0;
}

// Step 3: voices the device has finished with end; those no channel owns
// give their slot back. Returns how many ended.
static INDEX SfxStopFinishedVoices(void) {
  CProfileScope psStop;
  if (prfIsProfilingActive()) {
    static const IDENT idStop("Stop sounds");
    psStop.Begin(idStop);
  }
  INDEX ctStopped = 0;
  for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) {
    SfxVoice &sv = *sfxGetVoice(iVoice);
    if (sv.sv_iBuffer == 0) continue;
    SfxBuffer *psb = sfxGetVoiceBuffer(sv);
    // Done before the checks below, so that every buffer in use enters step 6 with no load,
    // whatever state its voices are in.
    if (psb != nullptr) psb->sb_fLoad = 0.0f;
    if (sv.sv_ulFlags & SVF_SUSPENDED) continue;
    const ULONG ulFlags = sv.sv_ulFlags;
    BOOL bEnded = FALSE;
    // A voice just started may have no device voice until step 6, so without the exemption it
    // would end before being heard. A looping voice does not end by running out.
    if ((ulFlags & SVF_PLAYING) && !(ulFlags & (SVF_LOOPING | SVF_JUSTSTARTED))) {
      if (sv.sv_pDeviceVoice == nullptr || !sfx_pBackend->IsVoicePlaying(sv)) {
        sv.sv_ulFlags &= ~SVF_PLAYING;
        bEnded = TRUE;
      }
    }
    if (sv.sv_ulFlags & SVF_PLAYING) continue;
    const BOOL bStream = psb != nullptr && psb->IsStreaming();
    if (sv.sv_pDeviceVoice != nullptr) {
      // A paused stream keeps its device voice, and a stopped voice that the device still plays is
      // left for a later pass.
      if ((bStream && (sv.sv_ulFlags & SVF_PAUSED)) || sfx_pBackend->IsVoicePlaying(sv)) {
        ctStopped += bEnded;
        continue;
      }
      sfx_pBackend->ReleaseDeviceVoice(sv);
      sv.sv_pDeviceVoice = nullptr;
      bEnded = TRUE;
    } else if (sv.sv_ulFlags & SVF_PAUSED) {
      continue;
    }
    ctStopped += bEnded;
    // An ended voice that no channel owns is not asked for again.
    if (!(sv.sv_ulFlags & SVF_CHANNEL)) {
      if (bStream) sfxFreeBuffer(*psb);
      sfxClearVoice(sv);
    }
  }
  return ctStopped;
}

// Step 4: the distance and cone of the current list's positioned voices.
static void SfxAttenuate(SfxVoice &sv, FLOAT fMaster, const Time *ptmList) {
  // Slots that return early keep the plain master volume.
  sv.sv_fEffectiveVolume = fMaster;
  const ULONG ulFlags = sv.sv_ulFlags;
  // A volume of 0 leaves here too, because the cone code below divides by it.
  if (sv.sv_iBuffer == 0 || sv.sv_ptmList != ptmList || !(ulFlags & SVF_PLAYING) || !(ulFlags & SVF_3D) ||
      (ulFlags & SVF_NOTATTENUATED) || sv.sv_fVolume == 0.0f) {
    return;
  }
  const Vector3f &v = sv.sv_qvPlacement.v;
  const FLOAT fD2 = v.x * v.x + v.y * v.y + v.z * v.z;
  const FLOAT fH = sv.sv_fHotSpot, fF = sv.sv_fFallOff;
  // Also true for a NaN distance and for a fall-off of 0, both of which give silence.
  if (!(fD2 < fF * fF)) {
    sv.sv_fEffectiveVolume = 0.0f;
  } else if (fD2 > fH * fH) {
    // Linear between the radii: hot spot 10, fall-off 50 and distance 30 give 1 - 20 / 40 = 0.5,
    // and with master 0.9 the result is 0.45. Only distances between the two radii get here, so
    // for radii of 0 or more the divisor is above 0.
    sv.sv_fEffectiveVolume = fMaster * (1.0f - (sqrtf(fD2) - fH) / (fF - fH));
  }
  const FLOAT fV = sv.sv_fVolume, fVc = sv.sv_fConeVolume;
  const FLOAT fCi = sv.sv_fInnerConeCos, fCo = sv.sv_fOuterConeCos;
  // No cone applies when both volumes agree or when the inner cone spans the full circle, as in a
  // cleared slot.
  if (fVc == fV || fCi <= -1.0f) return;
  // The axial component of the voice's turned forward axis.
  const Quaternion &q = sv.sv_qvPlacement.q;
  // The identity rotation gives 1 and a half turn about y gives -1. The cone test uses this
  // rotation alone, not the direction to the voice.
  const FLOAT fC = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  if (fC > fCi) return;
  if (fC < fCo) {
    // A ratio, because sfxGetVoiceLoudness multiplies by sv_fVolume again, which leaves the cone
    // volume.
    sv.sv_fEffectiveVolume *= fVc / fV;
    return;
  }
  // Blends by cosine: inner 0.8, outer 0.2 and fC 0.5 give fT = 0.5, so volume 1 and cone volume
  // 0.4 yield 0.7. Equal cosines would divide by zero and count as inside.
  const FLOAT fT = fCo - fCi != 0.0f ? (fCo - fC) / (fCo - fCi) : 1.0f;
  sv.sv_fEffectiveVolume *= (fVc + (fV - fVc) * fT) / fV;
}

// A voice the pass leaves virtual: a one-shot among them ends in the next
// pass (a new device voice would mark it just started again).
static void SfxLeaveVirtual(SfxVoice &sv) { sv.sv_ulFlags &= ~SVF_JUSTSTARTED; }

// Counts voices reached before the active limit; those past it are in neither number.
struct SSfxPassCounts {
  INDEX pc_ctPlaying = 0;
  INDEX pc_ctHearable = 0;
};

// Step 6: walks the sorted voices and gives device voices to the most
// important of the current list, within the limits.
static SSfxPassCounts SfxRealiseVoices(const Time *ptmList, BOOL bMasterChanged) {
  CProfileScope psUpdate;
  if (prfIsProfilingActive()) {
    static const IDENT idUpdate("Update sound sources");
    psUpdate.Begin(idUpdate);
  }
  // Both limits were clamped in step 1 of the same pass.
  const INDEX ctMaxActive = sfx_iMaxActiveSounds;
  const FLOAT fMaxSame = (FLOAT)sfx_iMaxActiveSameSounds;
  SSfxPassCounts pc;
  INDEX ctActive = 0;
  for (INDEX i = 0; i < sfx_apsvSorted.Count(); i++) {
    SfxVoice &sv = *sfx_apsvSorted[i];
    // Free slots sort last, so no voice with a buffer follows.
    if (sv.sv_iBuffer == 0) break;
    // Voices of other lists keep their device voices and do not count towards the limit here. With
    // no current list, ptmList is null and matches the voices without a clock.
    if (sv.sv_ptmList != ptmList) continue;
    SfxBuffer *psb = sfxGetVoiceBuffer(sv);
    if (psb == nullptr) continue;
    if (bMasterChanged) sv.sv_ulFlags |= SVF_VOLUMECHANGED;
    // Past the limit streams lose their device voice as well. The voice stays marked as playing,
    // so a looping one can return in a later pass.
    if (ctActive >= ctMaxActive) {
      if (sv.sv_pDeviceVoice != nullptr) sfx_pBackend->ReleaseDeviceVoice(sv);
      sv.sv_pDeviceVoice = nullptr;
      SfxLeaveVirtual(sv);
      continue;
    }
    const BOOL bPlaying = (sv.sv_ulFlags & SVF_PLAYING) != 0;
    if (bPlaying) {
      sv.sv_ulFlags &= ~SVF_SUSPENDED;
      pc.pc_ctPlaying++;
    }
    const FLOAT fLoudness = sfxGetVoiceLoudness(sv);
    if (bPlaying && fLoudness > 0.0f) pc.pc_ctHearable++;
    // With a limit of 5, five voices of one buffer at 0.9 sum to 4.5 and a sixth would make 5.4,
    // so it stays virtual. Its share is not added, so a quieter one at 0.4 still fits with 4.9.
    const FLOAT fLoad = psb->sb_fLoad + fLoudness;
    const BOOL bStatic = !psb->IsStreaming();
    if (!(fLoudness > 0.0f) || fLoad > fMaxSame) {
      if (sv.sv_pDeviceVoice != nullptr) {
        const BOOL bDraining = sfx_pBackend->StopVoice(sv, bStatic);
        // A static voice that is still draining keeps its device voice for now.
        if (bStatic && !bDraining) {
          sfx_pBackend->ReleaseDeviceVoice(sv);
          sv.sv_pDeviceVoice = nullptr;
        } else {
          // Kept stopped on the device: the next update that realises it
          // starts it again.
          sv.sv_ulFlags |= SVF_TRANSPORTCHANGED;
        }
      }
      SfxLeaveVirtual(sv);
      continue;
    }
    if (bStatic && (sv.sv_ulFlags & SVF_JUSTSTARTED) && sv.sv_pDeviceVoice != nullptr) {
      // The device voice of the sound this slot played before.
      sfx_pBackend->ReleaseDeviceVoice(sv);
      sv.sv_pDeviceVoice = nullptr;
    }
    if (sv.sv_pDeviceVoice == nullptr) {
      // A voice that does not play has nothing to put on the device.
      if (!bPlaying) continue;
      sv.sv_pDeviceVoice = sfx_pBackend->CreateDeviceVoice(*psb, sv.sv_ulFlags);
      if (sv.sv_pDeviceVoice == nullptr) {
        // No longer playing, the voice is cleared by step 3 of the next pass unless it is paused
        // or a channel owns it.
        sv.sv_ulFlags &= ~(SVF_PLAYING | SVF_JUSTSTARTED);
        pc.pc_ctPlaying--;
        continue;
      }
      sv.sv_ulFlags |= SVF_JUSTSTARTED | SVF_ALLCHANGED;
    }
    psb->sb_fLoad = fLoad;
    sfx_pBackend->UpdateVoice(sv);
    // Voices that hold a device voice without playing count as well.
    ctActive++;
  }
  return pc;
}

void sfxUpdateVoices(void) {
  CProfileScope psPass;
  const BOOL bProfiling = prfIsProfilingActive();
  if (bProfiling) {
    static const IDENT idPass("Apply sound changes");
    psPass.Begin(idPass);
  }
  // Step 1.
  sfx_fMasterVolume = sfxClampSetting(sfx_fMasterVolume, 0.0f, 1.0f);
  sfx_fAttenuationByVoiceOver = sfxClampSetting(sfx_fAttenuationByVoiceOver, 0.1f, 1.0f);
  sfxClampMaxActiveSameSounds();
  // Step 2.
  SfxChooseEnvironment();
  BOOL bMasterChanged = FALSE;
  // The applied volume is kept per list, so each list notices a change in its own pass even when
  // another list was updated first.
  if (sfx_psslCurrent != nullptr && sfx_psslCurrent->ssl_fAppliedMasterVolume != sfx_fMasterVolume) {
    sfx_psslCurrent->ssl_fAppliedMasterVolume = sfx_fMasterVolume;
    bMasterChanged = TRUE;
  }
  // Step 3.
  const INDEX ctStopped = SfxStopFinishedVoices();
  // Steps 4 and 5.
  const Time *ptmList = sfxGetCurrentListClock();
  // The pointers into the voice table are collected anew in each pass, as the table may have grown
  // since.
  sfx_apsvSorted.PopAll();
  INDEX ctActiveSounds = 0;
  for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) {
    SfxVoice &sv = *sfxGetVoice(iVoice);
    // Has to come before the sort, whose last key reads the effective volume.
    SfxAttenuate(sv, sfx_fMasterVolume, ptmList);
    if (sv.sv_iBuffer != 0) ctActiveSounds++;
    sfx_apsvSorted.Push(&sv);
  }
  // Voices equal in all keys may land in either order, since std::sort is not stable.
  std::sort(sfx_apsvSorted.sa_pItems, sfx_apsvSorted.sa_pItems + sfx_apsvSorted.Count(),
            [](const SfxVoice *psv1, const SfxVoice *psv2) { return sfxCompareVoices(*psv1, *psv2) != FALSE; });
  // Step 6.
  const SSfxPassCounts pc = SfxRealiseVoices(ptmList, bMasterChanged);
  // Step 7.
  sfx_pBackend->Commit();

  if (bProfiling) {
    INDEX ctActiveBuffers = 0;
    // Buffer numbers start at 1; 0 in a voice means no buffer.
    for (INDEX iBuffer = 1; iBuffer <= sfxGetBufferCount(); iBuffer++) {
      if (sfxGetBuffer(iBuffer)->sb_pDeviceBuffer != nullptr) ctActiveBuffers++;
    }
    static const IDENT idStopped("Stopped sound sources");
    static const IDENT idActive("Active sounds");
    static const IDENT idBuffers("Active buffers");
    static const IDENT idHearable("Hearable sounds");
    static const IDENT idPlaying("Playing sounds");
    prfAddToScope(idStopped, (FLOAT)ctStopped);
    prfAddToScope(idActive, (FLOAT)ctActiveSounds);
    prfAddToScope(idBuffers, (FLOAT)ctActiveBuffers);
    prfAddToScope(idHearable, (FLOAT)pc.pc_ctHearable);
    prfAddToScope(idPlaying, (FLOAT)pc.pc_ctPlaying);
  }
}
