#pragma once
// OpenEXR pictures as resource files: a ".exr" file loads as a file holding
// one static RGBE8 texture. Such files are never saved through the type.

#include "Engine/Files/Resources/ResourceFileType.h"

class CEXRTextureFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  // Files named "*.exr"; the save itself always fails.
  BOOL CanSave(CResourceFile *prf) override;
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *strFileName) override;
  // The file starts with the format's magic number.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
};
