#pragma once
// Radiance pictures as resource files: a ".hdr" file loads as a file holding
// one static RGBE8 texture. Such files are never saved through the type.

#include "Engine/Graphics/Texture/ImageFiles/ImageTextureFile.h"

class CHDRTextureFileType : public CImageTextureFileType {
public:
  CHDRTextureFileType();
  CDataType *mdGetDataType(void) const override;
  // The file starts with "#?".
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
};
