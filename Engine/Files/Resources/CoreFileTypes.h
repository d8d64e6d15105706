#pragma once
// The two file types every program has: metadata files, whose root is the
// resource file itself, and plain text files holding one text resource.
//
//   resRegisterCoreFileTypes();     // core start-up
//   ...
//   resUnregisterCoreFileTypes();   // core shutdown

#include "Engine/Files/Resources/ResourceFileType.h"

class CMetaDataFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX GetLoadPriority(void) override;
  INDEX GetSavePriority(void) override;
  BOOL CanSave(CResourceFile *) override { return TRUE; }
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *) override { return TRUE; }
  // "DRAVMETA" (binary) or "BrovikEn" (text) in the first 8 bytes.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  // A metadata file whose root is not a resource file fails, and its
  // objects are deleted.
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
  void Finalize_t(CExceptionContext &ec, CResourceFile *prf, INDEX iFlags, const char *strDestination) override;
  // Writes a separate copy of the file, finalised for the target platform,
  // under the destination name; the loaded file is not changed.
  static void HandleWorld(CExceptionContext &ec, CResourceFile *prf, INDEX iTargetPlatform, const char *strDestination);
};

class CTextFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX GetLoadPriority(void) override;
  INDEX GetSavePriority(void) override;
  // When the default resource is a text.
  BOOL CanSave(CResourceFile *prf) override;
  // Writes a UTF-8 signature and the text into the stream saving opened on
  // the file's name.
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  // "*.txt", "*.ini", "*.nfo", "*.dsc", "*.des", "*.tbl", "*.log", "*.srt".
  BOOL CanLoad(const char *strFileName) override;
  // A byte-order mark, or the first 256 bytes all plain text.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
};

// Whether the stream, from its position on, reads as text: a byte-order mark,
// or its first 256 bytes all plain text. The position is kept.
BOOL resIsTextHeader_t(CExceptionContext &ec, CStream &strm);

void resRegisterCoreFileTypes(void);
void resUnregisterCoreFileTypes(void);

// ---- Saving resource files under their own names ----

// The type to save a file with; fails when none can, when the file holds
// substitutes for missing resources, or when it replaces another file.
CResourceFileType *resGetSavingFileType_t(CResourceFile *prf, CExceptionContext &ec);
