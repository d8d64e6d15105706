#pragma once
// Buffers of the sound system: sample data the back end holds, named by
// number (0: none). Sound resources and feeders make them; every voice
// plays one.
//
// A wave format travels with its size in bytes: the buffer keeps a copy of
// the 18-byte record and of as many extra bytes as the record both names and
// holds. Formats the back ends cannot play are refused with a warning:
// channels other than 1 or 2, a rate of 0 or above 192,000, bits other than
// 16 or 4.

#include "Engine/Base/Types.h"
#include "Engine/Sound/System/SoundTypes.h"

// A buffer holding the data; 0 when refused. Its duration is the given one
// when above 0, else what the bytes last as 16-bit samples.
INDEX sfxCreateStaticBuffer(const SfxWaveFormat *pwf, SLONG slFormatBytes, const void *pvData, SLONG slBytes,
                            FLOAT fDuration);
// A ring of blocks of the size, as many as `sfx_iStreamingBufferSize`
// kilobytes hold (at least 3); 0 when refused. A block size not above 0 is
// refused.
INDEX sfxCreateStreamingBuffer(SLONG slBlockSize, const SfxWaveFormat *pwf, SLONG slFormatBytes);
// Ends every voice that plays the buffer and frees it; numbers outside the
// table are ignored.
void sfxReleaseBuffer(INDEX iBuffer);

// Seconds that bytes of 16-bit samples last in the format; 0 when the
// format has no channels or no rate.
FLOAT sfxGetSampleBytesDuration(const SfxWaveFormat &wf, SLONG slBytes);
// Blocks of a stream ring for the block size, from `sfx_iStreamingBufferSize`
// (clamped and stored back).
INDEX sfxGetStreamBlockCountFor(SLONG slBlockSize);
// Releases a buffer's device buffer through the back end and frees its
// format: the slot becomes free.
void sfxFreeBuffer(SfxBuffer &sb);
