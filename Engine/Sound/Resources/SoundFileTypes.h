#pragma once
// The sound files as resource files: ".wav" loads as a static sound (read
// whole) and ".ogg" as an Ogg streaming sound. Neither saves sounds. For
// the XMA platform a WAV is compressed by the platform's encoder and an Ogg
// file is replaced by its compressed sibling.

#include "Engine/Files/Resources/ResourceFileType.h"

// The platform kind whose sounds are compressed.
#define SND_FINALIZE_XMA 4
// The XMA encoder, relative to the program's folder.
#define SND_XMA_ENCODER "Tools.Win32/Vc8.0-Xenon/bin/win32/xmaencode.exe"

class CWAVSoundFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  // A file whose default resource is a static sound.
  BOOL CanSave(CResourceFile *prf) override;
  // Always fails with "Saving of wave files is not supported.".
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *strFileName) override;
  // "RIFF", four bytes, "WAVE", then "fmt " or "data" (letter case ignored).
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
  void Finalize_t(CExceptionContext &ec, CResourceFile *prf, INDEX iKind, const char *strDestination) override;
};

class CVorbisFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL CanSave(CResourceFile *prf) override;
  // Nothing: an Ogg file is never written.
  void Save_t(CExceptionContext &, CStream &, CResourceFile *) override {}
  BOOL CanLoad(const char *strFileName) override;
  // "OggS" (letter case ignored).
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
  void Finalize_t(CExceptionContext &ec, CResourceFile *prf, INDEX iKind, const char *strDestination) override;
};
