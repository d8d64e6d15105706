#pragma once
// The sound system's two tables: buffers (named by number, index + 1) and
// voices (named by index). Both grow by a fixed step and are freed only by
// the sound system's shutdown. Main thread only; no lock.

#include "Engine/Base/Types.h"
#include "Engine/Sound/System/SoundTypes.h"

// The most voices the table grows to; a caller's voice index beyond it is
// refused.
#define SFX_MAX_VOICES 65536

INDEX sfxGetBufferCount(void);
// The record of a buffer number; null outside 1..count.
SfxBuffer *sfxGetBuffer(INDEX iBuffer);
INDEX sfxGetVoiceCount(void);
// The record of a voice index; null outside the table.
SfxVoice *sfxGetVoice(SFXHANDLE iVoice);
// The buffer record of a voice; null when it holds no valid buffer.
SfxBuffer *sfxGetVoiceBuffer(const SfxVoice &sv);

// The highest-numbered buffer slot without a device buffer, else a new one;
// the slot's device buffer and format are null. Returns its number.
INDEX sfxAllocateBufferSlot(void);
// The first voice slot without a buffer, else a new one; cleared. Returns
// its index.
SFXHANDLE sfxAllocateVoiceSlot(void);
// Grows the voice table with cleared slots until it holds the index.
void sfxGrowVoiceTable(SFXHANDLE iVoice);
// A voice slot as new: no buffer, volume and pitch 1, no cone.
void sfxClearVoice(SfxVoice &sv);

// Frees a buffer slot's format copy (the device buffer is the back end's).
void sfxFreeBufferFormat(SfxBuffer &sb);
// Frees both tables and the formats they hold.
void sfxFreeTables(void);

// The voice's play time on its list's clock; 0 without a list.
Time sfxGetVoiceRecordPlayTime(const SfxVoice &sv);
