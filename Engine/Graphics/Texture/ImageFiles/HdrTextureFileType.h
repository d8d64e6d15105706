#pragma once
// Radiance pictures as resource files: a ".hdr" file loads as a file holding
// one static RGBE8 texture. Such files are never saved through the type.

#include "Engine/Files/Resources/ResourceFileType.h"

class CHDRTextureFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  // Files named "*.hdr"; the save itself always fails.
  BOOL CanSave(CResourceFile *prf) override;
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *strFileName) override;
  // The file starts with "#?".
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
};
