#pragma once
// Sound resources: one piece of audio each, with its wave format, length,
// size, the block size it streams in, how often it was played and its
// subtitles. A sound does not play itself: a channel asks it for a feeder,
// and the feeder moves the sound's data into the sound system's voices.
//
//   CSoundFeeder *psf = pbs->CreateFeeder();    // opened on the sound
//   const SFXHANDLE iVoice = psf->Start(-1, SCF_3D);
//   ... psf->Feed(FALSE) every frame while it gives 1 ...
//   obDeleteObject(psf);
//
// The kinds: CStaticSound (a whole WAV file in a static buffer),
// CStreamingSound with COGGStreamingSound, CWAVStreamingSound and
// CVoiceStreamingSound, and CMovieSound (the ring a movie writes).

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Sound/System/SoundTypes.h"

class CSoundFeeder;
class CSoundSubtitles;

// A new wave format record of the bytes (at least the 18 of the record),
// zeroed; freed with memFree.
SfxWaveFormat *sndNewWaveFormat(SLONG slBytes);
// Block alignment (channels x bits / 8) and average bytes per second
// (alignment x rate) from the other fields.
void sndDeriveWaveFormat(SfxWaveFormat &wf);

class CBaseSound : public CResource {
public:
  SfxWaveFormat *bs_pwfFormat = nullptr;  // owned; null until the sound knows its format
  SLONG bs_slFormatBytes = 0;             // bytes the record holds, extra bytes included
  FLOAT bs_fDuration = 0.0f;              // seconds
  SLONG bs_slSize = 0;                    // bytes of sound data; -1: unknown
  SLONG bs_slBlockSize = 8192;            // bytes of one streamed block
  INDEX bs_ctPlayed = 0;                  // how many times a channel started it
  CSoundSubtitles *bs_pssSubtitles = nullptr;  // owned; null without a ".srt" file

  CBaseSound() = default;
  CBaseSound(const CBaseSound &) = delete;
  CBaseSound &operator=(const CBaseSound &) = delete;
  // Frees the format and the subtitles.
  ~CBaseSound() override;
  CDataType *mdGetDataType(void) const override = 0;
  // The row of "SoundRelated.csv": size, frequency, bit rate, channels and
  // plays.
  void GetStatistics(CString astrOut[3]) override;
  // A new feeder opened on this sound; the caller owns it.
  virtual CSoundFeeder *CreateFeeder(void) = 0;

  // Takes the record (of that many bytes) as the format, freeing the old one.
  void SetFormat(SfxWaveFormat *pwf, SLONG slBytes);
  // A new PCM record without extra bytes.
  void SetPCMFormat(UWORD uwChannels, ULONG ulSamplesPerSec, UWORD uwBits);
  // The format's channels and rate; 0 without a format.
  INDEX GetChannels(void) const { return bs_pwfFormat != nullptr ? bs_pwfFormat->wf_uwChannels : 0; }
  INDEX GetSamplesPerSec(void) const { return bs_pwfFormat != nullptr ? (INDEX)bs_pwfFormat->wf_ulSamplesPerSec : 0; }
};
