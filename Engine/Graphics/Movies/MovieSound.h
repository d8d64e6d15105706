#pragma once
// The sound a movie plays into: a ring of 16-bit PCM that the movie's feeder
// writes and the sound output's movie sound feeders read, each from its own
// offset. Positions are absolute byte counts since the ring was made; the
// byte at position p lies at p modulo the ring's size.

#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Sound/BaseSound.h"

// The layout of the PCM the ring holds.
struct SPCMFormat {
  UWORD pf_uwFormatTag = 1;       // 1: PCM
  UWORD pf_uwChannels = 0;
  ULONG pf_ulSamplesPerSec = 0;
  ULONG pf_ulAvgBytesPerSec = 0;
  UWORD pf_uwBlockAlign = 0;
  UWORD pf_uwBitsPerSample = 16;
  UWORD pf_uwExtraSize = 0;
};

class CMovieSound : public CBaseSound {
public:
  INDEX ms_iBufferStart = 0;        // position of the oldest byte held
  INDEX ms_iBufferEnd = 0;          // where the sound ends, set at the movie's end
  SLONG ms_slBufferFilled = 0;      // bytes held
  CStaticArray<UBYTE> ms_aubDataBuffer;
  CStaticArray<UBYTE> ms_aubTransBuffer;   // the sound feeders' transfer block
  CDynamicContainer<CMovieSoundFeeder> ms_cmsfFeeders;   // not owned
  SPCMFormat *ms_pwfxFormat = nullptr;     // owned; null until InitBuffer
  SLONG ms_slTransferSize = 0;
  FLOAT ms_fPitch = 1.0f;
  BOOL ms_bInitialized = FALSE;

  CMovieSound() { ms_cmsfFeeders.SetAllocationStep(4); }
  ~CMovieSound() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the format and the ring; only the first call does anything, so a
  // playback that starts again keeps the ring its feeders read.
  void InitBuffer(INDEX iSampleRate, INDEX ctChannels, SLONG slDataSize, SLONG slTransferSize);
  SLONG GetRingSize(void) const { return (SLONG)ms_aubDataBuffer.Count(); }
  // Bytes that may be written without overwriting what a feeder has yet to
  // read.
  SLONG GetFreeBytes(void);
  // Appends to the ring; when more than the free room comes, the oldest
  // bytes make way. Blocks of the ring's size or more are refused.
  void WriteData(const UBYTE *pubData, SLONG slCount);
  // The position after the newest byte: every byte ever written.
  INDEX GetWrittenEnd(void) const { return ms_iBufferStart + ms_slBufferFilled; }
};
