#pragma once
// OpenEXR pictures as resource files: a ".exr" file loads as a file holding
// one static RGBE8 texture. Such files are never saved through the type.

#include "Engine/Graphics/Texture/ImageFiles/ImageTextureFile.h"

class CEXRTextureFileType : public CImageTextureFileType {
public:
  CEXRTextureFileType();
  CDataType *mdGetDataType(void) const override;
  // The file starts with the format's magic number.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
};
