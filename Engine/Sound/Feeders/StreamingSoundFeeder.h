#pragma once
// The shared part of the feeders that stream: a voice with a queue of
// equally sized blocks, refilled all at once whenever it has drained to at
// most one block. Each kind reads its next block into the block buffer.
// A stream passes through filling, end of data (a short or empty block),
// draining (queued blocks still play) and ended; a looping one never ends.

#include "Engine/Sound/Feeders/SoundFeeder.h"

class CStreamingSound;
class CStream;

// Bits of stf_ulFlags.
#define STF_LOOP       0x1UL
#define STF_ENDOFDATA  0x2UL

class CStreamingSoundFeeder : public CSoundFeeder {
public:
  CStreamingSound *stf_psSound = nullptr;   // not counted; null while not open
  CStream *stf_pstrmFile = nullptr;         // owned; null while not open
  SFXHANDLE stf_iVoice = -1;
  SLONG stf_slBlockSize = 0;
  UBYTE *stf_pubBlock = nullptr;            // owned; made on first use
  ULONG stf_ulFlags = 0;

  CStreamingSoundFeeder() { Reset(); }
  ~CStreamingSoundFeeder() override { Reset(); }
  CDataType *mdGetDataType(void) const override;
  SFXHANDLE Start(SFXHANDLE iVoice, ULONG ulSndFlags) override;
  BOOL Feed(BOOL bMusic) override;

  // Opens on the sound; a failure leaves the feeder without a sound.
  virtual void Open(CStreamingSound *ps) = 0;
  // Bytes placed in the block buffer; 0 when there are none.
  virtual SLONG ReadBlock(void) = 0;
  // Asked for a block beyond the refill; no kind gives one.
  virtual BOOL PollBlock(BOOL bTake, SLONG &slBytes) {
    (void)bTake;
    slBytes = 0;
    return FALSE;
  }

  // Closes and deletes the stream, frees the block buffer, forgets the
  // sound; block size and flags 0, voice -1.
  void Reset(void);
  // A new stream open for reading on the sound's file; null, with the
  // warning "<strWarning> (<message>)", when it cannot be opened.
  CStream *OpenFile(CStreamingSound *ps, const char *strWarning);
};
