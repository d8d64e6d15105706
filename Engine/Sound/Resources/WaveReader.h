#pragma once
// The RIFF WAVE reader of static and streaming WAV sounds: PCM, ADPCM and
// XMA2 data, with the chunks in any order ("fmt " or "XMA2", "data"; others
// skipped).
//
//   const SLONG slOffset = sndReadWaveFile_t(ec, "Content/Sounds/Door.wav", *pbs, &pubData);
//   if (ec.HasException()) ...     // the sound keeps what was read so far

#include "Engine/Base/Types.h"

class CExceptionContext;
class CBaseSound;

// Reads the file's format into the sound's format record, its data size,
// block size and duration, and (when ppubData is not null) the data into a
// new block for the caller to free (memFree). Returns the offset of the first
// data byte in the file; 0 after a failure, whose file exception ("Not mono
// or stereo.", "Unsupported number of bits per sample.", "Unsupported wave
// format.", "Not a wave file.", or the stream's own) is left in the context.
// Every chunk size is checked against the bytes left before it is used.
SLONG sndReadWaveFile_t(CExceptionContext &ec, const char *strFileName, CBaseSound &bs, UBYTE **ppubData);
