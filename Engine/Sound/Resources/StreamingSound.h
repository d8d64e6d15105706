#pragma once
// Sounds played block by block from their file: only the file's name and
// the offset of its data are kept, and every feeder opens the file for
// itself, so one sound plays on several channels at once. The Ogg file type
// makes COGGStreamingSound; CWAVStreamingSound is made by class name.

#include "Engine/Sound/Resources/BaseSound.h"

class CStreamingSound : public CBaseSound {
public:
  CString stm_strFileName;       // the file the feeders stream from
  SLONG stm_slDataOffset = 0;    // offset of the first data byte in it

  // Takes the file; a failure leaves its exception in the context.
  virtual void Open_t(CExceptionContext &ec, const char *strFileName) = 0;
};

// An Ogg Vorbis file, decoded by its feeders. Its length is not computed:
// the duration stays 100 seconds.
class COGGStreamingSound : public CStreamingSound {
public:
  CDataType *mdGetDataType(void) const override;
  CSoundFeeder *CreateFeeder(void) override;
  // The file's size; a stereo 44.1 kHz PCM format that a first feeder then
  // replaces with the stream's channels and rate (block size 8192). A file
  // that cannot be opened leaves the name empty.
  void Open_t(CExceptionContext &ec, const char *strFileName) override;
};

// A WAV file's data chunk, read as it is.
class CWAVStreamingSound : public CStreamingSound {
public:
  CDataType *mdGetDataType(void) const override;
  CSoundFeeder *CreateFeeder(void) override;
  // Reads the header: format, size, block size, duration and data offset
  // (0 after a failure).
  void Open_t(CExceptionContext &ec, const char *strFileName) override;
};
