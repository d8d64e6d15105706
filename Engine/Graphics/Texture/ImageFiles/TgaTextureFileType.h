#pragma once
// TGA pictures as resource files: a ".tga" file loads as a file holding one
// static texture. Such files are never saved through the type.

#include "Engine/Files/Resources/ResourceFileType.h"

class CTGATextureFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  // Files named "*.tga"; the save itself always fails.
  BOOL CanSave(CResourceFile *prf) override;
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *strFileName) override;
  // No colour map and a true-colour or grey picture type.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
};
