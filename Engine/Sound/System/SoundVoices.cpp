/*
 * Turns play, change and release calls into edits of the voice table's records, which the
 * scheduler acts on in its next pass. A start takes a slot, gives back any stream ring that slot
 * still held, then fills the record with flags, start time and buffer. The setters for volume,
 * pitch and placement raise a change flag only when a value differs, so repeating a call costs the
 * back end nothing. Streams go to the device sooner: they get a device voice when started, and
 * their feeder then asks for free blocks and submits data. Rings belong to one voice and go with
 * it, while static buffers outlive the voices that play them.
 */
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/System/SoundBackend.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundTables.h"
#include <algorithm>
#include <cmath>

// The slot a caller asks for: a free one for -1 (or any negative index),
// else that index, the table grown to hold it; -1 past the table's limit.
static SFXHANDLE SfxTakeVoiceSlot(SFXHANDLE iVoice) {
  if (iVoice < 0) return sfxAllocateVoiceSlot();
  // Only the upper limit is tested here, as negative indices have already gone to the free-slot
  // search. Index 65535 is the last one accepted.
  if (iVoice >= SFX_MAX_VOICES) return -1;
  sfxGrowVoiceTable(iVoice);
  return iVoice;
}

// What every start sets: the flags, unit volume and pitch, the current
// list's clock and the buffer. More than one channel is never positioned.
static void SfxStartVoiceRecord(SfxVoice &sv, INDEX iBuffer, const SfxBuffer &sb, ULONG ulFlags) {
  // The flags are assigned, not merged, so a pause or a pending loop exit of the slot's earlier
  // sound does not carry over.
  sv.sv_ulFlags = ulFlags | SVF_PLAYING | SVF_JUSTSTARTED | SVF_ALLCHANGED;
  sv.sv_fVolume = 1.0f;
  sv.sv_fPitch = 1.0f;
  // A buffer without a format record counts as unpositioned too, since its channel count is
  // unknown.
  if (sb.sb_pwfFormat == nullptr || sb.sb_pwfFormat->wf_uwChannels > 1) sv.sv_ulFlags &= ~SVF_3D;
  sv.sv_ptmList = sfxGetCurrentListClock();
  sv.sv_tmStart = sv.sv_ptmList != nullptr ? *sv.sv_ptmList : Time{0};
  sv.sv_uqStreamedBytes = 0;
  sv.sv_iBuffer = iBuffer;
}

// A slot that held a stream gives its ring back (device voice first): the
// ring was made for that voice alone. Its callers give it a buffer at once,
// so the slot stays taken for the free-slot search.
static void SfxDropOldStream(SfxVoice &sv) {
  SfxBuffer *psbOld = sfxGetVoiceBuffer(sv);
  if (psbOld == nullptr) return;
  // Done for a static buffer as well, before the return below: the voice is about to leave it.
  psbOld->sb_fLoad = 0.0f;
  if (!psbOld->IsStreaming()) return;
  if (sv.sv_pDeviceVoice != nullptr) sfx_pBackend->ReleaseDeviceVoice(sv);
  // Cleared so that sfxPlayStream, which tests this pointer next, does not release the same device
  // voice twice.
  sv.sv_pDeviceVoice = nullptr;
  sfxFreeBuffer(*psbOld);
  sv.sv_iBuffer = 0;
}

SFXHANDLE sfxPlayBuffer(INDEX iBuffer, ULONG ulVoiceFlags, SFXHANDLE iVoice) {
  const SfxBuffer *psb = sfxGetBuffer(iBuffer);
  // Refuses number 0, a number past the table and a slot whose device buffer is gone, before any
  // voice slot is touched.
  if (psb == nullptr || psb->sb_pDeviceBuffer == nullptr) return -1;
  iVoice = SfxTakeVoiceSlot(iVoice);
  if (iVoice < 0) return -1;
  // Looked up only after the slot is taken, because taking it can grow the table.
  SfxVoice &sv = *sfxGetVoice(iVoice);
  // A device voice of an earlier static sound stays: the scheduler replaces it.
  SfxDropOldStream(sv);
  SfxStartVoiceRecord(sv, iBuffer, *psb, ulVoiceFlags);
  return iVoice;
}

SFXHANDLE sfxPlayStream(const SfxWaveFormat *pwf, SLONG slFormatBytes, SLONG slBlockSize, ULONG ulVoiceFlags,
                        SFXHANDLE iVoice) {
  // The ring is made before the slot is taken, so a refused format leaves the voice and its
  // present sound as they were.
  const INDEX iBuffer = sfxCreateStreamingBuffer(slBlockSize, pwf, slFormatBytes);
  if (iBuffer == 0) return -1;
  iVoice = SfxTakeVoiceSlot(iVoice);
  if (iVoice < 0) {
    // No voice owns the new ring yet, so it has to be given back here.
    sfxReleaseBuffer(iBuffer);
    return -1;
  }
  SfxVoice &sv = *sfxGetVoice(iVoice);
  SfxDropOldStream(sv);
  // Only a device voice of an earlier static sound can still be here; unlike sfxPlayBuffer, a
  // stream replaces it at once.
  if (sv.sv_pDeviceVoice != nullptr) sfx_pBackend->ReleaseDeviceVoice(sv);
  SfxBuffer &sb = *sfxGetBuffer(iBuffer);
  // Created now and not by the scheduler, since sfxSubmitStreamBlock refuses a voice without a
  // device voice and the feeder may fill the ring before the first pass.
  sv.sv_pDeviceVoice = sfx_pBackend->CreateDeviceVoice(sb, 0);
  SfxStartVoiceRecord(sv, iBuffer, sb, ulVoiceFlags | SVF_LOOPING | SVF_CHANNEL);
  return iVoice;
}

// Stops the device voice first, then frees what the voice holds. A stream is torn down at once,
// even while draining, because its ring is freed with it; a static voice that drains keeps its
// buffer number, which keeps the slot out of the free-slot search.
void sfxReleaseVoice(SFXHANDLE iVoice) {
  SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return;
  SfxVoice &sv = *psv;
  BOOL bDraining = FALSE;
  if (sv.sv_pDeviceVoice != nullptr) {
    bDraining = sfx_pBackend->StopVoice(sv, TRUE);
    sv.sv_ulFlags &= ~SVF_CHANNEL;
  }
  sv.sv_ulFlags &= ~(SVF_PLAYING | SVF_PAUSED | SVF_LEAVELOOP);
  if (sv.sv_iBuffer == 0) return;
  SfxBuffer *psb = sfxGetVoiceBuffer(sv);
  if (psb != nullptr) psb->sb_fLoad = 0.0f;
  // Worked out before sfxClearVoice wipes the buffer number; the ring itself is freed last, after
  // the device voice that plays from it.
  const BOOL bStream = psb != nullptr && psb->IsStreaming();
  // A static voice still draining keeps its device voice; the scheduler
  // frees the slot once the device is done with it.
  if (bStream || !bDraining) {
    if (sv.sv_pDeviceVoice != nullptr) sfx_pBackend->ReleaseDeviceVoice(sv);
    sfxClearVoice(sv);
  }
  if (bStream && psb->sb_pDeviceBuffer != nullptr) sfxFreeBuffer(*psb);
}

void sfxSetVoiceVolume(SFXHANDLE iVoice, FLOAT fVolume, BOOL bAttenuate) {
  SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return;
  const ULONG ulOld = psv->sv_ulFlags;
  if (bAttenuate) {
    psv->sv_ulFlags &= ~SVF_NOTATTENUATED;
  } else {
    psv->sv_ulFlags |= SVF_NOTATTENUATED;
  }
  // The old flags are compared as well, so switching attenuation on or off at an unchanged volume
  // still reaches the back end.
  if (psv->sv_ulFlags != ulOld || psv->sv_fVolume != fVolume) psv->sv_ulFlags |= SVF_VOLUMECHANGED;
  psv->sv_fVolume = fVolume;
}

void sfxSetVoicePitch(SFXHANDLE iVoice, FLOAT fPitch) {
  SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return;
  // Pitch has no flag of its own and shares the one for volume.
  if (psv->sv_fPitch != fPitch) psv->sv_ulFlags |= SVF_VOLUMECHANGED;
  psv->sv_fPitch = fPitch;
}

// Cosine of half an angle given in degrees.
static FLOAT SfxHalfAngleCos(FLOAT fDegrees) { return cosf(fDegrees * 0.5f * 3.1415927f / 180.0f); }

// Stores the range in the form the record keeps: distances put in order and cone angles as cosines
// of their halves.
void sfxSetVoiceRange(SFXHANDLE iVoice, FLOAT fHotSpot, FLOAT fFallOff, FLOAT fConeVolume, FLOAT fInnerAngle,
                      FLOAT fOuterAngle) {
  SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return;
  psv->sv_fHotSpot = fHotSpot > 0.0f ? fHotSpot : 0.0f;
  // Keeps the fall-off beyond the hot spot: 10 and 5 are stored as 10 and 10.01.
  psv->sv_fFallOff = fFallOff > psv->sv_fHotSpot + 0.01f ? fFallOff : psv->sv_fHotSpot + 0.01f;
  psv->sv_fConeVolume = sfxClampSetting(fConeVolume, 0.0f, 1.0f);
  if (psv->sv_fConeVolume < 1.0f) {
    const FLOAT fInner = sfxClampSetting(fInnerAngle, 0.0f, 360.0f);
    // The outer cone is never narrower than the inner one: angles of 90 and 60 become 90 and 90,
    // both with a cosine of about 0.707.
    const FLOAT fOuter = sfxClampSetting(fOuterAngle, fInner, 360.0f);
    psv->sv_fInnerConeCos = SfxHalfAngleCos(fInner);
    psv->sv_fOuterConeCos = SfxHalfAngleCos(fOuter);
  } else {
    // At full volume outside the cone there is nothing to shape, so both cosines take the no-cone
    // value, the same as an angle of 360 gives.
    psv->sv_fInnerConeCos = -1.0f;
    psv->sv_fOuterConeCos = -1.0f;
  }
}

void sfxSetVoicePlacement(SFXHANDLE iVoice, const QuatVect &qvPlacement, const Vector3f &vVelocity) {
  SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return;
  const QuatVect &qv = psv->sv_qvPlacement;
  if (qv.q.x != qvPlacement.q.x || qv.q.y != qvPlacement.q.y || qv.q.z != qvPlacement.q.z ||
      qv.q.w != qvPlacement.q.w || qv.v.x != qvPlacement.v.x || qv.v.y != qvPlacement.v.y ||
      qv.v.z != qvPlacement.v.z) {
    psv->sv_qvPlacement = qvPlacement;
    psv->sv_ulFlags |= SVF_PLACEMENTCHANGED;
  }
  // Clamped before the comparison: a steady 300 is stored as 250 and compares equal the next time,
  // so it does not raise the flag on each call.
  const Vector3f vClamped(sfxClampSetting(vVelocity.x, -250.0f, 250.0f),
                          sfxClampSetting(vVelocity.y, -250.0f, 250.0f),
                          sfxClampSetting(vVelocity.z, -250.0f, 250.0f));
  const Vector3f &v = psv->sv_vVelocity;
  if (v.x != vClamped.x || v.y != vClamped.y || v.z != vClamped.z) {
    psv->sv_vVelocity = vClamped;
    psv->sv_ulFlags |= SVF_PLACEMENTCHANGED;
  }
}

BOOL sfxIsVoicePlaying(SFXHANDLE iVoice) {
  const SfxVoice *psv = sfxGetVoice(iVoice);
  return psv != nullptr && psv->sv_iBuffer != 0 && (psv->sv_ulFlags & SVF_PLAYING);
}

BOOL sfxIsVoicePaused(SFXHANDLE iVoice) {
  const SfxVoice *psv = sfxGetVoice(iVoice);
  return psv != nullptr && psv->sv_iBuffer != 0 && (psv->sv_ulFlags & SVF_PAUSED);
}

void sfxPauseVoice(SFXHANDLE iVoice) {
  SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return;
  if (psv->sv_iBuffer == 0) {
    sfxClearVoice(*psv);
    return;
  }
  if (!(psv->sv_ulFlags & SVF_PLAYING)) return;
  // Pausing and resuming swap these two flags, so a second pause finds no playing flag and changes
  // nothing.
  psv->sv_ulFlags = (psv->sv_ulFlags & ~SVF_PLAYING) | SVF_PAUSED | SVF_TRANSPORTCHANGED;
}

void sfxResumeVoice(SFXHANDLE iVoice) {
  SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return;
  if (psv->sv_iBuffer == 0) {
    sfxClearVoice(*psv);
    return;
  }
  if (!(psv->sv_ulFlags & SVF_PAUSED)) return;
  psv->sv_ulFlags = (psv->sv_ulFlags & ~SVF_PAUSED) | SVF_PLAYING | SVF_TRANSPORTCHANGED;
}

void sfxStopVoiceLooping(SFXHANDLE iVoice) {
  SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return;
  if ((psv->sv_ulFlags & SVF_PLAYING) && (psv->sv_ulFlags & SVF_LOOPING)) {
    // The looping flag stays set; the added one asks for the exit at the end of the pass.
    psv->sv_ulFlags |= SVF_LEAVELOOP | SVF_TRANSPORTCHANGED;
  }
}

Time sfxGetVoicePlayTime(SFXHANDLE iVoice) {
  const SfxVoice *psv = sfxGetVoice(iVoice);
  return psv != nullptr ? sfxGetVoiceRecordPlayTime(*psv) : Time{0};
}

// A static voice reports its list clock's time. A stream reports the sound the device has used up:
// bytes submitted less bytes still queued, over the format's byte rate. With 16-bit mono at 44100
// Hz (88200 bytes a second), four blocks of 4096 submitted and one free again, 16384 - 12288 =
// 4096 bytes give about 0.046 s.
Time sfxGetVoicePlayedTime(SFXHANDLE iVoice) {
  if (!sfxIsVoicePlaying(iVoice) && !sfxIsVoicePaused(iVoice)) return Time{0};
  SfxVoice &sv = *sfxGetVoice(iVoice);
  const SfxBuffer *psb = sfxGetVoiceBuffer(sv);
  if (psb == nullptr || !psb->IsStreaming()) return sfxGetVoiceRecordPlayTime(sv);
  const ULONG ulRate = psb->sb_pwfFormat != nullptr ? psb->sb_pwfFormat->wf_ulAvgBytesPerSec : 0;
  if (ulRate == 0) return Time{0};
  const INDEX ctQueued =
    sv.sv_pDeviceVoice != nullptr ? std::max<INDEX>(psb->sb_swBlockCount - sfx_pBackend->GetFreeStreamBlocks(sv), 0) : 0;
  const SQUAD sqQueued = (SQUAD)ctQueued * psb->sb_slSize;
  // Queued blocks are counted at full size, so one short block of 1000 bytes in a ring of
  // 4096-byte blocks would give -3096; the result is held at 0.
  const SQUAD sqTaken = std::max<SQUAD>((SQUAD)sv.sv_uqStreamedBytes - sqQueued, 0);
  return timFromTicks(sqTaken, (SQUAD)ulRate);
}

// The voice's buffer when that is a stream ring; null otherwise.
static SfxBuffer *SfxStreamOf(SFXHANDLE iVoice) {
  const SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return nullptr;
  SfxBuffer *psb = sfxGetVoiceBuffer(*psv);
  return psb != nullptr && psb->sb_pDeviceBuffer != nullptr && psb->IsStreaming() ? psb : nullptr;
}

BOOL sfxSubmitStreamBlock(SFXHANDLE iVoice, const void *pvData, SLONG slBytes) {
  SfxBuffer *psb = SfxStreamOf(iVoice);
  if (psb == nullptr) return FALSE;
  SfxVoice &sv = *sfxGetVoice(iVoice);
  // A block is written into its place of the ring: never more than fits.
  if (sv.sv_pDeviceVoice == nullptr || slBytes < 0 || slBytes > psb->sb_slSize ||
      (slBytes > 0 && pvData == nullptr)) {
    return FALSE;
  }
  if (!sfx_pBackend->SubmitStreamBlock(sv, pvData, slBytes)) return FALSE;
  // Advanced only once the back end has accepted the block, so a refused one can be submitted
  // again to the same place. In a ring of four, 3 wraps to 0.
  psb->sb_swWriteBlock = (SWORD)((psb->sb_swWriteBlock + 1) % psb->sb_swBlockCount);
  sv.sv_uqStreamedBytes += (UQUAD)slBytes;
  return TRUE;
}

INDEX sfxGetStreamBlockCount(SFXHANDLE iVoice) {
  const SfxVoice *psv = sfxGetVoice(iVoice);
  if (psv == nullptr) return 0;
  const SfxBuffer *psb = sfxGetVoiceBuffer(*psv);
  // A static voice reports its single block here, whereas sfxGetFreeStreamBlocks gives 0 for it.
  return psb != nullptr && psb->sb_pDeviceBuffer != nullptr ? psb->sb_swBlockCount : 0;
}

// Also the place where a changed ring size takes effect, so it can replace the voice's buffer and
// device voice. Sound still queued in the old ring is dropped.
INDEX sfxGetFreeStreamBlocks(SFXHANDLE iVoice) {
  SfxBuffer *psb = SfxStreamOf(iVoice);
  if (psb == nullptr) return 0;
  SfxVoice &sv = *sfxGetVoice(iVoice);
  const INDEX ctBlocks = sfxGetStreamBlockCountFor(psb->sb_slSize);
  if (ctBlocks == psb->sb_swBlockCount) {
    return sv.sv_pDeviceVoice != nullptr ? sfx_pBackend->GetFreeStreamBlocks(sv) : 0;
  }
  // The ring size setting changed: a new ring of the same blocks.
  if (sv.sv_pDeviceVoice != nullptr) sfx_pBackend->ReleaseDeviceVoice(sv);
  sv.sv_pDeviceVoice = nullptr;
  const INDEX iOld = sv.sv_iBuffer;
  // The new ring is made from the old one's format copy, so the old ring must live until this call
  // returns.
  const INDEX iNew = sfxCreateStreamingBuffer(psb->sb_slSize, psb->sb_pwfFormat,
                                              SFX_WAVEFORMAT_BYTES + psb->sb_pwfFormat->wf_uwExtraBytes);
  // On failure the voice keeps its old ring but has no device voice, so submits are refused; a
  // later call that still finds the sizes different tries again.
  if (iNew == 0) return 0;
  sv.sv_iBuffer = iNew;
  // Released by number, as creating the new ring may have grown the buffer table.
  sfxReleaseBuffer(iOld);
  sv.sv_pDeviceVoice = sfx_pBackend->CreateDeviceVoice(*sfxGetBuffer(iNew), sv.sv_ulFlags);
  // The new device voice has to be started and given volume and placement afresh.
  sv.sv_ulFlags |= SVF_JUSTSTARTED | SVF_ALLCHANGED;
  return 0;
}
