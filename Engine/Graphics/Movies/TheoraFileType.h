#pragma once
// ".ogv" movie files as resource files: loading makes a file holding one
// Theora movie without reading the stream. The file is opened again by name
// when a channel plays the movie, so damage shows only then. Movies are
// never saved.

#include "Engine/Files/Resources/ResourceFileType.h"

class CTheoraFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL CanSave(CResourceFile *prf) override;
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *strFileName) override;
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
};
