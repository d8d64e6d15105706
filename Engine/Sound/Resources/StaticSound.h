#pragma once
// A WAV file read whole into memory and uploaded once into a static buffer
// of the sound system, on the main thread; the memory copy goes with the
// upload. The WAV file type loads ".wav" files as static sounds.

#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Files/Stock/ResourceTasks.h"

class CStaticSound : public CBaseSound {
public:
  INDEX sts_iBuffer = 0;              // the static buffer; 0 while none
  UBYTE *sts_pubData = nullptr;       // owned; the samples until the upload

  // Unloads.
  ~CStaticSound() override;
  CDataType *mdGetDataType(void) const override;
  CSoundFeeder *CreateFeeder(void) override;

  // Reads the WAV file and hands the upload to the main thread; a ".srt"
  // file of the same name gives the sound its subtitles record. A failure
  // leaves the sound unloaded and the reader's exception in the context.
  void Load_t(CExceptionContext &ec, const char *strFileName);
  // Releases the buffer and the data; length and sizes 0; the format record
  // stays, its fixed fields zeroed.
  void Unload(void);
};

// Uploads a static sound's data into a new static buffer and frees it.
class CSoundUploadTask : public CResourceTask {
public:
  CDataType *mdGetDataType(void) const override;
  void Execute(CResource *pres) override;
};

// The built-in default sound: a quarter of a second of noise, uploaded.
CStaticSound *sndCreateDefaultSound(void);
