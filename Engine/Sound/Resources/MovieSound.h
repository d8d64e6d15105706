#pragma once
// The sound track of a playing movie: a ring of 16-bit PCM that the movie
// decoder writes and movie sound feeders read, each from its own position.
// Positions are absolute byte counts since the movie's sound started; the
// byte at position p lies at p modulo the ring's capacity. The ring fills
// from index 0 and drops its oldest bytes only once full.
//
//   pms->InitBuffer(44100, 2, 262144, 8192);     // the decoder, once
//   pms->WriteData(pubPCM, slBytes);
//   CSoundFeeder *psf = pms->CreateFeeder();     // registers itself
//   const UBYTE *pub = pms->ReadAt(slPos, 8192); // a feeder

#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CMovieSoundFeeder;

class CMovieSound : public CBaseSound {
public:
  SLONG mvs_slStart = 0;               // position of the oldest byte held
  SLONG mvs_slEnd = 2147483647;        // where the sound ends, once the decoder knows
  SLONG mvs_slCount = 0;               // bytes held from mvs_slStart on
  SLONG mvs_slCapacity = 0;
  UBYTE *mvs_pubRing = nullptr;        // owned
  SLONG mvs_slScratchSize = 0;
  UBYTE *mvs_pubScratch = nullptr;     // owned; reads are copied out into it
  CStaticStackArray<CMovieSoundFeeder *> mvs_apmsfFeeders;  // feeders reading it; not owned
  FLOAT mvs_fPitch = 1.0f;             // the decoder's playback pitch
  BOOL mvs_bInitialized = FALSE;

  CMovieSound() { mvs_apmsfFeeders.SetAllocationStep(16); }
  ~CMovieSound() override;
  CDataType *mdGetDataType(void) const override;
  // A movie feeder on this sound, registered with it; duration 100.
  CSoundFeeder *CreateFeeder(void) override;

  // The decoder's side. Makes the PCM format, the ring and the scratch
  // block; only the first call does anything, so a playback that starts
  // again keeps the ring its feeders read.
  void InitBuffer(INDEX iSampleRate, INDEX ctChannels, SLONG slRingSize, SLONG slScratchSize);
  // Bytes that may be written without overwriting what a feeder still has to
  // read.
  SLONG GetFreeBytes(void);
  // Appends to the ring; when more than the free room comes, the oldest
  // bytes make way. Blocks of the ring's size or more are refused.
  void WriteData(const UBYTE *pubData, SLONG slCount);
  // The position after the newest byte: every byte ever written.
  SLONG GetWrittenEnd(void) const { return mvs_slStart + mvs_slCount; }

  // The readers' side. Bytes held from the position on; 0 outside.
  SLONG GetAvailable(SLONG slPos);
  // The scratch block with slBytes bytes from the position, zeros past what
  // is held; null outside the held range or beyond the scratch block.
  const UBYTE *ReadAt(SLONG slPos, SLONG slBytes);
  // A feeder that goes.
  void RemoveFeeder(CMovieSoundFeeder *pmsf);
};
