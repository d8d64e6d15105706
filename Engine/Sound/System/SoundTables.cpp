#include "Engine/Sound/System/SoundTables.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Memory.h"

// Both tables grow by 16 slots (the arrays' own step).
static CStaticStackArray<SfxBuffer> sfx_asbBuffers;
static CStaticStackArray<SfxVoice> sfx_asvVoices;

// Every voice slot below this one holds a buffer: the search for a free
// slot starts here instead of walking thousands of playing voices. A slot
// gives its buffer up through sfxClearVoice, which moves the mark down; the
// streams' swaps of a slot's buffer take a new one at once.
static INDEX sfx_iVoicesTakenBelow = 0;

static CStaticStackArray<SfxBuffer> &SfxBufferTable(void) { return sfx_asbBuffers; }
static CStaticStackArray<SfxVoice> &SfxVoiceTable(void) { return sfx_asvVoices; }

INDEX sfxGetBufferCount(void) { return SfxBufferTable().Count(); }

SfxBuffer *sfxGetBuffer(INDEX iBuffer) {
  if (iBuffer < 1 || iBuffer > SfxBufferTable().Count()) return nullptr;
  return &SfxBufferTable()[iBuffer - 1];
}

INDEX sfxGetVoiceCount(void) { return SfxVoiceTable().Count(); }

SfxVoice *sfxGetVoice(SFXHANDLE iVoice) {
  if (iVoice < 0 || iVoice >= SfxVoiceTable().Count()) return nullptr;
  return &SfxVoiceTable()[iVoice];
}

SfxBuffer *sfxGetVoiceBuffer(const SfxVoice &sv) { return sfxGetBuffer(sv.sv_iBuffer); }

void sfxClearVoice(SfxVoice &sv) {
  CStaticStackArray<SfxVoice> &asv = SfxVoiceTable();
  // A slot of the table (tests clear voices of their own too).
  if (asv.Count() > 0 && &sv >= &asv[0] && &sv < &asv[0] + asv.Count()) {
    const INDEX iSlot = (INDEX)(&sv - &asv[0]);
    if (iSlot < sfx_iVoicesTakenBelow) sfx_iVoicesTakenBelow = iSlot;
  }
  sv.sv_pDeviceVoice = nullptr;
  sv.sv_iBuffer = 0;
  sv.sv_fVolume = 1.0f;
  sv.sv_fPitch = 1.0f;
  sv.sv_fHotSpot = 0.0f;
  sv.sv_fFallOff = 0.0f;
  sv.sv_fConeVolume = 1.0f;
  sv.sv_fInnerConeCos = -1.0f;
  sv.sv_fOuterConeCos = -1.0f;
  sv.sv_qvPlacement = QuatVect::Identity();
  sv.sv_vVelocity = Vector3f(0, 0, 0);
  sv.sv_ptmList = nullptr;
  sv.sv_tmStart = Time{0};
  sv.sv_fEffectiveVolume = 0.0f;
  sv.sv_uqStreamedBytes = 0;
  sv.sv_ulFlags = 0;
}

INDEX sfxAllocateBufferSlot(void) {
  CStaticStackArray<SfxBuffer> &asb = SfxBufferTable();
  for (INDEX i = asb.Count() - 1; i >= 0; i--) {
    if (asb[i].sb_pDeviceBuffer == nullptr) {
      // A free slot's format was freed with its buffer.
      asb[i].sb_pwfFormat = nullptr;
      return i + 1;
    }
  }
  SfxBuffer &sb = asb.Push();
  sb.sb_pDeviceBuffer = nullptr;
  sb.sb_pwfFormat = nullptr;
  return asb.Count();
}

SFXHANDLE sfxAllocateVoiceSlot(void) {
  CStaticStackArray<SfxVoice> &asv = SfxVoiceTable();
  if (sfx_iVoicesTakenBelow > asv.Count()) sfx_iVoicesTakenBelow = asv.Count();
  for (INDEX i = sfx_iVoicesTakenBelow; i < asv.Count(); i++) {
    if (asv[i].sv_iBuffer == 0) {
      sfxClearVoice(asv[i]);
      // Not past it: the caller may leave the slot without a buffer.
      sfx_iVoicesTakenBelow = i;
      return i;
    }
  }
  sfxClearVoice(asv.Push());
  sfx_iVoicesTakenBelow = asv.Count() - 1;
  return asv.Count() - 1;
}

void sfxGrowVoiceTable(SFXHANDLE iVoice) {
  CStaticStackArray<SfxVoice> &asv = SfxVoiceTable();
  if (iVoice < 0 || iVoice >= SFX_MAX_VOICES) return;
  while (asv.Count() <= iVoice) sfxClearVoice(asv.Push());
}

void sfxFreeBufferFormat(SfxBuffer &sb) {
  memFree(sb.sb_pwfFormat);
  sb.sb_pwfFormat = nullptr;
}

void sfxFreeTables(void) {
  CStaticStackArray<SfxBuffer> &asb = SfxBufferTable();
  for (INDEX i = 0; i < asb.Count(); i++) sfxFreeBufferFormat(asb[i]);
  asb.Clear();
  SfxVoiceTable().Clear();
  sfx_iVoicesTakenBelow = 0;
}

Time sfxGetVoiceRecordPlayTime(const SfxVoice &sv) {
  if (sv.sv_ptmList == nullptr || sfxGetVoiceBuffer(sv) == nullptr) return Time{0};
  return *sv.sv_ptmList - sv.sv_tmStart;
}
