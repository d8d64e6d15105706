#pragma once
// The feeder of an Ogg Vorbis sound: vorbisfile decodes the sound's file
// through the engine's stream, which it reads front to back (seek and tell
// fail, so the decoder treats it as unseekable); a loop starts the decoder
// again from the file's start.

#include "Engine/Sound/Feeders/StreamingSoundFeeder.h"
#include <cstddef>

struct OggVorbis_File;

class CVorbisSoundFeeder : public CStreamingSoundFeeder {
public:
  OggVorbis_File *vsf_povfDecoder = nullptr;   // owned; null while the stream is not open

  // Deletes the decoder, then resets.
  ~CVorbisSoundFeeder() override;
  CDataType *mdGetDataType(void) const override;
  // Opens the file and the decoder; the sound's format takes the stream's
  // channels and rate and its block size becomes 8192. A stream of more
  // than two channels, or one the decoder refuses, gives no decoder.
  void Open(CStreamingSound *ps) override;
  SLONG ReadBlock(void) override;

  // Opens the decoder on the stream as it stands; FALSE when it refuses.
  BOOL OpenDecoder(void);
};

// The decoder's read entry: whole items of the size, as many as the count
// asks and the sound's data holds from the stream's position; 0 at the end
// and after a read error (logged).
size_t sndReadVorbisData(void *pvDest, size_t slItemSize, size_t ctItems, void *pvFeeder);
// Clears and frees a feeder's decoder and forgets it; null is ignored.
void sndDeleteFeederDecoder(OggVorbis_File *&povf);
