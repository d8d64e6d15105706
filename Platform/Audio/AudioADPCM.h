#pragma once
// ADPCM sample data (wave format tag 2) decoded to 16-bit PCM by SDL's WAV
// reader, over a RIFF image in memory made of the format record and the
// data.

#include "Engine/Base/Types.h"

// The format record (its 18 bytes and the extra bytes it holds,
// slFormatBytes in all) and the data become interleaved 16-bit frames of
// the record's channels, in memory that pltFreeDecodedAudio frees; null
// when SDL refuses them or the frames it gives are not those.
SWORD *pltDecodeADPCM(const void *pvFormat, SLONG slFormatBytes, const void *pvData, SLONG slBytes,
                      SLONG &slFrames);
void pltFreeDecodedAudio(SWORD *psw);
