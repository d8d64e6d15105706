/*
 * Keeps the running sound back end and supplies one that only tracks time. StartVoice stores an
 * end time in a slot, IsVoicePlaying compares it with the current time, and ReleaseVoice frees the
 * slot for reuse.
 */
#include "Engine/Sound/SilentSoundBackend.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include <algorithm>
#include <cmath>

CSoundBackend *sfx_pBackend = nullptr;

void sfxStartup_t(CExceptionContext &ec, INDEX iAPI) {
  // Checked before the shutdown, so a bad number leaves the running back end in place.
  if (iAPI < 0 || iAPI >= SFX_API_COUNT) {
    ec.SetErrorF("Unknown sound API %1.", iAPI);
    return;
  }
  sfxShutdown();
  sfx_pBackend = new CSilentSoundBackend;
}

void sfxShutdown(void) {
  memDeleteObject(sfx_pBackend);
  sfx_pBackend = nullptr;
}

INDEX CSilentSoundBackend::StartVoice(INDEX iVoice, FLOAT fDuration, BOOL bLooping) {
  // A valid number restarts that voice even if it is in use; otherwise the first free slot is
  // taken, or a new one added.
  if (iVoice < 0 || iVoice >= ssb_avVoices.Count()) {
    iVoice = -1;
    for (INDEX i = 0; i < ssb_avVoices.Count(); i++) {
      if (!ssb_avVoices[i].v_bUsed) {
        iVoice = i;
        break;
      }
    }
    if (iVoice < 0) {
      iVoice = ssb_avVoices.Count();
      ssb_avVoices.Push();
    }
  }
  SVoice &v = ssb_avVoices[iVoice];
  v.v_bUsed = TRUE;
  v.v_bLooping = bLooping;
  // A duration that is not a finite positive number ends at once.
  const DOUBLE dSeconds = std::isfinite(fDuration) && fDuration > 0.0f ? std::min((DOUBLE)fDuration, 1e6) : 0.0;
  // Time counts in 2^-32 seconds: 1.5 seconds add 6442450944. The cap of 1e6 seconds keeps the
  // product within 64 bits.
  v.v_tmEnd = Time{tim_tmCurrentTime.value + (SQUAD)(dSeconds * 4294967296.0)};
  return iVoice;
}

BOOL CSilentSoundBackend::IsVoicePlaying(INDEX iVoice) const {
  if (iVoice < 0 || iVoice >= ssb_avVoices.Count()) return FALSE;
  const SVoice &v = ssb_avVoices[iVoice];
  if (!v.v_bUsed) return FALSE;
  return v.v_bLooping || tim_tmCurrentTime.value < v.v_tmEnd.value;
}

void CSilentSoundBackend::ReleaseVoice(INDEX iVoice) {
  if (iVoice < 0 || iVoice >= ssb_avVoices.Count()) return;
  ssb_avVoices[iVoice].v_bUsed = FALSE;
}
